#pragma once

namespace platform {

// The messages the game's window delivers, one per call of Window::PeekMessage.
enum class WindowMessageType {
    None,
    KeyDown,   // wParam: virtual-key code; auto-repeat delivers further KeyDowns
    KeyUp,     // wParam: virtual-key code
    Activate,  // wParam: 0 deactivated (focus lost), 1 activated
    Close,     // the player closed the window
    Quit,      // the program is asked to end (after Window::PostQuit, or SIGINT/SIGTERM)
};

struct WindowMessage {
    WindowMessageType type = WindowMessageType::None;
    int wParam = 0;
    // KeyDown only: the key is held and this message is its auto-repeat.
    bool repeat = false;
};

}  // namespace platform
