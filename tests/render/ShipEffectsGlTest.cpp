#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "platform/gfx/GlWindow.h"
#include "render/ExhaustFlame.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "render/ShieldHitEffect.h"
#include "tests/render/EffectsFixture.h"
#include "tests/render/GlFrameFixture.h"
#include "tests/support/ArgbNear.h"

using namespace platform;

namespace {

struct ShipEffectsGl : GlFrameFixture {
    ShipEffectsGl() : GlFrameFixture("shipeffectsgl") {}
};

}  // namespace

TEST_F(ShipEffectsGl, AFlameShinesAtFourTimesItsTexture) {
    // A dim flame texture: each of the cone's two faces seen from the side gives 4 x 16.
    EffectsFixture::WriteImage("flame.bmp", 8, 8, 0x101010);
    ExhaustFlame flame;
    flame.Init(nullptr, 20.0f, 10.0f);
    flame.Rebuild();
    flame.orientation = Matrix4::RotationY(1.5707964f);  // the tip points along -x
    flame.worldPosition = {0, 0, 0};
    DrawFrame([&] { flame.Draw(nullptr); });
    EXPECT_TRUE(ArgbNear(At(291, 240), 0xFF808080u, 6)) << std::hex << At(291, 240);
    EXPECT_TRUE(ArgbNear(At(320, 100), 0xFF000000u, 0));  // above the cone
    EXPECT_TRUE(ArgbNear(At(175, 240), 0xFF000000u, 0));  // past the tip
    EXPECT_TRUE(ArgbNear(At(360, 240), 0xFF000000u, 0));  // before the base
}

TEST_F(ShipEffectsGl, AShieldFlashLightsACapTowardTheHit) {
    EffectsFixture::WriteImage("shieldmap.bmp", 8, 8, 0xFFFFFF);
    ShieldHitEffect shield;
    shield.Init(30.0f);
    // A shot travelling along +z: the cap faces the camera, its pole on the screen centre.
    shield.Hit({0, 0, 1});
    FrameTime = 0.1665f;  // halfway: a = 0.5, the inner ring at 31.5 degrees
    shield.Update(false);
    DrawFrame([&] { shield.Draw(nullptr); });
    // At the pole the outer colour (105, 85, 150).
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFF695596u, 8)) << std::hex << At(320, 240);
    // Toward the inner ring the colour falls toward (75, 75, 130), still lit and blue.
    const std::uint32_t mid = At(320, 240 - 50);
    EXPECT_GT(mid & 0xFF, 100u) << std::hex << mid;
    EXPECT_GT((mid & 0xFF), (mid >> 16) & 0xFF);
    // Outside the cap nothing is drawn.
    EXPECT_TRUE(ArgbNear(At(320, 20), 0xFF000000u, 0));
    EXPECT_TRUE(ArgbNear(At(560, 240), 0xFF000000u, 0));

    // Once the flash is over the owner stops drawing it; an update draws nothing new.
    FrameTime = 0.2f;
    shield.Update(false);
    EXPECT_LE(shield.life, 0.0f);
}
