// Needs an X display (label gl): the mouse of a real SDL window, fed with SDL events.
#include "input/Mouse.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/Window.h"
#include "render/Graphics.h"

namespace {

bool WaitForFocus(SDL_Window* window) {
    for (int i = 0; i < 200; ++i) {
        SDL_PumpEvents();
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) return true;
        SDL_Delay(10);
    }
    return false;
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        ScreenWidth = 800;
        ScreenHeight = 600;
        ASSERT_TRUE(window_.Create("KorvaneTest", "Korvane mouse test", 320, 240))
            << platform::Window::LastError();
        window_.Show();
        ASSERT_TRUE(WaitForFocus(Sdl()));
        ASSERT_EQ(Mouse::CreateDirectInput(window_.NativeHandle()), 0);
        ASSERT_TRUE(Mouse::Init());
        ASSERT_TRUE(SDL_GetRelativeMouseMode());
        // Whatever the X server sent so far goes; the cursor starts at the centre again.
        Mouse::Poll();
        ASSERT_TRUE(Mouse::Init());
    }
    void TearDown() override {
        Mouse::Shutdown();
        window_.Destroy();
    }
    SDL_Window* Sdl() const { return static_cast<SDL_Window*>(window_.NativeHandle()); }
    static void Move(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    static void Button(int button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    platform::Window window_;
};

TEST_F(MouseTest, MovesAndClampsOnEveryMove) {
    const struct {
        int dx, dy;
        int x, y;
    } moves[] = {{0, 0, 400, 300},  {100, -50, 500, 250}, {1000, 0, 792, 250},
                 {-1, 0, 791, 250}, {-2000, 0, 0, 250},   {3, 0, 3, 250},
                 {0, 400, 3, 592},  {0, -1, 3, 591},      {0, -5000, 3, 0}};
    for (const auto& m : moves) {
        Move(m.dx, m.dy);
        EXPECT_EQ(Mouse::Poll(), 0);
        EXPECT_EQ(Mouse::GetX(), m.x) << m.dx << "," << m.dy;
        EXPECT_EQ(Mouse::GetY(), m.y) << m.dx << "," << m.dy;
    }
}

TEST_F(MouseTest, APollDrainsEveryPendingEvent) {
    for (int i = 0; i < 100; ++i) Move(1, 1);
    Mouse::Poll();
    EXPECT_EQ(Mouse::GetX(), 500);
    EXPECT_EQ(Mouse::GetY(), 400);
}

TEST_F(MouseTest, ButtonStates) {
    const struct {
        int button;
        int events;  // 1 press, 2 release, 3 press and release
        int state0, state1;
    } steps[] = {
        {SDL_BUTTON_LEFT, 3, 2, 0},  // clicked for exactly one poll
        {SDL_BUTTON_LEFT, 0, 0, 0},   {SDL_BUTTON_LEFT, 1, 1, 0},  {SDL_BUTTON_LEFT, 0, 1, 0},
        {SDL_BUTTON_LEFT, 2, 2, 0},   {SDL_BUTTON_LEFT, 0, 0, 0},  {SDL_BUTTON_RIGHT, 1, 0, 1},
        {SDL_BUTTON_RIGHT, 2, 0, 2},  {SDL_BUTTON_RIGHT, 0, 0, 0}, {SDL_BUTTON_RIGHT, 3, 0, 2},
        {SDL_BUTTON_MIDDLE, 1, 0, 0},
    };
    for (const auto& s : steps) {
        if (s.events & 1) Button(s.button, true);
        if (s.events & 2) Button(s.button, false);
        Mouse::Poll();
        EXPECT_EQ(Mouse::GetButton(0), s.state0) << s.button << " " << s.events;
        EXPECT_EQ(Mouse::GetButton(1), s.state1) << s.button << " " << s.events;
    }
}

TEST_F(MouseTest, HeldLeftButtonReddensTheCursor) {
    Button(SDL_BUTTON_LEFT, true);
    Mouse::Poll();
    EXPECT_EQ(Mouse::GetCursorDraw().colour, 0xFFFF0000u);
    Button(SDL_BUTTON_LEFT, false);
    Mouse::Poll();
    EXPECT_EQ(Mouse::GetCursorDraw().colour, 0xFFFFFFFFu);
}

TEST_F(MouseTest, ActivationAcquiresAndReleases) {
    Mouse::Unacquire();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    Move(50, 0);  // not ours while unacquired
    Button(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(Mouse::Poll(), 0);
    EXPECT_EQ(Mouse::GetX(), 400);
    EXPECT_EQ(Mouse::GetButton(0), Mouse::MouseButtonUp);

    Mouse::Acquire();
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    Move(50, 0);
    Mouse::Poll();
    EXPECT_EQ(Mouse::GetX(), 450);
}

TEST_F(MouseTest, LostInputIsAcquiredAgainAtTheNextPoll) {
    platform::Window other;
    ASSERT_TRUE(other.Create("KorvaneTest", "other", 100, 100));
    other.Show();
    ASSERT_TRUE(WaitForFocus(static_cast<SDL_Window*>(other.NativeHandle())));
    EXPECT_EQ(Mouse::Poll(), 1);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(Mouse::Poll(), 0);  // still in the background: not acquired yet

    window_.BringToFront();
    ASSERT_TRUE(WaitForFocus(Sdl()));
    EXPECT_EQ(Mouse::Poll(), 0);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    Move(10, 0);
    EXPECT_EQ(Mouse::Poll(), 0);
    EXPECT_EQ(Mouse::GetX(), 410);
    other.Destroy();
}

// The X server's own pointer, moved as a player would (xdotool), reaches the cursor as
// relative counts.
TEST_F(MouseTest, ThePointerOfTheXServerMovesTheCursor) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    ASSERT_EQ(std::system("xdotool mousemove_relative -- 30 20"), 0);
    for (int i = 0; i < 100 && Mouse::GetX() < 430; ++i) {
        Mouse::Poll();
        SDL_Delay(10);
    }
    EXPECT_EQ(Mouse::GetX(), 430);
    EXPECT_EQ(Mouse::GetY(), 320);
}

}  // namespace
