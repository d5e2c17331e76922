/*
 * Keeps an absolute cursor and two button states from the relative events of a mouse device, and
 * draws the cursor picture. CreateDirectInput has to come before Init, which creates the device
 * for the stored window. Poll then feeds pending events through Apply into the shared state g,
 * which the getters and DrawCursor read until Shutdown releases the device and picture.
 */
#include "input/Mouse.h"

#include "platform/input/MouseDevice.h"
#include "render/Graphics.h"
#include "render/Image2D.h"
#include "render/OverlayItems.h"
#include "render/Scene.h"

namespace Mouse {
namespace {

constexpr int kReadBatch = 32;
constexpr int kCursorMargin = 8;  // the cursor picture's size left inside the screen
constexpr int kCursorSize = 24;
// "cursors.bmp" holds four pictures in a 2 by 2 grid on a pure red background.
constexpr const char* kCursorFile = "cursors.bmp";
constexpr std::uint32_t kCursorKey = 0xFFFF0000u;

// Adapts the free function to the overlay's interface, so the overlay can draw the cursor without
// knowing this module.
struct CursorSprite : OverlayCursor {
    void DrawCursor() override { Mouse::DrawCursor(); }
};

struct State {
    void* window;
    platform::MouseDevice device;
    bool ready;
    bool lost;  // input was lost while acquired: acquire again at the next poll
    int x, y;
    MouseButtonState buttons[2];
    int cursorMode;
    Image2D image;
    CursorSprite sprite;
};

State g;

// The upper limit is applied first, so a limit below the margin still ends at 0. With 640, a
// position of 700 becomes 632 and -5 becomes 0.
int Clamp(int value, int limit) {
    const int high = limit - kCursorMargin;
    if (value > high) value = high;
    if (value < 0) value = 0;
    return value;
}

void Apply(const platform::MouseEvent& e) {
    const bool pressed = (e.data & platform::MousePressedData) != 0;
    switch (e.kind) {
        case platform::MouseEventKind::MoveX:
            // Clamped at every event, so movement beyond the edge is not saved up and the cursor
            // turns back at once.
            g.x = Clamp(g.x + e.data, ScreenWidth);
            break;
        case platform::MouseEventKind::MoveY:
            g.y = Clamp(g.y + e.data, ScreenHeight);
            break;
        case platform::MouseEventKind::Button0:
            // A release becomes a click only if the press was seen. A press and release within one
            // poll still end as clicked, so a quick click is not missed.
            if (pressed)
                g.buttons[0] = MouseButtonDown;
            else if (g.buttons[0] == MouseButtonDown)
                g.buttons[0] = MouseButtonClicked;
            break;
        case platform::MouseEventKind::Button1:
            if (pressed)
                g.buttons[1] = MouseButtonDown;
            else
                g.buttons[1] = g.buttons[1] == MouseButtonDown ? MouseButtonClicked : MouseButtonUp;
            break;
    }
}

void ReleaseImage() {
    // Pointers are cleared after release, so a second call finds nothing to let go.
    if (g.image.texture) GetScene().Textures().Release(g.image.texture, false);
    g.image.texture = nullptr;
    if (g.image.vertexBuffer) g.image.vertexBuffer->Release();
    g.image.vertexBuffer = nullptr;
}

}  // namespace

int CreateDirectInput(void* window) {
    g.window = window;
    return 0;
}

void CentreCursor() {
    g.x = ScreenWidth / 2;
    g.y = ScreenHeight / 2;
}

bool Init() {
    g.image.Load(kCursorFile, true, kCursorKey);
    g.image.underlay = false;
    g.image.width = g.image.height = kCursorSize;
    // Each picture covers half of the texture in both directions, which is one quarter of the 2 by
    // 2 grid.
    g.image.du = g.image.dv = 0.5f;
    g.x = ScreenWidth / 2;
    g.y = ScreenHeight / 2;
    g.cursorMode = 1;
    g.buttons[0] = g.buttons[1] = MouseButtonUp;
    g.lost = false;
    // Comes after the cursor is placed, so position and buttons have valid values even when no
    // device can be created.
    g.ready = g.device.Create(g.window);
    if (g.ready) g.device.Acquire();
    return g.ready;
}

int Poll() {
    if (!g.ready) {
        platform::MouseDevice::DiscardPending();
        return 0;
    }
    // Must precede the reading: a click seen in this poll then lasts until the next one, giving
    // the game one frame to notice it.
    for (MouseButtonState& b : g.buttons)
        if (b == MouseButtonClicked) b = MouseButtonUp;
    // A failed attempt leaves lost set, so the next poll tries again.
    if (g.lost && g.device.Acquire()) g.lost = false;

    platform::MouseEvent events[kReadBatch];
    // Reads until a batch comes back empty: 70 waiting events could arrive as 32, 32 and 6.
    for (;;) {
        int count = 0;
        const platform::MouseReadResult result = g.device.Read(events, kReadBatch, count);
        if (result == platform::MouseReadResult::InputLost) {
            g.lost = true;
            return 1;
        }
        if (result != platform::MouseReadResult::Ok || count == 0) return 0;
        for (int i = 0; i < count; ++i) Apply(events[i]);
    }
}

void Acquire() {
    if (g.ready && g.device.Acquire()) g.lost = false;
}

void Unacquire() {
    if (g.ready) g.device.Unacquire();
}

void Shutdown() {
    g.device.Release();
    g.ready = false;
    g.lost = false;
    g.window = nullptr;
    ReleaseImage();
}

void DrawCursor() {
    if (!g.ready) return;
    const CursorDraw d = GetCursorDraw();
    g.image.x = d.x;
    g.image.y = d.y;
    g.image.colour = d.colour;
    g.image.u0 = d.u;
    g.image.v0 = d.v;
    g.image.Draw();
}

OverlayCursor& Cursor() {
    return g.sprite;
}

bool IsReady() {
    return g.ready;
}

int GetX() {
    return g.x;
}

int GetY() {
    return g.y;
}

MouseButtonState GetButton(int button) {
    return button == 0 || button == 1 ? g.buttons[button] : MouseButtonUp;
}

void SetCursorMode(int mode) {
    g.cursorMode = mode;
}

int GetCursorMode() {
    return g.cursorMode;
}

CursorDraw GetCursorDraw() {
    const int mode = g.cursorMode;
    const int offset = mode == 1 || mode == 3 ? kCursorMargin : 0;
    const bool leftDown = g.buttons[0] == MouseButtonDown;
    // Odd modes use the right half of the image, and modes 2 and 3 the lower half. Modes 1 and 3
    // are shifted so that the cursor point lies 8 pixels inside the picture: in mode 1 a cursor at
    // x 100 draws from 92.
    return {g.x - offset, g.y - offset, leftDown ? 0xFFFF0000u : 0xFFFFFFFFu,
            mode % 2 == 1 ? 0.5f : 0.0f, mode == 2 || mode == 3 ? 0.5f : 0.0f};
}

}  // namespace Mouse
