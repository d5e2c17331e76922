// What happens to a ship from outside and at the end of its life: hits and damage, death,
// explosion, waiting and respawn, class changes, power-ups, energy transfer, the gravity
// well's knock, the net status bits and the per-frame collision pass.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "net/NetSession.h"
#include "platform/rand/Random.h"
#include "ships/Ship.h"
#include "ships/ShipCombatStats.h"
#include "ships/ShipData.h"
#include "sound/SoundId.h"

using platform::Vec3;

namespace {

constexpr float kExplosionTime = 2.0f;
// UpdateDead counts this wait down just as it does the respawn delay that follows an explosion.
constexpr float kKillForRespawnWait = 20.0f;
constexpr float kClientRespawnRetry = 1.0f;
// A knock sets knockBackTime to 5 and another is refused while it is above 2, so a repeat takes
// hold only after 3 of it have run off.
constexpr float kKnockBackGuard = 2.0f;
constexpr float kKnockBackTime = 5.0f;
constexpr int kGravWellAmount = 50;
constexpr float kKick = 200.0f;
constexpr float kKickDiagonal = 0.7071068f;
constexpr int kMaxMissiles = 6;
constexpr float kPowerUpEffectTime = 30.0f;
constexpr float kNetEffectMinimum = 0.5f;
constexpr int kCollisionTries = 4;
constexpr float kObjectMargin = 2.0f;

// One set of counters for all ships. Contacts count responses, not pairs, so one pair can add
// several in a single pass when the tries repeat.
CollisionStatistics g_stats;

void PlaceInstance(int handle, const Vec3& p) {
    if (ModelInstance* instance = GetModelInstance(handle)) instance->SetPosition(p.x, p.y, p.z);
}

// A ship without a model instance counts as a point of radius 0.
float OwnRadius(int handle) {
    const ModelInstance* own = GetModelInstance(handle);
    return own ? own->BoundingRadius() : 0.0f;
}

// A ship carries one kind of missile at a time: two are added up to the limit of 6, and those
// already aboard turn into the new kind. With 5 of kind 0, adding kind 1 leaves 6 of kind 1.
void AddMissiles(ShipSystems& systems, int kind) {
    systems.missiles = systems.missiles + 2 > kMaxMissiles ? kMaxMissiles : systems.missiles + 2;
    systems.missileKind = kind;
}

void Play(int sound, const Vec3* at) {
    if (Game* game = GetGame()) game->PlaySoundEffect(sound, at);
}

// The sound of a status hit; -1 for a code that has none.
int StatusSound(DamageType code) {
    switch (code) {
        case DamageLeech:
            return SoundLeech;
        case DamageEmp:
        case DamageGravityWell:
            return SoundEmp;
        case DamageWarpWeb:
            return SoundWarpWeb;
        case DamageIon:
            return SoundIon;
        default:
            return -1;
    }
}

// Lengthens a running effect but never shortens it: with a minimum of 0.5, a remaining 0.1 becomes
// 0.5 and a remaining 10 stays 10.
void TurnOnAtLeast(ShipSystems::TimedEffect& effect, float time) {
    effect.on = true;
    if (effect.time < time) effect.time = time;
}

}  // namespace

const CollisionStatistics& GetCollisionStatistics() {
    return g_stats;
}

void ResetCollisionStatistics() {
    g_stats = CollisionStatistics{};
}

void TraceCollisionStatistics() {
    DebugTrace("COLLISION: %ld passes, %ld ship contacts, %ld object contacts, %ld damaging\n",
               g_stats.passes, g_stats.shipContacts, g_stats.objectContacts, g_stats.damaging);
}

void Ship::Hit(const Vec3& at, int amount, const Vec3* direction, int attacker) {
    TakeDamage(at, DamagePlain, amount, direction, attacker);
}

