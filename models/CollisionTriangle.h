#pragma once

#include "platform/math/Vec3.h"

// One triangle of a collision tree. The normal and the edge lengths are always derived
// from the corners (never stored in files).
struct CollisionTriangle {
    platform::Vec3 a, b, c;
    platform::Vec3 normal;  // normalise(normalise(b - a) x normalise(c - b))
    float lengthAB = 0, lengthBC = 0, lengthCA = 0;
    // The corners' bounding box: queries skip a triangle whose box they cannot reach.
    platform::Vec3 boxMin, boxMax;

    static CollisionTriangle Make(const platform::Vec3& a, const platform::Vec3& b,
                                  const platform::Vec3& c);
};
