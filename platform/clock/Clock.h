#pragma once

#include <cstdint>

namespace platform {

// A monotonic clock in nanoseconds. The game reads time only through a Clock, so tests can
// hand it a TestClock and step time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since an arbitrary fixed origin; never decreases.
    virtual std::int64_t Nanoseconds() const = 0;
};

}  // namespace platform
