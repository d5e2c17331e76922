/*
 * Declares a vertex buffer whose contents are a byte vector, with counting and locking from
 * MemoryResource. Writers go through Lock and Unlock; a backend reads through Bytes and can
 * compare versions to see whether its copy is stale.
 */
#pragma once

#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/gfx/MemoryResource.h"

#include <vector>

namespace platform {

class MemoryVertexBuffer final : public GfxVertexBuffer, public MemoryResource {
public:
    MemoryVertexBuffer(std::shared_ptr<DeviceLink> link, std::uint32_t length, std::uint32_t usage,
                       std::uint32_t fvf, GfxPool pool);

    std::uint32_t AddRef() override { return DoAddRef(); }
    std::uint32_t Release() override { return DoRelease(); }
    GfxResult Lock(void** data) override;
    GfxResult Unlock() override;
    std::uint32_t Length() const override { return static_cast<std::uint32_t>(bytes_.size()); }
    std::uint32_t Format() const override { return fvf_; }
    GfxPool Pool() const override { return pool_; }
    std::uint32_t Usage() const override { return usage_; }

    const std::uint8_t* Bytes() const { return bytes_.data(); }

private:
    // Never resized after construction, so a pointer from Lock keeps its address while the object
    // lives.
    std::vector<std::uint8_t> bytes_;
    std::uint32_t usage_;
    std::uint32_t fvf_;
    GfxPool pool_;
};

}  // namespace platform