// Works in a fixed order: damage by code, state update to the network, sound and look, and last
// the kill steps if the hull has fallen below 1. It does not clear alive; the explosion is started
// separately by BeginExplosion.
void Ship::TakeDamage(const Vec3& at, DamageType code, int amount, const Vec3* direction,
                      int attacker) {
    // This also keeps the kill steps at the end to one run per life, as they leave the hull at 0
    // and later hits stop here.
    if (systems.hull < 1) return;
    Game* game = GetGame();
    const bool networked = game && game->IsMultiplayer();
    const bool local = game && game->localShip == index;

    // These flags hold back only the damage. The network update, the sounds and the hit effect
    // below still happen.
    if (!deadToHits && !specialImmune && !invulnerable) {
        switch (code) {
            // Status codes are applied to remote ships too, unlike the plain damage in the default
            // branch.
            case DamageLeech:
            case DamageEmp:
            case DamageWarpWeb:
            case DamageIon:
            case DamageGravityWell:
                // For the local ship the HUD message (hardened or not) comes with the HUD.
                systems.ApplyDamageType(code, amount, attacker);
                Play(StatusSound(code), &position);
                break;
            case DamageMindGuard:
                // The campaign decides: a shield that holds, or ship 0, foils the device.
                if (game) game->OnMindGuardResult(systems.shields > amount || index == 0 ? 1 : 2);
                break;
            default:
                // In a network game a remote ship's own machine decides its shields and hull.
                if (!(networked && remote)) systems.ApplyDamageType(code, amount, attacker);
                break;
        }
    }
    // The hit sounds, then the shield flash or the small hit explosion. In a network game
    // an AI or the local ship tells its state at once.
    if (networked && (aiControlled || index == game->localShip)) game->SendShipUpdate(index);
    // The shields are read after the damage, so a hit that takes the last of them already sounds
    // like a hull hit.
    if (systems.shields > 0) {
        if (!direction && local) Play(SoundHit1, nullptr);
        Play(SoundHit1, &at);
    } else {
        Play(SoundHit2, &at);
    }

    ShowHitEffect(at, direction, attacker);
    if (systems.hull >= 1) return;
    // Damage may have taken the hull below zero; the rest of the code sees a dead ship's hull as
    // exactly 0.
    systems.hull = 0;
    Play(local ? SoundExplode2 : SoundExplode3, &position);
    // Kept on the ship because BeginExplosion no longer knows the attacker. An attacker of -100
    // gives a silent death, -1 an ordinary one.
    silentDeath = attacker <= kSilentAttacker ? 1 : 0;
    AwardKill(attacker);
    if (game && aiControlled && !local) game->OnMissionShipDestroyed(index);
}

void Ship::Destroy() {
    if (!alive) return;
    // A hull already at 0 has had its explosion sound in TakeDamage, so it is not played again.
    if (systems.hull > 0) {
        systems.hull = 0;
        const Game* game = GetGame();
        Play(game && game->localShip == index ? SoundExplode2 : SoundExplode3, &position);
    }
    // Only marks the death. No score is awarded here, and BeginExplosion does the rest.
    systems.destroyed = true;
}

// Skips the exploding stage, so no explosion, debris or score comes from here; UpdateDead goes
// straight to the waiting stage.
void Ship::KillForRespawn() {
    alive = false;
    exploding = false;
    awaitingRespawn = true;
    deadToHits = true;
    lifeTimer = kKillForRespawnWait;
    systems.hull = 0;
}

void Ship::BeginExplosion() {
    // Unless silent: the explosion, drifting with the ship, and the debris of the ship's
    // model.
    Game* game = GetGame();
    if (!silentDeath && game) {
        game->SpawnExplosion(&position, &velocity, 20.0f, 2.0f);
        game->debris.Spawn(GetModelInstance(modelInstance), velocity, 24.0f);
    }
    // From here Collide ignores the ship, both as the one moving and as the one run into, and
    // UpdateDead takes over with the exploding stage.
    alive = false;
    exploding = true;
    awaitingRespawn = false;
    lifeTimer = kExplosionTime;
    exhaustRunning = false;
    spawnEffectRunning = false;
    StopEffects();
}

