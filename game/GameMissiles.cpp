// The Game's missiles: launches from ships and special weapons, the host's records and a
// client's request, the records a client gets from the host, and the frame of the pool.
#include "game/Game.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "ships/Missile.h"
#include "sound/SoundId.h"

using platform::Vec3;

namespace {

constexpr float kMissileReload = 2.0f;
// A client's request may come this much before the host's copy of the ship has reloaded:
// the client's clock and the link's delay are not the host's.
constexpr float kReloadJitter = 0.5f;
constexpr float kDetonationSize = 5.0f;
constexpr float kDetonationLife = 0.5f;
constexpr float kExplosionLife = 1.0f;

}  // namespace

int Game::LaunchMissile(int ship, int target, int kind, bool bookkeepingOnly) {
    if (!Game::IsShipIndex(ship)) return -1;
    int slot = -1;
    if (!bookkeepingOnly) {
        slot = FindIdleMissileSlot();
        if (slot < 0) return -1;
    }
    Ship& launcher = ships[ship];
    launcher.systems.missiles -= 1;
    launcher.systems.missileReloadTime = kMissileReload;

    if (!Game::IsShipIndex(target)) {
        const bool none = target == -1 || target >= kShipCount;
        target = PickRandomTargetAhead(ship);
        if (none && ship == localShip && target >= 0) {
            const int ahead = NextTargetInFront(localShip);
            if (ahead >= 0) SelectTarget(ahead);
        }
    }
    if (bookkeepingOnly) return -1;

    Missile& missile = GetMissiles()[slot];
    missile.SetPhysics(kind);
    missile.SetKind(kind);
    if (!missile.Launch(launcher.position, launcher.forward, launcher.up, launcher.velocity, target,
                        ship))
        return -1;
    return slot;
}

int Game::LaunchWeaponMissile(int ship, int target, int kind, const Vec3& position) {
    if (!Game::IsShipIndex(ship)) return -1;
    const int slot = FindIdleMissileSlot();
    if (slot < 0) return -1;
    Ship& launcher = ships[ship];
    if (kind < MissileSmall && kind != MissileMirv) {
        launcher.systems.missiles -= 1;
        launcher.systems.missileReloadTime = kMissileReload;
    }
    if (!Game::IsShipIndex(target) || ships[target].IsCloaked()) {
        const bool none = target == -1 || target >= kShipCount;
        target = PickRandomTargetAhead(ship);
        if (none && ship == localShip && target >= 0) {
            const int ahead = NextTargetInFront(localShip);
            if (ahead >= 0) SelectTarget(ahead);
        }
    }
    Missile& missile = GetMissiles()[slot];
    missile.SetPhysics(kind);
    missile.SetKind(kind);
    if (!missile.Launch(position, launcher.forward, launcher.up, launcher.velocity, target, ship))
        return -1;
    return slot;
}

void Game::SendMissileState(int slot, int endCode, bool launched) {
    const Missile* missile = GetMissile(slot);
    if (mode != GameModeHost || !missile) return;
    NetMissileRecord r;
    r.slot = static_cast<std::uint16_t>(slot);
    r.kind = static_cast<std::uint8_t>(missile->kind);
    r.event = static_cast<std::uint8_t>(launched ? 1 : (endCode != 0 ? endCode + 1 : 0));
    r.owner = static_cast<std::int16_t>(missile->owner);
    r.target = static_cast<std::int16_t>(missile->target);
    r.position = missile->position;
    r.forward = missile->forward;
    r.up = missile->up;
    r.velocity = missile->velocity;
    Net().BroadcastMissileLaunch(missile->owner, r);
}

void Game::OnMissileLaunchRequest(int ship, int target, int kind) {
    if (mode != GameModeHost || !Game::IsShipIndex(ship)) return;
    // The request is held to the host's own copy of the ship.
    const Ship& launcher = ships[ship];
    const ShipSystems& systems = launcher.systems;
    if (!launcher.alive || target < -1 || target >= kShipCount || !IsMissileKind(kind)) return;
    if (systems.missiles <= 0 || systems.immune || systems.missileReloadTime > kReloadJitter)
        return;
    const int slot = LaunchMissile(ship, target, kind, false);
    if (slot >= 0) SendMissileState(slot, 0, true);
}

void Game::OnMissileMessage(const NetMissileRecord& r) {
    // Only the host decides missiles: its records count on a client alone.
    if (mode != GameModeClient) return;
    Missile* missile = GetMissile(r.slot);
    if (!missile || !IsMissileKind(r.kind) || !Game::IsShipIndex(r.owner)) return;
    const int target = Game::IsShipIndex(r.target) ? r.target : -1;
    const bool launch = r.event == 1;
    const bool explode = r.event == 2 || r.event == 3;

    if (!launch && missile->inUse) {
        // A missile that already exploded here (its trail lingering) explodes once only.
        if (!missile->active && explode) return;
        missile->ApplyNetState(r.position, r.forward, r.up, r.velocity);
        missile->SetOwnerAndTarget(r.kind, r.owner, target);
        if (missile->active && explode) missile->Explode(r.event == 3);
        return;
    }
    if (explode) {
        // The missile is gone here already: only its explosion shows.
        const Vec3 drift = r.event == 3 ? Vec3() : r.velocity;
        explosions.Spawn(r.position, GetMissileKindInfo(r.kind).blastRadius, kExplosionLife, drift);
        PlaySoundEffect(SoundExplode3, &r.position);
        return;
    }
    missile->slot = r.slot;
    missile->SetPhysics(r.kind);
    missile->SetKind(r.kind);
    missile->Launch(r.position, r.forward, r.up, r.velocity, target, r.owner);
}

void Game::DetonateMissilesNear(const Vec3& position, float radius) {
    for (int i = 0; i < Missile::kPoolSize; ++i) {
        Missile& missile = GetMissiles()[i];
        if (!missile.active || platform::LengthSq(missile.position - position) > radius * radius)
            continue;
        missile.active = false;
        missile.life = 0.0f;
        explosions.Spawn(missile.position, kDetonationSize, kDetonationLife, missile.velocity);
        // The clients end it too rather than fly it on until its fuel runs out.
        SendMissileState(i, 1, false);
    }
}

void Game::UpdateMissiles() {
    for (int i = 0; i < Missile::kPoolSize; ++i) {
        Missile& missile = GetMissiles()[i];
        if (missile.inUse) missile.Update();
    }
}
