/*
 * Keeps a heap array of line segments, already in screen space, and hands it to the device in one
 * call. Init sizes and zeroes the array, SetLine fills slots by index and raises the count, and
 * Draw reads the array as it lies in memory. Draw leaves the count alone, so the same lines appear
 * again until they are overwritten or Init or Free clears them.
 */
#include "render/HudLine.h"

#include <algorithm>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/TrackingAllocator.h"
#include "platform/gfx/GfxDevice.h"
#include "render/Graphics.h"

// Draw passes the segments as a flat run of vertices, two of 20 bytes per segment, so padding
// inside a segment would shift the vertices after it.
static_assert(sizeof(HudLine::Segment) == 40);

HudLine::~HudLine() {
    Free();
}

void HudLine::Init(int capacity) {
    if (capacity < 0) capacity = 0;
    if (!storage_ || capacity_ < capacity) {
        Free();
        if (capacity > 0) {
            storage_ = static_cast<Segment*>(
                TrackAllocate("hudline", __LINE__, "HudLine::Init", AllocMalloc,
                              sizeof(Segment) * static_cast<std::size_t>(capacity)));
            capacity_ = storage_ ? capacity : 0;
        }
    }
    // Lines never written stay unseen instead of drawing whatever the memory held.
    if (storage_) std::memset(storage_, 0, sizeof(Segment) * static_cast<std::size_t>(capacity_));
    count_ = 0;
}

void HudLine::SetLine(int index, const platform::Vec3& p, const platform::Vec3& q, int r, int g,
                      int b) {
    if (!storage_ || index < 0 || index >= capacity_) {
        DebugTrace("Bad Line %d\n", index);
        return;
    }
    const std::uint32_t colour = 0xFF000000u | ((static_cast<std::uint32_t>(r) & 0xFF) << 16) |
                                 ((static_cast<std::uint32_t>(g) & 0xFF) << 8) |
                                 (static_cast<std::uint32_t>(b) & 0xFF);
    storage_[index].from = {p.x, p.y, p.z, 0.0f, colour};
    storage_[index].to = {q.x, q.y, q.z, 0.0f, colour};
    count_ = std::max(count_, index + 1);
}

void HudLine::Draw() {
    if (count_ == 0 || !storage_) return;
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return;
    device->SetVertexFormat(platform::Fvf::RhwDiffuse);
    device->SetTexture(0, nullptr);
    device->DrawPrimitiveUP(platform::PrimitiveType::LineList, static_cast<std::uint32_t>(count_),
                            storage_, sizeof(platform::VertexRhwDiffuse));
}

void HudLine::Free() {
    if (storage_) {
        TrackFree("hudline", __LINE__, "HudLine::Free", AllocFree, storage_);
        storage_ = nullptr;
    }
    capacity_ = 0;
    count_ = 0;
}
