/*
 * Checks the real clocks against lower bounds, since their values cannot be known, and the
 * hand-driven clock against exact values.
 */
#include <gtest/gtest.h>

#include "platform/clock/SystemClock.h"
#include "platform/clock/TestClock.h"
#include "platform/clock/WallClock.h"

namespace {

TEST(ClockTest, SystemClockIsMonotonicAndSleepWaits) {
    const platform::SystemClock& clock = platform::SystemClock::Get();
    const std::int64_t before = clock.Nanoseconds();
    platform::SleepMilliseconds(5);
    const std::int64_t after = clock.Nanoseconds();
    EXPECT_GE(after - before, 5000000);
    // Zero and negative waits only have to return.
    platform::SleepMilliseconds(0);
    platform::SleepMilliseconds(-3);
}

TEST(ClockTest, TestClockMovesOnlyWhenTold) {
    platform::TestClock clock(100);
    EXPECT_EQ(clock.Nanoseconds(), 100);
    clock.AdvanceNanoseconds(50);
    clock.AdvanceSeconds(0.5);
    // 100 + 50 + 0.5 s, which is 500000000 ns, makes 500000150.
    EXPECT_EQ(clock.Nanoseconds(), 500000150);
    clock.SetNanoseconds(7);
    EXPECT_EQ(clock.Nanoseconds(), 7);
}

TEST(ClockTest, WallClockAndLocalTime) {
    EXPECT_GT(platform::WallClockSeconds(), 1600000000);
    std::tm now{};
    ASSERT_TRUE(platform::LocalTimeNow(now));
    // tm_year counts from 1900, so 120 is the year 2020.
    EXPECT_GE(now.tm_year, 120);
}

}  // namespace
