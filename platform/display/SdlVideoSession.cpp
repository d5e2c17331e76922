/*
 * Pairs each successful start of SDL's video subsystem with one stop; a failed start is never
 * undone.
 */
#include "platform/display/SdlVideoSession.h"

#include <SDL.h>

namespace platform {

SdlVideoSession::SdlVideoSession() {
    m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SdlVideoSession::~SdlVideoSession() {
    if (!m_ok) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace platform
