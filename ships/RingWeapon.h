#pragma once

#include <cstdint>

#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "ships/SpecialEffect.h"

// The expanding fire ring of the ring special: a flat band of 33 vertex pairs around the
// owner that grows for one second and, once about a third of a second has passed, hits every
// other ship within 100 units of its bounding sphere. Free while its life is not positive.
class RingWeapon : public SpecialEffect {
public:
    static constexpr int kVertices = 66;
    static constexpr float kReach = 100.0f;

    RingWeapon() = default;
    ~RingWeapon();
    RingWeapon(const RingWeapon&) = delete;
    RingWeapon& operator=(const RingWeapon&) = delete;

    // Starts the ring at a position, its plane across the forward direction; refused (false)
    // while the entry's ring is still alive.
    bool Fire(const platform::Vec3& forward, const platform::Vec3& up,
              const platform::Vec3& position, int damage, int owner);
    // One frame of dt = FrameTime: the damage once, the band's new radii.
    void Update();
    // Hits every other living ship in reach once and ends the missiles near the centre.
    void DamageArea();
    void Draw(const platform::Matrix4* parent) override;

    bool IsFree() const { return life <= 0.0f; }
    // The vertex buffer given back; the next firing makes a new one.
    void ReleaseBuffer();

    platform::GfxVertexBuffer* vertexBuffer = nullptr;
    platform::Vec3 centre;
    platform::Matrix4 orientation;
    float life = -1.0f;
    bool bufferCreated = false;
    bool damageDone = false;
    std::int32_t damage = 0;
    std::int32_t owner = -1;

private:
    void FillBuffer();
};
