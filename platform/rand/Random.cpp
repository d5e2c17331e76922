#include "platform/rand/Random.h"

namespace platform {
namespace {

// The C library's starting state when nobody seeded it.
std::uint32_t g_state = 1;

}  // namespace

void SeedRandom(std::uint32_t seed) {
    g_state = seed;
}

int Random() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

std::uint32_t RandomState() {
    return g_state;
}

}  // namespace platform
