#pragma once

#include <Qt>

// The Windows virtual-key code (1..255) of a Qt key event, by the key's position on a US
// keyboard: shifted symbols give the code of their key ("!" is the 1 key, 49), keypad keys
// (KeypadModifier) their keypad codes. 0 for keys with no code.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
