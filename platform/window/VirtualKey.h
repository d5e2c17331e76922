#pragma once

namespace platform {

// The Windows virtual-key code (1..255) of an SDL scancode, by US key position: letters
// 65..90, digit row 48..57, F1..F12 112..123, keypad 96..111, punctuation 186..222, both
// Shift keys 16, both Ctrl keys 17, both Alt keys 18, both Enter keys 13. 0 for keys
// without one.
int VirtualKeyFromScancode(int scancode);

}  // namespace platform
