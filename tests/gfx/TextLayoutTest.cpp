#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr std::uint32_t kCenter = 0x1, kRight = 0x2, kVCenter = 0x4, kBottom = 0x8,
                        kWordBreak = 0x10, kSingleLine = 0x20, kCalcRect = 0x400;

const BitmapFont& Font() {
    return BitmapFont::Builtin();
}

}  // namespace

TEST(TextLayout, FontHasInkedGlyphs) {
    const BitmapFont& f = Font();
    EXPECT_EQ(f.LineHeight(), 10);
    EXPECT_GT(f.Advance('W'), f.Advance('i'));
    EXPECT_EQ(f.Advance('\x01'), f.Advance('?'));
    int inked = 0;
    for (std::uint32_t t : f.Atlas()) inked += (t >> 24) != 0;
    EXPECT_GT(inked, 500);
}

TEST(TextLayout, AlignmentTable) {
    const int w = Font().TextWidth("abc");
    struct Case {
        std::uint32_t flags;
        int x;
        int y;
    };
    const Case cases[] = {
        {kSingleLine, 0, 0},
        {kSingleLine | kCenter, (100 - w) / 2, 0},
        {kSingleLine | kRight, 100 - w, 0},
        {kSingleLine | kVCenter, 0, (50 - 10) / 2},
        {kSingleLine | kBottom, 0, 40},
        {kBottom, 0, 0},  // Bottom needs SingleLine
        {kVCenter, 0, 0},
    };
    for (const Case& c : cases) {
        TextLayout::Box box{0, 0, 100, 50};
        std::vector<TextLayout::Line> lines;
        EXPECT_EQ(TextLayout::Layout(Font(), 1, "abc", box, c.flags, lines), 10);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, c.x) << c.flags;
        EXPECT_EQ(lines[0].y, c.y) << c.flags;
    }
}

TEST(TextLayout, WordBreakAndCalcRect) {
    const int word = Font().TextWidth("word");
    const int space = Font().Advance(' ');
    TextLayout::Box box{5, 7, 5 + word * 2 + space, 7};
    std::vector<TextLayout::Line> lines;
    // Two words fit a line; the third goes below; an over-wide word is not split.
    const int h = TextLayout::Layout(Font(), 1, "word word word averyveryverylongword", box,
                                     kWordBreak | kCalcRect, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].length, 9u);
    EXPECT_EQ(lines[1].length, 4u);
    EXPECT_EQ(lines[2].length, 21u);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 5 + word * 2 + space);  // the width stays
    EXPECT_EQ(box.bottom, 37);

    TextLayout::Box one{5, 7, 37, 407};
    TextLayout::Layout(Font(), 1, "word", one, kCalcRect | kSingleLine, lines);
    EXPECT_EQ(one.right, 5 + word);
    EXPECT_EQ(one.bottom, 17);

    // Line feeds break lines unless SingleLine.
    TextLayout::Box two{0, 0, 100, 100};
    EXPECT_EQ(TextLayout::Layout(Font(), 1, "a\r\nb", two, 0, lines), 20);
    EXPECT_EQ(TextLayout::Layout(Font(), 1, "a\nb", two, kSingleLine, lines), 10);
    EXPECT_EQ(TextLayout::Layout(Font(), 1, "", two, 0, lines), 0);
}
