#pragma once

#include "platform/math/Vec3.h"
#include "render/Explosion.h"

// The colour an explosion's sprites start from (each darkens over its life).
struct ExplosionColour {
    int r = 255;
    int g = 255;
    int b = 220;
};

// The live explosions, newest first. The list is bounded: a spawn beyond the bound ends
// the oldest explosion first. Each explosion is entered in the tagged allocation table
// under "Explosion" while it lives.
class ExplosionManager {
public:
    static constexpr int kMaxExplosions = 256;

    ExplosionManager() = default;
    // Reset.
    ~ExplosionManager();
    ExplosionManager(const ExplosionManager&) = delete;
    ExplosionManager& operator=(const ExplosionManager&) = delete;

    // A new explosion of "particle.bmp" sprites at the position, of that size and lifetime,
    // drifting with the velocity, in the colour asked; ten sprites are emitted at once.
    Explosion* Spawn(const platform::Vec3& position, float size, float lifetime,
                     const platform::Vec3& drift, ExplosionColour colour = {});
    // Frees the finished explosions and updates the others (dt = FrameTime); once per
    // frame.
    void UpdateAll();
    // Every explosion destroyed and freed.
    void Reset();

    Explosion* Head() const { return head_; }
    int Count() const { return count_; }

private:
    void Destroy(Explosion* explosion);
    void DropOldest();

    Explosion* head_ = nullptr;
    int count_ = 0;
};
