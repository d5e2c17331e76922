#include "render/Graphics.h"

#include <gtest/gtest.h>

#include "platform/gfx/GlWindow.h"
#include "render/Scene.h"

using namespace platform;

namespace {

std::vector<std::uint32_t> g_inFrame;

}  // namespace

TEST(GraphicsGl, ClearColourReachesTheBackBuffer) {
  GlWindow window;
  ASSERT_TRUE(window.Create("graphics", 640, 480)) << "no display";
  ASSERT_EQ(Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true), kGfxOk);
  Graphics::SetClearColour(0, 5, 10);
  // The screen text is flushed inside the frame, after the scene: read the back buffer there.
  Graphics::SetScreenTextFlush([] {
    std::uint32_t w = 0, h = 0;
    Graphics::Device()->ReadBackBuffer(g_inFrame, w, h);
  });
  Graphics::BeginFrame();
  GetScene().Draw();
  Graphics::BeginText();
  Graphics::EndFrame();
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
  Graphics::Cleanup();
}
