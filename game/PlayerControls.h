#pragma once

#include "input/ControlState.h"

// The player's steering, throttle, fire flag and power keys worked out from the frame's
// controls, the pointer (mouse cursor or stick) and the ship's maximum turn rate. No ship is
// touched here: the Game applies the orders to its own ship.

// Everything the steering reads, gathered once a frame.
struct SteeringInput {
    float maxTurnRate = 0.0f;
    int roll = 0;    // the ControlState's roll
    int thrust = 0;  // the ControlState's thrust
    bool joystickMode = false;
    bool invertedControls = false;
    float sensitivity = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    int cursorX = 0, cursorY = 0;        // mouse mode
    float stickX = 0.0f, stickY = 0.0f;  // joystick mode, -1..1
    bool hasRudder = false;
    float rudder = 0.0f;
    bool throttleActive = false;  // joystick mode with a throttle axis in use
    float throttleLever = 0.0f;   // 0..1
    bool rightButtonHeld = false;
    bool stickForwardButton = false;  // the stick's forward-thrust button is down
};

// Turn rates, and the throttle when the controls set one.
struct SteeringOrders {
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    bool setThrottle = false;
    float throttle = 0.0f;
};

SteeringOrders ComputeSteering(const SteeringInput& in);

// The steering input of this frame from the mouse, the joystick, the sensitivity and the
// screen size.
SteeringInput ReadSteeringInput(const ControlState& controls, float maxTurnRate, bool joystickMode,
                                bool invertedControls);

// A pointer offset in pixels to a turn fraction -1..1: nothing strictly within 8 pixels of
// the centre, full rate at a third of the screen size (at sensitivity 1).
float PointerTurn(float offset, int screenSize, float sensitivity);

// The fire flag (and its latch): on while mouse button 0 is down or clicked or the stick's
// fire button is down.
void UpdateFireControl(ControlState& controls);

// Which power distribution the keys ask for this frame; the first match wins.
enum class PowerKey { None, ShieldsFirst, WeaponsFirst, EngineFirst };
PowerKey ReadPowerKey(const ControlState& controls);
