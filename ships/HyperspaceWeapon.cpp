/*
 * Drives two particle clouds from one timer that counts down from 2 s. Start scatters the
 * particles and keeps their offsets; Update rebuilds each position from the cloud's centre and the
 * scaled or turned offset, so no error builds up over the frames. FillVertexBuffer has to follow
 * the position changes, since Draw only submits the batches. When the timer reaches zero, Update
 * and Draw do nothing until the next Start.
 */
#include "ships/HyperspaceWeapon.h"

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "sound/SoundId.h"

using namespace platform;

namespace {

constexpr const char* kCloudTexture = "SFX\\hyperflare.jpg";

// The mask gives 0..31, so the offset runs from about -5.0 to 5.3 in steps of a third.
float DepartureOffset() {
    return static_cast<float>((Random() & 31) - 15) * 0.333f;
}

// Whole units from -31 to 32, a much wider cloud than at the departure.
float ArrivalOffset() {
    return static_cast<float>((Random() & 63) - 31);
}

}  // namespace

void HyperspaceWeapon::Start(const Vec3& from, const Vec3& to, const Vec3& v) {
    if (!texturesReady) {
        DebugTrace("Initializing a hyperspace weapon.\n");
        departure.Clear();
        arrival.Clear();
        departure.SetTexture(kCloudTexture, 0, GfxFormat::Unknown);
        arrival.SetTexture(kCloudTexture, 0, GfxFormat::Unknown);
        texturesReady = true;
    }
    origin = from;
    destination = to;
    velocity = v;

    departure.halfSize = 2.0f;
    for (int i = 0; i < kParticles; ++i) {
        Particle* p = departure.GetParticle(i);
        p->used = i < kDepartureParticles;
        if (!p->used) continue;
        p->colour = 0xFFFFFFFFu;
        // Separate statements fix the order of the random draws; C++ leaves the order open for
        // arguments of one call.
        const float x = DepartureOffset();
        const float y = DepartureOffset();
        const float z = DepartureOffset();
        departureOffsets[i] = Vec3(x, y, z);
        p->position = origin + departureOffsets[i];
    }
    arrival.halfSize = 2.0f;
    for (int i = 0; i < kParticles; ++i) {
        Particle* p = arrival.GetParticle(i);
        p->used = i < kArrivalParticles;
        if (!p->used) continue;
        p->colour = 0xFFFF5050u;
        const float x = ArrivalOffset();
        const float y = ArrivalOffset();
        const float z = ArrivalOffset();
        arrivalOffsets[i] = Vec3(x, y, z);
        p->position = destination + arrivalOffsets[i];
    }
    departure.FillVertexBuffer();
    arrival.FillVertexBuffer();
    elapsed = 0.0f;
    timer = 2.0f;
    arrivalMatrix = Matrix4::Identity();
    if (Game* game = GetGame()) {
        game->PlaySoundEffect(SoundHyperspace, &origin);
        game->PlaySoundEffect(SoundHyperspace, &destination);
    }
}

void HyperspaceWeapon::Update() {
    if (timer <= 0.0f) return;
    const float dt = FrameTime;
    timer -= dt;
    elapsed += dt;
    origin += velocity * dt;

    if (timer >= 1.75f) {
        origin += velocity * dt;
        // Swells from 1 at the start to 6 at timer 1.75, where the next phase takes over with 6 x
        // (1.75 - 0.75) = 6 and shrinks to 0 at 0.75.
        const float s = (2.0f - timer) * 20.0f + 1.0f;
        for (int i = 0; i < kParticles; ++i)
            if (Particle* p = departure.GetParticle(i); p->used)
                p->position = origin + departureOffsets[i] * s;
    } else if (timer > 0.75f) {
        const float s = 6.0f * (timer - 0.75f);
        for (int i = 0; i < kParticles; ++i)
            if (Particle* p = departure.GetParticle(i); p->used)
                p->position = origin + departureOffsets[i] * s;
    }

    // The arrival cloud opens from 0 to 1 in the first 0.25 s, stays full until timer 0.75 and
    // closes to 0 at the end; at timer 0.375 it is at half size.
    float f = 1.0f;
    if (timer > 1.75f)
        f = 1.0f - (timer - 1.75f) * 4.0f;
    else if (timer < 0.75f)
        f = 1.0f - (0.75f - timer) * 4.0f / 3.0f;
    arrivalMatrix = Matrix4::Scaling(f, f, f) * Matrix4::RotationY(timer * 14.0f);
    for (int i = 0; i < kParticles; ++i)
        if (Particle* p = arrival.GetParticle(i); p->used)
            p->position = destination + TransformNormal(arrivalOffsets[i], arrivalMatrix);

    departure.FillVertexBuffer();
    arrival.FillVertexBuffer();
}

void HyperspaceWeapon::Draw(const Matrix4* parent) {
    if (timer <= 0.0f) return;
    // By timer 0.75 the departure cloud has shrunk to about a point, and Update no longer moves
    // it.
    if (timer > 0.75f) departure.Draw(parent);
    arrival.Draw(parent);
}
