#include "platform/gfx/GlWindow.h"

#include <SDL.h>

namespace platform {

GlWindow::~GlWindow()
{
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool GlWindow::Create(const char* title, int width, int height)
{
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        videoStarted_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    return window_ != nullptr;
}

void GlWindow::ClientSize(int& width, int& height) const
{
    width = height = 0;
    if (window_) {
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
    }
}

void GlWindow::Pump()
{
    SDL_PumpEvents();
}

} // namespace platform
