#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "render/ParticleBatch.h"
#include "ships/SpecialEffect.h"

// The hyperspace jump: a cloud that swells and collapses where the ship leaves and a
// turning cloud that opens and closes where it arrives, over two seconds. Once the
// departure phase is over (0.25 s) the owning ability moves the ship to the destination.
// Free while its timer is not positive.
class HyperspaceWeapon : public SpecialEffect {
public:
    static constexpr int kParticles = ParticleBatch::kParticles;
    static constexpr int kDepartureParticles = 30;
    static constexpr int kArrivalParticles = 48;

    HyperspaceWeapon() = default;
    HyperspaceWeapon(const HyperspaceWeapon&) = delete;
    HyperspaceWeapon& operator=(const HyperspaceWeapon&) = delete;

    void Start(const platform::Vec3& from, const platform::Vec3& to, const platform::Vec3& v);
    // One frame of dt = FrameTime while the timer runs.
    void Update();
    // The departure phase is over: from now on the ship belongs at the destination.
    bool IsPastDeparture() const { return timer < 1.75f; }
    void Reset() { timer = -1.0f; }
    void Draw(const platform::Matrix4* parent) override;

    bool IsFree() const { return timer <= 0.0f; }

    platform::Vec3 origin;
    platform::Vec3 destination;
    platform::Vec3 velocity;
    float timer = -1.0f;
    float elapsed = 0.0f;
    bool texturesReady = false;
    platform::Matrix4 arrivalMatrix;
    ParticleBatch departure;
    ParticleBatch arrival;
    platform::Vec3 departureOffsets[kParticles];
    platform::Vec3 arrivalOffsets[kParticles];
};
