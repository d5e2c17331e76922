#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One screen mode as the settings store it: size in pixels and colour depth in bits.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
};

// The modes of the first display, at the two depths the game can run at.
struct DisplayModeList {
    std::vector<DisplayMode> modes;  // every mode of the display, one entry per refresh rate
    bool hasDesktop = false;         // the desktop's current mode could be read
    DisplayMode desktop;
};

// The colour depth of a display pixel format: 32 for 8 bits per channel in 32-bit words
// (XRGB/ARGB 8888), 16 for 5-6-5; 0 for every other format, whatever its bits per pixel
// (15-bit 5-5-5, 24-bit packed and 30-bit formats are not modes the game renders to).
// `sdlPixelFormat` is an SDL_PIXELFORMAT_* value.
int DepthOfPixelFormat(std::uint32_t sdlPixelFormat);

// The modes of display 0 through SDL's video subsystem, started and stopped inside the
// call. Modes of other formats are left out. Empty when there is no display (no video
// driver, no X server).
DisplayModeList EnumerateDisplayModes();

}  // namespace platform