// Runs in two stages that share lifeTimer: first the explosion, then the wait for respawn. The
// stage change returns at once, so the wait starts counting on the next call.
void Ship::UpdateDead(float dt) {
    Game* game = GetGame();
    if (exploding) {
        lifeTimer -= dt;
        if (lifeTimer <= 0.0f) {
            spawnEffectRunning = false;
            awaitingRespawn = true;
            exploding = false;
            KillEffectParticles();
            lifeTimer = game ? game->respawnDelay : 6.0f;
            // A campaign mission may forbid the respawn.
            if (game && aiControlled && !game->MayRespawnEnemy()) {
                // With all three life flags now false, InPlay is false and later calls return
                // early: the ship is out for good unless something else revives it.
                awaitingRespawn = false;
            } else if (game && index == game->localShip && !game->MayRespawnPlayer()) {
                awaitingRespawn = false;
                lifeTimer = kExplosionTime;
            }
        }
        return;
    }
    if (!awaitingRespawn) return;
    lifeTimer -= dt;
    if (lifeTimer > 0.0f) return;
    // On a client the wait ends when SetNetStatus clears awaitingRespawn; until then the timer
    // restarts at 1 each time it runs out.
    if (game && game->mode == GameModeClient) {
        // The host respawns ships; a client waits for its word.
        lifeTimer = kClientRespawnRetry;
        return;
    }
    alive = true;
    exploding = false;
    awaitingRespawn = false;
    // The class change comes before SpawnShip, so that the ship is spawned with its new class,
    // model and gun.
    if (pendingClass != shipClass) ChangeType();
    if (game) game->SpawnShip(*this);
    StartSpawnLightning(false);
    systems.evasion = 0.0f;
    spawnEffectRunning = false;
}

void Ship::SetupLaser() {
    systems.laser.SetupFromClass(shipClass);
}

// Swaps the model first, then marks the instance as this ship's, and only then runs Init and the
// gun set-up. An unchanged class or one outside the table leaves everything as it was.
void Ship::ChangeType() {
    if (pendingClass == shipClass || !IsShipClass(pendingClass)) return;
    // Init receives a pointer to the place, so it gets a copy rather than the address of the
    // member it sets.
    const Vec3 at = position;
    const int newClass = pendingClass;
    const ShipDataRecord& data = ShipData[newClass];
    ModelInstance* instance = GetModelInstance(modelInstance);
    const int slot = BaseModelLib::Find(data.ShipModelFile);
    ModelTemplate* model = slot >= 0 ? BaseModelLib::GetTemplate(slot) : nullptr;
    // Without a loaded model the ship keeps its old look but still gets the new class's constants
    // and gun.
    if (instance && model) {
        const ModelTemplate::TextureNames* names = BaseModelLib::GetTextureNames(slot);
        // The skin is written into a local copy, so the texture names held by the model library,
        // which other ships may use, stay unchanged.
        ModelTemplate::TextureNames skinned = {};
        if (data.Texture[0] != '\0' && names) {
            // The skin takes texture 0 for classes 1 and 12 and texture 1 for the others, as
            // at the match's set-up.
            for (int t = 0; t < 7; ++t) std::memcpy(skinned[t], (*names)[t], sizeof(skinned[t]));
            const int replaced = (newClass == 1 || newClass == 12) ? 0 : 1;
            std::snprintf(skinned[replaced], sizeof(skinned[replaced]), "%s", data.Texture);
            names = &skinned;
        }
        instance->SetTemplate(model, names);
    }
    if (instance) {
        // Collide recognises ships by this owner type and finds the Ship record through the index.
        instance->ownerType = ModelInstance::OwnerShip;
        instance->ownerIndex = index;
        instance->collidable = true;
    }
    Init(&at, newClass);
    // Must follow Init, because the gun is chosen from shipClass.
    SetupLaser();
}

