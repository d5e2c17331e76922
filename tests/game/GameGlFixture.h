#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/Game.h"
#include "platform/gfx/GlWindow.h"
#include "render/Graphics.h"
#include "render/Scene.h"

// A 640 x 480 window over black with a fresh Game installed, run in the assembled game
// folder. DrawFrame draws the scene from a camera and keeps the back buffer as it stood
// before the present; OnScreen and LitAround look at what landed where.
class GameGlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit GameGlFixture(const char* title) : title_(title) {}

    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        ASSERT_TRUE(window_.Create(title_, kWidth, kHeight)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window_.NativeHandle(), kWidth, kHeight, 32, true),
                  platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
        game_ = Game::Create();
        SetGame(game_.get());
    }
    void TearDown() override {
        SetGame(nullptr);
        GetScene().ClearLists();
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous_);
    }
    // The scene from a camera at eye looking along direction, up +y.
    static void DrawFrame(const platform::Vec3& eye, const platform::Vec3& direction) {
        Scene& scene = GetScene();
        scene.SetCameraPosition(eye);
        scene.SetCameraDirection(direction);
        scene.SetCameraUp(platform::Vec3(0, 1, 0));
        scene.SetupCamera(*Graphics::Device());
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(Pixels(), w, h);
        });
        Pixels().clear();
        Graphics::BeginFrame();
        scene.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
        scene.ClearLists();
    }
    // Where a world point lands on the screen.
    static platform::Vec3 OnScreen(const platform::Vec3& p) {
        const Scene& scene = GetScene();
        platform::ViewportRect vp;
        vp.width = kWidth;
        vp.height = kHeight;
        return platform::Project(p, vp, scene.ProjectionMatrix(), scene.ViewMatrix(),
                                 platform::Matrix4::Identity());
    }
    // Pixels not black in a square around a screen point.
    static int LitAround(const platform::Vec3& s, int half) {
        int lit = 0;
        for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
            for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight &&
                    (Pixels()[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFu) != 0)
                    ++lit;
        return lit;
    }
    // The last frame's pixels, row by row from the top.
    static std::vector<std::uint32_t>& Pixels() {
        static std::vector<std::uint32_t> pixels;
        return pixels;
    }

    std::unique_ptr<Game> game_;

private:
    const char* title_;
    platform::GlWindow window_;
    std::filesystem::path previous_;
};
