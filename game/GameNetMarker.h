#pragma once

// A line on stderr about the network game ("korvane: net: ..."), written only while the
// environment variable KORVANE_NET_MARKER is set: whole-program tests watch for these.
void NetMarker(const char* format, ...) __attribute__((format(printf, 1, 2)));
