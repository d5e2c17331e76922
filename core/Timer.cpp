#include "core/Timer.h"

#include <cstdint>

#include "platform/clock/SystemClock.h"

namespace {

struct TimerState {
    const platform::Clock* clock = nullptr;
    bool started = false;      // the first reading has been taken
    std::int64_t origin = 0;   // that first reading, in nanoseconds
    double baseTime = 0.0;     // seconds: where application time is 0
    double stopTime = 0.0;     // seconds: the frozen time while stopped
    double lastElapsed = 0.0;  // seconds: the last ElapsedTime (or Reset/Start/Stop)
    bool stopped = false;

    double Read() {
        const platform::Clock& c = clock ? *clock : platform::SystemClock::Get();
        const std::int64_t ns = c.Nanoseconds();
        if (!started) {
            started = true;
            origin = ns;
        }
        return static_cast<double>(ns - origin) * 1e-9;
    }
};

TimerState g_timer;

}  // namespace

float Timer(TimerCommand command) {
    TimerState& t = g_timer;
    const int cmd = static_cast<int>(command);
    if (cmd < 0 || cmd > 6) return -1.0f;

    // The first call starts the clock, whatever the command.
    const double reading = t.Read();
    const bool frozen =
        t.stopped && command != TimerCommand::Start && command != TimerCommand::AbsoluteTime;
    const double now = frozen ? t.stopTime : reading;

    switch (command) {
        case TimerCommand::Reset:
            t.baseTime = now;
            t.stopTime = 0.0;
            t.lastElapsed = now;
            t.stopped = false;
            return 0.0f;
        case TimerCommand::Start:
            if (t.stopped) t.baseTime += now - t.stopTime;
            t.stopTime = 0.0;
            t.lastElapsed = now;
            t.stopped = false;
            return 0.0f;
        case TimerCommand::Stop:
            // Stopping a stopped timer keeps the frozen time (now is the stop time then).
            t.stopTime = now;
            t.lastElapsed = now;
            t.stopped = true;
            return 0.0f;
        case TimerCommand::Advance:
            // Only a frozen time can be stepped; a running timer is left alone.
            if (t.stopped) t.stopTime += 0.1;
            return 0.0f;
        case TimerCommand::AbsoluteTime:
            return static_cast<float>(now);
        case TimerCommand::AppTime:
            return static_cast<float>(now - t.baseTime);
        case TimerCommand::ElapsedTime: {
            const double elapsed = now - t.lastElapsed;
            t.lastElapsed = now;
            return static_cast<float>(elapsed);
        }
    }
    return -1.0f;
}

double TimerAbsoluteSeconds() {
    return g_timer.Read();
}

void SetTimerClock(const platform::Clock* clock) {
    g_timer = TimerState{};
    g_timer.clock = clock;
}
