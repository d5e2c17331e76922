/*
 * Drives the static joystick reader through SDL virtual sticks, from raw axis and button values up
 * to the control state that the game reads. A test attaches a stick, sets its resting axes, calls
 * `Joystick::Init`, then moves the stick and reads the result. `Init` has to come after the
 * resting position is set, because it takes the centre from there. The throttle option and the key
 * bindings are shared static state that outlives a test, so a test that depends on them sets them
 * first.
 */
#include "input/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VirtualStick.h"
#include "input/Input.h"

namespace {

constexpr int kMin = -32768, kMax = 32767;

TEST(Joystick, NoStick) {
    // SDL's joystick support has to be running before the count below means anything.
    platform::StartJoysticks();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "the test machine has a joystick of its own";
    // With the throttle switched on, the inactive throttle further down can only come from the
    // missing stick, not from the option.
    Joystick::SetUseThrottle(true);
    EXPECT_FALSE(Joystick::Init());
    EXPECT_FALSE(Joystick::IsPresent());
    EXPECT_EQ(Joystick::GetX(), 0.0f);
    EXPECT_EQ(Joystick::GetY(), 0.0f);
    EXPECT_EQ(Joystick::GetRudder(), 0.0f);
    EXPECT_EQ(Joystick::GetThrottle(), 0.0f);
    EXPECT_FALSE(Joystick::IsThrottleActive());
    EXPECT_FALSE(Joystick::IsButtonDown(0));
}

TEST(Joystick, ErrorTexts) {
    EXPECT_STREQ(Joystick::ErrorText(167),
                 "Joystick: JOYERR_UNPLUGGED:The specified joystick is not connected to the "
                 "system.");
    EXPECT_STREQ(Joystick::ErrorText(6),
                 "Joystick: MMSYSERR_NODRIVER:The joystick driver is not present.");
    EXPECT_STREQ(Joystick::ErrorText(2),
                 "Joystick: MMSYSERR_BADDEVICEID:The specified joystick ID is invalid.");
    EXPECT_STREQ(Joystick::ErrorText(165),
                 "Joystick: JOYERR_PARMS:The specified joystick identifier is invalid.");
    EXPECT_STREQ(Joystick::ErrorText(11),
                 "Joystick: MMSYSERR_INVALPARAM:An invalid parameter was passed or the wrong "
                 "joystick ID was specified.");
    // Codes without a text give a null pointer rather than an empty string, so a caller has to
    // test for null before printing.
    EXPECT_EQ(Joystick::ErrorText(0), nullptr);
    EXPECT_EQ(Joystick::ErrorText(5), nullptr);
}

// Each side of the centre is scaled by its own length. With centre -16384 (read as 16384),
// position 8191 reads as 40959 and gives (40959 - 16384) / (65535 - 16384), about 0.5, while
// -24576 reads as 8192 and gives (8192 - 16384) / 16384 = -0.5.
TEST(Joystick, AxesAboutTheCentreTakenAtInit) {
    // SDL values; the stick reads them plus 32768.
    const struct {
        int centre, position;
        float expected;
    } cases[] = {
        {0, kMax, 1.0f},      {0, kMin, -1.0f},        {0, 0, 0.0f},
        {-16384, kMax, 1.0f}, {-16384, kMin, -1.0f},   {-16384, -16384, 0.0f},
        {-16384, 8191, 0.5f}, {-16384, -24576, -0.5f}, {kMax, kMax, 0.0f},
        {kMax, kMin, -1.0f},  {kMin, kMin, 0.0f},      {kMin, 0, 32768.0f / 65535.0f},
    };
    for (const auto& c : cases) {
        VirtualStick stick(2, 1);
        ASSERT_TRUE(stick.Attached());
        // The centre must be in place before `Init` samples it; the moves after `Init` are then
        // measured from it.
        stick.SetAxis(0, c.centre);
        stick.SetAxis(1, c.centre);
        ASSERT_TRUE(Joystick::Init());
        stick.SetAxis(0, c.position);
        stick.SetAxis(1, c.position);
        const float x = Joystick::GetX(), y = Joystick::GetY();
        // A centre at the end of the travel leaves one side with zero length: centre and position
        // both at kMax would be 0 / 0. The expected reading there is 0.
        EXPECT_FALSE(std::isnan(x));
        EXPECT_NEAR(x, c.expected, 1e-4f) << c.centre << " " << c.position;
        EXPECT_NEAR(y, c.expected, 1e-4f) << c.centre << " " << c.position;
        EXPECT_EQ(Joystick::GetRudder(), 0.0f);  // no R axis
    }
}

// Unlike X and Y, the throttle ignores where the lever stood at `Init` and runs from 0 to 1. The
// middle position 0 reads as 32768, so it gives 32768 / 65535, just over one half.
TEST(Joystick, ThrottleOverItsWholeTravel) {
    VirtualStick stick(4, 1);
    stick.SetAxis(2, 0);  // the lever rests mid-way: its travel still counts from the bottom
    stick.SetAxis(3, 0);
    Joystick::SetUseThrottle(true);
    ASSERT_TRUE(Joystick::Init());
    EXPECT_TRUE(Joystick::IsThrottleActive());
    const struct {
        int position;
        float expected;
    } cases[] = {{kMin, 0.0f}, {kMax, 1.0f}, {0, 32768.0f / 65535.0f}};
    for (const auto& c : cases) {
        stick.SetAxis(2, c.position);
        EXPECT_NEAR(Joystick::GetThrottle(), c.expected, 1e-4f) << c.position;
    }
    // Axis 3 is the rudder, which is centred like X and Y: it rested at 0 during `Init`, so kMax
    // is full deflection.
    stick.SetAxis(3, kMax);
    EXPECT_NEAR(Joystick::GetRudder(), 1.0f, 1e-4f);
    // The option takes effect at once, without another `Init`.
    Joystick::SetUseThrottle(false);
    EXPECT_FALSE(Joystick::IsThrottleActive());
}

TEST(Joystick, NoThrottleWithoutAZAxis) {
    VirtualStick stick(2, 1);
    Joystick::SetUseThrottle(true);
    ASSERT_TRUE(Joystick::Init());
    EXPECT_FALSE(Joystick::IsThrottleActive());
    EXPECT_EQ(Joystick::GetThrottle(), 0.0f);
}

TEST(Joystick, Buttons) {
    VirtualStick stick(2, 4);
    ASSERT_TRUE(Joystick::Init());
    stick.SetButton(1, true);
    EXPECT_TRUE(Joystick::IsButtonDown(1));
    EXPECT_FALSE(Joystick::IsButtonDown(0));
    stick.SetButton(3, true);
    EXPECT_TRUE(Joystick::IsButtonDown(3));
    EXPECT_FALSE(Joystick::IsButtonDown(-1));
    EXPECT_FALSE(Joystick::IsButtonDown(4));    // beyond the last button
    EXPECT_FALSE(Joystick::IsButtonDown(255));  // a slot without a button
    stick.SetButton(1, false);
    EXPECT_FALSE(Joystick::IsButtonDown(1));
}

TEST(Joystick, ADetachedStickReadsCentredWithNoButtonDown) {
    VirtualStick stick(4, 2);
    Joystick::SetUseThrottle(true);
    ASSERT_TRUE(Joystick::Init());
    stick.SetAxis(0, kMax);
    stick.SetAxis(2, kMax);
    stick.SetButton(0, true);
    // These two checks show that the stick was really deflected and pressed, so the zeros after
    // `Detach` come from the detachment.
    ASSERT_NEAR(Joystick::GetX(), 1.0f, 1e-4f);
    ASSERT_TRUE(Joystick::IsButtonDown(0));
    stick.Detach();
    EXPECT_EQ(Joystick::GetX(), 0.0f);
    EXPECT_EQ(Joystick::GetThrottle(), 0.0f);
    EXPECT_FALSE(Joystick::IsButtonDown(0));
    EXPECT_FALSE(Joystick::Init());
}

TEST(Joystick, ButtonsReachTheControls) {
    VirtualStick stick(2, 4);
    ASSERT_TRUE(Joystick::Init());
    Input::SetDefaultBindings();
    Input::Init();
    ControlState controls{};

    stick.SetButton(3, true);  // fire special by default
    // The first read after the press reports the edge; the second, with the button still held,
    // must not report it again.
    Input::ReadControls(controls);
    EXPECT_TRUE(controls.fireSpecial.pressed);
    Input::ReadControls(controls);
    EXPECT_FALSE(controls.fireSpecial.pressed);

    // Forward thrust's button is read by the steering, not here; reverse thrust's is.
    stick.SetButton(1, true);
    Input::ReadControls(controls);
    EXPECT_EQ(controls.thrust, 0);
    // Button 1 is still held from above, so changing its binding alone is enough to turn thrust to
    // -1.
    Input::SetJoystickButton(1, SlotReverseThrust);
    Input::ReadControls(controls);
    EXPECT_EQ(controls.thrust, -1);

    Input::SetJoystickButton(2, SlotPause);
    stick.SetButton(2, true);
    Input::ReadControls(controls);
    // The second read is made with the button still down. Pause flips on the press only; if it
    // flipped on each read, two reads would leave it false again.
    Input::ReadControls(controls);
    EXPECT_TRUE(controls.paused);
    // A button is no key: the fire-missile edge stays with the space bar.
    Input::SetJoystickButton(0, SlotFireMissile);
    stick.SetButton(0, true);
    Input::ReadControls(controls);
    EXPECT_FALSE(controls.fireMissile.pressed);
}

}  // namespace
