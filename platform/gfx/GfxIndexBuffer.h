#pragma once

#include "platform/gfx/GfxResource.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTypes.h"

namespace platform {

// A buffer of 16-bit indices (GfxFormat::Index16).
class GfxIndexBuffer : public GfxResource {
public:
    // Maps the whole buffer; a second lock before Unlock answers kGfxInvalidCall.
    virtual GfxResult Lock(void** data) = 0;
    virtual GfxResult Unlock() = 0;

    virtual std::uint32_t Length() const = 0;  // bytes
    virtual GfxFormat Format() const = 0;
    virtual GfxPool Pool() const = 0;
    virtual std::uint32_t Usage() const = 0;
};

}  // namespace platform
