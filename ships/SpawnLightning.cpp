/*
 * Plays short light effects from a fixed set of slots, each a chain of randomly bent beams and a
 * particle glow that follow one ship. StartFree claims the first idle slot and Start sets it up
 * afresh, since a slot keeps the state of its last use. UpdateAll then drives the active slots,
 * and each hands its beams to the scene anew. Beams and glow share one brightness, worked out from
 * timeLeft. A slot turns idle by itself when its time runs out, so the caller has nothing to give
 * back.
 */
#include "ships/SpawnLightning.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/MathConstants.h"
#include "platform/math/Matrix4.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

SpawnLightning g_effects[SpawnLightning::kInstances];

constexpr std::uint32_t kGlowColour = 0xFFFA3232u;
constexpr int kAppearSound = 36;
constexpr int kVanishSound = 35;
// Below this the ship is hidden while it appears.
constexpr float kHideTime = 0.25f;

// A random angle of rand() mod 10000 steps across the range, centred on 0.
float RandomAngle(float range) {
    // A remainder of 0 gives -range / 2, 5000 gives 0 and 9999 falls just short of +range / 2.
    return (static_cast<float>(platform::Random() % 10000) * 0.0001f - 0.5f) * range;
}

// The vector turned by a random yaw, pitch and roll, each drawn in that order.
Vec3 RandomTurn(const Vec3& v, float range) {
    // Named locals fix the order of the draws; as call arguments they could be evaluated in any
    // order.
    const float yaw = RandomAngle(range);
    const float pitch = RandomAngle(range);
    const float roll = RandomAngle(range);
    return platform::TransformNormal(v, Matrix4::RotationYawPitchRoll(yaw, pitch, roll));
}

}  // namespace

SpawnLightning* SpawnLightning::Instance(int i) {
    return (i >= 0 && i < kInstances) ? &g_effects[i] : nullptr;
}

void SpawnLightning::StartFree(int ship, bool appear) {
    for (SpawnLightning& effect : g_effects) {
        if (effect.active) continue;
        effect.Start(ship, appear);
        return;
    }
}

void SpawnLightning::UpdateAll() {
    for (SpawnLightning& effect : g_effects)
        if (effect.active) effect.Update();
}

// Leftover glow particles stay in the slot until Start kills them on its next use.
void SpawnLightning::ClearAll() {
    for (SpawnLightning& effect : g_effects) {
        effect.active = false;
        effect.timeLeft = -1.0f;
    }
}

void SpawnLightning::ReleaseAll() {
    for (SpawnLightning& effect : g_effects) {
        effect.glow_.Release();
        for (BeamQuad& segment : effect.segments_) segment.SetTexture(nullptr, false);
    }
}

Vec3 SpawnLightning::ShipPosition() const {
    const Game* game = GetGame();
    if (game == nullptr || !Game::IsShipIndex(shipIndex)) return Vec3();
    return game->ships[shipIndex].position;
}

void SpawnLightning::Start(int ship, bool appear) {
    // Refused before any field is written, so a bad index leaves the slot idle.
    if (!Game::IsShipIndex(ship)) return;
    shipIndex = ship;
    appearing = appear;
    active = true;
    duration = timeLeft = kDuration;
    brightness_ = 0;

    const Vec3 at = ShipPosition();
    // A fresh glow each time: its first update emits at once, whatever the last effect left.
    glow_.SetDefaults();
    glow_.KillAll();
    glow_.halfSize = 2.0f;
    glow_.colour = kGlowColour;
    glow_.SetTexture("SFX/flare2.bmp", 0x00000001u, platform::GfxFormat::Unknown);
    glow_.lifetime = 0.1f;
    glow_.interval = 0.05f;
    glow_.perEmission = 1;
    glow_.velocityFactor = 0.001f;
    glow_.spread = 10.0f;
    glow_.stopped = false;
    glow_.point1 = at;

    for (BeamQuad& segment : segments_) {
        segment.SetTexture("lightning.pt128", false);
        segment.SetColour(128, 128, 255);
        segment.SetCell(0.0f, 0.0f, 1.0f, 1.0f);
        segment.width = 2.0f;
    }

    if (Game* game = GetGame()) game->PlaySoundEffect(appear ? kAppearSound : kVanishSound, &at);
}

void SpawnLightning::Update() {
    if (!active) return;
    timeLeft -= FrameTime;
    // There is no return here: the frame that ends the effect still runs to the bottom, where the
    // glow's particles are killed.
    if (timeLeft < 0.0f) {
        active = false;
        glow_.stopped = true;
    }

    const float t = timeLeft;
    const float d = duration;
    float b = 0.0f;
    if (d > 0.0f) {
        // An appearing effect brightens over its first quarter and fades over the rest; a
        // vanishing one only fades. With d = 2, appearing gives 127 both at t = 1.75 (0.25 x 255 /
        // 0.5) and at t = 0.75 (0.75 x 255 / 1.5).
        if (!appearing)
            b = t * 255.0f / d;
        else if (t < 0.75f * d)
            b = t * 255.0f / (0.75f * d);
        else
            b = (d - t) * 255.0f / (0.25f * d);
    }
    int level = static_cast<int>(b);
    // In the last frame t is below 0 and b with it; a negative level would become a huge unsigned
    // channel value below.
    if (level < 0) level = 0;
    if (level > 255) level = 255;
    brightness_ = level;

    const Vec3 ship = ShipPosition();
    glow_.point1 = ship;
    glow_.Update();
    glow_.Submit();
    const auto channel = static_cast<std::uint32_t>(level);
    // Green and blue get a quarter of red: level 200 gives 0xFFC83232.
    glow_.colour = 0xFF000000u | channel << 16 | (channel / 4) << 8 | (channel / 4);
    if (timeLeft < glow_.lifetime) glow_.stopped = true;

    Scene& scene = GetScene();
    Vec3 offset = RandomTurn(Vec3(0.0f, 0.0f, kCageRadius), 2.0f * platform::kPi);
    for (BeamQuad& segment : segments_) {
        segment.start = ship + offset;
        // The offset carries over, so each segment starts where the one before it ended. A
        // rotation keeps the length, so the whole chain stays kCageRadius from the ship, bending
        // by up to 45 degrees per axis at each joint.
        offset = RandomTurn(offset, platform::kPi * 0.5f);
        segment.end = ship + offset;
        segment.SetColour(level, level, level);
        scene.AddObject(&segment, true);
    }

    if (Game* game = GetGame(); game && Game::IsShipIndex(shipIndex))
        game->ships[shipIndex].SetSpawnEffect(appearing && timeLeft < kHideTime);

    if (!active) glow_.KillAll();
}
