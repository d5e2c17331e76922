/*
 * Tests how raw input becomes ship orders and chat text. Most steering tests fill a SteeringInput
 * by hand and pass it to ComputeSteering, which needs no window or device, while the fire test
 * reads a virtual stick through Joystick and Input. ChatLine is tested separately by feeding it
 * characters and reading back the line and its prompt.
 */
#include "game/PlayerControls.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ChatLine.h"
#include "input/Input.h"
#include "input/Joystick.h"
#include "tests/input/VirtualStick.h"

namespace {

// Mouse mode on an 800 by 600 screen, sensitivity 1, maximum turn rate 2.
SteeringInput Mouse(int cursorX, int cursorY) {
    // The screen centre is (400, 300), so a cursor there gives no turn.
    SteeringInput in;
    in.maxTurnRate = 2.0f;
    in.sensitivity = 1.0f;
    in.screenWidth = 800;
    in.screenHeight = 600;
    in.cursorX = cursorX;
    in.cursorY = cursorY;
    return in;
}

TEST(PlayerSteering, PointerTurns) {
    // Thirds: 266 pixels across, 200 down.
    const struct {
        // Turn is offset divided by a third of the screen, times the maximum rate. The dead zone
        // is not subtracted: 8 pixels give 2 * 8 / 266, about 0.06, rather than starting from
        // zero. At 799 the ratio would be 399 / 266 = 1.5 and is held at 1.
        int x, y;
        float yaw, pitch;
    } cases[] = {
        {400, 300, 0.0f, 0.0f},
        {407, 293, 0.0f, 0.0f},  // within 7 pixels: no turn
        {393, 307, 0.0f, 0.0f},
        {408, 300, 2.0f * 8.0f / 266.0f, 0.0f},
        {400 + 266, 300 + 200, 2.0f, 2.0f},  // a third of the screen: full rate
        {400 - 266, 300 - 200, -2.0f, -2.0f},
        {799, 599, 2.0f, 2.0f},  // held at full rate beyond
        {400 + 133, 300, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const SteeringOrders o = ComputeSteering(Mouse(c.x, c.y));
        EXPECT_NEAR(o.yaw, c.yaw, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(o.pitch, c.pitch, 1e-5f) << c.x << "," << c.y;
        EXPECT_EQ(o.roll, 0.0f);
    }
}

TEST(PlayerSteering, SensitivityInversionAndRoll) {
    SteeringInput in = Mouse(400 + 133, 300 + 100);
    in.sensitivity = 1.25f;
    // Sensitivity scales the ratio before the maximum rate: 1.25 * 0.5 * 2 = 1.25, which is still
    // below the limit of 2.
    EXPECT_NEAR(ComputeSteering(in).yaw, 2.0f * 1.25f * 133.0f / 266.0f, 1e-5f);
    in.invertedControls = true;
    EXPECT_NEAR(ComputeSteering(in).pitch, -2.0f * 1.25f * 0.5f, 1e-5f);

    // Roll comes from the keys only; the rudder only when no roll key is held.
    in = Mouse(400, 300);
    in.roll = 1;
    EXPECT_EQ(ComputeSteering(in).roll, 2.0f);
    in.roll = -1;
    EXPECT_EQ(ComputeSteering(in).roll, -2.0f);
    in.joystickMode = true;
    in.hasRudder = true;
    in.rudder = 0.5f;
    EXPECT_EQ(ComputeSteering(in).roll, -2.0f);
    in.roll = 0;
    // The rudder turns against its sign: 0.5 gives -0.5 * 2 = -1. Above, the held roll key won
    // over the same rudder value.
    EXPECT_EQ(ComputeSteering(in).roll, -1.0f);
    in.hasRudder = false;
    EXPECT_EQ(ComputeSteering(in).roll, 0.0f);
}

TEST(PlayerSteering, StickSteersFromItsAxes) {
    SteeringInput in = Mouse(0, 0);  // the cursor is not read in joystick mode
    in.joystickMode = true;
    // Stick axes are scaled to half the screen, so 1.0 counts as 400 pixels and is capped at full
    // rate, and 0.015 counts as 6.
    in.stickX = 1.0f;
    in.stickY = 1.0f;  // the stick's Y runs against the screen's
    const SteeringOrders o = ComputeSteering(in);
    EXPECT_NEAR(o.yaw, 2.0f, 1e-5f);
    EXPECT_NEAR(o.pitch, -2.0f, 1e-5f);
    in.stickX = 0.015f;  // 6 pixels: within the dead zone
    EXPECT_EQ(ComputeSteering(in).yaw, 0.0f);
}

TEST(PlayerSteering, ThrottleFromTheLever) {
    // The lever works in steps. In these rows it goes from 1 to 0.5 between 0.16 and 0.17, leaves
    // the throttle alone from 0.333 to 0.5, and then gives -0.25 and -0.5 towards the far end.
    const struct {
        float lever;
        bool set;
        float throttle;
    } cases[] = {{0.0f, true, 1.0f},      {0.16f, true, 1.0f},      {0.17f, true, 0.5f},
                 {0.332f, true, 0.5f},    {0.333f, false, 0.0f},    {0.5f, false, 0.0f},
                 {0.6666f, true, -0.25f}, {0.83334f, true, -0.25f}, {0.84f, true, -0.5f},
                 {1.0f, true, -0.5f}};
    for (const auto& c : cases) {
        SteeringInput in = Mouse(400, 300);
        in.joystickMode = true;
        in.throttleActive = true;
        in.throttleLever = c.lever;
        in.thrust = 1;  // the lever rules while it is in use
        const SteeringOrders o = ComputeSteering(in);
        // In the middle band setThrottle must stay false even though the thrust key is held, so
        // the lever does not hand over to the keys there.
        EXPECT_EQ(o.setThrottle, c.set) << c.lever;
        if (c.set) {
            EXPECT_EQ(o.throttle, c.throttle) << c.lever;
        }
    }
}

TEST(PlayerSteering, ThrottleFromKeysAndButtons) {
    // The right mouse button and the stick's forward button each beat a held reverse key. With
    // nothing held no throttle is ordered, so the ship keeps what it had.
    const struct {
        int thrust;
        bool right, stick;
        bool set;
        float throttle;
    } cases[] = {{0, false, false, false, 0.0f},  {1, false, false, true, 1.0f},
                 {-1, false, false, true, -0.5f}, {-1, true, false, true, 1.0f},
                 {-1, false, true, true, 1.0f},   {0, true, false, true, 1.0f}};
    for (const auto& c : cases) {
        SteeringInput in = Mouse(400, 300);
        in.thrust = c.thrust;
        in.rightButtonHeld = c.right;
        in.stickForwardButton = c.stick;
        const SteeringOrders o = ComputeSteering(in);
        EXPECT_EQ(o.setThrottle, c.set) << c.thrust << c.right << c.stick;
        if (c.set) {
            EXPECT_EQ(o.throttle, c.throttle) << c.thrust << c.right << c.stick;
        }
    }
}

TEST(PlayerSteering, PowerKeysFirstMatchWins) {
    // Keys are added without releasing the earlier ones, so each step shows the new key outranking
    // those already down: shields over weapons over engine.
    ControlState c{};
    EXPECT_EQ(ReadPowerKey(c), PowerKey::None);
    c.flightModes.pressed = true;
    EXPECT_EQ(ReadPowerKey(c), PowerKey::EngineFirst);
    c.offensiveModes.pressed = true;
    EXPECT_EQ(ReadPowerKey(c), PowerKey::WeaponsFirst);
    c.defensiveModes.pressed = true;
    EXPECT_EQ(ReadPowerKey(c), PowerKey::ShieldsFirst);
}

TEST(PlayerFire, FromTheStickFireButtonWithTheLatchCleared) {
    VirtualStick stick(2, 4);
    // The virtual stick has to exist before Init, which looks for one.
    ASSERT_TRUE(Joystick::Init());
    Input::SetDefaultBindings();
    ControlState c{};
    // Both flags start true so that the update can be seen to clear them.
    c.fire = c.fireLatch = true;
    UpdateFireControl(c);  // no mouse device: its buttons are up
    EXPECT_FALSE(c.fire);
    EXPECT_FALSE(c.fireLatch);
    stick.SetButton(0, true);
    c.fireLatch = true;
    UpdateFireControl(c);
    EXPECT_TRUE(c.fire);
    EXPECT_FALSE(c.fireLatch);
}

TEST(ChatLineTest, TypingBackspaceAndPrompt) {
    ChatLine line;
    EXPECT_STREQ(line.DisplayText(), "*>");
    EXPECT_TRUE(line.Add("\b", 1));  // backspace on an empty line does nothing
    EXPECT_TRUE(line.IsEmpty());
    // The seven characters include the backspace, which removes the x.
    EXPECT_TRUE(line.Add("hex\bllo", 7));
    EXPECT_STREQ(line.Text(), "hello");
    EXPECT_STREQ(line.DisplayText(), "*>hello");
    // Only printable characters stay.
    EXPECT_TRUE(line.Add("\t!\x1b\x7f\x80~", 6));
    EXPECT_STREQ(line.Text(), "hello!~");
    line.Clear();
    EXPECT_STREQ(line.DisplayText(), "*>");
}

TEST(ChatLineTest, HoldsAtMost1023Characters) {
    ChatLine line;
    const std::string block(1000, 'a');
    EXPECT_TRUE(line.Add(block.data(), 1000));
    // 1000 + 23 fills the line exactly; one more character is refused and the length stays.
    EXPECT_TRUE(line.Add(block.data(), 23));
    EXPECT_EQ(line.Length(), 1023);
    EXPECT_FALSE(line.Add("b", 1));
    EXPECT_EQ(line.Length(), 1023);
    // 1023 characters plus the two of the prompt.
    EXPECT_EQ(std::string(line.DisplayText()).size(), 1025u);
    // Adding zero characters succeeds even on a full line.
    EXPECT_TRUE(line.Add("\b", 0));
}

}  // namespace
