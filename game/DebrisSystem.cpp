/*
 * Throws pieces off an exploding ship and flies them until their time runs out. The remaining life
 * of a slot is the state the methods share: above zero the piece flies, otherwise the slot is free
 * for Spawn. Init loads the templates that Spawn hands to the pieces, and Update, run once a
 * frame, both moves the pieces and queues them for drawing. Pieces in odd slots also steer a smoke
 * emitter.
 */
#include "game/DebrisSystem.h"

#include <cstdio>

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Random;
using platform::Vec3;

namespace {

struct DebrisModel {
    const char* path;
    const char* name;
    const char* failure;
};

constexpr DebrisModel kModels[DebrisSystem::kTemplates] = {
    {"MS_MODELS\\debris1.ms3d", "debris1.ms3d", "Failed to open debris1 file!\n"},
    {"MS_MODELS\\debris2.ms3d", "debris2", "Failed to open debris2 file!\n"},
    {"MS_MODELS\\debris3.ms3d", "debris3", "Failed to open debris3 file!\n"},
};

constexpr float kFreeLife = -2.0f;
constexpr float kSmokeStops = 0.75f;
// Turns radians into degrees.
constexpr float kDegrees = 1.0f / platform::kDegToRad;

}  // namespace

DebrisSystem::DebrisSystem() {
    for (float& life : lives_) life = kFreeLife;
}

void DebrisSystem::Init() {
    for (int t = 0; t < kTemplates; ++t) {
        FILE* file = platform::OpenFile(kModels[t].path, "rb");
        if (!file) {
            // A file that cannot be opened costs only its own template; the loop goes on with the
            // others.
            DebugTrace(kModels[t].failure);
            continue;
        }
        loaded_[t] = templates_[t].LoadMilkshape(file, &textureNames_[t], kModels[t].name, false);
        std::fclose(file);
    }
    for (ParticleEmitter& e : smoke_) {
        e.SetTexture("particle.bmp", 0, platform::GfxFormat::Unknown);
        e.halfSize = 4.0f;
        e.lifetime = 0.75f;
        // Only a starting value: Update sets interval and baseVelocity anew while the emitter's
        // piece flies.
        e.interval = 0.02f;
        e.perEmission = 1;
        e.baseVelocity = Vec3();
        e.velocityFactor = 0.5f;
        e.spread = 4.0f;
    }
}

void DebrisSystem::Reset() {
    for (float& life : lives_) life = kFreeLife;
    for (ParticleEmitter& e : smoke_) e.stopped = true;
}

int DebrisSystem::FlyingCount() const {
    int n = 0;
    for (float life : lives_)
        if (life > 0.0f) ++n;
    return n;
}

void DebrisSystem::Spawn(const ModelInstance* ship, const Vec3& velocity, float speed) {
    if (!ship) return;
    const int n = (Random() & 3) + 2;
    for (int piece = 0; piece < n; ++piece) {
        int i = 0;
        while (i < kPieces && lives_[i] > 0.0f) ++i;
        // With all twelve slots flying the new piece is dropped; an older one is not replaced.
        if (i == kPieces) continue;

        ModelInstance& m = pieces_[i];
        const int t = Random() % kTemplates;
        m.SetTemplate(&templates_[t], &textureNames_[t]);
        m.SetPosition(ship->position.x, ship->position.y, ship->position.z);

        const float roll = static_cast<float>(Random() & 0x7f) / 64.0f;
        const float yaw = static_cast<float>(Random() & 0x7f) / 64.0f;
        const float pitch = static_cast<float>(Random() & 0x7f) / 64.0f;
        m.SetRotation(pitch, yaw, roll);

        // 0 to 127 over 64 gives 0 to 1.98, so a piece lives from 3 to 4.98 seconds.
        lives_[i] = static_cast<float>(Random() & 0x7f) / 64.0f + 3.0f;

        Vec3 v;
        v.x = static_cast<float>(Random() & 0xFF) / 255.0f * speed;
        v.y = static_cast<float>(Random() & 0xFF) / 255.0f * speed;
        v.z = static_cast<float>(Random() & 0xFF) / 255.0f * speed;
        if (Random() & 1) v.x = -v.x;
        if (Random() & 1) v.y = -v.y;
        if (Random() & 1) v.z = -v.z;
        velocities_[i] = v + velocity;

        Vec3 spin;
        spin.x = static_cast<float>(Random() & 0x1FF);
        spin.y = static_cast<float>(Random() & 0x1FF);
        spin.z = static_cast<float>(Random() & 0x1FF);
        // One axis loses its spin at random, so a piece turns about two axes at most.
        switch (Random() % 3) {
            case 0:
                spin.x = 0.0f;
                break;
            case 1:
                spin.y = 0.0f;
                break;
            default:
                spin.z = 0.0f;
                break;
        }
        spins_[i] = spin;

        m.collidable = true;
        m.vectorOrientation = false;
        // A smoking piece's emitter runs again (a reset stopped it).
        if (i % 2 == 1) smoke_[(i - 1) / 2].stopped = false;
    }
}

void DebrisSystem::Update(float dt) {
    for (int i = 0; i < kPieces; ++i) {
        if (lives_[i] <= 0.0f) continue;
        ModelInstance& m = pieces_[i];
        // A piece whose life runs out in this step is still moved and queued once; the test above
        // skips it from the next frame on.
        lives_[i] -= dt;
        const Vec3 p = m.position + velocities_[i] * dt;
        m.SetPosition(p.x, p.y, p.z);
        // The stored angles are in radians but SetRotation takes degrees, hence the conversion
        // before the spin is added.
        m.SetRotation(m.pitch * kDegrees + dt * spins_[i].x, m.yaw * kDegrees + dt * spins_[i].y,
                      m.roll * kDegrees + dt * spins_[i].z);
        GetScene().AddObject(&m, false);

        if (i % 2 == 0) continue;
        // Piece 1 drives emitter 0, piece 3 emitter 1, and piece 11 emitter 5.
        ParticleEmitter& e = smoke_[(i - 1) / 2];
        const float life = lives_[i];
        e.interval = life > 3.0f ? 0.015f : life > 1.0f ? 0.03f : 0.05f;
        // Emission ends 0.75 before the piece does, which matches the particles' lifetime. The
        // last smoke can thus run out while the emitter is still updated and submitted here.
        if (life <= kSmokeStops) e.stopped = true;
        e.point1 = p;
        e.baseVelocity = velocities_[i] * 0.25f;
        e.Update();
        e.Submit();
    }
}

void DebrisSystem::Release() {
    for (ModelInstance& m : pieces_) m.Release();
    for (ParticleEmitter& e : smoke_) e.Release();
}
