/*
 * Checks buttons and the panel that runs them: hit testing, placing, label layout, what is drawn
 * in each state, and how a press is reported. The first tests work on a bare Button. The rest use
 * a fixture with a recording device, so draws can be counted, and a test clock, so time moves by
 * exact steps. Mouse input goes through Update, which sets button states, and then PollPressed,
 * which holds a press back for a delay before it returns the button's index. Press enters the same
 * path without the mouse.
 */
#include "ui/ButtonPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Timer.h"
#include "platform/clock/TestClock.h"
#include "platform/gfx/GfxVertex.h"
#include "tests/render/RecordingFixture.h"

namespace {

// Gives the three state images one common rectangle, so a result cannot depend on which image the
// button reads its bounds from.
void Box(Button& b, int x, int y, int w, int h) {
    for (Image2D* image : {&b.normal, &b.pressed, &b.hover}) {
        image->x = x;
        image->y = y;
        image->width = w;
        image->height = h;
    }
}

// Buttons on the recording device with the timer on a test clock.
struct ButtonFixture : RecordingFixture {
    platform::TestClock clock{5'000'000'000};
    ButtonPanel panel;

    // The rows are 41 apart and 40 high. As both edges count as inside, button 0 covers y 120 to
    // 160, button 1 covers 161 to 201 and button 2 covers 202 to 242, so a point hits at most one
    // of them. usedCount is set after Reset, as the reset test does too.
    void SetUp() override {
        RecordingFixture::SetUp();
        SetTimerClock(&clock);
        panel.Reset();
        panel.usedCount = 3;
        for (int i = 0; i < 3; ++i) Box(panel.buttons[i], 0, 120 + 41 * i, 180, 40);
    }
    // The timer is global while the clock is a member of the fixture, so the pointer is taken back
    // before the clock is destroyed.
    void TearDown() override {
        SetTimerClock(nullptr);
        RecordingFixture::TearDown();
    }
    // One frame: the clock moves on, the panel polls the mouse, the caller polls the press.
    int Frame(double seconds, int x, int y, bool clicked) {
        // The order matters: the poll measures the time since the previous poll, so the clock has
        // to move before it. The result is the index of the button whose press is due, or -1.
        clock.AdvanceSeconds(seconds);
        panel.Update(x, y, clicked);
        return panel.PollPressed();
    }
    // Reads the position of the label's first vertex from its vertex buffer. The value is copied
    // out before Unlock, because the mapped pointer must not be used after it.
    float FirstLabelVertex(Button& b, bool wantX) {
        void* data = nullptr;
        EXPECT_EQ(b.label.Buffer()->Lock(&data), platform::kGfxOk);
        const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(data);
        const float value = wantX ? v[0].x : v[0].y;
        b.label.Buffer()->Unlock();
        return value;
    }
};

}  // namespace

TEST(ButtonTest, HitBoxEdgesCount) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The box spans x 100 to 150 and y 200 to 220 with all four edges inside, so x = 150 hits and
    // x = 151 misses.
    const Case cases[] = {
        {100, 200, true}, {150, 220, true},  {150, 200, true},  {100, 220, true},  {125, 210, true},
        {99, 210, false}, {151, 210, false}, {125, 199, false}, {125, 221, false},
    };
    for (const Case& c : cases) {
        Button b;
        Box(b, 100, 200, 50, 20);
        EXPECT_EQ(b.HitTest(c.x, c.y, true), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(b.state, c.inside ? ButtonPressed : ButtonNormal) << c.x << "," << c.y;
    }
}

TEST(ButtonTest, StatesFollowTheMouse) {
    Button b;
    Box(b, 0, 0, 10, 10);
    EXPECT_TRUE(b.HitTest(5, 5, false));
    EXPECT_EQ(b.state, ButtonHover);
    EXPECT_FALSE(b.HitTest(50, 5, false));
    EXPECT_EQ(b.state, ButtonNormal);
    EXPECT_TRUE(b.HitTest(5, 5, true));
    EXPECT_EQ(b.state, ButtonPressed);
    // Pressed stays pressed, over the button or off it.
    EXPECT_TRUE(b.HitTest(5, 5, false));
    // The return value tells whether the point is inside, apart from the state: here it is false
    // although the button stays pressed.
    EXPECT_FALSE(b.HitTest(50, 50, false));
    EXPECT_EQ(b.state, ButtonPressed);
    // A hidden or disabled button refuses even a click inside its box and keeps its state.
    for (int refused : {ButtonHidden, ButtonDisabled}) {
        b.state = refused;
        EXPECT_FALSE(b.HitTest(5, 5, true));
        EXPECT_EQ(b.state, refused);
    }
}

TEST(ButtonTest, PlaceAlignsAllThreeImages) {
    struct Case {
        int alignment, left;
    };
    // Only the normal image has a width, so all three images must be placed by it. With width 51
    // at x = 100, centring gives 100 - 51 / 2 = 75 in whole numbers, and right alignment gives 100
    // - 51 = 49.
    for (const Case& c : {Case{0, 100}, Case{1, 75}, Case{2, 49}}) {
        Button b;
        b.normal.width = 51;
        b.Place(100, 30, c.alignment);
        for (const Image2D* image : {&b.normal, &b.pressed, &b.hover}) {
            EXPECT_EQ(image->x, c.left) << c.alignment;
            EXPECT_EQ(image->y, 30);
        }
    }
}

TEST_F(ButtonFixture, LabelIsCentredCutAndRaisedAtMostTwoPixels) {
    Button& b = panel.buttons[0];
    Box(b, 100, 200, 160, 40);
    b.SetLabel("Hi there", 1.0f);
    // The button's centre is at 100 + 80, and the text is 96 wide at scale 1, so it starts 48 to
    // the left.
    EXPECT_FLOAT_EQ(FirstLabelVertex(b, true), 100 + 80 - 48);
    EXPECT_FLOAT_EQ(FirstLabelVertex(b, false), 200 + 6);
    // Centring a label taller than the button would lift its top far above the edge. The rise
    // stops at two pixels: 200 - 2 = 198.
    b.SetLabel("Hi there", 3.0f);
    EXPECT_FLOAT_EQ(FirstLabelVertex(b, false), 198);
    const std::string longText(80, 'x');
    b.SetLabel(longText.c_str(), 1.0f);
    EXPECT_EQ(std::string(b.LabelText()), longText.substr(0, 63));
    EXPECT_EQ(b.label.GlyphCount(), 63);
}

TEST_F(ButtonFixture, ImagesAndLabelColoursFollowTheState) {
    Button& b = panel.buttons[0];
    // Each image gets its own vertex buffer, which is how the draws below are told apart.
    for (Image2D* image : {&b.normal, &b.pressed, &b.hover})
        ASSERT_TRUE(image->Load(nullptr, false, 0));
    b.disabledColour = 0xFF111111u;
    b.pressedHoverColour = 0xFF222222u;
    b.normalColour = 0xFF333333u;
    b.SetLabel("Go", 1.0f);
    struct Case {
        int state;
        Image2D* image;
        std::uint32_t colour;
    };
    // Disabled shares the normal image but has its own colour; pressed and hover have different
    // images and share one colour.
    const Case cases[] = {
        {ButtonDisabled, &b.normal, 0xFF111111u},
        {ButtonNormal, &b.normal, 0xFF333333u},
        {ButtonPressed, &b.pressed, 0xFF222222u},
        {ButtonHover, &b.hover, 0xFF222222u},
    };
    for (const Case& c : cases) {
        b.state = c.state;
        Device().ClearDraws();
        b.DrawImage();
        ASSERT_EQ(Device().Draws().size(), 1u) << c.state;
        EXPECT_EQ(Device().Draws()[0].state.stream, c.image->vertexBuffer) << c.state;
        b.DrawLabel();
        EXPECT_EQ(b.label.Colour(), c.colour) << c.state;
        EXPECT_EQ(Device().Draws().size(), 3u) << c.state;  // two glyphs
    }
    b.state = ButtonHidden;
    Device().ClearDraws();
    b.DrawImage();
    b.DrawLabel();
    EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(ButtonFixture, MousePressActsAtTheFirstPollAfterTheDelay) {
    // The clock then reaches 0.05, 0.07 and 0.08 s, so the delay of 0.075 s runs out at the fourth
    // poll.
    EXPECT_EQ(Frame(0.0, 90, 140, true), -1);  // button 0 pressed, shown for 0.075 s
    EXPECT_EQ(panel.buttons[0].state, ButtonPressed);
    // Moved off, it stays pressed.
    EXPECT_EQ(Frame(0.05, 500, 500, false), -1);
    EXPECT_EQ(panel.buttons[0].state, ButtonPressed);
    EXPECT_EQ(Frame(0.02, 500, 500, false), -1);
    EXPECT_EQ(Frame(0.01, 500, 500, false), 0);
    EXPECT_EQ(panel.buttons[0].state, ButtonNormal);
    // The report comes once; the next poll finds nothing pending.
    EXPECT_EQ(Frame(0.1, 500, 500, false), -1);
}

TEST_F(ButtonFixture, TheFirstPollCountsNoTime) {
    // After a reset the first poll has no earlier time: the delay cannot run out at once
    // however long ago the panel was last polled.
    EXPECT_EQ(Frame(100.0, 90, 140, true), -1);
    EXPECT_EQ(Frame(0.0, 90, 140, false), -1);
    EXPECT_EQ(Frame(0.08, 90, 140, false), 0);
}

TEST_F(ButtonFixture, DisabledButtonsRefuseTheMouseNotTheKeyboard) {
    panel.buttons[1].state = ButtonDisabled;
    // y = 170 lies in button 1, whose row starts at 161.
    EXPECT_EQ(Frame(0.0, 90, 170, true), -1);
    EXPECT_EQ(panel.buttons[1].state, ButtonDisabled);
    EXPECT_EQ(panel.pendingIndex, -1);
    panel.Press(1);
    EXPECT_EQ(panel.buttons[1].state, ButtonPressed);
    // A second press while one is pending is ignored.
    panel.Press(2);
    EXPECT_EQ(panel.buttons[2].state, ButtonNormal);
    EXPECT_EQ(Frame(0.05, 0, 0, false), -1);
    EXPECT_EQ(Frame(0.05, 0, 0, false), 1);
    // A reported press leaves the button Normal, even though it was Disabled before Press.
    EXPECT_EQ(panel.buttons[1].state, ButtonNormal);
}

TEST_F(ButtonFixture, TheLastOfSeveralPressedButtonsWins) {
    // The state is set directly, without Press, so PollPressed must find pressed buttons by their
    // state. Button 0 is clicked in the same frame and loses to the higher index.
    panel.buttons[2].state = ButtonPressed;
    EXPECT_EQ(Frame(0.0, 90, 140, true), -1);
    EXPECT_EQ(panel.pendingIndex, 2);
    EXPECT_EQ(Frame(0.1, 0, 0, false), 2);
}

TEST_F(ButtonFixture, PressesOutsideTheUsedButtonsAreIgnored) {
    for (int i : {-1, 3, 31, 32, 1000}) {
        panel.Press(i);
        EXPECT_EQ(panel.pendingIndex, -1) << i;
    }
    for (int i = 3; i < ButtonPanel::kMaxButtons; ++i)
        EXPECT_EQ(panel.buttons[i].state, ButtonNormal);
    // A press left from a longer list of buttons is dropped.
    panel.usedCount = 5;
    panel.Press(4);
    panel.usedCount = 3;
    EXPECT_EQ(Frame(0.1, 0, 0, false), -1);
    EXPECT_EQ(Frame(0.1, 0, 0, false), -1);
    EXPECT_EQ(panel.pendingIndex, -1);
}

TEST_F(ButtonFixture, ResetDropsAPendingPress) {
    panel.Press(0);
    panel.Reset();
    EXPECT_EQ(panel.pendingIndex, -1);
    EXPECT_EQ(panel.pressDelay, 0.0f);
    // This value stands in lastPollTime until the first poll after a reset.
    EXPECT_EQ(panel.lastPollTime, -20.0f);
    panel.usedCount = 3;
    panel.buttons[0].state = ButtonNormal;
    EXPECT_EQ(panel.PollPressed(), -1);
    // The new screen takes presses at once.
    panel.Press(2);
    EXPECT_EQ(panel.pendingIndex, 2);
}

TEST_F(ButtonFixture, PlaceButtonCentresOnTheScreenFraction) {
    panel.PlaceButton(1, 0.5f, 0.25f);
    // On an 800 by 600 screen the fractions give (400, 150). The width is centred on that point,
    // 400 - 90, but the height is not: 150 is the top edge.
    EXPECT_EQ(panel.buttons[1].Left(), 400 - 90);
    EXPECT_EQ(panel.buttons[1].Top(), 150);
    // Index 3 is past the three used buttons, so nothing moves.
    panel.PlaceButton(3, 0.5f, 0.25f);
    EXPECT_EQ(panel.buttons[3].Left(), 0);
}

TEST_F(ButtonFixture, PanelDrawsItsUsedButtonsInOrder) {
    // The fourth button also has an image, so a panel that drew beyond usedCount would show a
    // fourth draw.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(panel.buttons[i].normal.Load(nullptr, false, 0));
    Device().ClearDraws();
    panel.DrawImages();
    ASSERT_EQ(Device().Draws().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Device().Draws()[i].state.stream, panel.buttons[i].normal.vertexBuffer);
}
