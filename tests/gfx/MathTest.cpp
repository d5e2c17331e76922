#include "platform/math/MathConstants.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectNear(const Matrix4& a, const Matrix4& b, float eps = 1e-5f) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(a.m[i][j], b.m[i][j], eps) << "at " << i << "," << j;
        }
    }
}

}  // namespace

TEST(Math, NormaliseOfZeroIsZero) {
    EXPECT_EQ(Normalise(Vec3{0, 0, 0}), (Vec3{0, 0, 0}));
    EXPECT_EQ(Normalise(Vec2{0, 0}), (Vec2{0, 0}));
    ExpectNear(Normalise(Vec3{3, 0, 4}), Vec3{0.6f, 0, 0.8f});
}

TEST(Math, RotationConventions) {
    const float a = kPi / 2;
    // Positive yaw turns +z toward +x; positive pitch turns +z toward -y; positive roll
    // turns +y toward -x.
    ExpectNear(TransformNormal({0, 0, 1}, Matrix4::RotationY(a)), {1, 0, 0});
    ExpectNear(TransformNormal({0, 0, 1}, Matrix4::RotationX(a)), {0, -1, 0});
    ExpectNear(TransformNormal({0, 1, 0}, Matrix4::RotationZ(a)), {-1, 0, 0});
    ExpectNear(TransformNormal({0, 0, 1}, Matrix4::RotationYawPitchRoll(a, 0, 0)), {1, 0, 0});
    ExpectNear(TransformNormal({0, 0, 1}, Matrix4::RotationYawPitchRoll(0, a, 0)), {0, -1, 0});
    ExpectNear(TransformNormal({0, 1, 0}, Matrix4::RotationYawPitchRoll(0, 0, a)), {-1, 0, 0});
}

TEST(Math, YawPitchRollIsRollThenPitchThenYaw) {
    const float y = 0.3f, p = -0.7f, r = 1.1f;
    ExpectNear(Matrix4::RotationYawPitchRoll(y, p, r),
               Matrix4::RotationZ(r) * Matrix4::RotationX(p) * Matrix4::RotationY(y));
    ExpectNear(Matrix4::RotationQuaternion(Quaternion::RotationYawPitchRoll(y, p, r)),
               Matrix4::RotationYawPitchRoll(y, p, r));
}

TEST(Math, QuaternionsMatchMatrices) {
    const Vec3 axis = Normalise(Vec3{1, 2, -3});
    const Matrix4 m = Matrix4::RotationAxis(axis, 0.8f);
    const Quaternion q = Quaternion::RotationAxis(axis, 0.8f);
    ExpectNear(Matrix4::RotationQuaternion(q), m);
    ExpectNear(Matrix4::RotationQuaternion(Quaternion::RotationMatrix(m)), m);
    const Quaternion a = Quaternion::RotationAxis({0, 1, 0}, 0.5f);
    const Quaternion b = Quaternion::RotationAxis({1, 0, 0}, 0.9f);
    ExpectNear(Matrix4::RotationQuaternion(Quaternion::Multiply(a, b)),
               Matrix4::RotationQuaternion(a) * Matrix4::RotationQuaternion(b));
    const Quaternion half =
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::RotationAxis({0, 0, 1}, 1.0f), 0.5f);
    ExpectNear(Matrix4::RotationQuaternion(half), Matrix4::RotationZ(0.5f));
}

TEST(Math, LookAtAndPerspective) {
    const Vec3 eye{0, 15, -40};
    const Matrix4 view = Matrix4::LookAtLH(eye, {0, 0, 75}, {0, 1, 0});
    // The eye maps to the origin and the target lies straight ahead on +z.
    ExpectNear(TransformCoord(eye, view), {0, 0, 0}, 1e-4f);
    const Vec3 t = TransformCoord({0, 0, 75}, view);
    EXPECT_NEAR(t.x, 0, 1e-4f);
    EXPECT_NEAR(t.y, 0, 1e-3f);
    EXPECT_GT(t.z, 0);
    // The transpose of a look-at from the origin takes local +z to forward and +y to up.
    const Vec3 f = Normalise(Vec3{1, 0, 1});
    const Matrix4 r = Matrix4::Transpose(Matrix4::LookAtLH({0, 0, 0}, f, {0, 1, 0}));
    ExpectNear(TransformNormal({0, 0, 1}, r), f);
    ExpectNear(TransformNormal({0, 1, 0}, r), {0, 1, 0});

    const Matrix4 p = Matrix4::PerspectiveFovLH(kPi / 4, 4.0f / 3.0f, 1.0f, 32000.0f);
    EXPECT_NEAR(TransformCoord({0, 0, 1}, p).z, 0.0f, 1e-6f);
    EXPECT_NEAR(TransformCoord({0, 0, 32000}, p).z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(p.m[1][1], 1.0f / std::tan(kPi / 8));
    EXPECT_FLOAT_EQ(p.m[0][0], p.m[1][1] * 0.75f);
}

TEST(Math, TransformsAndInverse) {
    const Matrix4 world = Matrix4::RotationY(0.4f) * Matrix4::Translation(1, 2, 3);
    ExpectNear(TransformCoord({0, 0, 0}, world), {1, 2, 3});
    ExpectNear(TransformNormal({0, 0, 0}, world), {0, 0, 0});
    Matrix4 inv;
    ASSERT_TRUE(Matrix4::Inverse(world, inv));
    ExpectNear(world * inv, Matrix4::Identity());
    Matrix4 untouched = Matrix4::Translation(5, 5, 5);
    EXPECT_FALSE(Matrix4::Inverse(Matrix4::Zero(), untouched));
    EXPECT_EQ(untouched, Matrix4::Translation(5, 5, 5));
}

TEST(Math, Transformation2D) {
    // Scale 2 about (10, 10), rotate a quarter turn about (10, 10), move by (5, 0).
    const Matrix4 m = Matrix4::Transformation2D({10, 10}, 0, {2, 2}, {10, 10}, kPi / 2, {5, 0});
    const Vec2 p = TransformCoord(Vec2{11, 10}, m);
    EXPECT_NEAR(p.x, 15.0f, 1e-4f);
    EXPECT_NEAR(p.y, 12.0f, 1e-4f);
}

TEST(Math, ProjectToScreen) {
    const Matrix4 p = Matrix4::PerspectiveFovLH(kPi / 4, 4.0f / 3.0f, 1.0f, 100.0f);
    const ViewportRect vp{0, 0, 800, 600, 0, 1};
    const Vec3 s = Project({0, 0, 10}, vp, p, Matrix4::Identity(), Matrix4::Identity());
    EXPECT_NEAR(s.x, 400.0f, 1e-3f);
    EXPECT_NEAR(s.y, 300.0f, 1e-3f);
}

TEST(Math, TruncationOfOutOfRangeFloats) {
    EXPECT_EQ(TruncateToInt(-2.7f), -2);
    EXPECT_EQ(TruncateToInt(3e9f), INT32_MIN);
    EXPECT_EQ(TruncateToInt(-3e9f), INT32_MIN);
    EXPECT_EQ(TruncateToInt(NAN), INT32_MIN);
}
