/*
 * Decides when a ship may use its special, starts it and drives the effect it leaves running. Fire
 * is the deciding path: it checks charge and cooldown, borrows a pool entry or launches something,
 * announces the use and only then pays for it. RemoteFire replays an announced use without those
 * checks. Update refills the charge, advances the borrowed effect and lets go of it once it has
 * ended. The effect pointer carries no kind of its own, so type must match it for as long as it is
 * set; the casts here depend on that.
 */
#include "ships/SpecialAbility.h"

#include "core/DebugTrace.h"
#include "core/NoCase.h"
#include "game/Game.h"
#include "render/Scene.h"
#include "ships/HyperspaceWeapon.h"
#include "ships/LaserBeamWeapon.h"
#include "ships/RepulsorWeapon.h"
#include "ships/RingWeapon.h"
#include "ships/ShieldWeapon.h"
#include "ships/SpecialEffects.h"
#include "ships/SpecialLaunches.h"
#include "ships/VampireWeapon.h"

using platform::Vec3;

namespace {

// One row of the lookup table: a class name and the values SpecialForShipName returns for it.
struct NamedSpecial {
    const char* shipName;
    SpecialClassEntry entry;
};

// The classes with a special of their own; every other class jumps through hyperspace.
constexpr NamedSpecial kNamedSpecials[] = {
    {"tigershark", {SpecialRing, 0.5f, 2.0f}},
    {"fireboltdrone", {SpecialNone, 0.0001f, 10000.0f}},
    {"renown", {SpecialVampire, 1.0f / 22.0f, 15.0f}},
    {"tempest", {SpecialShield, 1.0f / 15.0f, 12.0f}},
    {"intrepid", {SpecialMine, 1.0f / 18.0f, 12.0f}},
    {"cyclone", {SpecialRepulsor, 1.0f / 15.0f, 10.0f}},
    {"firebolt", {SpecialTripleMissiles, 1.0f / 22.0f, 15.0f}},
    {"osprey", {SpecialMineHyperspace, 0.05f, 15.0f}},
    {"claw", {SpecialMirv, 1.0f / 18.0f, 12.0f}},
    {"solaris", {SpecialLaserBeam, 1.0f / 9.0f, 5.0f}},
    {"saucer", {SpecialDiamond, 1.0f / 15.0f, 30.0f}},
};

constexpr int kRingDamage = 100;

// At 1/22 per second a charge takes 22 s, while the cooldown is 15 s and both run at once. A ship
// that fires its only charge therefore waits 22 s, but one with two stored can fire again after 15
// s.
constexpr SpecialClassEntry kOtherClasses = {SpecialHyperspace, 1.0f / 22.0f, 15.0f};

}  // namespace

SpecialClassEntry SpecialForShipName(const char* shipName) {
    if (!shipName) return kOtherClasses;
    for (const NamedSpecial& named : kNamedSpecials)
        if (EqualsNoCase(shipName, named.shipName)) return named.entry;
    return kOtherClasses;
}

void SpecialAbility::Init(SpecialType newType, int newOwner) {
    // Must come before type changes: EndEffect picks its cast by the old type, and with the new
    // one it would treat the running effect as another class.
    EndEffect();
    owner = newOwner;
    type = newType;
    charge = 0.0f;
    cooldownLeft = 0.0f;
    rechargeRate = 0.1f;
    effect = nullptr;
}

