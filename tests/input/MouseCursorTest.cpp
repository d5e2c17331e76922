/*
 * Checks the mouse cursor's state and drawing parameters when there is no window and so no input
 * device. `ScreenWidth` and `ScreenHeight` are set first because the centre is worked out from
 * them: 800 by 600 gives 400, 300.
 */
#include <gtest/gtest.h>

#include "input/Mouse.h"
#include "render/Graphics.h"

namespace {

// Without a window there is no device: the game runs without mouse input.
TEST(MouseWithoutDevice, CursorStaysCentredAndButtonsUp) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    EXPECT_EQ(Mouse::CreateDirectInput(nullptr), 0);
    EXPECT_FALSE(Mouse::Init());
    EXPECT_FALSE(Mouse::IsReady());
    EXPECT_EQ(Mouse::Poll(), 0);
    EXPECT_EQ(Mouse::GetX(), 400);
    EXPECT_EQ(Mouse::GetY(), 300);
    EXPECT_EQ(Mouse::GetButton(0), Mouse::MouseButtonUp);
    EXPECT_EQ(Mouse::GetButton(1), Mouse::MouseButtonUp);
    EXPECT_EQ(Mouse::GetCursorMode(), 1);
    // Nothing is asserted here: these calls only have to return normally without a device.
    Mouse::Acquire();
    Mouse::Unacquire();
    Mouse::Shutdown();
}

// Odd modes move the picture 8 pixels left and up, 400 - 8 = 392 and 300 - 8 = 292, and take the
// right half of the texture (u = 0.5). Modes 2 and 3 take the lower half (v = 0.5).
TEST(MouseCursorDraw, PlacementColourAndPicturePerMode) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    Mouse::CreateDirectInput(nullptr);
    Mouse::Init();
    const struct {
        int mode;
        int x, y;
        float u, v;
    } cases[] = {{0, 400, 300, 0.0f, 0.0f},
                 {1, 392, 292, 0.5f, 0.0f},
                 {2, 400, 300, 0.0f, 0.5f},
                 {3, 392, 292, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        Mouse::SetCursorMode(c.mode);
        const Mouse::CursorDraw d = Mouse::GetCursorDraw();
        EXPECT_EQ(d.x, c.x) << c.mode;
        EXPECT_EQ(d.y, c.y) << c.mode;
        EXPECT_EQ(d.u, c.u) << c.mode;
        EXPECT_EQ(d.v, c.v) << c.mode;
        EXPECT_EQ(d.colour, 0xFFFFFFFFu) << c.mode;
    }
    // The mode is static state and the test above expects mode 1, so it is put back.
    Mouse::SetCursorMode(1);
}

}  // namespace
