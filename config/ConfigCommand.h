#pragma once

// The 15 configuration commands: the vocabulary of the key maps and joystick buttons of
// KRConfig.xml. The index is what the file's button elements and the accessors use.
enum ConfigCommand : int {
    CommandOffensiveModes = 0,
    CommandDefensiveModes = 1,
    CommandFlightModes = 2,
    CommandFireMissile = 3,
    CommandToggleScores = 4,
    CommandRollLeft = 5,
    CommandRollRight = 6,
    CommandForwardThrust = 7,
    CommandReverseThrust = 8,
    CommandTargetLock = 9,
    CommandViewModes = 10,
    CommandPause = 11,
    CommandFireSpecial = 12,
    CommandFireSpecialAlt = 13,
    CommandFire = 14,
};

inline constexpr int ConfigCommandCount = 15;

// The command names as the keymap elements of the file spell them, by index.
inline constexpr const char* ConfigCommandNames[ConfigCommandCount] = {
    "offensive modes", "defensive modes", "flight modes",   "fire missile",      "toggle scores",
    "roll left",       "roll right",      "forward thrust", "reverse thrust",    "target lock",
    "view modes",      "pause",           "fire special",   "fire special(alt)", "fire",
};
