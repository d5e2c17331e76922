#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The fuzz entry functions. Each takes one input and answers null when every check held,
// else what failed; a libFuzzer wrapper (FuzzMain.cpp) turns a failure into a crash, the
// corpus replay test into a test failure. Crashes and sanitizer reports speak for
// themselves.
using FuzzEntry = const char* (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name;
    FuzzEntry entry;
    // Decoder targets: whether the decoder takes the payload; null for the others.
    bool (*accepts)(const std::uint8_t* data, std::size_t size) = nullptr;
};

// One target per message decoder: the input is the payload. A decoder must not read past
// it, must leave its output untouched when it rejects it, and what it accepts must encode
// to bytes it accepts again and that encode the same way.
const std::vector<FuzzTarget>& DecoderFuzzTargets();

// Every decoder at once: the first byte picks the decoder, the rest is the payload.
const char* FuzzDecodeAny(const std::uint8_t* data, std::size_t size);

// A sequence of transport events played into a hosting session (with three entered
// clients) and into a client session, through the network layer's framing and the pump.
// Records: an op byte (low two bits: 0 a packet, 1 a link up, 2 a link down, 3 time passes;
// the upper six bits: the peer + 1, so 0 is an unknown peer), then for a packet a 16-bit
// little-endian size and that many raw bytes (header included), for time one byte of
// quarter seconds.
const char* FuzzSessionReceive(const std::uint8_t* data, std::size_t size);

// Every target above, by name ("decode-any", "session", "decode-<message>").
const std::vector<FuzzTarget>& AllFuzzTargets();
