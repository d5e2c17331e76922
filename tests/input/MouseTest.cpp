// Needs an X display (label gl): the mouse of a real SDL window, fed with SDL events.
#include "input/Mouse.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/window/Window.h"
#include "render/Graphics.h"
#include "render/OverlayItems.h"

namespace {

// Asks for the input focus until the window has it (the X server refuses it to a window
// that is not mapped yet).
bool WaitForFocus(platform::Window& window) {
    auto* sdl = static_cast<SDL_Window*>(window.NativeHandle());
    // Waits at most about three seconds, 300 rounds of 10 ms, and repeats the focus request every
    // 20 rounds, about every 200 ms. Pumping events is what lets SDL notice the focus change and
    // update the window flags.
    for (int i = 0; i < 300; ++i) {
        if (i % 20 == 0) window.BringToFront();
        SDL_PumpEvents();
        if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) return true;
        SDL_Delay(10);
    }
    return false;
}

// Gives each test a focused window, an acquired mouse and a cursor at 400, 300. The tests queue
// events with `Move` and `Button`, which have no effect until `Mouse::Poll` reads them.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in `SetUp` leaves out the test body, but GoogleTest still
        // runs `TearDown`, so the calls there must also cope with a window or mouse that was never
        // set up.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        ScreenWidth = 800;
        ScreenHeight = 600;
        ASSERT_TRUE(window_.Create("KorvaneTest", "Korvane mouse test", 320, 240))
            << platform::Window::LastError();
        window_.Show();
        ASSERT_TRUE(WaitForFocus(window_));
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
    // Only the relative counts are filled in; the absolute position in the event stays zero, so
    // the cursor has to be built up from the counts.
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

// The rows build on each other, as the cursor is never reset between them. The limits are 0 to 792
// and 0 to 592, 8 less than the screen size. The stored position itself is clamped: 500 + 1000
// stops at 792, and the next -1 gives 791 at once instead of first using up the overshoot.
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
    // One poll must add up all 100 moves, 400 + 100 and 300 + 100; handling one event per poll
    // would make the cursor lag behind the hand.
    for (int i = 0; i < 100; ++i) Move(1, 1);
    Mouse::Poll();
    EXPECT_EQ(Mouse::GetX(), 500);
    EXPECT_EQ(Mouse::GetY(), 400);
}

// The expected states are 0 for up, 1 for held and 2 for released since the last poll. State 2
// lasts for one poll, and a press and release that fall between two polls still give 2, so a quick
// click is not lost. The rows depend on the state left by the row before.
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
        // `events` is a pair of bits, so 3 queues the press first and then the release, and 0
        // polls without new events.
        if (s.events & 1) Button(s.button, true);
        if (s.events & 2) Button(s.button, false);
        Mouse::Poll();
        EXPECT_EQ(Mouse::GetButton(0), s.state0) << s.button << " " << s.events;
        EXPECT_EQ(Mouse::GetButton(1), s.state1) << s.button << " " << s.events;
    }
}

// The colour is ARGB: opaque white normally, and with green and blue removed while the button is
// held. The poll that sees the release already gives white again.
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
    // 450 and not 500: the move queued while the mouse was unacquired must not be added later,
    // after it is acquired again.
    EXPECT_EQ(Mouse::GetX(), 450);
}

// Losing the focus is reported once: the first poll returns 1 and leaves relative mode, and
// further polls in the background return 0. Once the window has the focus again, `Poll` itself
// acquires the mouse, without a call to `Acquire`.
TEST_F(MouseTest, LostInputIsAcquiredAgainAtTheNextPoll) {
    platform::Window other;
    ASSERT_TRUE(other.Create("KorvaneTest", "other", 100, 100));
    other.Show();
    // The poll below is only meaningful once the focus has really moved, so the test waits for it
    // instead of trusting the request.
    ASSERT_TRUE(WaitForFocus(other));
    EXPECT_EQ(Mouse::Poll(), 1);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(Mouse::Poll(), 0);  // still in the background: not acquired yet

    window_.BringToFront();
    ASSERT_TRUE(WaitForFocus(window_));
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
    // The motion arrives from the X server after a delay, so the test polls for up to about a
    // second. The loop ends once X reaches 430.
    for (int i = 0; i < 100 && Mouse::GetX() < 430; ++i) {
        Mouse::Poll();
        SDL_Delay(10);
    }
    EXPECT_EQ(Mouse::GetX(), 430);
    EXPECT_EQ(Mouse::GetY(), 320);
}

