#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/math/Vec4.h"

namespace platform {

struct Quaternion;

// 4x4 float matrix acting on row vectors (p x M), stored row-major; a world matrix is
// rotation x translation, and A * B applies A first. Byte for byte the same array is
// OpenGL's column-major form of the same transform.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return Matrix4{}; }
    static Matrix4 Zero();
    static Matrix4 FromRows(const float rows[16]);

    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 Translation(const Vec3& v) { return Translation(v.x, v.y, v.z); }
    static Matrix4 Scaling(float sx, float sy, float sz);
    // Rows (1,0,0),(0,c,s),(0,-s,c): positive angles turn +z toward -y.
    static Matrix4 RotationX(float angle);
    // Rows (c,0,-s),(0,1,0),(s,0,c): positive angles turn +z toward +x.
    static Matrix4 RotationY(float angle);
    // Rows (c,s,0),(-s,c,0),(0,0,1): positive angles turn +y toward -x.
    static Matrix4 RotationZ(float angle);
    // Rz(roll) x Rx(pitch) x Ry(yaw).
    static Matrix4 RotationYawPitchRoll(float yaw, float pitch, float roll);
    // Rotation about an axis through the origin (normalised here; a zero axis gives identity).
    static Matrix4 RotationAxis(const Vec3& axis, float angle);
    static Matrix4 RotationQuaternion(const Quaternion& q);
    // Left-handed view matrix: eye at the origin, at along +z, up along +y.
    static Matrix4 LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
    // Left-handed perspective mapping view z in zn..zf to depth 0..1.
    static Matrix4 PerspectiveFovLH(float fovy, float aspect, float zn, float zf);
    // Left-handed orthographic projection of a w x h box centred on the view axis.
    static Matrix4 OrthoLH(float w, float h, float zn, float zf);
    // The 2D transform of sprites in the xy plane: scale about scalingCentre along axes
    // turned by scalingRotation, rotate by rotation about rotationCentre, then translate.
    // Null-like defaults: centres (0,0), scaling (1,1), angles 0, translation (0,0).
    static Matrix4 Transformation2D(const Vec2& scalingCentre, float scalingRotation,
                                    const Vec2& scaling, const Vec2& rotationCentre, float rotation,
                                    const Vec2& translation);

    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
    static Matrix4 Transpose(const Matrix4& a);
    // General inverse; a singular matrix answers false and leaves out unchanged.
    static bool Inverse(const Matrix4& a, Matrix4& out, float* determinant = nullptr);
    float Determinant() const;

    Matrix4 operator*(const Matrix4& b) const { return Multiply(*this, b); }
    bool operator==(const Matrix4& o) const;

    const float* Data() const { return &m[0][0]; }
    float* Data() { return &m[0][0]; }
};

// (x, y, z, 1) x M, divided by w (w 0 leaves the undivided result).
Vec3 TransformCoord(const Vec3& v, const Matrix4& m);
// (x, y, z, 0) x M: directions, no translation.
Vec3 TransformNormal(const Vec3& v, const Matrix4& m);
// (x, y, z, 1) x M, undivided.
Vec4 Transform(const Vec3& v, const Matrix4& m);
Vec4 Transform(const Vec4& v, const Matrix4& m);
// (x, y, 0, 1) x M, divided by w.
Vec2 TransformCoord(const Vec2& v, const Matrix4& m);

// Screen rectangle and depth range of a projection.
struct ViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// World point to screen pixels: through world x view x projection, divided by w,
// x = vp.x + (1 + x) * width / 2, y = vp.y + (1 - y) * height / 2, z into minZ..maxZ.
Vec3 Project(const Vec3& v, const ViewportRect& vp, const Matrix4& projection, const Matrix4& view,
             const Matrix4& world);

}  // namespace platform
