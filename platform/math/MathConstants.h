#pragma once

#include <cstdint>

namespace platform {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;

// Float to int as x86 truncation does it: toward zero, and any value out of range
// (or NaN) gives 0x80000000, never undefined behaviour.
inline std::int32_t TruncateToInt(float f) {
    if (!(f > -2147483904.0f && f < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(f);
}

}  // namespace platform
