#pragma once

#include "platform/gfx/GfxResource.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTypes.h"

namespace platform {

// A vertex buffer of one flexible vertex format.
class GfxVertexBuffer : public GfxResource {
public:
    // Maps the whole buffer for writing (and reading back what was written). A buffer
    // that is already locked answers kGfxInvalidCall.
    virtual GfxResult Lock(void** data) = 0;
    // Ends a lock; the contents are what the next draw reads. Unlocking a buffer that is
    // not locked answers kGfxInvalidCall.
    virtual GfxResult Unlock() = 0;

    virtual std::uint32_t Length() const = 0;  // bytes
    virtual std::uint32_t Format() const = 0;  // Fvf bits
    virtual GfxPool Pool() const = 0;
    virtual std::uint32_t Usage() const = 0;
};

}  // namespace platform