// The cursor picture on the recording device: a 24-pixel quarter of "cursors.bmp" at the
// cursor, placed and chosen by the cursor mode, red while the left button is down.
TEST_F(MouseTest, CursorPicturePerModeAndButton) {
    platform::RecordingSystem system;
    Graphics::UseSystem(&system);
    ASSERT_EQ(Graphics::InitD3D(reinterpret_cast<void*>(0x1234), 800, 600, 32, true),
              platform::kGfxOk);
    const std::filesystem::path previous = std::filesystem::current_path();
    // `Mouse::Init` looks for the cursor picture relative to the current directory. The old
    // directory is restored before `ready` is asserted, because a failed assertion leaves the test
    // at once and would leave later tests in the wrong directory.
    std::filesystem::current_path(KORVANE_BINARY_DIR "/data");
    const bool ready = Mouse::Init();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(ready);
    platform::RecordingDevice& device = *system.LastDevice();
    Graphics::BeginFrame();

    const struct {
        int mode;
        bool leftDown;
        int x, y;
        float u, v;
        std::uint32_t colour;
    } cases[] = {{1, false, 392, 292, 0.5f, 0.0f, 0xFFFFFFFFu},
                 {0, false, 400, 300, 0.0f, 0.0f, 0xFFFFFFFFu},
                 {2, true, 400, 300, 0.0f, 0.5f, 0xFFFF0000u},
                 {3, true, 392, 292, 0.5f, 0.5f, 0xFFFF0000u}};
    for (const auto& c : cases) {
        Mouse::SetCursorMode(c.mode);
        // The button event needs the poll that follows to reach the cursor colour; without a poll
        // the draw would use the state of the previous case.
        Button(SDL_BUTTON_LEFT, c.leftDown);
        Mouse::Poll();
        // Dropping the earlier draws makes the one recorded draw below certain to be this case's
        // cursor.
        device.ClearDraws();
        Mouse::Cursor().DrawCursor();
        ASSERT_EQ(device.Draws().size(), 1u) << c.mode;
        const auto& draw = device.Draws()[0];
        EXPECT_NE(draw.state.textures[0], nullptr);
        void* data = nullptr;
        ASSERT_EQ(draw.state.stream->Lock(&data), platform::kGfxOk);
        const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(data);
        // Corner offsets in the order top left, top right, bottom left, bottom right. In mode 1
        // the quad covers x from 392 to 416 and y from 292 to 316, with u from 0.5 to 1 and v from
        // 0 to 0.5.
        const float px[4] = {0, 24, 0, 24}, py[4] = {0, 0, 24, 24};
        const float pu[4] = {0, 0.5f, 0, 0.5f}, pv[4] = {0, 0, 0.5f, 0.5f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].x, c.x + px[i]) << c.mode << " " << i;
            EXPECT_EQ(v[i].y, c.y + py[i]) << c.mode << " " << i;
            EXPECT_EQ(v[i].u, c.u + pu[i]) << c.mode << " " << i;
            EXPECT_EQ(v[i].v, c.v + pv[i]) << c.mode << " " << i;
            EXPECT_EQ(v[i].diffuse, c.colour) << c.mode << " " << i;
        }
        draw.state.stream->Unlock();
    }

    // Without a device no cursor is drawn.
    Mouse::Shutdown();
    Mouse::CreateDirectInput(nullptr);
    EXPECT_FALSE(Mouse::Init());
    device.ClearDraws();
    Mouse::DrawCursor();
    EXPECT_TRUE(device.Draws().empty());
    Mouse::Shutdown();
    Graphics::Cleanup();
    // `system` is a local object, so `Graphics` has to let go of it before the test returns.
    Graphics::UseSystem(nullptr);
}

}  // namespace
