// The ring special on the real device: its own vertex buffer drawn as an additive band
// around its centre, dark inside the inner radius.
#include <gtest/gtest.h>

#include <cstddef>

#include "core/FrameTime.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"
#include "ships/RingWeapon.h"
#include "tests/game/GameGlFixture.h"

using platform::Vec3;

namespace {

class SpecialGl : public GameGlFixture {
protected:
    SpecialGl() : GameGlFixture("specials") {}
    void SetUp() override {
        GameGlFixture::SetUp();
        if (HasFatalFailure()) return;
        FrameTime = 0.1f;
    }
    void TearDown() override {
        ring_.ReleaseBuffer();
        GameGlFixture::TearDown();
    }
    static void DrawFrame() { GameGlFixture::DrawFrame({0, 0, -100}, {0, 0, 1}); }

    RingWeapon ring_;
};

TEST_F(SpecialGl, TheRingIsABandAroundItsCentre) {
    // Fired upward with its up toward the viewer's back: the band faces the camera.
    ASSERT_TRUE(ring_.Fire({0, 1, 0}, {0, 0, -1}, {0, 0, 0}, 100, 0));
    ring_.Update();  // a tenth of a second: radii 8 and 18
    ASSERT_GT(ring_.life, 0.0f);
    GetScene().AddObject(&ring_, true);
    DrawFrame();
    ASSERT_EQ(Pixels().size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(Graphics::RenderFlagsInForce(), RenderFlags::NoCull | RenderFlags::Additive);
    EXPECT_EQ(LitAround(OnScreen({0, 0, 0}), 3), 0) << "inside the inner radius";
    EXPECT_GT(LitAround(OnScreen({15, 0, 0}), 2), 5) << "the band, right";
    EXPECT_GT(LitAround(OnScreen({0, -15, 0}), 2), 5) << "the band, below";
    EXPECT_EQ(LitAround(OnScreen({0, 30, 0}), 2), 0) << "beyond the outer radius";
}

}  // namespace
