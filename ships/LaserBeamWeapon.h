#pragma once

#include "render/ParticleEmitter.h"
#include "ships/LaserShot.h"
#include "ships/SpecialEffect.h"

// The laser-beam special: one slow bolt that leads its target, lives three seconds, leaves
// a red trail and disables (EMP) the ship it hits instead of damaging it. Free while not
// active.
class LaserBeamWeapon : public SpecialEffect {
public:
    static constexpr float kSpeed = 300.0f;
    static constexpr int kEmpAmount = 30;

    LaserBeamWeapon() = default;
    LaserBeamWeapon(const LaserBeamWeapon&) = delete;
    LaserBeamWeapon& operator=(const LaserBeamWeapon&) = delete;

    // Fires from the shooter at the target; a negative target fires nothing.
    void Fire(int shooter, int target);
    // One frame while active: the bolt flies and hits, the trail follows it.
    void Update();
    bool IsActive() const { return active; }
    // The bolt and its trail end at once.
    void Stop();

    ParticleEmitter trail;
    LaserShot shot;
    bool active = false;
    bool trailTextured = false;
};
