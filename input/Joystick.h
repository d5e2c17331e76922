#pragma once

// The player's joystick in joystick mode: found once at start, then asked for its current
// position on every query. Axes answer -1..1 about the centres taken at Init (the throttle
// 0..1 over its whole travel). Without a stick, or once it was pulled out, every axis
// answers 0 and every button false. Main thread only.
namespace Joystick {

// Starts the joystick subsystem, finds stick 0 or else stick 1 and takes the axis centres
// from the stick at rest. False, with a trace of the reason, when neither answers; the game
// then steers with the mouse.
bool Init();

bool IsPresent();
float GetX();
float GetY();
float GetRudder();
// The stick has an R (rudder) axis.
bool HasRudder();
// 0..1; 0 without a throttle axis.
float GetThrottle();
// False without a stick and for a button outside the stick's buttons.
bool IsButtonDown(int button);

// The player's throttle setting.
void SetUseThrottle(bool use);
// The setting is on and the stick has a throttle axis.
bool IsThrottleActive();

// The trace line of a failed search's result code; null for codes without one.
const char* ErrorText(int code);

}  // namespace Joystick
