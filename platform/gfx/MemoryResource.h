#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class DeviceCore;

// Shared between a device and its resources; the device clears it when it goes away, so
// that late releases of its resources touch nothing.
struct DeviceLink {
    DeviceCore* device = nullptr;
};

// Common part of the buffers and textures both backends use: the contents live in memory
// (so managed resources survive a reset), the backend keeps its own object beside them.
class MemoryResource {
public:
    enum class Kind { VertexBuffer, IndexBuffer, Texture };

    MemoryResource(Kind kind, std::shared_ptr<DeviceLink> link);
    virtual ~MemoryResource() = default;
    MemoryResource(const MemoryResource&) = delete;
    MemoryResource& operator=(const MemoryResource&) = delete;

    Kind ResourceKind() const { return kind_; }
    // The last reference has been dropped (the recording device keeps such objects to
    // catch later use).
    bool Released() const { return released_; }
    bool Locked() const { return locked_; }
    // Counts unlocks: a backend copy older than this is stale.
    std::uint64_t Version() const { return version_; }
    bool DeviceAlive() const { return link_ && link_->device != nullptr; }
    DeviceCore* Device() const { return link_ ? link_->device : nullptr; }

    // The backend's object (a GL name) and the version it holds.
    std::uint32_t backendName = 0;
    std::uint64_t backendVersion = 0;

protected:
    std::uint32_t DoAddRef();
    // Drops a reference; at zero hands the object to the device or deletes it.
    std::uint32_t DoRelease();
    // Lock rules: one lock at a time; unlocking advances the version.
    bool BeginLock();
    bool EndLock();
    bool Usable() const;
    // The contents changed outside a lock.
    void Touch() { ++version_; }

private:
    Kind kind_;
    std::shared_ptr<DeviceLink> link_;
    std::uint32_t refs_ = 1;
    bool released_ = false;
    bool locked_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace platform
