#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/GlWindow.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "tests/support/ScopedWorkDir.h"

// A 640 x 480 window over black in a scratch folder, the camera 100 units behind the origin
// looking along +z: the origin lands on pixel (320, 240). DrawFrame runs one frame and keeps
// the pixels it drew, read inside the frame after the draws.
class GlFrameFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit GlFrameFixture(std::string name) : name_(std::move(name)) {}

    void SetUp() override {
        folder_ = std::make_unique<ScopedWorkDir>(name_.c_str());
        ASSERT_TRUE(window_.Create(name_.c_str(), kWidth, kHeight)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window_.NativeHandle(), kWidth, kHeight, 32, true),
                  platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
        GetScene().SetCameraPosition({0, 0, -100});
        GetScene().SetCameraDirection({0, 0, 1});
        GetScene().SetCameraUp({0, 1, 0});
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(Pixels(), w, h);
        });
    }
    void TearDown() override {
        Graphics::SetScreenTextFlush(nullptr);
        GetScene().ClearLists();
        Graphics::Cleanup();
        folder_.reset();
    }

    // One frame: the camera, the draws, then the pixels.
    static void DrawFrame(const std::function<void()>& draw) {
        Graphics::BeginFrame();
        Graphics::SetRenderFlags(0);
        draw();
        Graphics::BeginText();
        Graphics::EndFrame();
        ASSERT_EQ(Pixels().size(), static_cast<std::size_t>(kWidth) * kHeight);
    }
    static std::uint32_t At(int x, int y) {
        return Pixels()[static_cast<std::size_t>(y) * kWidth + x];
    }
    // The last frame's pixels, row by row from the top.
    static std::vector<std::uint32_t>& Pixels() {
        static std::vector<std::uint32_t> pixels;
        return pixels;
    }

private:
    std::string name_;
    platform::GlWindow window_;
    std::unique_ptr<ScopedWorkDir> folder_;
};
