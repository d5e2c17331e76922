// A turret on the real device: the gun drawn where it stands, turned toward ship 0, and its
// salvo's bolts and flares drawn ahead of its barrels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GlWindow.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/Turret.h"

using platform::Vec3;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::uint32_t> g_frame;

class TurretGl : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        ASSERT_TRUE(window_.Create("turret", kWidth, kHeight)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window_.NativeHandle(), kWidth, kHeight, 32, true),
                  platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
        game_ = Game::Create();
        SetGame(game_.get());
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
        SetGame(nullptr);
        GetScene().ClearLists();
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous_);
    }
    // The scene from a camera, the back buffer as it stood before the present.
    void DrawFrame(const Vec3& eye, const Vec3& at) {
        Scene& scene = GetScene();
        scene.SetCameraPosition(eye);
        scene.SetCameraDirection(platform::Normalise(at - eye));
        scene.SetCameraUp(Vec3(0, 1, 0));
        scene.SetupCamera(*Graphics::Device());
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(g_frame, w, h);
        });
        g_frame.clear();
        Graphics::BeginFrame();
        scene.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
        scene.ClearLists();
    }
    // Where a world point lands on the screen.
    platform::Vec3 OnScreen(const Vec3& p) const {
        const Scene& scene = GetScene();
        platform::ViewportRect vp;
        vp.width = kWidth;
        vp.height = kHeight;
        return platform::Project(p, vp, scene.ProjectionMatrix(), scene.ViewMatrix(),
                                 platform::Matrix4::Identity());
    }
    // Pixels not black in a square around a screen point.
    static int LitAround(const Vec3& s, int half) {
        int lit = 0;
        for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
            for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight &&
                    (g_frame[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFu) != 0)
                    ++lit;
        return lit;
    }

    platform::GlWindow window_;
    std::unique_ptr<Game> game_;
    std::filesystem::path previous_;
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
    ASSERT_EQ(g_frame.size(), static_cast<std::size_t>(kWidth * kHeight));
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
