#include "render/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gfx/GlWindow.h"
#include "platform/text/BitmapFont.h"
#include "render/Scene.h"

using namespace platform;

namespace {

std::vector<std::uint32_t> g_inFrame;

// A 640 x 480 windowed device on its own window, gone after the test.
struct GraphicsGl : ::testing::Test {
    GlWindow window;
    void SetUp() override {
        ASSERT_TRUE(window.Create("graphics", 640, 480)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true), kGfxOk);
    }
    void TearDown() override { Graphics::Cleanup(); }
    // One frame of an empty scene with its text bracket.
    static void DrawFrame() {
        Graphics::BeginFrame();
        GetScene().Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
};

}  // namespace

TEST_F(GraphicsGl, ClearColourReachesTheBackBuffer) {
    Graphics::SetClearColour(0, 5, 10);
    // The screen text is flushed inside the frame, after the scene: read the back buffer there.
    Graphics::SetScreenTextFlush([] {
        std::uint32_t w = 0, h = 0;
        Graphics::Device()->ReadBackBuffer(g_inFrame, w, h);
    });
    DrawFrame();
    ASSERT_EQ(g_inFrame.size(), 640u * 480u);
    EXPECT_EQ(g_inFrame[0], 0xFF00050Au);
    EXPECT_EQ(g_inFrame[240 * 640 + 320], 0xFF00050Au);
    EXPECT_EQ(g_inFrame.back(), 0xFF00050Au);
    // And after the present (the swap keeps the back buffer on this stack).
    std::vector<std::uint32_t> after;
    std::uint32_t w = 0, h = 0;
    ASSERT_EQ(Graphics::Device()->ReadBackBuffer(after, w, h), kGfxOk);
    EXPECT_EQ(after[100 * 640 + 100], 0xFF00050Au);
    Graphics::SetScreenTextFlush(nullptr);
}

TEST_F(GraphicsGl, DebugTextSizesItsBoxToTheTextAndDrawsInItsColour) {
    Graphics::SetClearColour(0, 0, 0);
    Graphics::SetDebugTextColour(255, 0, 0);
    g_inFrame.clear();
    // Wider than the 32-pixel box the line starts from: the measured box must hold it all.
    Graphics::SetScreenTextFlush([] {
        Graphics::DebugTextAt(10, 20, "FRAME TIME 0.0100");
        std::uint32_t w = 0, h = 0;
        Graphics::Device()->ReadBackBuffer(g_inFrame, w, h);
    });
    DrawFrame();
    Graphics::SetScreenTextFlush(nullptr);
    ASSERT_EQ(g_inFrame.size(), 640u * 480u);
    const int right = 10 + BitmapFont::Builtin().TextWidth("FRAME TIME 0.0100");
    const int bottom = 20 + BitmapFont::Builtin().LineHeight();
    int inked = 0, maxX = -1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t p = g_inFrame[static_cast<std::size_t>(y) * 640 + x];
            if (p == 0xFF000000u) continue;
            ++inked;
            maxX = std::max(maxX, x);
            EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
            EXPECT_TRUE(x >= 10 && x < right && y >= 20 && y < bottom) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_GT(maxX, 10 + 32);
}
