/*
 * Checks the chat box: its placing by the overlay, its ring of 32 lines, the frame's flash on a
 * new line, the blending of its background and the layout of wrapped lines. Lines enter through
 * AddLine, which also starts the flash; ScrollToNewest then moves the view to the last one
 * written. Drawing is split into DrawBackground, which runs the fade by the global FrameTime, and
 * DrawLines, which is called between BeginText and EndText. Results are read from the box itself
 * or from the calls and draws of a recording device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/FrameTime.h"
#include "platform/gfx/GfxFont.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/text/TextFormat.h"
#include "render/Overlay.h"
#include "tests/render/RecordingFixture.h"
#include "ui/ChatBox.h"

namespace {

using ChatBoxTest = RecordingFixture;

struct Span {
    float top, bottom;
    std::uint32_t colour;
};

// The vertical extent of the last recorded font draw (the font reuses its vertex storage,
// so only the newest draw can be read).
Span LastSpan(const platform::RecordingDevice& device) {
    const platform::RecordedDraw& draw = device.Draws().back();
    const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(draw.call.userVertices);
    // Top and bottom start at the first vertex and widen over the rest. The colour is taken from
    // that vertex alone, and at least one draw must have been recorded.
    Span s{v[0].y, v[0].y, v[0].diffuse};
    for (std::uint32_t i = 0; i < draw.call.elementCount; ++i) {
        s.top = std::min(s.top, v[i].y);
        s.bottom = std::max(s.bottom, v[i].y);
    }
    return s;
}

// The start of the first segment stands for the whole frame's colour.
std::uint32_t FrameColour(const ChatBox& box) {
    return box.Frame().Lines()[0].from.diffuse;
}

TEST_F(ChatBoxTest, TheOverlayPlacesItOnceInTheTopQuarter) {
    ChatBox box;
    Overlay overlay;
    overlay.SetChatBox(&box);
    // On 800 by 600 the box takes a quarter of each side, 200 by 150, and starts a quarter of the
    // way across.
    overlay.PlaceChatBox();
    EXPECT_EQ(box.X(), 200);
    EXPECT_EQ(box.Y(), 0);
    EXPECT_EQ(box.Width(), 200);
    EXPECT_EQ(box.Height(), 150);
    EXPECT_EQ(box.Background().x, 200);
    EXPECT_EQ(box.Background().width, 200);
    EXPECT_EQ(box.Background().height, 150);
    EXPECT_EQ(box.Background().colour, 0xA0828250u);
    box.Place(10, 20, 30, 40);
    overlay.PlaceChatBox();  // a second call leaves the box where it was put since
    EXPECT_EQ(box.X(), 10);
    // The frame runs round the rectangle.
    const HudLine::Segment* lines = box.Frame().Lines();
    // For the box (10, 20, 30, 40) segment 1 ends at the bottom, 20 + 40 = 60, and segment 2 ends
    // back at the left edge.
    EXPECT_FLOAT_EQ(lines[0].from.x, 10.0f);
    EXPECT_FLOAT_EQ(lines[1].to.y, 60.0f);
    EXPECT_FLOAT_EQ(lines[2].to.x, 10.0f);
}

TEST_F(ChatBoxTest, TheRingKeepsTheLastThirtyTwoLines) {
    ChatBox box;
    box.AddLine(0xFF112233u, "line 0");
    box.ScrollToNewest();
    EXPECT_EQ(box.ViewPosition(), 0);
    for (int i = 1; i < 32; ++i) box.AddLine(0xFFFFFFFFu, ("line " + std::to_string(i)).c_str());
    EXPECT_EQ(box.LineCount(), 32);
    // After 32 lines the write position has wrapped to 0, so the newest line is in slot 31, not at
    // write position - 1.
    EXPECT_EQ(box.WritePosition(), 0);
    box.ScrollToNewest();
    EXPECT_EQ(box.ViewPosition(), 31);
    box.AddLine(0xFF445566u, "line 32");
    EXPECT_EQ(box.LineCount(), 32);
    EXPECT_STREQ(box.Line(0), "line 32");
    EXPECT_EQ(box.LineColour(0), 0xFF445566u);
    EXPECT_STREQ(box.Line(1), "line 1");
    box.Clear();
    EXPECT_EQ(box.LineCount(), 0);
    EXPECT_EQ(box.WritePosition(), 0);
    EXPECT_EQ(box.Line(0), nullptr);
}

TEST_F(ChatBoxTest, ANewLineFlashesTheFrameWhiteAndItFadesBack) {
    ChatBox box;
    box.Place(200, 0, 200, 150);
    EXPECT_EQ(FrameColour(box), 0xFF141450u);  // (20, 20, 80) at rest
    box.AddLine(0xFFFFFFFFu, "hello");
    // With no time passed the fade is still at its start, so the frame is pure white.
    FrameTime = 0.0f;
    box.DrawBackground();
    EXPECT_EQ(FrameColour(box), 0xFFFFFFFFu);
    // Half of the 0.5 s fade: the blue channel must lie strictly between its resting value 0x50
    // (80) and 0xFF.
    FrameTime = 0.25f;
    box.DrawBackground();
    EXPECT_GT(FrameColour(box) & 0xFFu, 0x50u);
    EXPECT_LT(FrameColour(box) & 0xFFu, 0xFFu);
    // Another line restarts the flash at full brightness.
    box.AddLine(0xFFFFFFFFu, "again");
    EXPECT_FLOAT_EQ(box.FadeTime(), 0.5f);
    FrameTime = 0.0f;
    box.DrawBackground();
    EXPECT_EQ(FrameColour(box), 0xFFFFFFFFu);
    // A frame longer than the whole fade must end exactly on the resting colour and not run past
    // it.
    FrameTime = 0.6f;
    box.DrawBackground();
    EXPECT_EQ(FrameColour(box), 0xFF141450u);
}

TEST_F(ChatBoxTest, TheBackgroundDarkensWhatIsBehindIt) {
    ChatBox box;
    box.Place(200, 0, 200, 150);
    Device().ClearCalls();
    box.DrawBackground();
    // The blend factors must be set while blending is on, and the destination factor must be set
    // back after it goes off, or later draws would inherit it.
    const int src = CallIndex("SetRenderState SrcBlend 1");
    const int dest = CallIndex("SetRenderState DestBlend 4");
    const int on = CallIndex("SetRenderState AlphaBlendEnable 1");
    const int off = CallIndex("SetRenderState AlphaBlendEnable 0", on);
    ASSERT_GE(on, 0);
    EXPECT_GT(src, on);
    EXPECT_GT(dest, on);
    EXPECT_GT(off, dest);
    EXPECT_GE(CallIndex("SetRenderState DestBlend 1", off), 0);
}

TEST_F(ChatBoxTest, AWrappedLineGrowsUpwardsAboveTheNewerOne) {
    platform::GfxFont* font = Graphics::TextFont();
    ASSERT_NE(font, nullptr);
    const std::string longLine =
        "a rather long chat line that cannot fit in two hundred pixels on one row";
    // Measures the text at the box's own width of 200, so it wraps as it will in the box. CalcRect
    // extends the rectangle's bottom to the height needed.
    platform::GfxRect measure{200, 0, 400, 15};
    font->DrawText(longLine.c_str(), -1, measure,
                   platform::TextFormat::WordBreak | platform::TextFormat::CalcRect, 0);
    const int wrappedHeight = measure.bottom - measure.top;
    // The premise of the test: the line takes more than one 15 pixel row.
    ASSERT_GT(wrappedHeight, 15);

    // The newest line alone sits in the bottom 15 pixels of the box.
    ChatBox alone;
    // The box ends at y = 150, so the bottom row is 135 to 150.
    alone.Place(200, 0, 200, 150);
    alone.AddLine(0xFF00FF00u, "newest");
    alone.ScrollToNewest();
    Device().ClearDraws();
    Graphics::BeginText();
    alone.DrawLines();
    Graphics::EndText();
    ASSERT_EQ(Device().Draws().size(), 1u);
    const Span newest = LastSpan(Device());
    EXPECT_GE(newest.top, 135.0f);
    EXPECT_LE(newest.bottom, 150.0f);
    EXPECT_EQ(newest.colour, 0xFF00FF00u);

    // Older and wrapped, a line stands above the newer one and inside the box.
    ChatBox box;
    box.Place(200, 0, 200, 150);
    box.AddLine(0xFFFF0000u, longLine.c_str());
    // The short line is newer and is drawn first, so the last recorded draw is the wrapped one.
    box.AddLine(0xFF00FF00u, "newest");
    box.ScrollToNewest();
    Device().ClearDraws();
    Graphics::BeginText();
    box.DrawLines();
    Graphics::EndText();
    ASSERT_EQ(Device().Draws().size(), 2u);
    const Span wrapped = LastSpan(Device());
    EXPECT_EQ(wrapped.colour, 0xFFFF0000u);
    EXPECT_LE(wrapped.bottom, 135.0f);
    // The wrapped block ends where the newest row begins and may reach up by no more than its
    // measured height.
    EXPECT_GE(wrapped.top, 135.0f - static_cast<float>(wrappedHeight));
    EXPECT_GT(wrapped.bottom - wrapped.top, 15.0f);
}

}  // namespace
