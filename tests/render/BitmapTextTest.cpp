/*
 * Checks text and line drawing in screen coordinates, from the font's glyph table up to the draws
 * that reach the device. Laid-out text keeps four vertices for each glyph in its own buffer, which
 * moving and recolouring rewrite in place. Screen text instead goes through a shared queue of
 * fixed size: a line is allocated, printed into and drawn by the next flush, which empties the
 * queue. Overlay lines live in plain memory that is sized up front and drawn straight from there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/GfxVertex.h"
#include "render/BitmapFont.h"
#include "render/HudLine.h"
#include "render/Overlay.h"
#include "render/ScreenText.h"
#include "render/TextString.h"
#include "tests/render/RecordingFixture.h"

using platform::VertexRhwDiffuseTex1;

namespace {

using TextFixture = RecordingFixture;

// Copies the vertices out under a lock and unlocks again, so callers can compare them while the
// text goes on using its buffer. A text without a buffer gives an empty vector.
std::vector<VertexRhwDiffuseTex1> VerticesOf(TextString& text) {
    std::vector<VertexRhwDiffuseTex1> out;
    if (!text.Buffer()) return out;
    void* data = nullptr;
    EXPECT_EQ(text.Buffer()->Lock(&data), platform::kGfxOk);
    const auto* v = static_cast<const VertexRhwDiffuseTex1*>(data);
    out.assign(v, v + 4 * text.GlyphCount());
    text.Buffer()->Unlock();
    return out;
}

struct Point {
    float x, y;
};

}  // namespace

TEST(BitmapFontTest, GlyphCellsArePackedInRowsOfTheTexture) {
    struct Case {
        char c;
        int x, y, w;
    };
    // Cells stand one texel apart: '!' is 6 wide, so '"' starts at x = 7, and rows 30 high start
    // at y = 0, 31, 62, 93 and 124. The cases take in the first glyph of each of these rows, where
    // an error in breaking the rows would show.
    const Case cases[] = {
        {'!', 0, 0, 6},   {'"', 7, 0, 11},   {'8', 0, 31, 12},    {'K', 0, 62, 15},
        {'\\', 0, 93, 7}, {'q', 0, 124, 13}, {'~', 147, 124, 13},
    };
    for (const Case& c : cases) {
        const BitmapFont::Glyph* g = BitmapFont::GlyphOf(c.c);
        ASSERT_NE(g, nullptr) << c.c;
        EXPECT_EQ(g->code, static_cast<int>(c.c));
        EXPECT_EQ(g->x, c.x) << c.c;
        EXPECT_EQ(g->y, c.y) << c.c;
        EXPECT_EQ(g->width, c.w) << c.c;
        EXPECT_EQ(g->height, 30);
    }
    // No cell passes the texture's edge.
    for (int code = 33; code <= 126; ++code) {
        const BitmapFont::Glyph* g = BitmapFont::GlyphOf(static_cast<char>(code));
        ASSERT_NE(g, nullptr);
        EXPECT_LE(g->x + g->width, 256) << code;
    }
    // The blank takes room in a line but has no glyph to draw. '\x80' is negative where char is
    // signed, so the lookup has to turn down negative codes as well as those above '~'.
    for (char c : {' ', '\t', '\x7f', '\x80', '\0'}) EXPECT_EQ(BitmapFont::GlyphOf(c), nullptr);
}

TEST(BitmapFontTest, TextWidthCountsGlyphsAndBlanksOnly) {
    // The advances are 14 for H, 7 for i, 12 for the blank and 9 + 13 + 16 + 9 + 16 for "there",
    // 96 in all. The layout test below places its first text by the same numbers.
    EXPECT_FLOAT_EQ(BitmapFont::TextWidth("Hi there", 1.0f), 96.0f);
    EXPECT_FLOAT_EQ(BitmapFont::TextWidth("Hi there", 0.5f), 48.0f);
    EXPECT_FLOAT_EQ(BitmapFont::TextWidth("H\ti\n", 1.0f), 14.0f + 7.0f);
    EXPECT_FLOAT_EQ(BitmapFont::TextWidth("", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(BitmapFont::TextWidth(nullptr, 1.0f), 0.0f);
}

TEST_F(TextFixture, SetLaysOutGlyphsWithWordWrap) {
    struct Case {
        const char* what;
        const char* text;
        float x, y, scale, boxWidth, boxHeight;
        std::vector<Point> glyphs;  // top-left corner of each glyph built
    };
    // A glyph stays on a row if its own width fits, without the gap of 2 after it: in the long
    // word g starts at 86 and ends at 99, inside 100, while h would start at 101 and wraps. A row
    // is kept if it starts inside the box: at height 50 the row at y = 30 is built although it
    // ends at 60, and the row at 60 is dropped with the last 8 glyphs.
    const Case cases[] = {
        {"no box, no wrap",
         "Hi there",
         10,
         20,
         1,
         0,
         0,
         {{10, 20}, {24, 20}, {43, 20}, {52, 20}, {65, 20}, {81, 20}, {90, 20}}},
        {"a word moved whole",
         "ab cdefgh",
         0,
         0,
         1,
         100,
         100,
         {{0, 0}, {15, 0}, {0, 30}, {16, 30}, {31, 30}, {47, 30}, {56, 30}, {71, 30}}},
        {"a word moved from after punctuation",
         "x-yz",
         0,
         0,
         1,
         40,
         100,
         {{0, 0}, {14, 0}, {0, 30}, {14, 30}}},
        {"a long word broken glyph by glyph",
         "abcdefghij",
         0,
         0,
         1,
         100,
         100,
         {{0, 0},
          {15, 0},
          {30, 0},
          {46, 0},
          {61, 0},
          {77, 0},
          {86, 0},
          {0, 30},
          {13, 30},
          {20, 30}}},
        {"cut at the box height",
         "aaaaaaaaaaaaaaaaaaaa",
         0,
         0,
         1,
         100,
         50,
         {{0, 0},
          {15, 0},
          {30, 0},
          {45, 0},
          {60, 0},
          {75, 0},
          {0, 30},
          {15, 30},
          {30, 30},
          {45, 30},
          {60, 30},
          {75, 30}}},
        {"other characters take no room", "a\tb", 5, 5, 2, 0, 0, {{5, 5}, {35, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextString text;
        ASSERT_EQ(text.Set(c.text, c.x, c.y, c.scale, c.boxWidth, c.boxHeight), platform::kGfxOk);
        EXPECT_TRUE(text.Ready());
        ASSERT_EQ(text.GlyphCount(), static_cast<int>(c.glyphs.size()));
        const auto v = VerticesOf(text);
        // Each glyph owns four vertices in a row and the first is its top-left corner, hence the
        // step of 4.
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            EXPECT_FLOAT_EQ(v[4 * i].x, c.glyphs[i].x) << i;
            EXPECT_FLOAT_EQ(v[4 * i].y, c.glyphs[i].y) << i;
        }
    }
}

TEST_F(TextFixture, GlyphQuadsSampleInsideTheirCells) {
    TextString text;
    ASSERT_EQ(text.Set("!8", 100, 50, 2, 0, 0), platform::kGfxOk);
    const auto v = VerticesOf(text);
    ASSERT_EQ(v.size(), 8u);
    // '!' at (0, 0, 6, 30): twice its size on screen.
    const float x[4] = {100, 112, 100, 112};
    const float y[4] = {50, 50, 110, 110};
    // The sampled range starts half a texel inside the cell and stops short of its far edges, at
    // 5.75 of 6 across and 29.5 of 30 down. Sampling right on an edge could pick up texels from
    // outside the glyph.
    const float u[4] = {0.5f / 256, 5.75f / 256, 0.5f / 256, 5.75f / 256};
    const float t[4] = {0.5f / 256, 0.5f / 256, 29.5f / 256, 29.5f / 256};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, x[i]);
        EXPECT_FLOAT_EQ(v[i].y, y[i]);
        EXPECT_FLOAT_EQ(v[i].u, u[i]);
        EXPECT_FLOAT_EQ(v[i].v, t[i]);
        EXPECT_EQ(v[i].z, -2.0f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].diffuse, 0xFFFFFFFFu);
    }
    // '8' on the second row: v from 31.5 texels, after the advance of 2 x (6 + 2).
    EXPECT_FLOAT_EQ(v[4].x, 116);
    EXPECT_FLOAT_EQ(v[4].v, 31.5f / 256);
}

TEST_F(TextFixture, TextsWithoutGlyphsBuildNothing) {
    TextString text;
    // A real text is built first, so the empty ones have something to drop. Setting them succeeds,
    // yet the old glyphs and buffer must go, or Draw would still show the earlier text.
    ASSERT_EQ(text.Set("ab", 0, 0, 1, 0, 0), platform::kGfxOk);
    ASSERT_TRUE(text.Ready());
    for (const char* empty : {"   ", "", "\t\n"}) {
        EXPECT_EQ(text.Set(empty, 0, 0, 1, 0, 0), platform::kGfxOk);
        EXPECT_FALSE(text.Ready()) << '"' << empty << '"';
        EXPECT_EQ(text.GlyphCount(), 0);
        EXPECT_EQ(text.Buffer(), nullptr);
    }
    Device().ClearDraws();
    text.Draw();
    EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(TextFixture, BufferFailureLeavesTheTextNotReady) {
    TextString text;
    Device().faults.failBufferCreationAfter = 0;
    EXPECT_TRUE(platform::GfxFailed(text.Set("ab", 0, 0, 1, 0, 0)));
    // Turns the fault off again, so the missing draw below comes from the failed Set and not from
    // a device that is still failing.
    Device().faults.failBufferCreationAfter = -1;
    EXPECT_FALSE(text.Ready());
    text.Draw();
    EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(TextFixture, MoveToAndSetColourRewriteInPlace) {
    TextString text;
    ASSERT_EQ(text.Set("ab", 10, 20, 1, 0, 0), platform::kGfxOk);
    platform::GfxVertexBuffer* buffer = text.Buffer();
    // The move shifts each vertex by (5, -10): b goes from x = 25 to 30, and its lower edge from y
    // = 50 to 40.
    ASSERT_EQ(text.MoveTo(15, 10), platform::kGfxOk);
    EXPECT_EQ(text.Buffer(), buffer);
    auto v = VerticesOf(text);
    EXPECT_FLOAT_EQ(v[0].x, 15);
    EXPECT_FLOAT_EQ(v[0].y, 10);
    EXPECT_FLOAT_EQ(v[4].x, 30);
    EXPECT_FLOAT_EQ(v[7].y, 40);
    EXPECT_FLOAT_EQ(text.X(), 15);

    ASSERT_EQ(text.SetColour(0xFF00FF00u), platform::kGfxOk);
    v = VerticesOf(text);
    for (const auto& vertex : v) EXPECT_EQ(vertex.diffuse, 0xFF00FF00u);

    // The same colour again touches no vertex: with the buffer held locked elsewhere it
    // still succeeds, while a new colour has to lock it and fails.
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(&data), platform::kGfxOk);
    EXPECT_EQ(text.SetColour(0xFF00FF00u), platform::kGfxOk);
    EXPECT_TRUE(platform::GfxFailed(text.SetColour(0xFFFF0000u)));
    buffer->Unlock();
    // The colour is remembered only once the vertices carry it. Had the failed call stored red, a
    // second try would look like no change and skip the rewrite.
    EXPECT_EQ(text.Colour(), 0xFF00FF00u);
}

TEST_F(TextFixture, DrawBindsTheFontTextureOrNone) {
    // A texture left on stage 0 by an earlier draw is not what the text samples.
    platform::GfxTexture* stale = nullptr;
    ASSERT_EQ(Device().CreateTexture(4, 4, 1, 0, platform::GfxFormat::A8R8G8B8,
                                     platform::GfxPool::Managed, &stale),
              platform::kGfxOk);
    Device().SetTexture(0, stale);
    TextString text;
    ASSERT_EQ(text.Set("abc", 0, 0, 1, 0, 0), platform::kGfxOk);
    Overlay overlay;
    EXPECT_EQ(text.Submit(overlay, 0xFF102030u), 0);
    EXPECT_TRUE(text.Submitted());
    EXPECT_EQ(overlay.TextCount(), 1);
    Device().ClearDraws();
    text.Draw();
    ASSERT_EQ(Device().Draws().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& d = Device().Draws()[i];
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
        // Each glyph is a strip of its own, starting at its own four vertices; a single strip over
        // them all would join neighbouring glyphs with extra triangles.
        EXPECT_EQ(d.call.startVertex, 4 * i);
        EXPECT_EQ(d.call.primCount, 2u);
        EXPECT_EQ(d.state.fvf, 0x144u);
        EXPECT_EQ(d.state.streamStride, 28u);
        EXPECT_EQ(d.state.textures[0], nullptr);
    }
    // Submit is what recoloured the vertices; the text was built without naming a colour.
    for (const auto& vertex : VerticesOf(text)) EXPECT_EQ(vertex.diffuse, 0xFF102030u);
    stale->Release();
}

TEST_F(TextFixture, ScreenTextQueuesThirtyOneLinesAndFlushesThemInOrder) {
    std::vector<ScreenText::Line*> lines;
    for (int i = 0; i < 31; ++i) {
        ScreenText::Line* line = ScreenText::AllocLine();
        ASSERT_NE(line, nullptr) << i;
        lines.push_back(line);
    }
    // The queue holds 31 lines. When it is full the caller gets null and has to check for it
    // before printing.
    EXPECT_EQ(ScreenText::AllocLine(), nullptr);
    // Lines of 1, 2, 3 ... characters, so each draw shows which line it was.
    for (int i = 0; i < 31; ++i) {
        ScreenText::Printf(lines[static_cast<std::size_t>(i)], 10, 12 * i, "%s",
                           std::string(static_cast<std::size_t>(i) + 1, 'x').c_str());
        lines[static_cast<std::size_t>(i)]->r = 0;
        lines[static_cast<std::size_t>(i)]->g = 255;
        lines[static_cast<std::size_t>(i)]->b = i;
    }
    EXPECT_STREQ(lines[2]->text, "xxx");
    EXPECT_EQ(lines[2]->y, 24);
    Graphics::BeginText();
    ScreenText::Flush();
    Graphics::EndText();
    ASSERT_EQ(Device().Draws().size(), 31u);
    for (std::size_t i = 0; i < 31; ++i) {
        // Line i holds i + 1 characters at two triangles each, so the counts 2, 4, 6 and so on
        // also prove the order of the flush.
        EXPECT_EQ(Device().Draws()[i].call.primCount, 2 * (i + 1)) << i;
    }
    // The last line's quads are still in the font's storage: in that line's colour.
    const auto& last = Device().Draws().back().call;
    const auto* v = static_cast<const VertexRhwDiffuseTex1*>(last.userVertices);
    // The last line has b = 30, which is 0x1E, next to r = 0 and g = 255.
    EXPECT_EQ(v[0].diffuse, 0xFF00FF1Eu);
    EXPECT_EQ(ScreenText::QueuedCount(), 0);
    EXPECT_NE(ScreenText::AllocLine(), nullptr);
    // The queue is shared and outlives the test, so the line just allocated is flushed rather than
    // left for a later test to find.
    ScreenText::Flush();
}

TEST_F(TextFixture, ScreenTextCutsLongLines) {
    ScreenText::Line* line = ScreenText::AllocLine();
    ASSERT_NE(line, nullptr);
    ScreenText::Printf(line, 0, 0, "%s", std::string(400, 'y').c_str());
    // Of the 400 characters 255 are kept, and the text is still terminated, since strlen finds its
    // end there.
    EXPECT_EQ(std::strlen(line->text), 255u);
    ScreenText::Flush();
}

TEST_F(TextFixture, HudLinesCountUpToTheHighestWrittenIndex) {
    HudLine lines;
    lines.Init(4);
    // The count is the highest written index plus one, not the number of writes, so a single write
    // to index 3 gives 4.
    lines.SetLine(3, {1, 2, 0.5f}, {3, 4, 0.5f}, 255, 128, 0);
    EXPECT_EQ(lines.Count(), 4);
    // Unwritten lines are zero: they draw as nothing visible.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.Lines()[i].from.diffuse, 0u);
        EXPECT_EQ(lines.Lines()[i].to.x, 0.0f);
    }
    const HudLine::Segment& s = lines.Lines()[3];
    EXPECT_EQ(s.from.x, 1.0f);
    EXPECT_EQ(s.to.y, 4.0f);
    EXPECT_EQ(s.from.z, 0.5f);
    EXPECT_EQ(s.from.rhw, 0.0f);
    EXPECT_EQ(s.to.diffuse, 0xFFFF8000u);
    // Indices outside 0 to 3 are ignored: they neither grow the storage nor change the count.
    for (int bad : {4, -1, 100}) {
        lines.SetLine(bad, {9, 9, 0}, {9, 9, 0}, 1, 1, 1);
        EXPECT_EQ(lines.Count(), 4);
    }
    // Writing below the highest index leaves the count alone, so lines may be set in any order.
    lines.SetLine(1, {5, 5, 0}, {6, 6, 0}, 1, 1, 1);
    EXPECT_EQ(lines.Count(), 4);

    Device().ClearDraws();
    lines.Draw();
    ASSERT_EQ(Device().Draws().size(), 1u);
    const auto& d = Device().Draws()[0];
    EXPECT_EQ(d.call.type, platform::PrimitiveType::LineList);
    // The segments are sent from the object's own memory, with no vertex buffer in between. The
    // unwritten ones are sent too, which is why they have to be zero.
    EXPECT_TRUE(d.call.fromUser);
    EXPECT_EQ(d.call.primCount, 4u);
    EXPECT_EQ(d.call.userStride, 20u);
    EXPECT_EQ(d.state.fvf, 0x44u);
    EXPECT_EQ(d.state.textures[0], nullptr);
}

TEST_F(TextFixture, HudLineStorageIsKeptWhenLargeEnoughAndFreed) {
    HudLine lines;
    lines.Draw();  // no storage: nothing
    // Before Init there is no room for any index, so the write is dropped and the count stays 0.
    lines.SetLine(0, {0, 0, 0}, {1, 1, 0}, 1, 1, 1);
    EXPECT_EQ(lines.Count(), 0);
    lines.Init(8);
    lines.SetLine(7, {0, 0, 0}, {1, 1, 0}, 1, 1, 1);
    const HudLine::Segment* storage = lines.Lines();
    // A smaller request keeps the storage and its capacity of 8, but resets the count and clears
    // entries beyond the 4 asked for. Without that, the old segment at index 7 could come back
    // once that index is in range again.
    lines.Init(4);
    EXPECT_EQ(lines.Lines(), storage);
    EXPECT_EQ(lines.Capacity(), 8);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Lines()[7].from.diffuse, 0u);
    // A request above the capacity raises it. The pointer taken earlier may be stale from here on
    // and is not used again.
    lines.Init(16);
    EXPECT_EQ(lines.Capacity(), 16);
    lines.Free();
    EXPECT_EQ(lines.Capacity(), 0);
    EXPECT_EQ(lines.Lines(), nullptr);
    EXPECT_TRUE(Device().Draws().empty());
}
