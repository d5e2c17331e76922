#pragma once

// The game's UDP port: 5012 unless the configuration's Network port (when above 0) or the
// "-port" switch says otherwise; always within 16 bits.
extern int NetworkPort;

constexpr int kDefaultNetworkPort = 5012;
