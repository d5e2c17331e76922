/*
 * Stores one level of texels in system memory and guards access to it. LockRect hands out the
 * storage itself, and both UnlockRect and CopyFrom advance the version, so that a backend copy
 * counts as stale.
 */
#include "platform/gfx/MemoryTexture.h"

#include <cstring>

namespace platform {

MemoryTexture::MemoryTexture(std::shared_ptr<DeviceLink> link, std::uint32_t width,
                             std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                             GfxFormat format, GfxPool pool)
    : MemoryResource(Kind::Texture, std::move(link)),
      texels_(static_cast<std::size_t>(width) * height * GfxFormatBytes(format), 0),
      width_(width),
      height_(height),
      levels_(levels),
      usage_(usage),
      format_(format),
      pool_(pool) {}

// Default-pool textures are lockable only when created with the Dynamic usage; textures in other
// pools always are.
bool MemoryTexture::Lockable() const {
    return pool_ != GfxPool::Default || (usage_ & GfxUsage::Dynamic) != 0;
}

GfxResult MemoryTexture::LockRect(GfxLockedRect& out) {
    // Cleared first, so a refused lock leaves no stale pointer with the caller.
    out = {};
    if (!Lockable() || !BeginLock()) {
        return kGfxInvalidCall;
    }
    out.pitch = static_cast<std::int32_t>(Pitch());
    out.bits = texels_.data();
    return kGfxOk;
}

GfxResult MemoryTexture::UnlockRect() {
    return EndLock() ? kGfxOk : kGfxInvalidCall;
}

void MemoryTexture::CopyFrom(const MemoryTexture& source) {
    if (source.texels_.size() == texels_.size()) {
        std::memcpy(texels_.data(), source.texels_.data(), texels_.size());
        Touch();
    }
}

}  // namespace platform
