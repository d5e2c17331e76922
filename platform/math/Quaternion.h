#pragma once

#include "platform/math/Vec3.h"

namespace platform {

struct Matrix4;

// Unit quaternion (x, y, z imaginary, w real) for rotations in the same row-vector,
// left-handed convention as Matrix4: Matrix4::RotationQuaternion(q) turns points exactly
// as the matching Matrix4 rotation does.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Same rotation as Matrix4::RotationAxis (a zero axis gives the identity).
    static Quaternion RotationAxis(const Vec3& axis, float angle);
    // Same rotation as Matrix4::RotationYawPitchRoll: roll about z, then pitch about x,
    // then yaw about y.
    static Quaternion RotationYawPitchRoll(float yaw, float pitch, float roll);
    // The rotation part of a matrix (which must be a pure rotation).
    static Quaternion RotationMatrix(const Matrix4& m);
    // The rotation a followed by the rotation b.
    static Quaternion Multiply(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t 0 gives a, 1 gives b.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

float Dot(const Quaternion& a, const Quaternion& b);
// A zero quaternion normalises to zero.
Quaternion Normalise(const Quaternion& q);

}  // namespace platform
