#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include "platform/window/VirtualKey.h"

namespace platform {
namespace {

// Keys the original system kept to itself: Alt, F10 and anything pressed while Alt is
// held never reached the game.
bool IsSystemKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode s = key.keysym.scancode;
    return s == SDL_SCANCODE_LALT || s == SDL_SCANCODE_RALT || s == SDL_SCANCODE_F10 ||
           (key.keysym.mod & KMOD_ALT) != 0;
}

bool Translate(const SDL_Event& e, WindowMessage& out) {
    switch (e.type) {
        case SDL_QUIT:
            out = {WindowMessageType::Quit, 0};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (IsSystemKey(e.key)) return false;
            const int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
            if (vk == 0) return false;
            out = {e.type == SDL_KEYDOWN ? WindowMessageType::KeyDown : WindowMessageType::KeyUp,
                   vk, e.type == SDL_KEYDOWN && e.key.repeat != 0};
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out = {WindowMessageType::Activate, 1};
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out = {WindowMessageType::Activate, 0};
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    out = {WindowMessageType::Close, 0};
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

Window::~Window() {
    Destroy();
}

bool Window::Create(const char* className, const char* title, int width, int height) {
    if (m_window) return true;
    // The window's class: WM_CLASS on X11 (and the name the sound server shows).
    SDL_SetHint(SDL_HINT_APP_NAME, className);
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", className);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", className, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_videoStarted = true;

    // Without a display SDL falls back to drivers that show nothing; the game then has no
    // window a player could see or close. Only an explicit SDL_VIDEODRIVER may choose them.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_SetError("no display to open the window on");
        Destroy();
        return false;
    }

    // X11 fixes the visual when the window is created: ask for the GL framebuffer now.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!m_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
        return false;
    }
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void Window::Destroy() {
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}

void Window::Show() {
    if (!m_window) return;
    SDL_ShowWindow(m_window);
    BringToFront();
}

void Window::BringToFront() {
    if (!m_window) return;
    SDL_RaiseWindow(m_window);
    SDL_SetWindowInputFocus(m_window);
}

void Window::SetClientSize(int width, int height) {
    if (m_window) SDL_SetWindowSize(m_window, width, height);
}

void Window::GetClientSize(int& width, int& height) const {
    width = height = 0;
    if (m_window) SDL_GetWindowSize(m_window, &width, &height);
}

bool Window::PeekMessage(WindowMessage& out) {
    out = WindowMessage{};
    if (!m_videoStarted) return false;
    SDL_PumpEvents();
    // Events the game has no message for are dropped; mouse events stay for the mouse
    // reader, which takes them from the same queue.
    SDL_FlushEvents(SDL_TEXTEDITING, SDL_MOUSEMOTION - 1);
    SDL_FlushEvents(SDL_MOUSEWHEEL + 1, SDL_LASTEVENT);
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_KEYUP) == 1) {
        if (Translate(e, out)) return true;
    }
    out = WindowMessage{};
    return false;
}

void Window::PostQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

const char* Window::LastError() {
    return SDL_GetError();
}

}  // namespace platform
