#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "render/ParticleBatch.h"

// A particle batch that spawns, moves and ages its particles: at most one emission per
// update, at one or two points, into a ring of 72 slots where a new particle replaces
// whatever lived in its slot. The owner sets the parameters and moves the points.
class ParticleEmitter : public ParticleBatch {
public:
    ParticleEmitter() { SetDefaults(); }

    // The parameters below back to their defaults; ages and velocities 0.
    void SetDefaults();
    // Ages and moves the particles, emits when due (dt = FrameTime) and fills the buffer.
    void Update();
    // Every slot free.
    void KillAll();
    // Into the scene's transparent list for this frame.
    void Submit();

    float Age(int i) const { return ages_[i]; }
    const platform::Vec3& Velocity(int i) const { return velocities_[i]; }
    int NextSlot() const { return nextSlot_; }

    platform::Vec3 point1;
    platform::Vec3 point2;
    float lifetime = 4.0f;
    float interval = 0.05f;
    int perEmission = 1;
    int points = 1;  // 1: point 1 only; 2 or more: both points
    platform::Vec3 baseVelocity;
    float velocityFactor = 10.0f;
    float spread = 0.5f;
    // Starts high, so that the first update emits at once.
    float timeSinceEmission = 60.0f;
    bool stopped = false;
    std::uint32_t colour = 0xFFFFFF80u;

private:
    void Emit(const platform::Vec3& at);

    platform::Vec3 velocities_[kParticles];
    float ages_[kParticles] = {};
    int nextSlot_ = 0;
};
