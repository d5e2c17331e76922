#pragma once

namespace platform {
class Clock;
}

// The commands of the game's one clock (Timer below).
enum class TimerCommand : int {
    Reset = 0,         // application time restarts at 0 and runs; answers 0
    Start = 1,         // resumes a stopped timer, leaving out the stopped span; answers 0
    Stop = 2,          // freezes application and elapsed time; answers 0
    Advance = 3,       // a stopped timer's frozen time moves on by 0.1 s; answers 0
    AbsoluteTime = 4,  // seconds of the clock itself, also while stopped
    AppTime = 5,       // seconds since the last Reset, less the time spent stopped
    ElapsedTime = 6,   // seconds since the previous ElapsedTime, Reset, Start or Stop
};

// The game's one clock: answers seconds for the command, or -1 for a command outside 0..6.
// Time counts from the first reading of the clock and is kept as doubles inside, so the
// float answers keep sub-millisecond resolution however long the machine has been up.
// Runs from the first call (not stopped, application time 0 then). Main thread only.
float Timer(TimerCommand command);

// The timer's absolute time (seconds of the clock itself since its first reading) as a
// double, for times kept for hours that must still tell 19.9 s from 20.0 s apart.
double TimerAbsoluteSeconds();

// Makes the timer read `clock` (null: the system clock) and forgets all its state, as if
// it had never been called. The clock must outlive its use. For tests.
void SetTimerClock(const platform::Clock* clock);
