#pragma once

#include "platform/clock/Clock.h"

namespace platform {

// CLOCK_MONOTONIC: unaffected by changes of the wall-clock time.
class SystemClock final : public Clock {
public:
    std::int64_t Nanoseconds() const override;
    // The one instance the game uses by default.
    static const SystemClock& Get();
};

// Blocks the calling thread for at least ms milliseconds (0 or less: returns at once).
void SleepMilliseconds(int ms);

}  // namespace platform
