/*
 * Pins the random generator to exact values: first to a known sequence, then to its recurrence,
 * computed alongside for 1000 steps.
 */
#include "platform/rand/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, ReproducesTheClassicSequence) {
    // The well-known first draws of the 15-bit generator after seeding with 1.
    platform::SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(platform::Random(), value);

    platform::SeedRandom(1);
    EXPECT_EQ(platform::Random(), 41);  // seeding again restarts the sequence
}

TEST(RandomTest, StateFollowsTheRecurrence) {
    platform::SeedRandom(0xFFFFFFFFu);
    std::uint32_t state = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32. From the seed 0xFFFFFFFF the first state is
        // 2531011 - 214013 = 2316998, and its upper half gives the draw 35.
        state = state * 214013u + 2531011u;
        const int draw = platform::Random();
        EXPECT_EQ(draw, static_cast<int>((state >> 16) & 0x7FFF));
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, platform::kRandMax);
    }
    EXPECT_EQ(platform::RandomState(), state);
}

}  // namespace
