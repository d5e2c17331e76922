#pragma once

#include "platform/window/WindowMessage.h"

struct SDL_Window;

namespace platform {

// The game's one window over SDL2, with its message queue. The window is an OpenGL window
// (double-buffered, with a depth buffer) on which the graphics backend creates its
// context. Key, focus, close and quit events come through PeekMessage; mouse events stay
// in SDL's queue for the mouse reader, and joystick events are not queued at all. Typed
// characters are not delivered (text input is off): they come from the key codes.
// Main thread only.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video, creates the window with its client area width by height and
    // shows it. className names the window's class (X11 WM_CLASS). False (with SDL shut
    // down again) when there is no display or the window cannot be created.
    bool Create(const char* className, const char* title, int width, int height);

    // Destroys the window and stops SDL's video. Nothing when there is no window.
    void Destroy();

    bool IsCreated() const { return m_window != nullptr; }

    // The SDL_Window*, for the graphics backend; null without a window.
    void* NativeHandle() const { return m_window; }

    // Shows the window (again) and brings it to the front with the input focus.
    void Show();
    void BringToFront();

    // Resizes the client area (windowed mode).
    void SetClientSize(int width, int height);
    void GetClientSize(int& width, int& height) const;

    // Takes at most one pending message off the queue: true with out filled, false (out
    // None) when nothing is pending. Never blocks.
    bool PeekMessage(WindowMessage& out);

    // Queues a Quit message, delivered after the messages already pending.
    void PostQuit();

    // SDL's description of the last failure.
    static const char* LastError();

private:
    SDL_Window* m_window = nullptr;
    bool m_videoStarted = false;
};

}  // namespace platform
