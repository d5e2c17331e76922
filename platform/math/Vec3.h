/*
 * Supplies the three-float vector arithmetic that the matrix and quaternion code builds on. The
 * plain operators return new vectors, while the compound ones change the left side in place.
 * Length goes through LengthSq, and Normalise through Length.
 */
#pragma once

#include <cmath>

namespace platform {

// Three floats in world units (x right, y up, z forward: left-handed).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact, with no tolerance. The RotationAxis functions depend on it to recognise the zero
    // vector that Normalise returns.
    constexpr bool operator==(const Vec3& o) const = default;
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

inline float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Order matters, as swapping a and b negates the result. Cross of (1, 0, 0) and (0, 1, 0) is (0,
// 0, 1); parallel or zero inputs give zero.
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Enough for comparing distances, without the cost of a root.
inline float LengthSq(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
inline float Length(const Vec3& v) {
    return std::sqrt(LengthSq(v));
}

// A zero vector normalises to zero, never to NaN.
inline Vec3 Normalise(const Vec3& v) {
    const float len = Length(v);
    if (len == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {v.x / len, v.y / len, v.z / len};
}

// a + (b - a) * t, component by component.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    // t is not clamped: 0 gives a, 0.5 the midpoint, and 2 goes past b by the full distance.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace platform
