/*
 * Checks the mapping from SDL scancodes to Windows virtual-key codes with a table of sample keys.
 */
#include "platform/window/VirtualKey.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

// Scancodes name key positions, so the active keyboard layout plays no part. Letters and digits
// give their ASCII codes, left and right Shift or Ctrl share one code, and both Enter keys give
// 13. Function keys count up from F1, so F8 is 112 + 7 = 119. Keys without a mapping, F13 among
// them, give 0, which callers can treat as no key.
TEST(VirtualKeyTest, UsKeyPositions) {
    const struct {
        SDL_Scancode scancode;
        int virtualKey;
    } cases[] = {
        {SDL_SCANCODE_A, 65},
        {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_M, 77},
        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F8, 119},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_PAUSE, 19},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_F13, 0},
        {SDL_SCANCODE_AUDIOPLAY, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.virtualKey) << c.scancode;
}

}  // namespace