void Ship::TransferEnergy(bool add, float fraction) {
    const float engine = fraction * systems.engineEnergyMax;
    const float weapon = fraction * systems.weaponEnergyMax;
    // Adding 0.5 rounds to the nearest whole shield point: a maximum of 15 at a fraction of 0.1
    // gives 1.5 and so moves 2 points.
    const int shields = static_cast<int>(static_cast<float>(systems.maxShields) * fraction + 0.5f);
    if (add) {
        systems.engineEnergy = std::fmin(systems.engineEnergy + engine, systems.engineEnergyMax);
        systems.weaponEnergy = std::fmin(systems.weaponEnergy + weapon, systems.weaponEnergyMax);
        // The sum is clamped before it is stored: 95 of 100 plus 10 gives 105, which is stored as
        // 100.
        const long raised = static_cast<long>(systems.shields) + shields;
        systems.shields =
            raised > systems.maxShields ? systems.maxShields : static_cast<int>(raised);
    } else {
        systems.engineEnergy = std::fmax(systems.engineEnergy - engine, 0.0f);
        systems.weaponEnergy = std::fmax(systems.weaponEnergy - weapon, 0.0f);
        const long lowered = static_cast<long>(systems.shields) - shields;
        systems.shields = lowered < 0 ? 0 : static_cast<int>(lowered);
    }
}

void Ship::AcquirePowerUp(int type) {
    // The local ship shows the power-up's HUD message once the HUD exists.
    Play(SoundPickup, &position);
    // The power-up number is not the missile kind: types 1, 3, 4, 6 and 8 give kinds 0, 1, 3, 4
    // and 2. An unknown type plays the pickup sound and changes nothing else.
    switch (type) {
        case 0:
            systems.hull = systems.maxHull;
            break;
        case 1:
            AddMissiles(systems, 0);
            break;
        case 2:
            systems.shields = systems.maxShields;
            systems.engineEnergy = systems.engineEnergyMax;
            systems.weaponEnergy = systems.weaponEnergyMax;
            break;
        case 3:
            AddMissiles(systems, 1);
            break;
        case 4:
            AddMissiles(systems, 3);
            break;
        case 5:
            systems.stealth.on = true;
            // The time is set, not added: a second pickup with 12 left gives 30, not 42.
            systems.stealth.time = kPowerUpEffectTime;
            break;
        case 6:
            AddMissiles(systems, 4);
            break;
        case 7:
            systems.hardened.on = true;
            systems.hardened.time = kPowerUpEffectTime;
            break;
        case 8:
            AddMissiles(systems, 2);
            break;
        case 9:
            // Replaces the whole stock, however large, with a single missile of kind 7.
            systems.missiles = 1;
            systems.missileKind = 7;
            break;
        default:
            break;
    }
}

void Ship::GravWellHit() {
    const Game* game = GetGame();
    // The kick is random, so a client does not roll its own; it gets the host's through
    // ApplyGravWellKick.
    if (game && game->mode == GameModeClient) return;
    if (knockBackTime > kKnockBackGuard) return;
    TakeDamage(position, DamageGravityWell, kGravWellAmount, nullptr, -1);

    // Signs for the diagonal cases, drawn whichever case follows.
    const float a = (platform::Random() & 1) ? -kKickDiagonal : kKickDiagonal;
    const float b = (platform::Random() & 1) ? -kKickDiagonal : kKickDiagonal;
    Vec3 kick;
    // Three cases kick along one axis and three diagonally in the plane of two axes; the kick has
    // length 200 in all of them.
    switch (platform::Random() % 6) {
        case 0:
            kick.x = (platform::Random() & 1) ? kKick : -kKick;
            break;
        case 1:
            kick.y = (platform::Random() & 1) ? kKick : -kKick;
            break;
        case 2:
            kick.z = (platform::Random() & 1) ? kKick : -kKick;
            break;
        case 3:
            kick.x = kKick * a;
            kick.y = kKick * b;
            break;
        case 4:
            kick.x = kKick * a;
            kick.z = kKick * b;
            break;
        default:
            kick.y = kKick * a;
            kick.z = kKick * b;
            break;
    }
    systems.shields = 0;
    systems.engineEnergy = 0.0f;
    systems.weaponEnergy = 0.0f;
    // The kick replaces the velocity rather than adding to it, so the ship's earlier motion is
    // lost.
    velocity = kick;
    knockBackTime = kKnockBackTime;
    if (game && game->mode == GameModeHost) GetNetSession().BroadcastGravWellHit(index, kick);
}

