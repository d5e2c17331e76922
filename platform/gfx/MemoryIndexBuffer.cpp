/*
 * Keeps indices in a zero-filled byte vector whose pointer Lock hands out, while the base class's
 * BeginLock and EndLock decide whether the calls succeed.
 */
#include "platform/gfx/MemoryIndexBuffer.h"

namespace platform {

MemoryIndexBuffer::MemoryIndexBuffer(std::shared_ptr<DeviceLink> link, std::uint32_t length,
                                     std::uint32_t usage, GfxFormat format, GfxPool pool)
    : MemoryResource(Kind::IndexBuffer, std::move(link)),
      bytes_(length, 0),
      usage_(usage),
      format_(format),
      pool_(pool) {}

GfxResult MemoryIndexBuffer::Lock(void** data) {
    if (data == nullptr) {
        return kGfxInvalidCall;
    }
    *data = nullptr;
    // The caller's pointer is already null here, so a refused lock leaves no stale address.
    if (!BeginLock()) {
        return kGfxInvalidCall;
    }
    *data = bytes_.data();
    return kGfxOk;
}

GfxResult MemoryIndexBuffer::Unlock() {
    return EndLock() ? kGfxOk : kGfxInvalidCall;
}

}  // namespace platform
