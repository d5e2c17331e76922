/*
 * Gives two-float vectors value-style arithmetic, in which each operator returns a new vector,
 * plus dot product, length and a normalise that tolerates zero.
 */
#pragma once

#include <cmath>

namespace platform {

// Two floats: screen points, texture coordinates.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    // Exact comparison by component: 0.0 equals -0.0, and a NaN makes it false.
    constexpr bool operator==(const Vec2& o) const = default;
};

inline float Dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(const Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A zero vector normalises to zero, never to NaN.
inline Vec2 Normalise(const Vec2& v) {
    const float len = Length(v);
    // Tested before dividing, since 0 / 0 would put NaN in both components.
    if (len == 0.0f) {
        return {0.0f, 0.0f};
    }
    return {v.x / len, v.y / len};
}

}  // namespace platform
