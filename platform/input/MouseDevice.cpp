#include "platform/input/MouseDevice.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

bool HasInputFocus(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

}  // namespace

MouseDevice::~MouseDevice() {
    Release();
}

bool MouseDevice::Create(void* window) {
    Release();
    if (!window || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    m_window = static_cast<SDL_Window*>(window);
    m_acquired = false;
    return true;
}

void MouseDevice::Release() {
    Unacquire();
    m_window = nullptr;
}

bool MouseDevice::Acquire() {
    if (!m_window) return false;
    if (m_acquired) return true;
    if (!HasInputFocus(m_window)) return false;
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return false;
    m_acquired = true;
    return true;
}

void MouseDevice::Unacquire() {
    if (!m_acquired) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    m_acquired = false;
}

MouseReadResult MouseDevice::Read(MouseEvent* out, int capacity, int& count) {
    count = 0;
    if (!m_acquired) {
        DiscardPending();
        return MouseReadResult::NotAcquired;
    }
    if (!HasInputFocus(m_window)) {
        Unacquire();
        DiscardPending();
        return MouseReadResult::InputLost;
    }
    SDL_PumpEvents();
    SDL_Event e;
    while (count + 2 <= capacity &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) == 1) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                if (e.motion.xrel != 0) out[count++] = {MouseEventKind::MoveX, e.motion.xrel};
                if (e.motion.yrel != 0) out[count++] = {MouseEventKind::MoveY, e.motion.yrel};
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int data = e.type == SDL_MOUSEBUTTONDOWN ? MousePressedData : 0;
                if (e.button.button == SDL_BUTTON_LEFT)
                    out[count++] = {MouseEventKind::Button0, data};
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    out[count++] = {MouseEventKind::Button1, data};
                break;
            }
            default:  // the wheel and other buttons: the game reads neither
                break;
        }
    }
    return MouseReadResult::Ok;
}

void MouseDevice::DiscardPending() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
}

}  // namespace platform
