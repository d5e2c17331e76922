/*
 * Keeps an index buffer's contents in a byte vector and joins the GfxIndexBuffer interface to the
 * counting and locking of MemoryResource. Indices and Count give a backend a 16-bit view of the
 * same bytes.
 */
#pragma once

#include "platform/gfx/GfxIndexBuffer.h"
#include "platform/gfx/MemoryResource.h"

#include <vector>

namespace platform {

class MemoryIndexBuffer final : public GfxIndexBuffer, public MemoryResource {
public:
    MemoryIndexBuffer(std::shared_ptr<DeviceLink> link, std::uint32_t length, std::uint32_t usage,
                      GfxFormat format, GfxPool pool);

    std::uint32_t AddRef() override { return DoAddRef(); }
    std::uint32_t Release() override { return DoRelease(); }
    GfxResult Lock(void** data) override;
    GfxResult Unlock() override;
    std::uint32_t Length() const override { return static_cast<std::uint32_t>(bytes_.size()); }
    GfxFormat Format() const override { return format_; }
    GfxPool Pool() const override { return pool_; }
    std::uint32_t Usage() const override { return usage_; }

    const std::uint16_t* Indices() const {
        return reinterpret_cast<const std::uint16_t*>(bytes_.data());
    }
    // Counts in whole 16-bit units: 12 bytes give 6, and an odd trailing byte is dropped, so 7
    // bytes give 3.
    std::uint32_t Count() const { return static_cast<std::uint32_t>(bytes_.size() / 2); }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t usage_;
    GfxFormat format_;
    GfxPool pool_;
};

}  // namespace platform