// The receiving side of GravWellHit: same guard and same drain, but the kick is given instead of
// drawn.
void Ship::ApplyGravWellKick(const Vec3& kick) {
    if (knockBackTime > kKnockBackGuard) return;
    systems.shields = 0;
    systems.engineEnergy = 0.0f;
    systems.weaponEnergy = 0.0f;
    TakeDamage(position, DamageGravityWell, kGravWellAmount, nullptr, -1);
    velocity = kick;
    knockBackTime = kKnockBackTime;
}

int32_t Ship::GetNetStatus() {
    // Changes one bit and leaves the others, which is how the two thrust bits survive. From 0x05,
    // a ship no longer awaiting respawn but under EMP goes to 0x09.
    const auto put = [this](int32_t bit, bool on) {
        if (on)
            netStatus |= bit;
        else
            netStatus &= ~bit;
    };
    put(kNetAwaitingRespawn, awaitingRespawn);
    put(kNetEmp, systems.emp.on);
    put(kNetWarpWeb, systems.warpWeb.on);
    put(kNetLeech, systems.leech.on);
    put(kNetStealth, systems.stealth.on);
    put(kNetHardened, systems.hardened.on);
    return netStatus;
}

// The thrust bit lights the engine glow on any machine, while the ship's state is taken over only
// on a client.
void Ship::SetNetStatus(int32_t bits) {
    netStatus = bits;
    if (bits & kNetThrust) engineGlow = 1.0f;
    const Game* game = GetGame();
    if (!game || game->mode != GameModeClient) return;
    awaitingRespawn = (bits & kNetAwaitingRespawn) != 0;
    // A set bit starts or prolongs an effect, but a cleared bit does not end it here; the effect
    // is left to its own time. Only awaitingRespawn follows its bit both ways.
    if (bits & kNetEmp) TurnOnAtLeast(systems.emp, kNetEffectMinimum);
    if (bits & kNetWarpWeb) TurnOnAtLeast(systems.warpWeb, kNetEffectMinimum);
    if (bits & kNetLeech) TurnOnAtLeast(systems.leech, kNetEffectMinimum);
    if (bits & kNetStealth) TurnOnAtLeast(systems.stealth, kNetEffectMinimum);
    if (bits & kNetHardened) TurnOnAtLeast(systems.hardened, kNetEffectMinimum);
}

// Tests the ship against each pool entry and answers a contact at once by moving the ship. Since
// that may leave it still touching, the same entry is tested again, up to four times, with fresh
// distances.
void Ship::Collide() {
    if (!alive) return;
    Game* game = GetGame();
    if (!game) return;
    ++g_stats.passes;
    const float ownRadius = OwnRadius(modelInstance);
    bool first = true;
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        if (i == modelInstance) continue;
        for (int attempt = 0; attempt < kCollisionTries; ++attempt) {
            const ModelInstance* instance = GetModelInstance(i);
            if (!instance || !instance->collidable || !instance->Template()) break;
            const int kind = instance->ownerType;
            if (kind < 1) break;
            const float reach = instance->BoundingRadius() + ownRadius;
            const float distanceSq = platform::LengthSq(instance->position - position);
            // Compares squares to spare a root. Bounding spheres that just touch do not count:
            // radii 10 and 5 at distance 15 give 225 against 225.
            if (distanceSq >= reach * reach) break;
            if (kind == ModelInstance::OwnerShip) {
                const int other = instance->ownerIndex;
                if (!Game::IsShipIndex(other) || other == index || !game->ships[other].alive) break;
                HitShip(*instance, distanceSq, first);
            } else {
                Vec3 normal;
                float contactSq = 0.0f;
                // The ship's sphere is widened by 2, so a surface is answered slightly before the
                // ship itself reaches it.
                if (!instance->SphereHit(position, ownRadius + kObjectMargin, normal, contactSq))
                    break;
                // The penetration is negative inside the margin: radius 10 with a contact at 11
                // gives -1, at 8 it gives 2. HitObject uses only its size.
                HitObject(*instance, normal, ownRadius - std::sqrt(contactSq), first);
            }
            // The first response uses up the pass's chance to do damage even if it was too light
            // to hurt.
            first = false;
        }
    }
}

