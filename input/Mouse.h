#pragma once

#include <cstdint>

class OverlayCursor;

// The mouse: an absolute cursor in screen pixels moved by the relative counts of the
// window's mouse, and the state of the left (0) and right (1) buttons. The device belongs
// to the game while its window is active. Without a device the cursor stays at the centre
// and the buttons stay up. Main thread only.
namespace Mouse {

enum MouseButtonState : int {
    MouseButtonUp = 0,
    MouseButtonDown = 1,
    MouseButtonClicked = 2,  // released since the previous poll; up again at the next poll
};

// Remembers the window (its native handle) the device will belong to. 0 on success.
int CreateDirectInput(void* window);

// Loads the cursor picture ("cursors.bmp"), puts the cursor at the screen centre, cursor
// mode 1, both buttons up; sets up the device and acquires it. False when there is no
// device: the game then runs without mouse input and draws no cursor.
bool Init();

// Once a frame: clicked buttons become up, then every pending mouse event moves the cursor
// (held to 0..ScreenWidth - 8 and 0..ScreenHeight - 8) and changes the buttons. Answers 1
// when the device reports that input was lost (it is acquired again at the next poll),
// else 0.
int Poll();

// Puts the cursor at the screen centre (every new game starts there).
void CentreCursor();

// The window was activated or deactivated.
void Acquire();
void Unacquire();

// Unacquires and lets go of the device and the cursor picture.
void Shutdown();

// Draws the cursor picture at the cursor (only with a device), red while button 0 is down.
void DrawCursor();
// The cursor as the overlay draws it, over everything else.
OverlayCursor& Cursor();

bool IsReady();
int GetX();
int GetY();
// The state of button 0 or 1; up for any other button.
MouseButtonState GetButton(int button);

// The cursor picture 0..3 (set by the menu).
void SetCursorMode(int mode);
int GetCursorMode();

// Where and how the cursor picture is drawn: its top left corner, its colour (ARGB) and
// the corner of its quarter of the cursor image (texture coordinates).
struct CursorDraw {
    int x;
    int y;
    std::uint32_t colour;
    float u;
    float v;
};
CursorDraw GetCursorDraw();

}  // namespace Mouse
