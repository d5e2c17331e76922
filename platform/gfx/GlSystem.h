#pragma once

#include "platform/gfx/GfxSystem.h"

namespace platform {

// The graphics system over OpenGL 2.1 (compatibility profile, through libepoxy) on an SDL
// window created with SDL_WINDOW_OPENGL and the GL attributes (double buffer, depth) set
// before it was made. Created with one reference; Release destroys it.
class GlSystem final : public GfxSystem {
public:
    GlSystem();

    GfxResult GetDisplayMode(DisplayMode& out) override;
    GfxResult GetDeviceCaps(GfxCaps& out) override;
    GfxResult CheckDepthFormat(GfxFormat displayFormat, GfxFormat depthFormat) override;
    // params.deviceWindow is the SDL_Window*. Creates the GL context on it; kGfxNotAvailable
    // when no OpenGL 2.1 context can be had.
    GfxResult CreateDevice(std::uint32_t createFlags, const PresentParameters& params,
                           GfxDevice** out) override;
    std::uint32_t Release() override;

private:
    ~GlSystem() override;

    bool videoStarted_ = false;
};

}  // namespace platform
