/*
 * Checks the typing rules of the edit box, and the stored settings and drawing of the plain text
 * box. The drawing tests use a fixture that records draw calls, and SpanOf reduces one recorded
 * draw to its vertical extent and colour, so they test placement without knowing glyph shapes.
 * Recorded draws pile up until ClearDraws, so a test clears them before it counts the next Draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/GfxVertex.h"
#include "tests/render/RecordingFixture.h"
#include "ui/EditTextBox.h"
#include "ui/TextBox.h"

namespace {

void Type(EditTextBox& box, const std::string& keys) {
    // The length is passed along with the pointer, and backspaces travel in the same run as
    // ordinary characters.
    box.AppendTyped(keys.data(), static_cast<int>(keys.size()));
}

using TextBoxFixture = RecordingFixture;

struct Span {
    float top, bottom;
    std::uint32_t colour;
};

// The vertical extent and colour of the recorded font draw.
Span SpanOf(const platform::RecordedDraw& draw) {
    // The cast holds only for draws whose vertices come from user memory in this layout, as the
    // font's do.
    const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(draw.call.userVertices);
    // Reads vertex 0 before the loop, so the draw must not be empty. That vertex's colour stands
    // for the whole draw.
    Span s{v[0].y, v[0].y, v[0].diffuse};
    for (std::uint32_t i = 0; i < draw.call.elementCount; ++i) {
        s.top = std::min(s.top, v[i].y);
        s.bottom = std::max(s.bottom, v[i].y);
    }
    return s;
}

}  // namespace

TEST(EditTextBoxTest, TypingAndBackspaceKeepTheCursorLast) {
    EditTextBox box;
    box.BeginEdit("", 31);
    EXPECT_STREQ(box.Text(), "|");
    // The keys act in order: a, b, backspace removes b, then c, which leaves "ac" before the
    // cursor.
    Type(box, "ab\bc");
    EXPECT_STREQ(box.Text(), "ac|");
    // Four backspaces meet two characters; the surplus ones must not eat the cursor.
    Type(box, "\b\b\b\b");
    EXPECT_STREQ(box.Text(), "|");
    Type(box, "xy");
    EXPECT_STREQ(box.StripCursor(), "xy");
}

TEST(EditTextBoxTest, CapacityDropsExtraCharactersButNotBackspace) {
    EditTextBox box;
    box.BeginEdit("", 31);
    Type(box, std::string(31, 'a'));
    // The 31 letters fill the box exactly, so the cursor does not count towards the capacity and b
    // is dropped.
    Type(box, "b");
    EXPECT_EQ(std::string(box.Text()), std::string(31, 'a') + "|");
    // Backspace works in a full box and frees one place: 30 letters remain and c fits again.
    Type(box, "\bc");
    EXPECT_EQ(std::string(box.Text()), std::string(30, 'a') + "c|");
}

TEST(EditTextBoxTest, BeginEditKeepsOrGrowsTheBuffer) {
    struct Case {
        const char* what;
        int first, second;
        int capacity;
    };
    const Case cases[] = {
        {"smaller request keeps the larger buffer", 64, 31, 64},
        {"larger request grows the buffer", 31, 64, 64},
        {"same request", 31, 31, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditTextBox box;
        box.BeginEdit("name", c.first);
        box.BeginEdit("127.0.0.1", c.second);
        EXPECT_EQ(box.Capacity(), c.capacity);
        EXPECT_STREQ(box.Text(), "127.0.0.1|");
        Type(box, std::string(100, 'z'));
        // The address takes 9 characters, so of the 100 typed z's 55 fit at capacity 64 and 22 at
        // 31.
        EXPECT_EQ(std::string(box.Text()), "127.0.0.1" + std::string(c.capacity - 9, 'z') + "|");
    }
    // A text as long as the buffer gets room beyond it.
    EditTextBox box;
    const std::string longText(40, 'q');
    box.BeginEdit(longText.c_str(), 31);
    // The text's 40 characters exceed the 31 asked for, and the buffer ends up 12 larger than the
    // text.
    EXPECT_EQ(box.Capacity(), 52);
    EXPECT_EQ(std::string(box.Text()), longText + "|");
}

TEST(EditTextBoxTest, WithoutTextNothingHappens) {
    EditTextBox box;
    // Before BeginEdit there is no text to add to, so keys are dropped and Text stays null.
    // StripCursor still returns a string, which callers can use without a null check.
    Type(box, "abc");
    EXPECT_EQ(box.Text(), nullptr);
    EXPECT_STREQ(box.StripCursor(), "");
    box.BeginEdit("", 8);
    EXPECT_STREQ(box.StripCursor(), "");
    EXPECT_STREQ(box.StripCursor(), "");
    // Setting the text keeps the edit's form: the cursor last and the capacity.
    box.SetText("hello");
    EXPECT_STREQ(box.Text(), "hello|");
    EXPECT_EQ(box.Capacity(), 12);
}

TEST(TextBoxTest, KeepsItsOwnCopiesAndSettings) {
    TextBox box;
    EXPECT_EQ(box.Format(), 32u);
    EXPECT_EQ(box.TextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(box.CaptionColour(), 0xFFC0C0FFu);
    std::string text = "status";
    box.SetText(text.c_str());
    // Changing the caller's string after the call shows that the box does not merely keep the
    // pointer.
    text[0] = 'X';
    EXPECT_STREQ(box.Text(), "status");
    box.SetCaption("Caption");
    box.SetText(nullptr);
    EXPECT_EQ(box.Text(), nullptr);
    EXPECT_STREQ(box.Caption(), "Caption");
    box.SetColour(200, 100, 50, false);
    // 200, 100, 50 are C8, 64, 32 in hex, below a full alpha byte. The last argument picks the
    // colour: false for the text, true for the caption.
    EXPECT_EQ(box.TextColour(), 0xFFC86432u);
    EXPECT_EQ(box.CaptionColour(), 0xFFC0C0FFu);
    box.SetColour(1, 2, 3, true);
    EXPECT_EQ(box.CaptionColour(), 0xFF010203u);
    box.SetRect(619, 82, 180, 32);
    // Right is 619 + 180 and Bottom is 82 + 32, so both lie one past the last pixel.
    EXPECT_EQ(box.Right(), 799);
    EXPECT_EQ(box.Bottom(), 114);
    box.Clear();
    EXPECT_EQ(box.Caption(), nullptr);
}

TEST_F(TextBoxFixture, CaptionDrawsInTheUpperHalfAndTextInTheLower) {
    TextBox box;
    box.SetRect(100, 100, 200, 60);  // middle at 130
    box.SetCaption("Enter name");
    Graphics::BeginText();
    box.Draw();
    ASSERT_EQ(Device().Draws().size(), 1u);
    Span caption = SpanOf(Device().Draws()[0]);
    // The box spans 100 to 160. Both halves keep one pixel clear of the middle, hence 129 here and
    // 131 for the text below.
    EXPECT_GE(caption.top, 100.0f);
    EXPECT_LE(caption.bottom, 129.0f);
    EXPECT_EQ(caption.colour, 0xFFC0C0FFu);

    box.SetText("Player");
    box.SetColour(255, 0, 0, false);
    Device().ClearDraws();
    box.Draw();
    ASSERT_EQ(Device().Draws().size(), 2u);
    // The caption is drawn first, so the text is the second draw.
    const Span text = SpanOf(Device().Draws()[1]);
    EXPECT_GE(text.top, 131.0f);
    EXPECT_LE(text.bottom, 160.0f);
    EXPECT_EQ(text.colour, 0xFFFF0000u);

    // Without a caption the text starts at the top.
    box.SetCaption(nullptr);
    Device().ClearDraws();
    box.Draw();
    ASSERT_EQ(Device().Draws().size(), 1u);
    EXPECT_FLOAT_EQ(SpanOf(Device().Draws()[0]).top, caption.top);
    Graphics::EndText();
}

TEST_F(TextBoxFixture, NothingIsDrawnWithoutTheDeviceFont) {
    // Releases the font before the box draws, so Draw has to cope with a null TextFont.
    Graphics::Cleanup();
    TextBox box;
    box.SetRect(0, 0, 100, 20);
    box.SetText("x");
    box.Draw();
    EXPECT_EQ(Graphics::TextFont(), nullptr);
}
