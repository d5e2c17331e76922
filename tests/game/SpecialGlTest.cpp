// The ring special on the real device: its own vertex buffer drawn as an additive band
// around its centre, dark inside the inner radius.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/gfx/GlWindow.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"
#include "ships/RingWeapon.h"

using platform::Vec3;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::uint32_t> g_frame;

class SpecialGl : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        ASSERT_TRUE(window_.Create("specials", kWidth, kHeight)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window_.NativeHandle(), kWidth, kHeight, 32, true),
                  platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
        game_ = Game::Create();
        SetGame(game_.get());
        FrameTime = 0.1f;
    }
    void TearDown() override {
        ring_.ReleaseBuffer();
        SetGame(nullptr);
        GetScene().ClearLists();
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous_);
    }
    void DrawFrame() {
        Scene& scene = GetScene();
        scene.SetCameraPosition({0, 0, -100});
        scene.SetCameraDirection({0, 0, 1});
        scene.SetCameraUp({0, 1, 0});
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
    Vec3 OnScreen(const Vec3& p) const {
        const Scene& scene = GetScene();
        platform::ViewportRect vp;
        vp.width = kWidth;
        vp.height = kHeight;
        return platform::Project(p, vp, scene.ProjectionMatrix(), scene.ViewMatrix(),
                                 platform::Matrix4::Identity());
    }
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
    RingWeapon ring_;
};

TEST_F(SpecialGl, TheRingIsABandAroundItsCentre) {
    // Fired upward with its up toward the viewer's back: the band faces the camera.
    ASSERT_TRUE(ring_.Fire({0, 1, 0}, {0, 0, -1}, {0, 0, 0}, 100, 0));
    ring_.Update();  // a tenth of a second: radii 8 and 18
    ASSERT_GT(ring_.life, 0.0f);
    GetScene().AddObject(&ring_, true);
    DrawFrame();
    ASSERT_EQ(g_frame.size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(Graphics::RenderFlagsInForce(), RenderFlags::NoCull | RenderFlags::Additive);
    EXPECT_EQ(LitAround(OnScreen({0, 0, 0}), 3), 0) << "inside the inner radius";
    EXPECT_GT(LitAround(OnScreen({15, 0, 0}), 2), 5) << "the band, right";
    EXPECT_GT(LitAround(OnScreen({0, -15, 0}), 2), 5) << "the band, below";
    EXPECT_EQ(LitAround(OnScreen({0, 30, 0}), 2), 0) << "beyond the outer radius";
}

}  // namespace