// Charge and cooldown advance before the early returns, so they also run while no effect is active
// or the owner is dead.
void SpecialAbility::Update(float dt) {
    // The last step may leave this slightly below 0, which is why CanFire tests for <= 0 and not
    // for equality.
    if (cooldownLeft > 0.0f) cooldownLeft -= dt;
    charge += dt * rechargeRate;
    if (charge > kMaxCharge) charge = kMaxCharge;

    Game* game = GetGame();
    if (!effect || !game || !Game::IsShipIndex(owner)) return;
    Ship& ship = game->ships[owner];
    // A dead owner's effect is stopped rather than just forgotten, so its pool entry does not stay
    // busy with nobody driving it.
    if (!ship.alive) {
        EndEffect();
        return;
    }
    Scene& scene = GetScene();
    switch (type) {
        case SpecialRing: {
            auto* ring = static_cast<RingWeapon*>(effect);
            // An effect that is already over is not advanced or drawn again; the break leads to
            // the EffectEnded test below, which drops it. The other timed cases do the same.
            if (ring->life <= 0.0f) break;
            // The ring is centred on the ship again each frame, so it travels with it.
            ring->centre = ship.position;
            ring->Update();
            scene.AddObject(ring, true);
            break;
        }
        case SpecialHyperspace:
        case SpecialMineHyperspace: {
            auto* jump = static_cast<HyperspaceWeapon*>(effect);
            if (jump->timer <= 0.0f) break;
            jump->Update();
            // The ship moves once, in the first frame past the departure stage. Without jumped,
            // every later frame of the animation would pull it back to the destination and stop it
            // again.
            if (!jumped && jump->IsPastDeparture()) {
                ship.position = jump->destination;
                ship.velocity = Vec3();
                jumped = true;
            }
            scene.AddObject(jump, true);
            break;
        }
        case SpecialVampire: {
            auto* vampire = static_cast<VampireWeapon*>(effect);
            if (vampire->timer <= 0.0f) break;
            vampire->Update();
            scene.AddObject(vampire, true);
            break;
        }
        case SpecialShield: {
            auto* shield = static_cast<ShieldWeapon*>(effect);
            if (shield->timer <= 0.0f) break;
            shield->Update();
            scene.AddObject(shield, true);
            break;
        }
        case SpecialRepulsor: {
            auto* repulsor = static_cast<RepulsorWeapon*>(effect);
            if (repulsor->timer <= 0.0f) break;
            repulsor->Update();
            scene.AddObject(repulsor, true);
            break;
        }
        case SpecialLaserBeam: {
            auto* beam = static_cast<LaserBeamWeapon*>(effect);
            if (beam->IsActive()) beam->Update();
            break;
        }
        default:
            break;
    }
    // An effect that has ended lets its entry go in the same frame, so that no other ship
    // can take the entry while this one still points at it.
    if (EffectEnded()) effect = nullptr;
}

// Needs a non-null effect for the types that drive one, since it reads the entry directly; Update
// checks that first. Types that never keep an effect count as ended.
bool SpecialAbility::EffectEnded() const {
    switch (type) {
        case SpecialRing:
            return static_cast<const RingWeapon*>(effect)->life <= 0.0f;
        case SpecialHyperspace:
        case SpecialMineHyperspace:
            return static_cast<const HyperspaceWeapon*>(effect)->timer <= 0.0f;
        case SpecialVampire:
            return static_cast<const VampireWeapon*>(effect)->timer <= 0.0f;
        case SpecialShield:
            return static_cast<const ShieldWeapon*>(effect)->timer <= 0.0f;
        case SpecialRepulsor:
            return static_cast<const RepulsorWeapon*>(effect)->timer <= 0.0f;
        case SpecialLaserBeam:
            return !static_cast<const LaserBeamWeapon*>(effect)->IsActive();
        default:
            return true;
    }
}

// Each kind is marked as over in its own way before the pointer is cleared. Clearing the pointer
// alone would leave the entry's timer standing with no ability to run it down. Calling this with
// no effect does nothing.
void SpecialAbility::EndEffect() {
    if (!effect) return;
    switch (type) {
        case SpecialRing:
            static_cast<RingWeapon*>(effect)->life = -1.0f;
            break;
        case SpecialHyperspace:
        case SpecialMineHyperspace:
            static_cast<HyperspaceWeapon*>(effect)->Reset();
            break;
        case SpecialVampire:
            static_cast<VampireWeapon*>(effect)->Reset();
            break;
        case SpecialShield:
            static_cast<ShieldWeapon*>(effect)->Reset();
            break;
        case SpecialRepulsor:
            static_cast<RepulsorWeapon*>(effect)->Reset();
            break;
        case SpecialLaserBeam:
            static_cast<LaserBeamWeapon*>(effect)->Stop();
            break;
        default:
            break;
    }
    effect = nullptr;
}

