/*
 * Reads the wall clock as a 64-bit count of seconds or as local calendar time, through the
 * reentrant localtime_r.
 */
#include "platform/clock/WallClock.h"

#include <time.h>

namespace platform {

std::int64_t WallClockSeconds() {
    return static_cast<std::int64_t>(::time(nullptr));
}

bool LocalTimeNow(std::tm& out) {
    const time_t now = ::time(nullptr);
    if (now == static_cast<time_t>(-1)) return false;
    return ::localtime_r(&now, &out) != nullptr;
}

}  // namespace platform
