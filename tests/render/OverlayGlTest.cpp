/*
 * Draws overlays through a real GL window and checks which pixels they light. DrawFrame renders
 * the scene and then the overlay, and a callback run inside the frame copies the back buffer into
 * a global that the tests inspect. The tests compare those pixels with the rectangles they asked
 * for or read from the built vertices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/GlWindow.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Image2D.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "render/TextString.h"

namespace {

// Filled by the flush callback, which captures nothing; 640 pixels to a row, top row first.
std::vector<std::uint32_t> g_frame;

// A 640 x 480 windowed device on its own window, working in the game folder (the font
// file is read from there), gone after the test.
struct OverlayGl : ::testing::Test {
    platform::GlWindow window;
    std::filesystem::path previous;
    void SetUp() override {
        // Saved before anything can fail, since TearDown also runs after a failed SetUp and needs
        // a folder to return to.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        ASSERT_TRUE(window.Create("overlay", 640, 480)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true), platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
    }
    void TearDown() override {
        // The callback uses the device, so it is removed before the device goes. The window is a
        // member and outlives both steps.
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous);
    }
    // One frame of the overlay; the back buffer as it stood before the present.
    static void DrawFrame(Overlay& overlay) {
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(g_frame, w, h);
        });
        // If the callback did not run, the size check would fail instead of passing on the pixels
        // of an earlier frame.
        g_frame.clear();
        Graphics::BeginFrame();
        GetScene().Draw();
        overlay.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
    // There is no range check, so the tests confirm the size of the frame before reading from it.
    static std::uint32_t Pixel(int x, int y) {
        return g_frame[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
    }
};

}  // namespace

TEST_F(OverlayGl, UntexturedImageCoversExactlyItsRectangle) {
    Image2D image;
    ASSERT_TRUE(image.Load(nullptr, false, 0));
    image.x = 10;
    image.y = 20;
    image.width = 100;
    image.height = 50;
    image.colour = 0xFFFFFFFFu;
    Overlay overlay;
    overlay.AddImage(&image);
    DrawFrame(overlay);
    ASSERT_EQ(g_frame.size(), 640u * 480u);
    // The scan takes in a margin of 10 pixels around the image, so an edge one pixel off in any
    // direction shows.
    for (int y = 10; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            // A width of 100 from x = 10 covers 10 to 109, and a height of 50 from y = 20 covers
            // 20 to 69.
            const bool inside = x >= 10 && x <= 109 && y >= 20 && y <= 69;
            ASSERT_EQ(Pixel(x, y) & 0xFFFFFFu, inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST_F(OverlayGl, BitmapTextLightsPixelsOnlyInsideItsGlyphCells) {
    BitmapFont::Init();
    ASSERT_NE(BitmapFont::Texture(), nullptr) << "font.tga not loaded";
    TextString text;
    // Six characters give five glyphs: the space builds no quad, so each box below can be expected
    // to hold ink.
    ASSERT_EQ(text.Set("Hi! 8~", 40, 60, 1.0f, 0, 0), platform::kGfxOk);
    ASSERT_EQ(text.GlyphCount(), 5);
    // The glyph rectangles on screen, from the built quads.
    struct Box {
        float l, t, r, b;
    };
    std::vector<Box> boxes;
    {
        void* data = nullptr;
        ASSERT_EQ(text.Buffer()->Lock(&data), platform::kGfxOk);
        const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(data);
        // Each glyph has four vertices, the first at its top left corner and the last at its
        // bottom right.
        for (int i = 0; i < text.GlyphCount(); ++i)
            boxes.push_back({v[4 * i].x, v[4 * i].y, v[4 * i + 3].x, v[4 * i + 3].y});
        // The buffer must be unlocked before the overlay draws from it.
        text.Buffer()->Unlock();
    }
    Overlay overlay;
    text.Submit(overlay, 0xFFFFFFFFu);
    DrawFrame(overlay);
    ASSERT_EQ(g_frame.size(), 640u * 480u);
    std::vector<int> litPerGlyph(boxes.size(), 0);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if ((Pixel(x, y) & 0xFFFFFFu) == 0) continue;
            bool inside = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Box& b = boxes[i];
                // The right and bottom edges are left out, so a pixel where two glyphs meet counts
                // for one of them only.
                if (x >= b.l && x < b.r && y >= b.t && y < b.b) {
                    inside = true;
                    ++litPerGlyph[i];
                }
            }
            ASSERT_TRUE(inside) << "lit outside the glyphs at " << x << "," << y;
        }
    }
    // Without this check a frame with no text at all would pass, as no pixel would lie outside the
    // boxes.
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(litPerGlyph[i], 0) << i;
}
