/*
 * Checks how a camera places and turns itself in its different modes, against results worked out
 * by hand. The tests set a mode and a starting pose, put a step length in the global FrameTime,
 * then step the camera. Update takes the ship's position, forward and up, while Apply runs a
 * scripted path and passes the pose on to the scene and the listener. FrameTime has to be set
 * before the step that reads it. The cockpit source and the listener are static on Camera, so the
 * fixture installs them before a test and removes them afterwards.
 */
#include "render/Camera.h"

#include <gtest/gtest.h>

#include "core/FrameTime.h"
#include "platform/math/Matrix4.h"
#include "render/Scene.h"

using namespace platform;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The listener lambda captures nothing and leaves what it was told here. The values last from one
// test to the next, so they mean something only after a step that calls the listener.
Vec3 g_heardAt, g_heardUp, g_heardPosition;

struct CameraFixture : ::testing::Test {
    void SetUp() override {
        FrameTime = 0.5f;
        Camera::SetCockpitPointSource([](int32_t ship) { return Vec3{0, 2.0f * ship, 3}; });
        Camera::SetListener([](const Vec3& at, const Vec3& up, const Vec3& p) {
            g_heardAt = at;
            g_heardUp = up;
            g_heardPosition = p;
        });
    }
    // Both hooks belong to the Camera class rather than to one camera, so they would otherwise
    // carry over into the next test.
    void TearDown() override {
        Camera::SetCockpitPointSource(nullptr);
        Camera::SetListener(nullptr);
        FrameTime = 0.0001f;
    }
};

}  // namespace

// The table test leans on these defaults: its chase and follow rows set no offset, and its still
// row expects the starting forward of (0, 0, -1).
TEST_F(CameraFixture, StartsWithTheMatchOffset) {
    Camera c;
    ExpectNear(c.Offset(), {0, 15, -40});
    ExpectNear(c.Forward(), {0, 0, -1});
    ExpectNear(c.Up(), {0, 1, 0});
    EXPECT_EQ(c.GetMode(), Camera::Still);
}

