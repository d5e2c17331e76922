#pragma once

#include <cstdint>

#include <gtest/gtest.h>

// Whether each of the four 8-bit channels of an ARGB pixel is within `tolerance` of the
// expected one (rasterisers differ in rounding); the failure names both pixels in hex.
::testing::AssertionResult ArgbNear(std::uint32_t actual, std::uint32_t expected, int tolerance);