void SpecialAbility::SetCharge(float n) {
    if (n < 0.0f)
        charge = 0.0f;
    else if (n > kMaxCharge)
        charge = kMaxCharge;
    else
        charge = n;
}

// A charge of 0.99 is not enough: whole charges are spent. The null test limits a ship to one
// running effect, so Fire never overwrites a pointer to an entry still in use.
bool SpecialAbility::CanFire() const {
    return type >= 0 && cooldownLeft <= 0.0f && charge >= 1.0f && effect == nullptr;
}

// Every failure returns before the two lines at the end that set the cooldown and take the charge,
// so a failed attempt costs nothing. A new case should keep that order: acquire first, return
// false if that fails, and break only once something has really been launched.
bool SpecialAbility::Fire(int target) {
    if (!CanFire()) return false;
    jumped = false;
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(owner) || !game->ships[owner].alive) return false;
    // From here on a negative target is the one form of "no target" that the cases have to handle.
    if (!Game::IsShipIndex(target)) target = -1;
    Ship& ship = game->ships[owner];
    Scene& scene = GetScene();
    // The host tells the clients (point: a jump's destination, or none).
    const auto announce = [&](const Vec3* point) { game->SendSpecialEffect(owner, target, point); };

    switch (type) {
        case SpecialRing: {
            RingWeapon* ring = FreeRingWeapon();
            if (!ring) return false;
            ring->Fire(ship.forward, ship.up, ship.position, kRingDamage, owner);
            effect = ring;
            scene.AddObject(ring, true);
            announce(nullptr);
            break;
        }
        case SpecialHyperspace: {
            HyperspaceWeapon* jump = FreeHyperspaceWeapon();
            if (!jump) return false;
            // Drawn once and kept, because the point is random: the local jump and the
            // announcement must use the same one.
            const Vec3 destination = game->RandomSpawnPoint().position;
            jump->Start(ship.position, destination, ship.velocity);
            effect = jump;
            scene.AddObject(jump, true);
            announce(&destination);
            break;
        }
        case SpecialVampire: {
            VampireWeapon* vampire = FreeVampireWeapon();
            if (!vampire) return false;
            // Only the owner is passed on; the target given to Fire plays no part in this case.
            if (!vampire->Fire(owner)) {
                // The charge is kept, but the short wait stops a held trigger from repeating the
                // attempt every frame.
                cooldownLeft = 1.0f;
                return false;
            }
            effect = vampire;
            break;
        }
        case SpecialShield: {
            ShieldWeapon* shield = FreeShieldWeapon();
            if (!shield) return false;
            shield->Activate(owner);
            effect = shield;
            announce(nullptr);
            break;
        }
        case SpecialMine:
            if (!LaunchSpecialMine(owner)) return false;
            announce(nullptr);
            break;
        case SpecialRepulsor: {
            RepulsorWeapon* repulsor = FreeRepulsorWeapon();
            if (!repulsor) return false;
            repulsor->Activate(owner);
            effect = repulsor;
            announce(nullptr);
            break;
        }
        case SpecialTripleMissiles:
            LaunchSpecialTripleMissiles(owner, target);
            announce(nullptr);
            break;
        case SpecialMineHyperspace: {
            // The mine goes first, and if it cannot be laid there is no jump either. Once it is
            // out, the use counts, whatever happens to the jump.
            if (!LaunchSpecialMine(owner)) return false;
            HyperspaceWeapon* jump = FreeHyperspaceWeapon();
            if (!jump) {
                // Only the mine: the clients' copy jumps where the ship already is.
                announce(&ship.position);
                // A break and not a return of false, so that the mine is still paid for.
                break;
            }
            const Vec3 destination = game->RandomSpawnPoint().position;
            announce(&destination);
            jump->Start(ship.position, destination, ship.velocity);
            effect = jump;
            scene.AddObject(jump, true);
            break;
        }
        case SpecialMirv:
            LaunchSpecialMirvMissile(owner, target);
            announce(nullptr);
            break;
        case SpecialLaserBeam: {
            // The announce lambda captures target by reference, so the ship chosen here is also
            // the one announced.
            if (target < 0) target = game->FindNearestEnemy(owner);
            LaserBeamWeapon* beam = FreeLaserBeamWeapon();
            if (!beam) return false;
            beam->Fire(owner, target);
            // A beam that did not start is not kept, so effect stays null.
            if (beam->IsActive()) effect = beam;
            announce(nullptr);
            break;
        }
        case SpecialDiamond:
            if (!LaunchSpecialDiamond(owner)) return false;
            announce(nullptr);
            break;
        default:
            return false;
    }
    // Reached only after a successful use. CanFire guaranteed at least 1.0, so the charge cannot
    // go negative: 1.25 leaves 0.25.
    cooldownLeft = cooldown;
    charge -= 1.0f;
    return true;
}

