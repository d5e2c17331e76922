#pragma once

#include <cstdint>

#include "platform/gfx/GfxTypes.h"

namespace platform {

// The device the game and its GL tests ask for: one flip-chain back buffer of the given size
// and format on `window` (an SDL_Window*), with a 16-bit depth buffer made alongside. A
// windowed device presents at the window system's default pace; a full-screen one waits for
// each vertical retrace.
PresentParameters FlipChainParameters(std::uint32_t width, std::uint32_t height, GfxFormat format,
                                      void* window, bool windowed);

}  // namespace platform
