#pragma once

#include "platform/gfx/GfxResource.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTypes.h"

namespace platform {

// A 2D texture. Only level 0 is ever sampled, so only level 0 is stored (Levels() reports
// what was asked for). Managed and system-memory textures can always be locked; a
// default-pool texture only when created with GfxUsage::Dynamic. Texels are rows from the
// top: A8R8G8B8/X8R8G8B8 as u32 ARGB, R5G6B5 as u16.
class GfxTexture : public GfxResource {
public:
    // Locks level 0; a second lock, or a texture that cannot be locked, answers
    // kGfxInvalidCall.
    virtual GfxResult LockRect(GfxLockedRect& out) = 0;
    virtual GfxResult UnlockRect() = 0;

    virtual std::uint32_t Width() const = 0;
    virtual std::uint32_t Height() const = 0;
    virtual std::uint32_t Levels() const = 0;
    virtual GfxFormat Format() const = 0;
    virtual GfxPool Pool() const = 0;
    virtual std::uint32_t Usage() const = 0;
};

}  // namespace platform
