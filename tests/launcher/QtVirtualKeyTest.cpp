/*
 * Pins down with two tables how Qt keys and X keycodes become virtual key codes, and how
 * GameConfig names those codes. The first test goes by the Qt key and its modifiers, the second by
 * the keycode alone.
 */
#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "launcher/QtVirtualKey.h"

// Qt reports the character typed, so a shifted symbol has to lead back to its key: Key_Exclam with
// Shift gives 49, the same as the digit 1. The keypad modifier separates keys that share a Qt
// code: Key_Asterisk is 106 on the keypad but 56, the 8 key, with Shift.
TEST(QtVirtualKeyTest, MapsQtKeysToVirtualKeyCodesByUsPosition) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int virtualKey;
        // Empty for codes the configuration has no name for, such as 18 for Alt, and for 0, the
        // result for an unmapped key.
        const char* name;  // as the configuration stores it
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65, "A"},
        {Qt::Key_Z, Qt::ShiftModifier, 90, "Z"},
        {Qt::Key_7, Qt::NoModifier, 55, "7"},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49, "1"},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 48, "0"},
        {Qt::Key_Shift, Qt::ShiftModifier, 16, "shift"},
        {Qt::Key_Control, Qt::ControlModifier, 17, "ctrl"},
        {Qt::Key_Alt, Qt::AltModifier, 18, ""},
        {Qt::Key_Space, Qt::NoModifier, 32, "space"},
        {Qt::Key_Return, Qt::NoModifier, 13, "return"},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, "return"},
        {Qt::Key_Backspace, Qt::NoModifier, 8, "back"},
        {Qt::Key_CapsLock, Qt::NoModifier, 20, "caps"},
        {Qt::Key_Pause, Qt::NoModifier, 19, "pause"},
        {Qt::Key_Insert, Qt::NoModifier, 45, "insert"},
        {Qt::Key_PageUp, Qt::NoModifier, 33, "prior"},
        {Qt::Key_Left, Qt::NoModifier, 37, "left"},
        {Qt::Key_Left, Qt::KeypadModifier, 37, "left"},
        {Qt::Key_F1, Qt::NoModifier, 112, "f1"},
        {Qt::Key_F12, Qt::NoModifier, 123, "f12"},
        {Qt::Key_0, Qt::KeypadModifier, 96, "num0"},
        {Qt::Key_9, Qt::KeypadModifier, 105, "num9"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106, "mult"},
        {Qt::Key_Plus, Qt::KeypadModifier, 107, "add"},
        {Qt::Key_Minus, Qt::KeypadModifier, 109, "sub"},
        {Qt::Key_Period, Qt::KeypadModifier, 110, "decimal"},
        {Qt::Key_Slash, Qt::KeypadModifier, 111, "div"},
        {Qt::Key_Period, Qt::NoModifier, 190, "."},
        {Qt::Key_Greater, Qt::ShiftModifier, 190, "."},
        {Qt::Key_Comma, Qt::NoModifier, 188, ","},
        {Qt::Key_Equal, Qt::NoModifier, 187, ""},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 56, "8"},
        {Qt::Key_BracketLeft, Qt::NoModifier, 219, ""},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222, ""},
        {Qt::Key_Escape, Qt::NoModifier, 27, ""},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.modifiers), c.virtualKey) << std::hex << c.key;
        // Takes the expected code, not the one returned above, so a wrong mapping does not also
        // fail the name check. EXPECT_STREQ tells null from empty, so a code without a name must
        // give "" and not null.
        EXPECT_STREQ(GameConfig::KeyNameFromVirtualKey(c.virtualKey), c.name) << std::hex << c.key;
    }
}

// Left and right Shift both give 16, both Ctrl keys 17 and both Enter keys 13, so the side is
// lost. Keypad digits keep their own codes: keypad 5 is 101, not 53.
TEST(QtVirtualKeyTest, XKeyCodesMapByTheirPlaceOnAUsKeyboard) {
    struct Case {
        // Escape has input code 1 and so keycode 9. Values below 8, like the 7 in the last row,
        // match no input code and give 0.
        unsigned keycode;  // Linux input code + 8
        int virtualKey;
    };
    const Case cases[] = {
        {9, 27},     // Escape
        {10, 49},    // 1
        {19, 48},    // 0
        {24, 81},    // Q, wherever the layout puts its letter
        {29, 89},    // the key right of T: Y on US, Z on German keyboards
        {38, 65},    // A
        {50, 16},    // left Shift
        {62, 16},    // right Shift
        {37, 17},    // left Ctrl
        {105, 17},   // right Ctrl
        {65, 32},    // Space
        {66, 20},    // Caps Lock
        {36, 13},    // Return
        {104, 13},   // keypad Enter
        {90, 96},    // keypad 0
        {84, 101},   // keypad 5
        {63, 106},   // keypad *
        {106, 111},  // keypad /
        {118, 45},   // Insert
        {119, 46},   // Delete
        {111, 38},   // Up
        {127, 19},   // Pause
        {67, 112},   // F1
        {96, 123},   // F12
        {59, 188},   // ,
        {60, 190},   // .
        {0, 0},     {7, 0}, {255, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromXkbKeycode(c.keycode), c.virtualKey) << c.keycode;
}
