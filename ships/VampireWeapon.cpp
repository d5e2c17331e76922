/*
 * Runs a drain from start to finish on one countdown, which also marks the entry as in use. Fire
 * chooses the victim and announces it, while RemoteStart takes both ships as given; either one
 * readies the bolt and sets the timer. Update then rebuilds the beam between the ships' current
 * positions each frame and moves the energy when the countdown ends.
 */
#include "ships/VampireWeapon.h"

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "sound/SoundId.h"

using namespace platform;

namespace {

constexpr float kFraction = 0.2f;

}  // namespace

float GetVampireFraction() {
    return kFraction;
}

void VampireWeapon::PrepareBolt() {
    // The bolt is initialised once per entry and reused by later drains.
    if (!boltReady) {
        bolt.Init(nullptr);
        boltReady = true;
    }
    bolt.width = 2.0f;
}

bool VampireWeapon::Fire(int attackerShip) {
    if (timer > 0.0f || attackerShip < 0) return false;
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(attackerShip)) return false;
    const Ship& self = game->ships[attackerShip];
    const int target = game->FindNearestEnemy(attackerShip);
    if (target < 0) {
        DebugTrace("Vampire - No enemy to shoot!\n");
        game->PlaySoundEffect(SoundShot0, &self.position);
        return false;
    }
    const Ship& other = game->ships[target];
    if (LengthSq(other.position - self.position) > kReachSq) {
        game->PlaySoundEffect(SoundShot0, &self.position);
        return false;
    }
    PrepareBolt();
    // Set only after every refusal above, so a failed attempt leaves the entry free.
    timer = kDuration;
    game->PlaySoundEffect(SoundVampire, &self.position);
    victim = target;
    attacker = attackerShip;
    const Vec3 offset = self.position - other.position;
    game->SendSpecialEffect(attacker, victim, &offset);
    return true;
}

void VampireWeapon::RemoteStart(int attackerShip, int victimShip) {
    attacker = attackerShip;
    victim = victimShip;
    PrepareBolt();
    timer = kDuration;
    Game* game = GetGame();
    if (game && Game::IsShipIndex(victim))
        game->PlaySoundEffect(SoundVampire, &game->ships[victim].position);
}

void VampireWeapon::Update() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(attacker) || !Game::IsShipIndex(victim)) {
        // An invalid ship index ends the drain at once: the entry is free again and no energy
        // moves.
        timer = -2.0f;
        return;
    }
    const float before = timer;
    timer -= FrameTime;
    // The drain lands in the frame the timer runs out, also when it runs out exactly.
    if (before > 0.0f && timer <= 0.0f && game->IsNotClient()) {
        game->ships[victim].TransferEnergy(false, kFraction);
        game->ships[attacker].TransferEnergy(true, kFraction);
        game->SendDamageEffect(attacker, kVampireDrainDamage, 1, attacker);
        game->SendDamageEffect(victim, kVampireDrainDamage, 0, victim);
    }
    // The ends must be set before BuildBeam, which reads them back from the bolt to lay out the
    // points between.
    bolt.SetEndpoints(game->ships[victim].position, game->ships[attacker].position);
    BuildBeam();
    bolt.SetActive(true);
}

void VampireWeapon::BuildBeam() {
    for (int k = 0; k < LightningBolt::kSegments; ++k) {
        BeamQuad& segment = bolt.SegmentAt(k);
        segment.SetColour(255, 255, 255);
        segment.SetCell(0.0f, 0.0f, 1.0f, 1.0f);
    }
    const Vec3 from = bolt.PathPoint(0);
    const Vec3 d = bolt.PathPoint(LightningBolt::kPoints - 1) - from;
    // The jitter grows with the beam's length: at 144 units l is 4, so each axis moves by -2 to 2.
    // The end points are not jittered and stay on the ships.
    const float l = Length(d) / 36.0f;
    const auto jitter = [l] {
        return static_cast<float>(Random() & 1023) / 1023.0f * l - l / 2.0f;
    };
    for (int k = 1; k <= 7; ++k) {
        Vec3 p = from + d * (static_cast<float>(k) / 9.0f);
        p.x += jitter();
        p.y += jitter();
        p.z += jitter();
        bolt.SetPathPoint(k, p);
    }
}

void VampireWeapon::Draw(const Matrix4* parent) {
    bolt.SetActive(true);
    bolt.Draw(parent);
}

void VampireWeapon::Reset() {
    timer = -2.0f;
    bolt.SetActive(false);
}
