/*
 * Runs the life of a resource: its references, its single lock and the version that unlocking
 * advances. The last release marks the object released before the device sees it, and from then on
 * locks and new references are refused.
 */
#include "platform/gfx/MemoryResource.h"

#include "platform/gfx/DeviceCore.h"

namespace platform {

MemoryResource::MemoryResource(Kind kind, std::shared_ptr<DeviceLink> link)
    : kind_(kind), link_(std::move(link)) {}

std::uint32_t MemoryResource::DoAddRef() {
    if (released_) {
        return 0;
    }
    return ++refs_;
}

std::uint32_t MemoryResource::DoRelease() {
    if (released_ || refs_ == 0) {
        return 0;
    }
    if (--refs_ > 0) {
        return refs_;
    }
    released_ = true;
    locked_ = false;
    DeviceCore* device = Device();
    // True means the device keeps the object, so it must not be deleted here. Otherwise a living
    // device is told before the memory goes.
    if (device != nullptr && device->OnResourceReleased(*this)) {
        return 0;
    }
    if (device != nullptr) {
        device->OnResourceDeleted(*this);
    }
    delete this;
    return 0;
}

bool MemoryResource::Usable() const {
    return !released_ && DeviceAlive();
}

bool MemoryResource::BeginLock() {
    if (!Usable()) {
        return false;
    }
    if (locked_) {
        // Device() cannot be null here: Usable() has just checked it.
        Device()->ReportMisuse("resource locked twice");
        return false;
    }
    locked_ = true;
    return true;
}

bool MemoryResource::EndLock() {
    if (!Usable()) {
        return false;
    }
    if (!locked_) {
        Device()->ReportMisuse("resource unlocked when not locked");
        return false;
    }
    locked_ = false;
    ++version_;
    return true;
}

}  // namespace platform
