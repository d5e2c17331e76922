/*
 * Turns the frame's controls into turn rates and a throttle setting. ReadSteeringInput gathers the
 * state of the devices into a SteeringInput, and ComputeSteering works from that struct alone, so
 * equal input gives equal orders. Mouse and stick both become a pixel offset from the screen
 * centre and pass through PointerTurn. UpdateFireControl and ReadPowerKey stand apart from this
 * path and work on the ControlState.
 */
#include "game/PlayerControls.h"

#include "input/CommandSlot.h"
#include "input/Input.h"
#include "input/Joystick.h"
#include "input/Mouse.h"
#include "render/Graphics.h"

namespace {

float Clamp1(float value) {
    if (value < -1.0f) return -1.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

// The throttle lever's five bands: full, half, leave as it is, slow reverse, reverse.
bool ThrottleFromLever(float lever, float& throttle) {
    // A lever at 0 is full ahead. In the middle band throttle is left unwritten, and false tells
    // the caller to set nothing.
    if (lever < 0.16666f) {
        throttle = 1.0f;
    } else if (lever < 0.333f) {
        throttle = 0.5f;
    } else if (lever < 0.6666f) {
        return false;
    } else if (lever <= 0.83334f) {
        throttle = -0.25f;
    } else {
        throttle = -0.5f;
    }
    return true;
}

}  // namespace

float PointerTurn(float offset, int screenSize, float sensitivity) {
    if (offset > -8.0f && offset < 8.0f) offset = 0.0f;
    const int third = screenSize / 3;
    if (third <= 0) return 0.0f;
    // At a screen size of 1920 and sensitivity 1, an offset of 320 gives 320 / 640 = 0.5, and 640
    // or more gives the full 1.
    return Clamp1(sensitivity * offset / static_cast<float>(third));
}

SteeringOrders ComputeSteering(const SteeringInput& in) {
    SteeringOrders out;
    const float m = in.maxTurnRate;
    out.roll = m * static_cast<float>(in.roll);
    // The rudder is used only when the roll control gives zero.
    if (out.roll == 0.0f && in.joystickMode && in.hasRudder) out.roll = -(in.rudder * m);

    float dx, dy;
    if (in.joystickMode) {
        // A stick at 0.5 on a width of 1920 becomes 480 pixels, so it shares the mouse's dead zone
        // and scale: 480 / 640 = 0.75 of the turn rate at sensitivity 1. stickY changes sign
        // because cursor y grows downwards.
        dx = in.stickX * static_cast<float>(in.screenWidth / 2);
        dy = in.stickY * -static_cast<float>(in.screenHeight / 2);
    } else {
        dx = static_cast<float>(in.cursorX - in.screenWidth / 2);
        dy = static_cast<float>(in.cursorY - in.screenHeight / 2);
    }
    out.yaw = PointerTurn(dx, in.screenWidth, in.sensitivity) * m;
    out.pitch = PointerTurn(dy, in.screenHeight, in.sensitivity) * m;
    if (in.invertedControls) out.pitch = -out.pitch;

    // An active lever shuts out the other throttle controls, even in its middle band where it sets
    // nothing.
    if (in.joystickMode && in.throttleActive) {
        out.setThrottle = ThrottleFromLever(in.throttleLever, out.throttle);
    } else if (in.thrust > 0 || in.rightButtonHeld || in.stickForwardButton) {
        out.setThrottle = true;
        out.throttle = 1.0f;
    } else if (in.thrust < 0) {
        out.setThrottle = true;
        out.throttle = -0.5f;
    }
    return out;
}

SteeringInput ReadSteeringInput(const ControlState& controls, float maxTurnRate, bool joystickMode,
                                bool invertedControls) {
    SteeringInput in;
    in.maxTurnRate = maxTurnRate;
    in.roll = controls.roll;
    in.thrust = controls.thrust;
    in.joystickMode = joystickMode;
    in.invertedControls = invertedControls;
    in.sensitivity = Input::GetSensitivity();
    in.screenWidth = ScreenWidth;
    in.screenHeight = ScreenHeight;
    in.cursorX = Mouse::GetX();
    in.cursorY = Mouse::GetY();
    in.rightButtonHeld = Mouse::GetButton(1) == Mouse::MouseButtonDown;
    in.stickForwardButton = Joystick::IsButtonDown(Input::GetJoystickButton(SlotForwardThrust));
    // In mouse mode the stick, rudder and lever fields keep their defaults.
    if (joystickMode) {
        in.stickX = Joystick::GetX();
        in.stickY = Joystick::GetY();
        in.hasRudder = Joystick::HasRudder();
        if (in.hasRudder) in.rudder = Joystick::GetRudder();
        in.throttleActive = Joystick::IsThrottleActive();
        if (in.throttleActive) in.throttleLever = Joystick::GetThrottle();
    }
    return in;
}

void UpdateFireControl(ControlState& controls) {
    const Mouse::MouseButtonState left = Mouse::GetButton(0);
    controls.fire = left == Mouse::MouseButtonDown || left == Mouse::MouseButtonClicked ||
                    Joystick::IsButtonDown(Input::GetJoystickButton(SlotFire));
    controls.fireLatch = false;
}

PowerKey ReadPowerKey(const ControlState& controls) {
    // With several pressed, defensive goes before offensive and offensive before flight.
    if (controls.defensiveModes.pressed) return PowerKey::ShieldsFirst;
    if (controls.offensiveModes.pressed) return PowerKey::WeaponsFirst;
    if (controls.flightModes.pressed) return PowerKey::EngineFirst;
    return PowerKey::None;
}
