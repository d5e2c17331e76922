/*
 * Makes, joins and blends rotations held as quaternions, in step with Matrix4. The yaw, pitch and
 * roll form is three axis rotations joined by Multiply, whose first argument acts first. Slerp and
 * RotationMatrix rely on unit or pure-rotation input and do not normalise their results.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Matrix4.h"

#include <cmath>

namespace platform {

Quaternion Quaternion::RotationAxis(const Vec3& axis, float angle) {
    const Vec3 a = Normalise(axis);
    if (a == Vec3{}) {
        return Identity();
    }
    // Half the angle goes in because a quaternion acts twice on a vector: a half turn about z
    // gives (0, 0, 1, 0).
    const float s = std::sin(angle * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f)};
}

Quaternion Quaternion::RotationYawPitchRoll(float yaw, float pitch, float roll) {
    const Quaternion qr = RotationAxis({0.0f, 0.0f, 1.0f}, roll);
    const Quaternion qp = RotationAxis({1.0f, 0.0f, 0.0f}, pitch);
    const Quaternion qy = RotationAxis({0.0f, 1.0f, 0.0f}, yaw);
    return Multiply(Multiply(qr, qp), qy);
}

Quaternion Quaternion::RotationMatrix(const Matrix4& mat) {
    const auto& m = mat.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // For a rotation, the trace is 4w² - 1, so a positive one means |w| is above 0.5 and s = 4|w|
    // is a sound divisor. Otherwise the largest diagonal cell picks the component to divide by. A
    // half turn about z has diagonal (-1, -1, 1), reaches the last branch with s = 4, and yields z
    // = 1, w = 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m[1][2] - m[2][1]) / s;
        q.y = (m[2][0] - m[0][2]) / s;
        q.z = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q.w = (m[1][2] - m[2][1]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q.w = (m[2][0] - m[0][2]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q.w = (m[0][1] - m[1][0]) / s;
        q.x = (m[2][0] + m[0][2]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q;
}

Quaternion Quaternion::Multiply(const Quaternion& a, const Quaternion& b) {
    // Row vectors apply a first: the Hamilton product b * a.
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y,
            b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w,
            b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion end = b;
    // q and -q are the same rotation, so flipping b selects the shorter arc. At t = 1 the result
    // is then -b.
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal ends keep the linear weights, as the sine would be close to zero and the
    // division inaccurate.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
            a.w * wa + end.w * wb};
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Normalise(const Quaternion& q) {
    const float len = std::sqrt(Dot(q, q));
    if (len == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace platform
