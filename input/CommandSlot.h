#pragma once

// The game's bindable commands: each slot holds one key (a virtual-key code) and one
// joystick button. The configuration's commands map onto these (ApplyInputConfig).
enum CommandSlot : int {
    SlotOffensiveModes = 0,
    SlotDefensiveModes = 1,
    SlotFlightModes = 2,
    SlotRollLeft = 3,
    SlotRollRight = 4,
    SlotToggleScores = 5,
    SlotForwardThrust = 6,
    SlotReverseThrust = 7,
    SlotFireSpecial = 8,
    SlotFireSpecialAlt = 9,
    SlotFireMissile = 10,
    SlotTargetLock = 11,
    SlotViewModes = 12,
    SlotPause = 13,
    SlotDebug = 14,  // trace of the AI pilots
    SlotSpare = 15,  // no command reads it
    SlotFire = 16,   // lasers: a joystick button only
};

inline constexpr int CommandSlotCount = 17;

// A joystick-button slot without a button.
inline constexpr int NoJoystickButton = 255;
