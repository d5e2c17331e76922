/*
 * Turns and draws a battlefield's well, pulls or pushes the ships around it and runs its particle
 * stream. Init has to succeed in loading the model first, as Update does nothing until active_ is
 * set. Each update then queues the model, steps the particles and adds to the force of ships in
 * range. The same index in particles_, lives_ and startOffsets_ belongs to one particle, and a
 * life of zero or less marks a free slot.
 */
#include "game/GravWell.h"

#include <cmath>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Random;
using platform::Vec3;

namespace {

constexpr float kAngleStep = 0.024543693f;  // 2 pi / 256
constexpr float kTurnDegreesPerSecond = 10.0f;
constexpr float kParticleLife = 2.0f;
constexpr float kSpawnInterval = 0.027777778f;  // 1/36 s
constexpr float kQuadHalfSize = 6.0f;
// The force grows as the ship nears the centre; below this distance it stops growing, so
// a ship at the very centre gets a bounded push.
constexpr float kMinForceDistance = 1.0f;

}  // namespace

void GravWell::Init(const Vec3& position, const Vec3& /*orientation*/, float range, float strength,
                    bool repel, const char* model) {
    angle_ = static_cast<float>(Random() & 0xFF) * kAngleStep;
    centre_ = position;
    range_ = range;
    strength_ = strength;
    repel_ = repel;
    spawnTimer_ = 0.0f;
    SetPosition(position.x, position.y, position.z);

    // Stays false unless both the lookup and SetTemplate succeed. The particles are still reset
    // below, so a failed Init leaves no old ones behind.
    active_ = false;
    const int slot = BaseModelLib::FindOrLoad(model);
    if (slot >= 0 &&
        SetTemplate(BaseModelLib::GetTemplate(slot), BaseModelLib::GetTextureNames(slot)))
        active_ = true;

    particles_.SetTexture("SFX\\bflare.jpg", 0, platform::GfxFormat::Unknown);
    for (int i = 0; i < kParticles; ++i) {
        particles_.FreeParticle(i);
        if (Particle* p = particles_.GetParticle(i)) p->position = position;
        lives_[i] = -1.0f;
        startOffsets_[i] = Vec3();
    }
    particles_.halfSize = kQuadHalfSize;
    // The first particle comes at the first update.
    spawnTimer_ = 2.0f;
}

void GravWell::Deactivate() {
    active_ = false;
    for (int i = 0; i < kParticles; ++i) {
        particles_.FreeParticle(i);
        lives_[i] = -1.0f;
    }
}

// Deactivating first makes a later Update return early instead of queueing a model whose device
// objects are gone.
void GravWell::ReleaseAll() {
    Deactivate();
    Release();
    particles_.Release();
}

int GravWell::LiveParticles() const {
    int n = 0;
    for (float life : lives_)
        if (life > 0.0f) ++n;
    return n;
}

void GravWell::Update() {
    if (!active_) return;
    // A well turns steadily, once round in 36 seconds. A repeller takes two new random angles
    // every frame, which makes it jitter.
    if (!repel_) {
        angle_ += kTurnDegreesPerSecond * FrameTime;
        if (angle_ > 360.0f) angle_ -= 360.0f;
        SetRotation(angle_, 0.0f, 0.0f);
    } else {
        angle_ = static_cast<float>(Random() % 360);
        const float second = static_cast<float>(Random() % 360);
        SetRotation(angle_, second, 0.0f);
    }
    GetScene().AddObject(this, true);
    UpdateParticles();

    Game* game = GetGame();
    if (!game) return;
    // Comparing squares spares the square root for ships out of range.
    const float rangeSq = range_ * range_;
    for (Ship& ship : game->ships) {
        if (!ship.alive) continue;
        const Vec3 d = centre_ - ship.position;
        const float distSq = platform::LengthSq(d);
        if (distSq >= rangeSq) continue;
        const float dist = std::sqrt(distSq);
        // Inside an attracting core the knock replaces the pull. A repeller has no core and pushes
        // right up to its centre.
        if (dist < kCoreRadius && !repel_) {
            ship.GravWellHit();
            continue;
        }
        const float forceDist = dist < kMinForceDistance ? kMinForceDistance : dist;
        // The force is the strength at the rim and grows with 1 / distance: with range 500 and
        // strength 10, a ship at 100 gets 50. Its largest value is strength times range, reached
        // at kMinForceDistance.
        Vec3 f = platform::Normalise(d) * (strength_ * range_ / forceDist);
        if (repel_) f = -f;
        // A specialNpc ship feels no pull or push, but the core's knock above still reaches it.
        if (!ship.specialNpc) ship.force += f;
    }
}

void GravWell::UpdateParticles() {
    const float dt = FrameTime;
    for (int i = 0; i < kParticles; ++i) {
        if (lives_[i] <= 0.0f) continue;
        Particle* p = particles_.GetParticle(i);
        const float life = lives_[i];
        // Full brightness until 0.75 seconds are left, then a linear fade: at 0.375 seconds g is
        // 127.
        const std::uint32_t g =
            life >= 0.75f ? 255u : static_cast<std::uint32_t>(life * 255.0f * 1.3333334f);
        // The multiplication copies g into all three colour bytes, giving grey for a repeller. A
        // well halves the highest of them, so at g = 255 it matches the spawn colour 0xFF7FFFFF.
        p->colour = repel_ ? 0xFF000000u | g * 0x10101u : 0xFF000000u | (g >> 1) << 16 | g << 8 | g;
        lives_[i] -= dt;
        // h is the share of the life already spent, and squaring it makes the motion start slowly
        // and speed up. Halfway, h is 0.25: a repeller's particle is a quarter of the way out, a
        // well's still at three quarters of its starting distance.
        float h = (kParticleLife - lives_[i]) / kParticleLife;
        if (h < 0.0f) h = 0.0f;
        if (h > 1.0f) h = 1.0f;
        h *= h;
        if (!repel_) h = 1.0f - h;
        p->position = centre_ + startOffsets_[i] * h;
        if (lives_[i] <= 0.0f) particles_.FreeParticle(i);
    }

    spawnTimer_ += dt;
    // At most one particle is born per update and the surplus time is dropped, so a frame rate
    // below 36 gives one per frame. With no free slot the birth is skipped until the next
    // interval.
    if (spawnTimer_ >= kSpawnInterval) {
        spawnTimer_ = 0.0f;
        const int i = particles_.AllocParticle();
        if (i >= 0) {
            lives_[i] = kParticleLife;
            // The range -255.5..255.5 in whole steps never hits zero, so Normalise always gets a
            // vector with a length.
            const float x = static_cast<float>(Random() & 0x1FF) - 255.5f;
            const float y = static_cast<float>(Random() & 0x1FF) - 255.5f;
            const float z = static_cast<float>(Random() & 0x1FF) - 255.5f;
            // Every path has its outer end 1.5 ranges from the centre: 150 units for a range of
            // 100.
            startOffsets_[i] = platform::Normalise(Vec3(x, y, z)) * (range_ * 1.5f);
            // Until its first step the particle stands where its path begins, at full
            // brightness.
            Particle* p = particles_.GetParticle(i);
            p->position = centre_ + (repel_ ? Vec3() : startOffsets_[i]);
            p->colour = repel_ ? 0xFFFFFFFFu : 0xFF7FFFFFu;
        }
    }

    // Filled after the moves, removals and births, so the batch queued next shows this frame's
    // particles.
    particles_.FillVertexBuffer();
    GetScene().AddObject(&particles_, true);
}
