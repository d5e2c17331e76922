/*
 * Takes the camera's rotation back into world space by a transpose, which inverts a pure rotation,
 * and writes positions into matrix row 3.
 */
#include "render/BillboardRotation.h"

#include "render/Scene.h"

using namespace platform;

Matrix4 BillboardRotation() {
    const Scene& scene = GetScene();
    return Matrix4::Transpose(
        Matrix4::LookAtLH({0, 0, 0}, -scene.CameraDirection(), scene.CameraUp()));
}

Matrix4 BillboardAt(const Matrix4& rotation, const Vec3& position) {
    Matrix4 m = rotation;
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return m;
}