void Ship::HitObject(const ModelInstance& instance, Vec3 n, float penetration, bool first) {
    ++g_stats.objectContacts;
    n = platform::Normalise(n);
    // The contact normal may come from either face of the triangle: it is turned to point
    // from the surface toward the ship, the side on which a short ray back from the ship
    // along it reaches the surface.
    const float probe = OwnRadius(modelInstance) + kObjectMargin + 1.0f;
    Vec3 point, surfaceNormal;
    const bool behind = instance.RayHit(position, position - n * probe, point, surfaceNormal);
    const bool ahead = instance.RayHit(position, position + n * probe, point, surfaceNormal);
    // Only the ray along the normal found the surface, so the normal points into it and is turned
    // round.
    if (ahead && !behind) {
        n = n * -1.0f;
    } else if (ahead == behind && platform::Dot(n, position - instance.position) < 0.0f) {
        n = n * -1.0f;
    }

    position += n * (std::fabs(penetration) * 1.001f);
    // The model instance must move along with the ship, because the other ships' passes measure
    // against the instance's position.
    PlaceInstance(modelInstance, position);

    // Negative while the ship moves into the surface. At -30 the correction adds 30.03 along the
    // normal, leaving 0.03 outward, so the ship slides along instead of bouncing.
    const float vn = platform::Dot(velocity, n);
    // Only a ship moving into the surface is turned back; one already leaving keeps going.
    if (vn < 0.0f) velocity += n * (-1.001f * vn);

    // Taken from the speed before the correction; a ship already leaving has a negative impact and
    // takes no damage.
    const float impact = -vn;
    if (!first || impact < 1.0f) return;
    const int d = static_cast<int>(impact);
    // A player's ship is hurt from 21 upward. An AI ship needs 42, as integer division turns 41
    // into 21 / 2 - 10 = 0. The threshold only decides whether it hurts: the damage is the full d.
    const bool hurts = aiControlled ? ((d - 20) / 2 - 10 > 0) : (d > 20);
    if (!hurts) return;
    ++g_stats.damaging;
    Hit(position, d, nullptr, -1);
}

// Pushes this ship clear of the other, shares the closing speed between the two and damages both.
void Ship::HitShip(const ModelInstance& instance, float distanceSq, bool first) {
    Game* game = GetGame();
    const int otherIndex = instance.ownerIndex;
    if (!game || !Game::IsShipIndex(otherIndex)) return;
    ++g_stats.shipContacts;
    Ship& other = game->ships[otherIndex];
    const float distance = std::sqrt(distanceSq);
    const float overlap = instance.BoundingRadius() + OwnRadius(modelInstance) - distance;
    if (overlap < 0.0f) return;

    Vec3 n = position - instance.position;
    // Two ships on one point (a shared spawn point) part along a fixed axis.
    n = platform::LengthSq(n) > 1e-12f ? platform::Normalise(n) : Vec3(1.0f, 0.0f, 0.0f);
    // This ship alone is moved, by the whole overlap and 5 % more: an overlap of 4 shifts it 4.2.
    position += n * (overlap * 1.05f);
    PlaceInstance(modelInstance, position);

    // Measures this ship's own velocity toward the other, not the relative speed of the two.
    const float vn = platform::Dot(velocity, n);
    if (vn < 0.0f) {
        // Half the approach speed goes to each ship: at -40 this one keeps about -19.98 along the
        // normal and the other is pushed away by 20.02.
        const Vec3 half = n * (-1.001f * vn * 0.5f);
        velocity += half;
        other.velocity -= half;
        other.force -= half;
    }
    // The impact is half the approach speed, so an approach of 40 costs both ships 20. Unlike
    // HitObject there is no higher threshold: any impact of 1 or more hurts.
    const float impact = -vn * 0.5f;
    if (!first || impact < 1.0f) return;
    const int d = static_cast<int>(impact);
    ++g_stats.damaging;
    // Both ships are hit at this one point, taken after the push apart.
    const Vec3 at = position;
    Hit(at, d, nullptr, -1);
    other.Hit(at, d, nullptr, -1);
}
