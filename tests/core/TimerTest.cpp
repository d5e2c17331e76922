#include "core/Timer.h"

#include <gtest/gtest.h>

#include "core/FrameTime.h"
#include "platform/clock/TestClock.h"

namespace {

constexpr std::int64_t kSecond = 1000000000;

class TimerTest : public ::testing::Test {
protected:
    // A clock far from zero, as after days of uptime: the answers must not lose precision.
    void SetUp() override {
        clock_.SetNanoseconds(40LL * 24 * 3600 * kSecond);
        SetTimerClock(&clock_);
    }
    void TearDown() override { SetTimerClock(nullptr); }
    float T(TimerCommand c) { return Timer(c); }
    platform::TestClock clock_;
};

TEST_F(TimerTest, RunsFromTheFirstCallWithFullResolution) {
    EXPECT_FLOAT_EQ(T(TimerCommand::AppTime), 0.0f);
    clock_.AdvanceNanoseconds(1500000);  // 1.5 ms
    EXPECT_NEAR(T(TimerCommand::AppTime), 0.0015f, 1e-7);
    EXPECT_NEAR(T(TimerCommand::AbsoluteTime), 0.0015f, 1e-7);
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 0.0015f, 1e-7);
    EXPECT_FLOAT_EQ(T(TimerCommand::ElapsedTime), 0.0f);  // two in a row
    clock_.AdvanceNanoseconds(250000);
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 0.00025f, 1e-7);
}

TEST_F(TimerTest, ResetRestartsApplicationTime) {
    T(TimerCommand::AbsoluteTime);  // the first reading: time 0
    clock_.AdvanceSeconds(10.0);
    EXPECT_FLOAT_EQ(T(TimerCommand::Reset), 0.0f);
    clock_.AdvanceSeconds(2.0);
    EXPECT_NEAR(T(TimerCommand::AppTime), 2.0f, 1e-6);
    EXPECT_NEAR(T(TimerCommand::AbsoluteTime), 12.0f, 1e-5);
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 2.0f, 1e-6);  // since the Reset
}

TEST_F(TimerTest, StopFreezesAndStartLeavesOutTheStoppedSpan) {
    T(TimerCommand::Reset);
    clock_.AdvanceSeconds(1.0);
    T(TimerCommand::Stop);
    clock_.AdvanceSeconds(5.0);
    EXPECT_NEAR(T(TimerCommand::AppTime), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(T(TimerCommand::ElapsedTime), 0.0f);
    EXPECT_NEAR(T(TimerCommand::AbsoluteTime), 6.0f, 1e-6);  // the clock itself runs on

    // Each Advance steps the frozen time by 0.1 s.
    T(TimerCommand::Advance);
    T(TimerCommand::Advance);
    EXPECT_NEAR(T(TimerCommand::AppTime), 1.2f, 1e-6);
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 0.2f, 1e-6);

    T(TimerCommand::Start);
    clock_.AdvanceSeconds(0.5);
    // 1.0 before the stop, the 0.2 stepped while stopped, 0.5 after the start.
    EXPECT_NEAR(T(TimerCommand::AppTime), 1.7f, 1e-6);
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 0.5f, 1e-6);
}

TEST_F(TimerTest, AdvanceOnARunningTimerChangesNothing) {
    T(TimerCommand::Reset);
    clock_.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(T(TimerCommand::Advance), 0.0f);
    clock_.AdvanceSeconds(1.0);
    EXPECT_NEAR(T(TimerCommand::AppTime), 2.0f, 1e-6);  // still running, not frozen
    EXPECT_NEAR(T(TimerCommand::ElapsedTime), 2.0f, 1e-6);
    T(TimerCommand::Stop);
    clock_.AdvanceSeconds(3.0);
    EXPECT_NEAR(T(TimerCommand::AppTime), 2.0f, 1e-6);
    T(TimerCommand::Start);
    EXPECT_NEAR(T(TimerCommand::AppTime), 2.0f, 1e-6);
}

TEST_F(TimerTest, StopAtTheFirstReadingStillFreezes) {
    T(TimerCommand::Stop);  // the stop time is 0 here: the timer must still count as stopped
    clock_.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(T(TimerCommand::AppTime), 0.0f);
    T(TimerCommand::Start);
    clock_.AdvanceSeconds(1.0);
    EXPECT_NEAR(T(TimerCommand::AppTime), 1.0f, 1e-6);
}

TEST_F(TimerTest, UnknownCommandsAnswerMinusOne) {
    EXPECT_FLOAT_EQ(Timer(static_cast<TimerCommand>(7)), -1.0f);
    EXPECT_FLOAT_EQ(Timer(static_cast<TimerCommand>(-1)), -1.0f);
}

TEST_F(TimerTest, FrameTimeIsTheMeanOfFourFramesCappedAtATenth) {
    ResetFrameTime();
    EXPECT_FLOAT_EQ(FrameTime, 0.0001f);
    T(TimerCommand::Start);  // as the device creation does

    // The ring starts with 0.025 in every entry.
    clock_.AdvanceSeconds(0.005);
    EXPECT_NEAR(MeasureFrameTime(), 0.005f, 1e-6);
    EXPECT_NEAR(FrameTime, (0.005f + 3 * 0.025f) / 4, 1e-6);

    for (int i = 0; i < 3; ++i) {
        clock_.AdvanceSeconds(0.01);
        MeasureFrameTime();
    }
    EXPECT_NEAR(FrameTime, (0.005f + 3 * 0.01f) / 4, 1e-6);

    // A 2 s frame: the mean would be 0.5 s, FrameTime stops at 0.1.
    clock_.AdvanceSeconds(2.0);
    MeasureFrameTime();
    EXPECT_FLOAT_EQ(FrameTime, 0.1f);
    ResetFrameTime();
}

}  // namespace

namespace {

TEST_F(TimerTest, AbsoluteSecondsKeepFullPrecisionWhileStopped) {
    EXPECT_DOUBLE_EQ(TimerAbsoluteSeconds(), 0.0);
    T(TimerCommand::Stop);
    clock_.AdvanceSeconds(3 * 3600.0);
    clock_.AdvanceNanoseconds(1000000);  // 1 ms after three hours
    EXPECT_NEAR(TimerAbsoluteSeconds(), 3 * 3600.0 + 0.001, 1e-9);
}

}  // namespace
