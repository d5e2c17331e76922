/*
 * Owns an SDL window and a start of SDL video, both released in the destructor.
 */
#include "platform/gfx/GlWindow.h"

#include <SDL.h>

#include "platform/gfx/CreateGlWindow.h"

namespace platform {

GlWindow::~GlWindow() {
    // The window goes first, while video is still running.
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool GlWindow::Create(const char* title, int width, int height) {
    // A retry after failed window creation skips the start, keeping it matched by the destructor's
    // one quit.
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        videoStarted_ = true;
    }
    window_ = CreateGlWindow(title, width, height);
    return window_ != nullptr;
}

void GlWindow::ClientSize(int& width, int& height) const {
    width = height = 0;
    if (window_) {
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
    }
}

void GlWindow::Pump() {
    SDL_PumpEvents();
}

}  // namespace platform
