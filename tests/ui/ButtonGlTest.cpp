/*
 * Draws a Button and a TextBox through an Overlay on a real window's device and checks the pixels
 * read back. DrawFrame leaves each picture in g_frame, which Pixel then reads, so a frame must be
 * drawn before any pixel is checked. The tests need a display and the game's data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/GlWindow.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ui/Button.h"
#include "ui/TextBox.h"

namespace {

// Lives outside the fixture because the flush callback in DrawFrame captures nothing and can reach
// only static data.
std::vector<std::uint32_t> g_frame;

// A 640 x 480 device in the game folder (the font is read from there).
struct WidgetGl : ::testing::Test {
    platform::GlWindow window;
    std::filesystem::path previous;
    void SetUp() override {
        // Saved before anything can fail: GoogleTest runs TearDown even after a fatal failure in
        // SetUp, and it returns to this folder.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        ASSERT_TRUE(window.Create("widgets", 640, 480)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true), platform::kGfxOk);
        Graphics::SetClearColour(0, 0, 0);
        BitmapFont::Init();
    }
    void TearDown() override {
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous);
    }
    static void DrawFrame(Overlay& overlay) {
        // The callback copies the back buffer from within the frame, so it has to be set before
        // the frame is drawn.
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(g_frame, w, h);
        });
        Graphics::BeginFrame();
        GetScene().Draw();
        overlay.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
    static std::uint32_t Pixel(int x, int y) {
        // Rows are 640 pixels wide, so (25, 105) is entry 105 * 640 + 25 = 67225. The mask drops
        // the alpha byte.
        return g_frame[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] & 0xFFFFFFu;
    }
};

}  // namespace

TEST_F(WidgetGl, ButtonFaceAndLabelShowInTheirTwoPasses) {
    Button button;
    for (Image2D* image : {&button.normal, &button.pressed, &button.hover}) {
        ASSERT_TRUE(image->Load(nullptr, false, 0));
        image->width = 180;
        image->height = 40;
    }
    button.normal.colour = 0xFF0000FFu;
    button.hover.colour = 0xFF00FF00u;
    button.normalColour = 0xFFFFFF00u;
    // With the 180 x 40 faces the box covers x 20 to 199 and y 100 to 139, which gives the loop
    // bounds below and makes x 19 and 200 the first columns outside.
    button.Place(20, 100, 0);
    button.SetLabel("Options", 0.6f);
    ASSERT_TRUE(button.label.Ready());
    float left = 0, top = 0, right = 0, bottom = 0;
    {
        void* data = nullptr;
        ASSERT_EQ(button.label.Buffer()->Lock(&data), platform::kGfxOk);
        const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(data);
        // Each glyph has four vertices, so the text runs from the first vertex to the last: seven
        // glyphs end at index 27.
        const int last = 4 * button.label.GlyphCount() - 1;
        left = v[0].x;
        top = v[0].y;
        right = v[last].x;
        bottom = v[last].y;
        button.label.Buffer()->Unlock();
    }
    Overlay overlay;
    overlay.AddButton(&button);
    DrawFrame(overlay);
    ASSERT_EQ(g_frame.size(), 640u * 480u);
    // The face fills the box; the label's yellow lights pixels inside the text only.
    int yellow = 0;
    for (int y = 100; y <= 139; ++y) {
        for (int x = 20; x <= 199; ++x) {
            const std::uint32_t p = Pixel(x, y);
            const bool inText = x >= left && x < right && y >= top && y < bottom;
            if (!inText) {
                ASSERT_EQ(p, 0x0000FFu) << x << "," << y;
            } else if ((p & 0xFFFF00u) == 0xFFFF00u) {
                // Red and green must both be full, so glyph edges blended with the blue face are
                // not counted.
                ++yellow;
            }
        }
    }
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(Pixel(19, 120), 0u);
    EXPECT_EQ(Pixel(200, 120), 0u);

    // Hovered, the hover face shows instead.
    button.HitTest(30, 110, false);
    overlay.AddButton(&button);
    DrawFrame(overlay);
    EXPECT_EQ(Pixel(25, 105), 0x00FF00u);
}

TEST_F(WidgetGl, TextBoxDrawsItsCaptionInTheDeviceFont) {
    TextBox box;
    box.SetRect(100, 100, 300, 60);
    box.SetCaption("Enter Your Callsign:");
    Overlay overlay;
    overlay.AddTextBox(&box);
    DrawFrame(overlay);
    // Fatal, because Pixel does no bounds check and would read past a missing or smaller frame.
    ASSERT_EQ(g_frame.size(), 640u * 480u);
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (Pixel(x, y) == 0) continue;
            ++lit;
            // The box reaches down to y 159, but only its upper 30 rows may be lit, so a visible
            // background or border would fail here too.
            ASSERT_TRUE(x >= 100 && x < 400 && y >= 100 && y < 130) << x << "," << y;
        }
    }
    // Without this an empty frame would pass, since the loop checks lit pixels only.
    EXPECT_GT(lit, 0);
}
