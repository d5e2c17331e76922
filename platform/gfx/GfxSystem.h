#pragma once

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

namespace platform {

// The graphics system behind the device: answers what the display offers and creates
// the device. Adapter 0 is the only adapter.
class GfxSystem {
public:
    // The desktop's current mode.
    virtual GfxResult GetDisplayMode(DisplayMode& out) = 0;
    virtual GfxResult GetDeviceCaps(GfxCaps& out) = 0;
    // kGfxOk when depthFormat can serve as the depth buffer beside displayFormat.
    virtual GfxResult CheckDepthFormat(GfxFormat displayFormat, GfxFormat depthFormat) = 0;
    // Creates the device on the window params.deviceWindow (createFlags: GfxCreate bits).
    // In windowed mode the window's client area is sized to the back buffer.
    virtual GfxResult CreateDevice(std::uint32_t createFlags, const PresentParameters& params,
                                   GfxDevice** out) = 0;

    virtual std::uint32_t Release() = 0;

protected:
    virtual ~GfxSystem() = default;
};

}  // namespace platform
