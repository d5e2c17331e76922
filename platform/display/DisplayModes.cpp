#include "platform/display/DisplayModes.h"

#include <SDL.h>

#include "platform/display/SdlVideoSession.h"

namespace platform {

namespace {

struct FormatDepth {
    Uint32 format;
    int depth;
};

// Classified by layout, not by bits per pixel: RGB555 and BGR565 report 15 and 16 bits but
// are not the 5-6-5 layout the game renders to; RGB24 and 2-10-10-10 are not 8-8-8 words.
const FormatDepth FormatDepths[] = {
    {SDL_PIXELFORMAT_XRGB8888, 32},
    {SDL_PIXELFORMAT_ARGB8888, 32},
    {SDL_PIXELFORMAT_RGB565, 16},
};

}  // namespace

int DepthOfPixelFormat(std::uint32_t sdlPixelFormat) {
    for (const FormatDepth& entry : FormatDepths) {
        if (entry.format == sdlPixelFormat) return entry.depth;
    }
    return 0;
}

DisplayModeList EnumerateDisplayModes() {
    DisplayModeList list;
    SdlVideoSession session;
    if (!session.ok()) return list;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        const int depth = DepthOfPixelFormat(mode.format);
        if (depth != 0) list.modes.push_back({mode.w, mode.h, depth});
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        const int depth = DepthOfPixelFormat(desktop.format);
        if (depth != 0) {
            list.hasDesktop = true;
            list.desktop = {desktop.w, desktop.h, depth};
        }
    }
    return list;
}

}  // namespace platform