// CanFire is not asked, because the use has already been decided elsewhere. Charge and cooldown
// are updated before the effect starts, so they stay spent even when this returns false for want
// of a free entry.
bool SpecialAbility::RemoteFire(int target, const Vec3& destination) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(owner) || !game->ships[owner].alive) return false;
    Ship& ship = game->ships[owner];
    // The local charge may lag behind the announced use; SetCharge holds it at 0, so 0.8 becomes 0
    // and not -0.2.
    SetCharge(charge - 1.0f);
    jumped = false;
    cooldownLeft = cooldown;
    if (!Game::IsShipIndex(target)) target = -1;
    Scene& scene = GetScene();

    switch (type) {
        case SpecialHyperspace:
        case SpecialMineHyperspace: {
            // An earlier effect may still be running here. Ending it first avoids leaving its
            // entry without a driver and makes that entry available to the search that follows.
            // The cases below do the same.
            EndEffect();
            HyperspaceWeapon* jump = FreeHyperspaceWeapon();
            if (!jump) return false;
            DebugTrace(
                "Remote hyperspace call: Jumping from %.2f, %.2f, %.2f to %.2f, %.2f, %.2f\n",
                static_cast<double>(ship.position.x), static_cast<double>(ship.position.y),
                static_cast<double>(ship.position.z), static_cast<double>(destination.x),
                static_cast<double>(destination.y), static_cast<double>(destination.z));
            jump->Start(ship.position, destination, ship.velocity);
            effect = jump;
            scene.AddObject(jump, true);
            return true;
        }
        case SpecialVampire: {
            EndEffect();
            VampireWeapon* vampire = FreeVampireWeapon();
            // A drain needs a victim, so having no target fails just as a full pool does.
            if (!vampire || target < 0) return false;
            vampire->RemoteStart(owner, target);
            effect = vampire;
            return true;
        }
        case SpecialShield: {
            EndEffect();
            ShieldWeapon* shield = FreeShieldWeapon();
            if (!shield) return false;
            shield->Activate(owner);
            effect = shield;
            return true;
        }
        case SpecialRepulsor: {
            EndEffect();
            RepulsorWeapon* repulsor = FreeRepulsorWeapon();
            if (!repulsor) return false;
            repulsor->Activate(owner);
            effect = repulsor;
            return true;
        }
        default:
            // Mines and missiles arrive by their own messages; a client shows no ring,
            // laser beam or diamond of its own.
            return true;
    }
}
