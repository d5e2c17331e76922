/*
 * Fills a PresentParameters from the arguments and fixed choices and returns it by value; no
 * device or window is touched, and the window pointer is merely stored, so the window remains the
 * caller's to manage.
 */
#include "platform/gfx/FlipChainParameters.h"

namespace platform {

PresentParameters FlipChainParameters(std::uint32_t width, std::uint32_t height, GfxFormat format,
                                      void* window, bool windowed) {
    PresentParameters p;
    p.backBufferWidth = width;
    p.backBufferHeight = height;
    p.backBufferFormat = format;
    p.backBufferCount = 1;
    p.multiSampleType = 0;
    p.swapEffect = SwapEffect::Flip;
    p.deviceWindow = window;
    p.windowed = windowed;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = GfxFormat::D16;
    p.presentationInterval = windowed ? PresentInterval::Default : PresentInterval::One;
    p.fullScreenRefreshRate = 0;
    return p;
}

}  // namespace platform
