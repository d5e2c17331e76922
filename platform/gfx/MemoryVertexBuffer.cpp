/*
 * Gives a vertex buffer zeroed storage and hands it out whole: Lock returns the vector's own
 * memory, so writes land directly and Unlock copies nothing.
 */
#include "platform/gfx/MemoryVertexBuffer.h"

namespace platform {

MemoryVertexBuffer::MemoryVertexBuffer(std::shared_ptr<DeviceLink> link, std::uint32_t length,
                                       std::uint32_t usage, std::uint32_t fvf, GfxPool pool)
    : MemoryResource(Kind::VertexBuffer, std::move(link)),
      bytes_(length, 0),
      usage_(usage),
      fvf_(fvf),
      pool_(pool) {}

GfxResult MemoryVertexBuffer::Lock(void** data) {
    if (data == nullptr) {
        return kGfxInvalidCall;
    }
    *data = nullptr;
    // *data is already null here and stays so when the lock is refused.
    if (!BeginLock()) {
        return kGfxInvalidCall;
    }
    *data = bytes_.data();
    return kGfxOk;
}

GfxResult MemoryVertexBuffer::Unlock() {
    return EndLock() ? kGfxOk : kGfxInvalidCall;
}

}  // namespace platform
