#pragma once

#include <cmath>

#include "platform/math/Vec3.h"

// Whether every component of a lies within eps of b's.
inline bool Near(const platform::Vec3& a, const platform::Vec3& b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}
