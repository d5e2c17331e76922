#pragma once

// The game's version text, as the "-version" answer, the network entry check and the
// public-game announcement carry it.
const char* GetVersionString();

// The network protocol version; host and client must agree.
int GetProtocolVersion();
