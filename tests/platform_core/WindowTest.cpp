// Needs an X display (label gl): the real SDL window and its queue.
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::WindowMessage;
using platform::WindowMessageType;

// Opens a real window for each test and pushes made-up events into SDL's queue, which PeekMessage
// then translates. That queue is shared by the whole process, so leftovers have to be cleared
// before a test pushes its own.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test touches a window that was
        // never created.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(window_.Create("KorvaneTest", "Korvane test", 320, 240))
            << platform::Window::LastError();
        Drain();
    }
    void Drain() {
        WindowMessage m;
        // A new window brings events of its own, such as focus changes. The results are ignored
        // and the count is fixed, so a steady flow of events cannot hang the test.
        for (int i = 0; i < 100; ++i) window_.PeekMessage(m);
    }
    static void PushKey(Uint32 type, SDL_Scancode scancode, bool repeat, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void PushWindowEvent(Uint8 event) {
        // Fields not set here stay zero, the window ID included.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    platform::Window window_;
};

TEST_F(WindowTest, IsAnOpenGlWindowWithItsHandle) {
    auto* sdl = static_cast<SDL_Window*>(window_.NativeHandle());
    ASSERT_NE(sdl, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL, 0u);
    // SDL 2 can have text input on from the start, so it must be off by the time Create returns.
    EXPECT_FALSE(SDL_IsTextInputActive());
    int w = 0, h = 0;
    window_.GetClientSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

TEST_F(WindowTest, OneMessagePerCallInOrder) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, false);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);  // auto-repeat
    PushKey(SDL_KEYUP, SDL_SCANCODE_A, false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Activate carries 1 for focus gained and 0 for focus lost. Entries without a third value
    // expect repeat to be false.
    const WindowMessage expected[] = {
        {WindowMessageType::KeyDown, 65}, {WindowMessageType::KeyDown, 65, true},
        {WindowMessageType::KeyUp, 65},   {WindowMessageType::Activate, 0},
        {WindowMessageType::Activate, 1}, {WindowMessageType::Close, 0},
    };
    for (const WindowMessage& e : expected) {
        WindowMessage m;
        ASSERT_TRUE(window_.PeekMessage(m));
        EXPECT_EQ(m.type, e.type);
        EXPECT_EQ(m.wParam, e.wParam);
        EXPECT_EQ(m.repeat, e.repeat);
    }
}

TEST_F(WindowTest, MouseStaysQueuedAndTextJoystickAndAltChordsDoNotArrive) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The value 5 marks this event so that it can be recognised later.
    motion.motion.xrel = 5;
    SDL_PushEvent(&motion);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_PushEvent(&text);
    SDL_Event joy{};
    joy.type = SDL_JOYAXISMOTION;
    SDL_PushEvent(&joy);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, false, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_X, false, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10, false);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F13, false);  // no virtual-key code
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, false);

    WindowMessage m;
    // Return was pushed last, so getting it from the first call shows that one call skips all
    // unwanted events before it instead of returning false at the first.
    ASSERT_TRUE(window_.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::KeyDown);
    EXPECT_EQ(m.wParam, 13);
    EXPECT_FALSE(window_.PeekMessage(m));
    // m still held the Return key, so a call that finds nothing must reset it.
    EXPECT_EQ(m.type, WindowMessageType::None);

    // The X server may add motion of its own; ours is among the mouse events left.
    SDL_Event e;
    bool found = false;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) == 1)
        if (e.type == SDL_MOUSEMOTION && e.motion.xrel == 5) found = true;
    EXPECT_TRUE(found);
    // The range runs from text events to the end and so covers mouse events too; it can be empty
    // only after the loop above has taken those out. Text and joystick events must have been
    // removed by PeekMessage, not just passed over.
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_TEXTEDITING, SDL_LASTEVENT), 0);
}

TEST_F(WindowTest, PostQuitArrivesAfterPendingMessages) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, false);
    // Posted while the key is still waiting; the quit must not overtake it.
    window_.PostQuit();
    WindowMessage m;
    ASSERT_TRUE(window_.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::KeyDown);
    EXPECT_EQ(m.wParam, 27);
    ASSERT_TRUE(window_.PeekMessage(m));
    EXPECT_EQ(m.type, WindowMessageType::Quit);
}

}  // namespace
