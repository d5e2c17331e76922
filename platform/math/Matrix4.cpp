/*
 * Builds, combines and applies 4x4 transforms for row vectors. Translation, Scaling and the
 * single-axis rotations take a default Matrix4, which is the identity, and write just the cells
 * that differ, so they depend on that default. Compound transforms are products in which the
 * leftmost factor acts first. Inverse and Determinant share one cofactor routine. TransformCoord
 * divides what Transform yields by w, and Project uses it to carry a world point to screen pixels.
 */
#include "platform/math/Matrix4.h"

#include "platform/math/Quaternion.h"

#include <cmath>
#include <cstring>

namespace platform {

Matrix4 Matrix4::Zero() {
    Matrix4 r;
    std::memset(r.m, 0, sizeof r.m);
    return r;
}

Matrix4 Matrix4::FromRows(const float rows[16]) {
    Matrix4 r;
    std::memcpy(r.m, rows, sizeof r.m);
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
    Matrix4 r;
    // The offset sits in the fourth row, which a row vector (x, y, z, 1) picks up once through its
    // w.
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 Matrix4::Scaling(float sx, float sy, float sz) {
    Matrix4 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix4 Matrix4::RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4 Matrix4::RotationYawPitchRoll(float yaw, float pitch, float roll) {
    return RotationZ(roll) * RotationX(pitch) * RotationY(yaw);
}

Matrix4 Matrix4::RotationAxis(const Vec3& axis, float angle) {
    const Vec3 a = Normalise(axis);
    // Normalise answers an exact zero vector for a zero axis. Without this exit the formula below
    // would give c on the diagonal, a scaling instead of a rotation.
    if (a == Vec3{}) {
        return Identity();
    }
    // Rodrigues' formula laid out for row vectors. For the axis (0, 0, 1) it leaves m[2][2] = t +
    // c = 1, s at [0][1] and -s at [1][0], the same as RotationZ.
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Matrix4 r;
    r.m[0][0] = t * a.x * a.x + c;
    r.m[0][1] = t * a.x * a.y + s * a.z;
    r.m[0][2] = t * a.x * a.z - s * a.y;
    r.m[1][0] = t * a.x * a.y - s * a.z;
    r.m[1][1] = t * a.y * a.y + c;
    r.m[1][2] = t * a.y * a.z + s * a.x;
    r.m[2][0] = t * a.x * a.z + s * a.y;
    r.m[2][1] = t * a.y * a.z - s * a.x;
    r.m[2][2] = t * a.z * a.z + c;
    return r;
}

// Expects a unit quaternion, as nothing is normalised here. A quarter turn about z, (0, 0, 0.7071,
// 0.7071), gives m[0][0] = 1 - 2 * 0.5 = 0 and m[0][1] = 2 * 0.5 = 1.
Matrix4 Matrix4::RotationQuaternion(const Quaternion& q) {
    Matrix4 r;
    r.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix4 Matrix4::LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 z = Normalise(at - eye);
    // Up need not be perpendicular to z, so this product needs normalising; y does not, being the
    // product of two perpendicular unit vectors. If eye equals at, all three axes are zero and the
    // result has no inverse.
    const Vec3 x = Normalise(Cross(up, z));
    const Vec3 y = Cross(z, x);
    Matrix4 r;
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[0][3] = 0.0f;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[1][3] = 0.0f;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    r.m[2][3] = 0.0f;
    // The axes stand in the columns, which inverts the camera's rotation, and this row then brings
    // the eye to the origin. Eye (0, 0, -5) looking at (0, 0, 0) gives m[3][2] = 5, so the target
    // lies 5 ahead.
    r.m[3][0] = -Dot(x, eye);
    r.m[3][1] = -Dot(y, eye);
    r.m[3][2] = -Dot(z, eye);
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 Matrix4::PerspectiveFovLH(float fovy, float aspect, float zn, float zf) {
    const float ys = 1.0f / std::tan(fovy * 0.5f);
    const float xs = ys / aspect;
    // The identity would not do here: m[3][3] must be 0 so that, with m[2][3] = 1, w comes out as
    // the view depth to divide by.
    Matrix4 r = Zero();
    r.m[0][0] = xs;
    r.m[1][1] = ys;
    // With zn = 1 and zf = 101 this is 1.01 and m[3][2] is -1.01: depth 1 maps to 0, and depth 101
    // to (102.01 - 1.01) / 101 = 1. zn and zf must differ.
    r.m[2][2] = zf / (zf - zn);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zn * zf / (zf - zn);
    return r;
}

Matrix4 Matrix4::OrthoLH(float w, float h, float zn, float zf) {
    Matrix4 r;
    r.m[0][0] = 2.0f / w;
    r.m[1][1] = 2.0f / h;
    // The homogeneous w stays 1, so depth is linear: z = zn gives 0 and z = zf gives 1.
    r.m[2][2] = 1.0f / (zf - zn);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

Matrix4 Matrix4::Transformation2D(const Vec2& scalingCentre, float scalingRotation,
                                  const Vec2& scaling, const Vec2& rotationCentre, float rotation,
                                  const Vec2& translation) {
    const Matrix4 toScalingCentre = Translation(-scalingCentre.x, -scalingCentre.y, 0.0f);
    const Matrix4 scalingAxes = RotationZ(scalingRotation);
    const Matrix4 scalingAxesBack = RotationZ(-scalingRotation);
    const Matrix4 scale = Scaling(scaling.x, scaling.y, 1.0f);
    const Matrix4 fromScalingCentre = Translation(scalingCentre.x, scalingCentre.y, 0.0f);
    const Matrix4 toRotationCentre = Translation(-rotationCentre.x, -rotationCentre.y, 0.0f);
    const Matrix4 rotate = RotationZ(rotation);
    const Matrix4 fromRotationCentre = Translation(rotationCentre.x, rotationCentre.y, 0.0f);
    const Matrix4 move = Translation(translation.x, translation.y, 0.0f);
    // Turning back by scalingRotation first lines the chosen axes up with x and y, where Scaling
    // can act; scalingAxes then restores them. With scalingRotation at 90 degrees and scaling (2,
    // 1), the stretch falls along y. The move comes last so that the rotation does not swing it
    // round rotationCentre.
    return toScalingCentre * scalingAxesBack * scale * scalingAxes * fromScalingCentre *
           toRotationCentre * rotate * fromRotationCentre * move;
}

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

Matrix4 Matrix4::Transpose(const Matrix4& a) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[j][i];
        }
    }
    return r;
}

namespace {

// Cofactors of the 4x4 matrix given as 16 floats (row-major); returns the determinant.
float Cofactors(const float* a, float* inv) {
    // inv receives the cofactors already transposed: slot 4 holds the cofactor of a[1], slot 1
    // that of a[4]. Dividing by the determinant is then all Inverse has left to do. The two arrays
    // must not overlap, since later entries still read a.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4::Determinant() const {
    float inv[16];
    return Cofactors(Data(), inv);
}

bool Matrix4::Inverse(const Matrix4& a, Matrix4& out, float* determinant) {
    float inv[16];
    const float det = Cofactors(a.Data(), inv);
    // Stored before the singular test, so the caller gets it even when the answer is false.
    if (determinant) {
        *determinant = det;
    }
    // Just an exact zero, an infinity or a NaN is refused. Uniform scaling by 0.001 has a
    // determinant near 1e-9 and still inverts.
    if (det == 0.0f || !std::isfinite(det)) {
        return false;
    }
    const float k = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        // All reads of a are finished by now, so out may be the same matrix as a.
        out.Data()[i] = inv[i] * k;
    }
    return true;
}

bool Matrix4::operator==(const Matrix4& o) const {
    // Compares bits, unlike == on the vectors: 0.0 and -0.0 differ. RotationZ(0) stores -0.0 at
    // m[1][0], so it does not equal Identity().
    return std::memcmp(m, o.m, sizeof m) == 0;
}

Vec4 Transform(const Vec4& v, const Matrix4& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

Vec4 Transform(const Vec3& v, const Matrix4& m) {
    return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m);
}

Vec3 TransformCoord(const Vec3& v, const Matrix4& m) {
    const Vec4 r = Transform(v, m);
    // Under PerspectiveFovLH, w is 0 for points level with the eye. A negative w, behind the eye,
    // is still divided by and mirrors the point.
    if (r.w == 0.0f) {
        return {r.x, r.y, r.z};
    }
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vec3 TransformNormal(const Vec3& v, const Matrix4& m) {
    // Scaling in m changes the length of the result, which is not normalised again.
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Vec2 TransformCoord(const Vec2& v, const Matrix4& m) {
    const Vec4 r = Transform(Vec4{v.x, v.y, 0.0f, 1.0f}, m);
    if (r.w == 0.0f) {
        return {r.x, r.y};
    }
    return {r.x / r.w, r.y / r.w};
}

Vec3 Project(const Vec3& v, const ViewportRect& vp, const Matrix4& projection, const Matrix4& view,
             const Matrix4& world) {
    const Vec3 c = TransformCoord(v, world * view * projection);
    // Projected y points up and screen y down, hence 1 - c.y. In an 800 x 600 viewport at (0, 0),
    // c = (0, 0) lands on (400, 300) and c = (1, 1) on (800, 0). Nothing is clamped to the
    // rectangle.
    return {static_cast<float>(vp.x) + (1.0f + c.x) * static_cast<float>(vp.width) * 0.5f,
            static_cast<float>(vp.y) + (1.0f - c.y) * static_cast<float>(vp.height) * 0.5f,
            vp.minZ + c.z * (vp.maxZ - vp.minZ)};
}

}  // namespace platform
