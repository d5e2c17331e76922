#pragma once

#include <Qt>

class QKeyEvent;

// The Windows virtual-key code (1..255) of a Qt key event, by the key's position on a US
// keyboard: shifted symbols give the code of their key ("!" is the 1 key, 49), keypad keys
// (KeypadModifier) their keypad codes. 0 for keys with no code.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The virtual-key code of the key at a position, from the X11/Wayland key code (the Linux
// input code plus 8) by the US layout, as the game reads keys by position; 0 when the
// code is not a key of the table.
int VirtualKeyFromXkbKeycode(unsigned keycode);

// The code of a key event: by position where the platform reports X key codes (xcb,
// wayland), else by the Qt key.
int VirtualKeyFromKeyEvent(const QKeyEvent& event);
