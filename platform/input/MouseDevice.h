#pragma once

struct SDL_Window;

namespace platform {

// One record of the mouse's buffer: a relative movement along one axis (in mouse counts,
// y growing downward) or a change of button 0 (left) or 1 (right).
enum class MouseEventKind { MoveX, MoveY, Button0, Button1 };

struct MouseEvent {
    MouseEventKind kind = MouseEventKind::MoveX;
    // Movement: the count. Buttons: MousePressedData when pressed, 0 when released.
    int data = 0;
};

inline constexpr int MousePressedData = 0x80;

enum class MouseReadResult {
    Ok,           // count records taken (0 when nothing was pending)
    InputLost,    // the window lost the input focus while the device was acquired: the
                  // device is no longer acquired and the pending events were dropped
    NotAcquired,  // the device is not acquired: pending events were dropped, none taken
};

// The system mouse of the game's window as a buffered relative device. While acquired,
// SDL's relative mouse mode is on (the pointer is hidden and held in the window, movement
// arrives as relative counts); events come from SDL's queue, where the window's message
// queue leaves them. Main thread only.
class MouseDevice {
public:
    MouseDevice() = default;
    ~MouseDevice();
    MouseDevice(const MouseDevice&) = delete;
    MouseDevice& operator=(const MouseDevice&) = delete;

    // Binds the device to the window (the SDL_Window* of Window::NativeHandle). False
    // without a window or without SDL's video.
    bool Create(void* window);
    // Unacquires and lets go of the window.
    void Release();
    bool IsCreated() const { return m_window != nullptr; }

    // Relative mode on. False (nothing changed) without the device or while the window
    // does not have the input focus; true when already acquired.
    bool Acquire();
    // Relative mode off; nothing when not acquired.
    void Unacquire();
    bool IsAcquired() const { return m_acquired; }

    // Takes pending records into out, whole SDL events only, while room is left for one
    // event's two records; capacity must be at least 2. Call again until count is 0 to
    // drain the queue.
    MouseReadResult Read(MouseEvent* out, int capacity, int& count);

    // Drops every pending mouse event (for a program that runs without a mouse device, so
    // that they do not fill SDL's queue).
    static void DiscardPending();

private:
    SDL_Window* m_window = nullptr;
    bool m_acquired = false;
};

}  // namespace platform
