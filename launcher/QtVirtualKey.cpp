/*
 * Turns key events into virtual-key codes by two routes. Where the platform gives X key codes, the
 * key's position decides through PositionKeys; if that yields 0, or on other platforms, the Qt key
 * and its modifiers decide. The Qt route tries the keypad first, then the digit, letter and
 * function-key ranges, and last MainKeys. In both routes 0 means that no code was found.
 */
#include "launcher/QtVirtualKey.h"

#include <iterator>

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// One table row. In PositionKeys the first member holds a Linux input code, not a Qt key, so that
// table must be searched with input codes only.
struct KeyCode {
    int qtKey;
    int virtualKey;
};

// Keys whose code does not depend on the keypad modifier.
const KeyCode MainKeys[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // The symbol keys of the main block, unshifted and shifted.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // The digit row shifted.
    {Qt::Key_ParenRight, 48},
    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

// Keypad keys that type something; the navigation keys of the keypad (Num Lock off) keep
// the codes of the main block.
const KeyCode KeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},    {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

// Linux input codes (the X key code minus 8) by their place on a US keyboard.
const KeyCode PositionKeys[] = {
    {1, 27},   {2, 49},   {3, 50},   {4, 51},   {5, 52},   {6, 53},   {7, 54},   {8, 55},
    {9, 56},   {10, 57},  {11, 48},  {12, 189}, {13, 187}, {14, 8},   {15, 9},   {16, 81},
    {17, 87},  {18, 69},  {19, 82},  {20, 84},  {21, 89},  {22, 85},  {23, 73},  {24, 79},
    {25, 80},  {26, 219}, {27, 221}, {28, 13},  {29, 17},  {30, 65},  {31, 83},  {32, 68},
    {33, 70},  {34, 71},  {35, 72},  {36, 74},  {37, 75},  {38, 76},  {39, 186}, {40, 222},
    {41, 192}, {42, 16},  {43, 220}, {44, 90},  {45, 88},  {46, 67},  {47, 86},  {48, 66},
    {49, 78},  {50, 77},  {51, 188}, {52, 190}, {53, 191}, {54, 16},  {55, 106}, {56, 18},
    {57, 32},  {58, 20},  {59, 112}, {60, 113}, {61, 114}, {62, 115}, {63, 116}, {64, 117},
    {65, 118}, {66, 119}, {67, 120}, {68, 121}, {69, 144}, {70, 145}, {71, 103}, {72, 104},
    {73, 105}, {74, 109}, {75, 100}, {76, 101}, {77, 102}, {78, 107}, {79, 97},  {80, 98},
    {81, 99},  {82, 96},  {83, 110}, {86, 226}, {87, 122}, {88, 123}, {96, 13},  {97, 17},
    {98, 111}, {99, 44},  {100, 18}, {102, 36}, {103, 38}, {104, 33}, {105, 37}, {106, 39},
    {107, 35}, {108, 40}, {109, 34}, {110, 45}, {111, 46}, {119, 19}, {125, 91}, {126, 92},
    {127, 93},
};

// Linear search in which the first matching row wins. No row holds the code 0, so 0 can stand for
// "not found".
int Find(const KeyCode* table, int count, int qtKey) {
    for (int i = 0; i < count; ++i) {
        if (table[i].qtKey == qtKey) return table[i].virtualKey;
    }
    return 0;
}

}  // namespace

int VirtualKeyFromXkbKeycode(unsigned keycode) {
    // Smaller values would wrap round in the unsigned subtraction below. Example: key code 38
    // becomes input code 30, which gives 65, the A key.
    if (keycode < 8) return 0;
    return Find(PositionKeys, int(std::size(PositionKeys)), int(keycode - 8));
}

int VirtualKeyFromKeyEvent(const QKeyEvent& event) {
    // Worked out once, at the first call, so the QGuiApplication must exist by then. The prefix
    // test also accepts platform names that merely begin with "wayland".
    static const bool keycodesArePositions =
        QGuiApplication::platformName() == QLatin1String("xcb") ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (keycodesArePositions) {
        // The position is tried first because the Qt key follows the active layout. On a French
        // layout the key right of Tab types A, but its key code 24 gives input code 16 and so 81,
        // the code of Q. An event without a usable scan code gives 0 and goes on to the Qt key.
        if (const int code = VirtualKeyFromXkbKeycode(event.nativeScanCode())) return code;
    }
    return VirtualKeyFromQtKey(event.key(), event.modifiers());
}

int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // This must come before the general tests, since the keypad shares its Qt keys with the main
    // block: Key_5 is 101 with the modifier and 53 without, Key_Slash 111 and 191. A keypad key
    // found in neither test falls through, so Key_Home still gives 36 from MainKeys.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        if (const int code = Find(KeypadKeys, int(std::size(KeypadKeys)), qtKey)) return code;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
    // Gives 112 to 123. Function keys above F12 are not in MainKeys either and end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    return Find(MainKeys, int(std::size(MainKeys)), qtKey);
}
