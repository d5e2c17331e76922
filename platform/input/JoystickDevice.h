#pragma once

namespace platform {

// The game's joysticks in the shape of the classic multimedia joystick interface: a stick
// is named by its number (0, 1, ...; SDL's device index), positions are unsigned 0..65535
// per axis (X, Y, Z the throttle, R the rudder; SDL's axes 0..3 plus 32768) and buttons a
// bit mask (button i is bit i). Every query reads the device as it stands now; there are
// no events (SDL's joystick events are off). Main thread only.

// Result codes (the classic numbers, so traces read the same).
inline constexpr int JoystickNoError = 0;
inline constexpr int JoystickBadDeviceId = 2;    // no such joystick number
inline constexpr int JoystickNoDriver = 6;       // the joystick subsystem could not start
inline constexpr int JoystickInvalidParam = 11;  // bad argument
inline constexpr int JoystickParams = 165;       // bad joystick number
inline constexpr int JoystickUnplugged = 167;    // the joystick is not connected

// What a position query asks for (bits).
inline constexpr unsigned JoystickReturnX = 0x1;
inline constexpr unsigned JoystickReturnY = 0x2;
inline constexpr unsigned JoystickReturnZ = 0x4;
inline constexpr unsigned JoystickReturnR = 0x8;
inline constexpr unsigned JoystickReturnButtons = 0x80;
// The position as the stick reports it at rest. SDL has no calibration: the current
// reading serves, so callers ask while the stick is left alone.
inline constexpr unsigned JoystickReturnCentered = 0x400;

// Capability bits.
inline constexpr unsigned JoystickHasZ = 0x1;
inline constexpr unsigned JoystickHasR = 0x2;

struct JoystickPosition {
    unsigned x = 0, y = 0, z = 0, r = 0;
    unsigned buttons = 0;
};

struct JoystickCaps {
    unsigned xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0, rMin = 0, rMax = 0;
    int numAxes = 0;
    int numButtons = 0;
    unsigned caps = 0;  // JoystickHasZ with 3 or more axes, JoystickHasR with 4 or more
};

// Starts SDL's joystick subsystem (once; later calls answer at once) with its events off.
// False when it cannot start.
bool StartJoysticks();

// Fills the fields that flags ask for. JoystickUnplugged when no stick has that number or
// it was pulled out; JoystickParams for a number outside 0..15; JoystickNoDriver when the
// subsystem is not started. out is left alone on failure.
int JoystickGetPosition(int number, unsigned flags, JoystickPosition& out);

// The stick's ranges, axis and button counts; the same failures.
int JoystickGetCaps(int number, JoystickCaps& out);

}  // namespace platform
