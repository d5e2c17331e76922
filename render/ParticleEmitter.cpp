/*
 * Simulates particles in the batch's slots, with age and velocity kept in parallel arrays under
 * the same index. Update ages and moves them, emits when the interval is up and then refills the
 * vertex buffer; Submit queues the emitter for drawing.
 */
#include "render/ParticleEmitter.h"

#include "core/FrameTime.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using namespace platform;

void ParticleEmitter::SetDefaults() {
    for (int i = 0; i < kParticles; ++i) {
        velocities_[i] = {};
        ages_[i] = 0.0f;
    }
    point1 = point2 = baseVelocity = {};
    lifetime = 4.0f;
    interval = 0.05f;
    perEmission = 1;
    points = 1;
    velocityFactor = 10.0f;
    spread = 0.5f;
    timeSinceEmission = 60.0f;
    nextSlot_ = 0;
    stopped = false;
    colour = 0xFFFFFF80u;
}

void ParticleEmitter::Emit(const Vec3& at) {
    Vec3 o;
    // The draw gives -100 to 100, so each axis stays within plus or minus spread: 50 at a spread
    // of 0.5 gives 0.25.
    o.x = static_cast<float>(Random() % 201 - 100) * spread * 0.01f;
    o.y = static_cast<float>(Random() % 201 - 100) * spread * 0.01f;
    o.z = static_cast<float>(Random() % 201 - 100) * spread * 0.01f;
    Particle& p = particles_[nextSlot_];
    p.position = at + o;
    p.used = true;
    p.colour = colour;
    ages_[nextSlot_] = 0.0f;
    // The start offset also sets the direction, so particles fly outwards, faster the further out
    // they start.
    velocities_[nextSlot_] = o * velocityFactor + baseVelocity;
    // At the defaults 80 particles would be due within one lifetime (4 / 0.05), so the ring
    // replaces the oldest after about 3.6 seconds.
    nextSlot_ = (nextSlot_ + 1) % kParticles;
}

void ParticleEmitter::Update() {
    const float dt = FrameTime;
    for (int i = 0; i < kParticles; ++i) {
        ages_[i] += dt;
        if (ages_[i] > lifetime) {
            particles_[i].used = false;
        } else if (particles_[i].used) {
            particles_[i].position += velocities_[i] * dt;
        }
    }
    if (!stopped) {
        timeSinceEmission += dt;
        if (timeSinceEmission > interval) {
            // With the defaults the first update leaves well over one interval here, so the timer
            // drops to 0.0125 and the backlog is discarded.
            timeSinceEmission -= interval;
            // At most one emission per update, however long the frame.
            if (timeSinceEmission > interval) timeSinceEmission = interval * 0.25f;
            for (int n = 0; n < perEmission; ++n) {
                Emit(point1);
                if (points >= 2) Emit(point2);
            }
        }
    }
    FillVertexBuffer();
}

void ParticleEmitter::KillAll() {
    for (Particle& p : particles_) p.used = false;
}

void ParticleEmitter::Submit() {
    GetScene().AddObject(this, true);
}
