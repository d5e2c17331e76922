#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// Seconds since the Unix epoch (the C library's time()).
std::int64_t WallClockSeconds();

// The local time now; false when it cannot be had.
bool LocalTimeNow(std::tm& out);

}  // namespace platform
