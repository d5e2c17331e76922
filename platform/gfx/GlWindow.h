#pragma once

namespace platform {

// A bare OpenGL window (double-buffered, 24-bit depth) for programs that draw without the
// game's window: the GL tests and the benchmarks. Starts SDL's video for its lifetime.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False when there is no display or no window could be made.
    bool Create(const char* title, int width, int height);
    // The SDL_Window*, for PresentParameters::deviceWindow.
    void* NativeHandle() const { return window_; }
    // The client area's size in pixels (0 x 0 without a window).
    void ClientSize(int& width, int& height) const;
    // Handles pending window-system events (keeps the window responsive).
    void Pump();

private:
    void* window_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace platform
