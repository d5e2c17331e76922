/*
 * Compares two pixels byte by byte from the lowest up and fails at the first channel that differs
 * by more than the tolerance.
 */
#include "tests/support/ArgbNear.h"

#include <cstdio>
#include <cstdlib>

::testing::AssertionResult ArgbNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed values keep the difference from wrapping: 0x10 - 0x20 is -16, which abs turns
        // into 16.
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%08X, expected %08X", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
