// A turret on the real device: the gun drawn where it stands, turned toward ship 0, and its
// salvo's bolts and flares drawn ahead of its barrels.
#include <gtest/gtest.h>

#include <cstddef>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/GfxLight.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/Turret.h"
#include "tests/game/GameGlFixture.h"

using platform::Vec3;

namespace {

class TurretGl : public GameGlFixture {
protected:
    TurretGl() : GameGlFixture("turret") {}
    void SetUp() override {
        GameGlFixture::SetUp();
        if (HasFatalFailure()) return;
        ResetModelInstancePool();
        Graphics::SetAmbient(72, 72, 96);
        platform::GfxLight sun;
        sun.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        sun.direction = {0.0f, -3.0f, 3.0f};
        GetScene().EnableLight(0, sun);
        FrameTime = 1.0f / 60.0f;
    }
    void TearDown() override {
        ReleaseTurrets();
        ReleaseAllModelInstances();
        BaseModelLib::ReleaseAll();
        GameGlFixture::TearDown();
    }
    // The scene from a camera, the back buffer as it stood before the present.
    static void DrawFrame(const Vec3& eye, const Vec3& at) {
        GameGlFixture::DrawFrame(eye, platform::Normalise(at - eye));
    }
};

TEST_F(TurretGl, TheGunAndItsSalvoAreDrawnTowardShipZero) {
    Turret& turret = *GetTurret(0);
    turret.Install({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    ASSERT_TRUE(turret.active);
    // Ship 0 off to the gun's right and ahead: the salvo goes that way.
    Ship& ship = game_->ships[0];
    ship.alive = true;
    ship.position = {400, 22, -400};
    turret.fireTimer = 10.0f;
    for (int f = 0; f < 12; ++f) {
        UpdateTurrets(false);
        if (f < 11) GetScene().ClearLists();
    }
    ASSERT_TRUE(turret.shots[0].active);

    const Vec3 eye{-260, 180, 120};
    DrawFrame(eye, {60, 20, -120});
    ASSERT_EQ(Pixels().size(), static_cast<std::size_t>(kWidth * kHeight));
    // The gun's body stands at its pivot; the barrels reach toward the ship.
    EXPECT_GT(LitAround(OnScreen({0, 20, 0}), 6), 40) << "the gun";
    EXPECT_GT(LitAround(OnScreen(turret.MuzzlePosition(2) - turret.forward * 60.0f), 4), 5)
        << "its barrels along the aim";
    // The bolts fly ahead of the muzzles, trailing their flares.
    EXPECT_GT(LitAround(OnScreen(turret.shots[0].position), 4), 5) << "a bolt";
    // Where the gun would point untouched (the mount's -z) nothing is drawn.
    EXPECT_EQ(LitAround(OnScreen({0, 22, -250}), 4), 0);
}

}  // namespace
