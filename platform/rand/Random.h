#pragma once

#include <cstdint>

namespace platform {

// The game's random generator: the classic 15-bit linear congruential generator
// (state = state * 214013 + 2531011; draw = (state >> 16) & 0x7FFF, so 0..32767). Every
// random draw of the game comes from here, one call per draw, in the order written; the
// C library's rand() has another range and sequence and is never used.
constexpr int kRandMax = 0x7FFF;

// Sets the state to seed (srand).
void SeedRandom(std::uint32_t seed);

// The next draw, 0..32767.
int Random();

// The current state, so that tests can check and restore it.
std::uint32_t RandomState();

}  // namespace platform