TEST_F(CameraFixture, ModesAsATable) {
    // One row is one Update: s, fs and us are the ship's position, forward and up, and the last
    // three fields are the expected pose. In "chase" the camera sits at (0, 15, -40) and aims at
    // (0, 0, 75), so forward runs along (0, -15, 115), with up square to it. The close rows aim 10
    // above the ship, from (0, 15, -115) to (0, 10, 0), and take the ship's up as it is, not
    // squared to forward.
    struct Case {
        const char* what;
        int32_t mode;
        float frameTime;
        Vec3 start;      // camera position before the update
        Vec3 startUp;    // camera up before
        Vec3 s, fs, us;  // the ship
        Vec3 position, forward, up;
    };
    const Vec3 z{0, 0, 1}, y{0, 1, 0}, x{1, 0, 0};
    const Case cases[] = {
        // Chase: behind and above, looking at a point 75 ahead of the ship.
        {"chase",
         Camera::Chase,
         0.5f,
         {},
         x,
         {0, 0, 0},
         z,
         y,
         {0, 15, -40},
         Normalise(Vec3{0, -15, 115}),
         Normalise(Vec3{0, 115, 15})},
        // Chase along +x: the offset turns with the ship.
        {"chase turned",
         Camera::Chase,
         0.5f,
         {},
         y,
         {100, 0, 0},
         x,
         y,
         {60, 15, 0},
         Normalise(Vec3{115, -15, 0}),
         Normalise(Vec3{15, 115, 0})},
        // Follow with a frame of 0.5 s: half way to the offset point.
        {"follow",
         Camera::Follow,
         0.5f,
         {0, 15, -140},
         y,
         {0, 0, 0},
         z,
         y,
         {0, 15, -90},
         Normalise(Vec3{0, -15, 90}),
         Normalise(Vec3{0, 90, 15})},
        // Follow with a long frame jumps onto the offset point.
        {"follow long",
         Camera::Follow,
         3.0f,
         {0, 15, -140},
         y,
         {0, 0, 0},
         z,
         y,
         {0, 15, -40},
         Normalise(Vec3{0, -15, 40}),
         Normalise(Vec3{0, 40, 15})},
        // Close follow: a quarter of the way whatever the frame time.
        {"close",
         Camera::CloseFollow,
         0.001f,
         {0, 15, -140},
         x,
         {0, 0, 0},
         z,
         y,
         {0, 15, -115},
         Normalise(Vec3{0, -5, 115}),
         y},
        {"close long",
         Camera::CloseFollow,
         5.0f,
         {0, 15, -140},
         x,
         {0, 0, 0},
         z,
         y,
         {0, 15, -115},
         Normalise(Vec3{0, -5, 115}),
         y},
        // Look-at keeps the position.
        {"look-at", Camera::LookAt, 0.5f, {0, 0, -10}, y, {10, 0, -10}, z, y, {0, 0, -10}, x, y},
        // Cockpit: the ship's cockpit point (the source gives (0, 2 x ship, 3)).
        {"cockpit", Camera::Cockpit, 0.5f, {}, y, {1, 1, 1}, x, y, {1, 5, 4}, x, y},
        // Still and unknown modes leave everything.
        {"still", Camera::Still, 0.5f, {7, 7, 7}, y, {0, 0, 0}, z, y, {7, 7, 7}, {0, 0, -1}, y},
        {"unknown", 99, 0.5f, {7, 7, 7}, y, {0, 0, 0}, z, y, {7, 7, 7}, {0, 0, -1}, y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new camera for each row, so no pose or offset leaks from one row into the next.
        Camera cam;
        // Target 2 matters to the cockpit row: the source gives (0, 4, 3), which is added to the
        // ship at (1, 1, 1) to make (1, 5, 4). The point is added along the world axes, although
        // that ship faces +x.
        cam.SetTarget(2, false);
        cam.SetMode(c.mode);
        cam.SetPosition(c.start);
        cam.SetUp(c.startUp);
        FrameTime = c.frameTime;
        cam.Update(c.s, c.fs, c.us);
        ExpectNear(cam.Position(), c.position);
        ExpectNear(cam.Forward(), c.forward);
        ExpectNear(cam.Up(), c.up);
    }
}

TEST_F(CameraFixture, ChaseBlendsUpOverShortFrames) {
    Camera cam;
    cam.SetMode(Camera::Chase);
    cam.SetUp({1, 0, 0});
    FrameTime = 0.1f;  // 4k = 0.4
    cam.Update({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const Vec3 f = cam.Forward();
    // The blend is 0.6 of the old up (1, 0, 0) plus 0.4 of the ship's up (0, 1, 0). Forward has a
    // y of about -0.129, so the mix has about -0.052 along forward. That part is taken out before
    // normalising, or up would not be square to forward.
    Vec3 up = Vec3{0.6f, 0.4f, 0};
    up = Normalise(up - f * Dot(up, f));
    ExpectNear(cam.Up(), up);
    EXPECT_NEAR(Dot(cam.Up(), cam.Forward()), 0.0f, 1e-5f);
}

TEST_F(CameraFixture, CockpitDetachedUsesThePositionGiven) {
    Camera cam;
    // With the flag true the source is left out: ship 3 would otherwise add (0, 6, 3) to the
    // position passed to Update.
    cam.SetTarget(3, true);
    cam.SetMode(Camera::Cockpit);
    cam.Update({4, 5, 6}, {0, 0, 1}, {0, 1, 0});
    ExpectNear(cam.Position(), {4, 5, 6});
}

TEST_F(CameraFixture, DialogueOrbitTurnsTheOffset) {
    Camera cam;
    cam.SetMode(Camera::DialogueOrbit);
    cam.SetOffset({0, 0, -40});
    // With both angles at zero the offset is used unturned, which gives a base to compare the
    // pitched case with.
    cam.SetOrbitAngles(0, 0);
    cam.Update({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    ExpectNear(cam.Position(), {0, 0, -40});
    // Pitch 0.05 x a turns the offset about the ship's x axis first.
    cam.SetOrbitAngles(10, 0);
    cam.Update({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // An angle of 10 makes 0.05 x 10 = 0.5 radians. The ship is at the origin, so the direction
    // back to it is simply the negated position.
    const Vec3 expected = TransformCoord(Vec3{0, 0, -40}, Matrix4::RotationX(0.5f));
    ExpectNear(cam.Position(), expected);
    ExpectNear(cam.Forward(), Normalise(-expected));
    EXPECT_NEAR(Dot(cam.Up(), cam.Forward()), 0.0f, 1e-5f);
}

TEST_F(CameraFixture, OrthogonaliseReplacesADegenerateUp) {
    Camera cam;
    cam.SetForward({0, 0, 1});
    // Taking out the part along forward leaves only (0, 0.1, 0), yet the result must have unit
    // length. The second up, (0, 2, 2), leaves (0, 2, 0) and must end the same.
    cam.SetUp({0, 0.1f, 0.2f});
    cam.Orthogonalise();
    ExpectNear(cam.Up(), {0, 1, 0});
    cam.SetUp({0, 2, 2});
    cam.Orthogonalise();
    ExpectNear(cam.Up(), {0, 1, 0});
}

TEST_F(CameraFixture, ScriptedPathRunsToItsLastKey) {
    // A key holds its time, a target, then position, forward and up. CurrentKey is compared with
    // addresses in this array, so the camera walks the caller's keys and the array must outlive
    // the path.
    const CameraKey keys[] = {
        {0.0f, 5, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {6.0f, 6, {60, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {12.0f, 7, {60, 60, 0}, {0, 1, 0}, {0, 0, 1}},
        {18.0f, -2, {0, 60, 0}, {0, 0, -1}, {1, 0, 0}},
    };
    Camera cam;
    cam.StartPath(keys);
    EXPECT_EQ(cam.GetMode(), Camera::ScriptedPath);
    // 3 s is half way from the key at 0 s to the key at 6 s, so x is 30. The target is not
    // blended: it stays that of the key the segment starts from.
    FrameTime = 3.0f;
    cam.Apply();
    ExpectNear(cam.Position(), {30, 0, 0});
    EXPECT_EQ(cam.Target(), 5);
    ExpectNear(GetScene().CameraPosition(), {30, 0, 0});
    ExpectNear(g_heardPosition, {30, 0, 0});
    ExpectNear(g_heardAt, cam.Forward());
    cam.Apply();  // 6 s: onto the second key
    EXPECT_EQ(cam.CurrentKey(), &keys[1]);
    EXPECT_EQ(cam.Target(), 6);
    ExpectNear(cam.Position(), {60, 0, 0});
    // One long frame passes the third key as well: no overshoot past the segment.
    FrameTime = 9.0f;  // 15 s
    cam.Apply();
    EXPECT_EQ(cam.CurrentKey(), &keys[2]);
    EXPECT_EQ(cam.Target(), 7);
    ExpectNear(cam.Position(), {30, 60, 0});
    FrameTime = 3.0f;  // 18 s: the last key
    // Reaching the last key gives its pose exactly and ends the path by switching the mode to
    // Still.
    cam.Apply();
    ExpectNear(cam.Position(), {0, 60, 0});
    ExpectNear(cam.Forward(), {0, 0, -1});
    ExpectNear(cam.Up(), {1, 0, 0});
    EXPECT_EQ(cam.GetMode(), Camera::Still);
}

TEST_F(CameraFixture, PathOvershootingSeveralKeysAndEqualTimes) {
    const CameraKey keys[] = {
        {0.0f, 1, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},     {1.0f, 2, {10, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {1.0f, 3, {20, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {2.0f, 4, {30, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {100.0f, -2, {40, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    Camera cam;
    cam.StartPath(keys);
    FrameTime = 2.5f;  // past keys 1, 2 and 3 in one frame
    cam.Apply();
    EXPECT_EQ(cam.CurrentKey(), &keys[3]);
    EXPECT_EQ(cam.Target(), 4);
    // The time is 2.5 s in a segment running from 2 s to 100 s, so 0.5 of 98 s has passed and x is
    // about 30.051.
    const float f = 0.5f / 98.0f;
    ExpectNear(cam.Position(), {30 + 10 * f, 0, 0});
    // Two keys at the same time: the factor stays finite and within the segment.
    const CameraKey same[] = {
        {0.0f, 1, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {0.0f, 2, {10, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {5.0f, -2, {20, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    // Starting again on the same camera must also reset the path time, which stood at 2.5 s.
    cam.StartPath(same);
    // With no time passing, the clock stays at 0, where the first segment has no length and a
    // plain division would be 0 / 0. The bounds below accept a position on any segment.
    FrameTime = 0.0f;
    cam.Apply();
    EXPECT_TRUE(std::isfinite(cam.Position().x));
    EXPECT_GE(cam.Position().x, 0.0f);
    EXPECT_LE(cam.Position().x, 20.0f);
}
