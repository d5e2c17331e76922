/*
 * Starts SDL video and turns a caller's SDL window into a GL device. The constructor records
 * whether video started, and the display and caps queries fail without it. CreateDevice makes a
 * context, checks it and passes it with the window to GlDevice::Create.
 */
#include "platform/gfx/GlSystem.h"

#include "platform/gfx/GlDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace platform {

GlSystem::GlSystem() {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

GlSystem::~GlSystem() {
    // SDL counts subsystem starts, so only a successful start is matched by a quit.
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::uint32_t GlSystem::Release() {
    delete this;
    return 0;
}

GfxResult GlSystem::GetDisplayMode(DisplayMode& out) {
    SDL_DisplayMode mode{};
    if (!videoStarted_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return kGfxFail;
    }
    out.width = static_cast<std::uint32_t>(mode.w);
    out.height = static_cast<std::uint32_t>(mode.h);
    out.refreshRate = static_cast<std::uint32_t>(mode.refresh_rate);
    // A 16-bit desktop gives R5G6B5; other depths, such as 24 or 32, give X8R8G8B8.
    out.format = SDL_BITSPERPIXEL(mode.format) == 16 ? GfxFormat::R5G6B5 : GfxFormat::X8R8G8B8;
    return kGfxOk;
}

GfxResult GlSystem::GetDeviceCaps(GfxCaps& out) {
    if (!videoStarted_) {
        return kGfxFail;
    }
    out.vertexProcessingCaps = 1;
    out.maxTextureWidth = 4096;
    out.maxTextureHeight = 4096;
    out.maxActiveLights = 8;
    out.maxTextureStages = 4;
    return kGfxOk;
}

GfxResult GlSystem::CheckDepthFormat(GfxFormat /*displayFormat*/, GfxFormat depthFormat) {
    // The window's visual carries the depth buffer; either request is served by it.
    return depthFormat == GfxFormat::D16 || depthFormat == GfxFormat::D32 ? kGfxOk
                                                                          : kGfxNotAvailable;
}

GfxResult GlSystem::CreateDevice(std::uint32_t /*createFlags*/, const PresentParameters& params,
                                 GfxDevice** out) {
    if (out == nullptr) {
        return kGfxInvalidCall;
    }
    *out = nullptr;
    auto* window = static_cast<SDL_Window*>(params.deviceWindow);
    if (window == nullptr || params.backBufferWidth == 0 || params.backBufferHeight == 0) {
        return kGfxInvalidCall;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return kGfxNotAvailable;
    }
    // The context must be current before epoxy can query it. Versions are major times ten plus
    // minor, so 21 means 2.1. A 2.1 context also needs the BGRA vertex array extension; 3.2 or
    // later passes without it.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 21 ||
        (!epoxy_has_gl_extension("GL_ARB_vertex_array_bgra") && epoxy_gl_version() < 32)) {
        SDL_GL_DeleteContext(context);
        return kGfxNotAvailable;
    }
    return GlDevice::Create(params, window, context, out);
}

}  // namespace platform
