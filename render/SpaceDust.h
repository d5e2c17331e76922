#pragma once

#include <cstdint>

#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

// 100 short streaks in a ball of radius 300 about the camera, stretched along the camera's
// motion and respawned ahead once left behind: what makes speed visible.
class SpaceDust {
public:
    static constexpr int kMotes = 100;
    static constexpr float kRadius = 300.0f;

    struct Mote {
        std::uint8_t kind = 0;  // 0 grey, 1 bluish, 2 greenish, 3 reddish
        std::uint8_t brightness = 0;
        platform::Vec3 position;
    };

    SpaceDust() = default;
    ~SpaceDust();
    SpaceDust(const SpaceDust&) = delete;
    SpaceDust& operator=(const SpaceDust&) = delete;

    // Motes about the world origin and the line buffer.
    void Create();
    // displacement: how far the camera moved since the last frame (null: not at all).
    void Update(const platform::Vec3& camera, const platform::Vec3& direction,
                const platform::Vec3* displacement);
    void Draw(const platform::Matrix4& view);
    // Releases the line buffer (made again on the next update or draw).
    void ReleaseDeviceObjects();

    bool Created() const { return created_; }
    const Mote& GetMote(int i) const { return motes_[i]; }
    const platform::Vec3& Streak() const { return streak_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }
    // The brightness of a mote at distance d from the camera.
    static std::uint8_t BrightnessAt(float d);

private:
    void EnsureBuffer();

    Mote motes_[kMotes];
    platform::GfxVertexBuffer* buffer_ = nullptr;
    bool created_ = false;
    platform::Vec3 streak_;
};
