/*
 * Decides, frame by frame, what a computer-flown ship goes after and turns that into turn rates,
 * throttle, laser shots, specials and missiles. AiPilot::Update drives the frame: the goal sets
 * the mode, hits on the ship name an attacker, dead targets are dropped, and the mode then selects
 * cruising to a waypoint or fighting. Both routes steer through SteeringPoint, which swaps the
 * waypoint for a detour while an obstacle blocks the path. Pilots sit in one static array and
 * reach ships through GetGame() by index, so BindAiPilots must run before they can act. Random
 * draws, weighted by skill, vary aim and decisions.
 */
#include "ships/AiPilot.h"

#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "game/PickupList.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "ships/Diamond.h"
#include "ships/Difficulty.h"
#include "ships/Missile.h"
#include "ships/ShipData.h"

using platform::Random;
using platform::Vec3;

namespace {

AiPilot g_pilots[AiPilot::kCount];

constexpr int kWardroneBoss = 7;
constexpr float kWardroneInterval = 8.0f;
constexpr float kAttackerMemory = 6.0f;
constexpr float kReplanCruise = 2.0f;
constexpr float kReplanFight = 1.5f;
// Compared with the scaled turn rates in SteerTo, not with the raw angle. With an angular drag of
// 0.9 the factor is 2.0, so full throttle needs an error under 0.157 rad, about 9 degrees.
constexpr float kSteerLimit = 0.31415927f;
constexpr float kDetourClearance = 10.0f;
// Squared because WantsSpecial receives squared distances, which spares a square root.
constexpr float kVampireReachSq = 175.0f * 175.0f;
const Vec3 kEscortDock{12000.0f, -100.0f, 20.0f};
// Docking counts from x = 11500, 500 units short of the point steered for, so the escort need not
// hit kEscortDock exactly.
constexpr float kEscortDockedX = 11500.0f;

// The class is checked before it indexes ShipData; an invalid class counts as no boss.
int BossOf(const Ship& ship) {
    return IsShipClass(ship.shipClass) ? ShipData[ship.shipClass].BossShip : 0;
}

// The escort of a campaign mission: a special NPC on the player's team.
bool IsEscort(const Game& game, const Ship& ship) {
    return ship.specialNpc && ship.team == 0 && game.IsCampaignMatch();
}

// ((Random() & 511) - 256) x scale, one draw.
float AimDraw(float scale) {
    // The draw spans -256 to 255, so a scale of 0.0005 gives -0.128 to 0.1275.
    return static_cast<float>((Random() & 511) - 256) * scale;
}

}  // namespace

AiPilot::AiPilot() : missileTimer(static_cast<float>(4 + (Random() & 3))) {}

// The goal, mode, missile timer, waypoint and wing are not touched here; ConstructAiPilots is what
// returns those to their starting values.
void AiPilot::Reset() {
    active = false;
    attacker = -1;
    target = -1;
    for (float& e : aimError) e = 0.0f;
    aimTimer = 0.0f;
    replanTimer = 0.0f;
    skill = 1;
}

AiPilot* GetAiPilot(int ship) {
    if (ship < 0 || ship >= AiPilot::kCount) return nullptr;
    return &g_pilots[ship];
}

void BindAiPilots() {
    for (int i = 0; i < AiPilot::kCount; ++i) {
        g_pilots[i].Reset();
        g_pilots[i].SetShip(i);
    }
}

// Assigning a new pilot also sets its ship to -1, so BindAiPilots has to follow before the pilots
// can fly.
void ConstructAiPilots() {
    for (AiPilot& pilot : g_pilots) pilot = AiPilot();
}

// A lost target or pickup forces a new pick at once. Otherwise a roll every 3 to 6 seconds changes
// the goal one time in four, so a goal lasts several rolls on average. kNoPickup is not treated as
// lost and waits for that roll.
void AiGoal::Update(AiPilot& pilot) {
    const Game* game = GetGame();
    const bool targetGone =
        !Game::IsShipIndex(pilot.target) || !game || !game->ships[pilot.target].alive;
    // A pickup goal whose pickup is gone is picked again too.
    if (state == kNone || ((state == kAttack || state == kAttackChasing) && targetGone) ||
        (state == kCollect && !PickupList::IsActive(index))) {
        Pick(pilot);
    } else {
        repickTimer -= FrameTime;
        if (repickTimer <= 0.0f) {
            if ((Random() & 3) == 0) Pick(pilot);
            repickTimer = static_cast<float>(3 + (Random() & 3));
        }
    }
    // AiPilot::Update gives only modes 0 and 1 a branch of their own; 2, 3 and 4 all lead to
    // choosing a target or fighting it.
    switch (state) {
        case kAttack:
            pilot.mode = 3;
            break;
        case kAttackChasing:
            pilot.mode = 2;
            break;
        case kNoPickup:
            pilot.mode = 4;
            break;
        case kCollect:
            pilot.mode = AiPilot::kModePickup;
            // Copied again each frame, so the waypoint follows the pickup if it moves; when no
            // pickup is returned the last waypoint stays.
            if (const Pickup* pickup = PickupList::GetPosition(index))
                pilot.waypoint = pickup->position;
            break;
        default:
            pilot.mode = 3;
            break;
    }
}

// About 1 pick in 4 goes for a pickup, 3 in 16 chase and 9 in 16 attack.
void AiGoal::Pick(AiPilot& pilot) {
    if ((Random() & 3) == 1) {
        state = kCollect;
    } else {
        state = (Random() & 3) == 1 ? kAttackChasing : kAttack;
        pilot.ChooseTarget();
        // ChooseTarget leaves the old target in place when it finds nobody, so this fallback needs
        // a target that was already -1. That is why AiPilot::Update clears a dead target before it
        // calls Pick.
        if (pilot.target < 0) state = kCollect;
    }
    if (state == kCollect) {
        // With no pickups in the battlefield there is nothing to collect; else a random
        // present one, with one retry.
        const int count = PickupList::Count();
        if (count < 1) {
            state = kAttack;
        } else {
            index = Random() % count;
            if (!PickupList::IsActive(index)) {
                index = Random() % count;
                if (!PickupList::IsActive(index)) state = kNoPickup;
            }
        }
    }
    // The waypoint is about to jump, so the cached obstacle result no longer applies; zero forces
    // a new cast at the next SteeringPoint.
    pilot.replanTimer = 0.0f;
}

void AiPilot::ChooseTarget() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return;
    const ::Ship& own = game->ships[ship_];
    // A negative team on either side makes the two ships foes, so ships without a team fight
    // everyone.
    const auto isFoe = [&](int i) {
        if (i == ship_) return false;
        const ::Ship& other = game->ships[i];
        return own.team < 0 || other.team < 0 || other.team != own.team;
    };
    // The attacker is used up by this one look, even when it proves to be a teammate and the
    // search below decides instead. Whether it is still alive is left to the target check in
    // Update.
    if (attacker >= 1) {
        const int a = attacker;
        attacker = -1;
        if (Game::IsShipIndex(a) && isFoe(a)) {
            target = a;
            return;
        }
    }
    // Two nearest-ship searches run in one pass, with -1 marking that none was found yet. Any foe
    // ahead wins over any behind: one 900 units in front is taken before one 50 units to the rear.
    // A foe exactly abeam counts as behind.
    int front = -1;
    int behind = -1;
    float frontSq = 0.0f;
    float behindSq = 0.0f;
    for (int i = 0; i < Game::kShipCount; ++i) {
        const ::Ship& other = game->ships[i];
        if (!other.alive || !isFoe(i)) continue;
        const Vec3 rel = other.position - own.position;
        const float d2 = platform::LengthSq(rel);
        if (platform::Dot(rel, own.forward) > 0.0f) {
            if (front < 0 || d2 < frontSq) front = i, frontSq = d2;
        } else if (behind < 0 || d2 < behindSq) {
            behind = i, behindSq = d2;
        }
    }
    if (front >= 0)
        target = front;
    else if (behind >= 0)
        target = behind;
}

void AiPilot::SteerTo(const Vec3& point) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return;
    ::Ship& ship = game->ships[ship_];
    // Subtracting 1.5 seconds of travel cancels sideways drift: a ship sliding right at 40 units a
    // second aims 60 units to the left of the point.
    const Vec3 d = point - ship.position - ship.velocity * 1.5f;
    const Vec3 local = platform::TransformNormal(d, ship.orientation);
    // The turn rate grows with the ship's drag. With a drag of 1.0 the factor is 2.1, so an error
    // of 0.1 rad asks for a yaw rate of 0.21.
    const float factor = ship.flight.SpaceAngularDrag + 1.1f;
    const float yaw = std::atan2(local.x, local.z) * factor;
    const float pitch = -std::atan2(local.y, local.z) * factor;
    const float roll = -0.25f * std::atan2(local.x, local.z) * factor;
    ship.SetTurnRates(Vec3(pitch, yaw, roll));
    // Throttle is only ever raised here; while the nose is far off, the previous setting stays.
    if (yaw > -kSteerLimit && yaw < kSteerLimit && pitch > -kSteerLimit && pitch < kSteerLimit)
        ship.SetThrottle(1.0f);
}

void AiPilot::SteerToFast(const Vec3& point) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return;
    ::Ship& ship = game->ships[ship_];
    // No drift term here, because the aim point from Fight already allows for the ship's own
    // velocity. With a drag of 1.0 an error of 0.1 rad asks for 0.61, against 0.21 in SteerTo.
    const Vec3 local = platform::TransformNormal(point - ship.position, ship.orientation);
    const float factor = ship.flight.SpaceAngularDrag + 5.1f;
    const float yaw = std::atan2(local.x, local.z) * factor;
    const float pitch = -std::atan2(local.y, local.z) * factor;
    ship.SetTurnRates(Vec3(pitch, yaw, -0.25f * yaw));
}

bool AiPilot::SteerAroundObstacle() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return true;
    const ::Ship& ship = game->ships[ship_];
    // The path in a fight runs toward the target, whose own model would otherwise count as the
    // obstacle.
    const int skipTarget = Game::IsShipIndex(target) ? game->ships[target].modelInstance : -1;
    const int hit = game->RaycastModels(ship.position, waypoint, ship.modelInstance, skipTarget);
    const ModelInstance* obstacle = hit >= 0 ? GetModelInstance(hit) : nullptr;
    if (!obstacle) return true;

    const Vec3 c = obstacle->position;
    const float r = obstacle->BoundingRadius();
    const Vec3 toWaypoint = waypoint - ship.position;
    const float length = platform::Length(toWaypoint);
    const Vec3 u = platform::Normalise(toWaypoint);
    // q is the point of the flight path nearest the obstacle's centre, held between ship and
    // waypoint. With the ship at the origin, the waypoint at (0, 0, 100), and an obstacle of
    // radius 20 at (5, 0, 50), t is 50, q is (0, 0, 50) and the detour becomes (-25, 0, 50), on
    // the side the path already passes.
    const float t = platform::Dot(c - ship.position, u);
    const Vec3 q = t < 0.0f ? ship.position : (t > length ? waypoint : ship.position + u * t);
    Vec3 away = q - c;
    if (platform::LengthSq(away) < 1e-6f) {
        // The path runs through the centre: go round it square to the path, never at it.
        away = platform::Cross(u, ship.up);
        // The cross product vanishes when the path runs along the ship's up axis, so the x axis is
        // tried; if the path lies along x too, the y axis is square to it.
        if (platform::LengthSq(away) < 1e-6f) away = platform::Cross(u, Vec3(1.0f, 0.0f, 0.0f));
        if (platform::LengthSq(away) < 1e-6f) away = Vec3(0.0f, 1.0f, 0.0f);
    }
    detourPoint = c + platform::Normalise(away) * (r + kDetourClearance);
    return false;
}

const Vec3& AiPilot::SteeringPoint(float interval) {
    // Cruising and fighting share this timer. The cap keeps a pilot that enters a fight with 2
    // seconds left from waiting longer than the fight's 1.5.
    if (replanTimer > interval) replanTimer = interval;
    if (replanTimer <= 0.0f) {
        pathClear = SteerAroundObstacle();
        replanTimer = interval;
    } else {
        replanTimer -= FrameTime;
    }
    // Between casts the clear flag and detour are reused, but the waypoint is returned as it
    // stands now, so a moving target is still followed.
    return pathClear ? waypoint : detourPoint;
}

void AiPilot::Fight(float dt) {
    Game* game = GetGame();
    aimed = false;
    if (!game || !Game::IsShipIndex(ship_) || !Game::IsShipIndex(target)) return;
    ::Ship& ship = game->ships[ship_];
    const ::Ship& foe = game->ships[target];
    ShipSystems& systems = ship.systems;
    Laser& laser = systems.laser;

    aimTimer -= dt;
    if (aimTimer < 0.0f) {
        aimTimer = 0.5f + static_cast<float>(Random() & 511) * 0.001f;
        // The chance of any error falls with skill: 14 in 16 at skill 1, 3 in 16 at skill 12. The
        // error then holds for 0.5 to about 1 second, or until a shot is fired.
        if ((Random() & 15) > skill) {
            const float x = AimDraw(0.0005f);
            const float y = AimDraw(0.0005f);
            const float z = AimDraw(0.002f);
            float scale = 1.0f;
            // From skill 11 both halvings are certain and the 1.75 cannot occur, leaving a quarter
            // of the drawn error.
            if ((Random() & 7) < skill) scale *= 0.5f;
            if (Random() % 11 < skill) scale *= 0.5f;
            if ((Random() & 3) >= skill) scale *= 1.75f;
            aimError[0] = x * scale;
            aimError[1] = y * scale;
            aimError[2] = z * scale;
        } else {
            aimError[0] = aimError[1] = aimError[2] = 0.0f;
        }
    }

    const Vec3 d = foe.position - ship.position;
    float dist = platform::Length(d);
    if (dist < 0.5f) dist = 0.5f;
    // A bolt speed near zero would blow up the division, so 0.002 seconds per unit stands in, as
    // for a bolt at 500 units a second.
    const float flight = laser.boltSpeed > 0.00001f ? dist / laser.boltSpeed : dist * 0.002f;

    float lead = 0.0f;
    // Unlike the aim error, this misjudged lead is drawn anew each frame. At skill 1 it occurs 9
    // times in 16; from skill 10 it cannot.
    if ((Random() & 15) > skill + 5) {
        lead = (Random() & 1) ? -0.512f : 0.512f;
        if ((Random() & 15) > skill) lead *= 0.5f;
    }
    const float k = (lead + 1.05f) * flight;
    // Aims where the target will be relative to this ship. A target 400 units off, crossing at 30
    // with bolts at 200, gives a flight of 2 s and k = 2.1 without lead error, so the aim shifts
    // 63 units sideways.
    Vec3 a = d + foe.velocity * k - ship.velocity * k;
    // The errors scale the components of the aim vector, so 0.1 moves an x of 200 to 220 while a
    // component of zero stays exact.
    a.x *= 1.0f + aimError[0];
    a.y *= 1.0f + aimError[1];
    a.z *= 1.0f + aimError[2];
    waypoint = ship.position + a;

    SteerToFast(SteeringPoint(kReplanFight));

    if (ship.specialNpc && BossOf(ship) == kWardroneBoss) laser.interval = kWardroneInterval;

    // Firing needs a clear path, since the ship is otherwise steering at the detour, and a bolt
    // that lives long enough to cover the present distance.
    if (pathClear && systems.CanFireLaser() && laser.boltSpeed * laser.boltLife >= dist &&
        systems.weaponEnergy >= laser.GetShotCost()) {
        float alen = platform::Length(a);
        if (alen < 0.5f) alen = 0.5f;
        const float facing = platform::Dot(a, ship.forward) / alen;
        // The cone narrows with range: at 100 units the cosine must exceed 0.998, about 3.6
        // degrees, while within 2 units the cap allows about 26.
        float tolerance = 0.2f / alen;
        if (tolerance > 0.1f) tolerance = 0.1f;
        if (facing > 1.0f - tolerance) {
            aimed = true;
            // Even when lined up, skill 1 fires in half of the frames; from skill 11 it fires
            // whenever it can.
            if (Random() % 20 < skill + 9) {
                int damage = 15;
                if (game->IsCampaignMatch()) {
                    if (GetDifficulty() == 0) damage = 8;
                    if (GetDifficulty() == 1) damage = 10;
                }
                const float used = laser.Fire(ship.world, systems.weaponEnergy, ship.velocity,
                                              ship.position, ship.forward, damage);
                systems.DrawWeaponEnergy(used);
                game->PlaySoundEffect(LaserFireSound(laser.textureCell, true), &ship.position);
                // Makes the next Fight draw a new aim error, so successive shots do not share one.
                aimTimer = 0.0f;
            }
        }
    }

    // Below a quarter of its engine energy a ship that is not lined up draws none and keeps its
    // last throttle; one that is lined up may spend the reserve.
    if (systems.engineEnergy > systems.engineEnergyMax * 0.25f || aimed)
        ship.SetThrottle(systems.DrawEngineEnergy(dt) ? 1.0f : 0.0f);
}

// Distances are squared: 40000 means 200 units, 7200 about 85. The random cases are drawn again at
// each call, so a 1 in 8 chance comes up soon once the special is ready.
bool AiPilot::WantsSpecial(float td, float m) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return false;
    const ::Ship& ship = game->ships[ship_];
    const ShipSystems& systems = ship.systems;
    const bool hasTarget = td >= 0.0f && Game::IsShipIndex(target);
    const int targetShields = hasTarget ? game->ships[target].systems.shields : 0;
    switch (ship.specialType) {
        case SpecialRing:
            return (m >= 0.0f && m < 7200.0f) || (hasTarget && td <= 6800.0f);
        case SpecialHyperspace:
        case SpecialMineHyperspace:
            if (systems.shields >= systems.maxShields / 2) return false;
            if (!hasTarget) return (Random() & 7) == 0;
            return systems.shields < targetShields && (Random() & 1) == 1;
        case SpecialVampire:
            return hasTarget && td < kVampireReachSq;
        case SpecialRepulsor:
            return hasTarget && td < 40000.0f;
        case SpecialShield: {
            if (systems.shields >= systems.maxShields / 2) return false;
            // With shields below 1 the ability is wanted for certain; between that and half
            // strength it is left to chance.
            if (!hasTarget) return (Random() & 7) == 0 || systems.shields < 1;
            const bool weaker = systems.shields < targetShields && (Random() & 1) == 1;
            return weaker || systems.shields < 1;
        }
        case SpecialMine:
        case SpecialTripleMissiles:
        case SpecialMirv:
            // True during even whole seconds of the missile countdown: 4.7 allows it, 5.3 does
            // not.
            return static_cast<int>(missileTimer) % 2 == 0;
        case SpecialLaserBeam:
            return true;
        case SpecialDiamond: {
            // Fewer diamonds in flight on the easier levels.
            constexpr int kDiamondWeightLimit[] = {0, 4, 7};
            const int level = GetDifficulty();
            // The level is range-checked before it indexes the three limits; any other level
            // refuses.
            return level >= 0 && level <= 2 && CountDiamondWeight() <= kDiamondWeightLimit[level];
        }
        default:
            return false;
    }
}

void AiPilot::UseSpecial() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return;
    const ::Ship& ship = game->ships[ship_];
    const SpecialAbility& special = ship.special;
    if (ship.specialType < 0 || special.charge < 1.0f || special.GetCooldownLeft() > 0.0f ||
        !special.CanFire())
        return;
    const float td = Game::IsShipIndex(target)
                         ? platform::LengthSq(game->ships[target].position - ship.position)
                         : -1.0f;
    // The fire call goes out with -1 when there is no target, as the defensive specials can be
    // wanted without one.
    if (WantsSpecial(td, NearestIncomingMissileDistSq(ship_)))
        game->ships[ship_].special.Fire(Game::IsShipIndex(target) ? target : -1);
}

bool AiPilot::WantsMissile() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_) || !Game::IsShipIndex(target)) return false;
    const ::Ship& ship = game->ships[ship_];
    const ::Ship& foe = game->ships[target];
    if (ship.specialNpc && BossOf(ship) == kWardroneBoss) return false;
    if (!foe.alive || foe.IsCloaked()) return false;
    // Passes for skill + 1 values out of 16: 2 in 16 at skill 1, 13 in 16 at skill 12.
    if ((Random() & 15) > skill) return false;
    if (ship.systems.missileReloadTime > 0.0f || ship.systems.immune) return false;
    // A launcher needs a missile in stock.
    return ship.systems.missiles > 0;
}

void AiPilot::TryMissile() {
    missileTimer -= FrameTime;
    if (missileTimer > 0.0f) return;
    // Restarted before the decision, so a refusal also costs the full wait of 5 to 8 seconds.
    missileTimer = static_cast<float>(5 + (Random() & 3));
    if (!WantsMissile()) return;
    Game* game = GetGame();
    // Announced with a launch record, as the player's missiles are.
    const int slot =
        game->LaunchMissile(ship_, target, game->ships[ship_].systems.missileKind, false);
    if (slot >= 0) game->SendMissileState(slot, 0, true);
}

void AiPilot::Update() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship_)) return;
    ::Ship& ship = game->ships[ship_];
    if (!ship.alive) {
        attacker = -1;
        target = -1;
        attackerTime = 100.0f;
        return;
    }
    // A cutscene mission (Game::IsCutsceneMission) keeps every pilot idle.
    if (!ship.aiControlled) return;
    if (IsEscort(*game, ship) && game->EscortState() == 1) return;

    // Runs before the escort step below, which has to overwrite the mode and waypoint set here.
    goal.Update(*this);

    // The hit record is consumed once read. A hit does not switch the target by itself: the
    // attacker is remembered for up to 6 seconds and taken up when ChooseTarget next runs.
    const int hitBy = ship.systems.lastAttacker;
    if (hitBy >= 0) {
        // A ship caught in its own missile's blast does not turn on itself.
        if (Game::IsShipIndex(hitBy) && hitBy != ship_) {
            attacker = hitBy;
            attackerTime = 0.0f;
        }
        ship.systems.lastAttacker = -1;
    } else if (attacker >= 0) {
        attackerTime += FrameTime;
        if (attackerTime > kAttackerMemory || !Game::IsShipIndex(attacker) ||
            !game->ships[attacker].alive)
            attacker = -1;
    }

    if (target >= 0 && (!Game::IsShipIndex(target) || !game->ships[target].alive)) {
        target = -1;
        if (goal.state == AiGoal::kAttack || goal.state == AiGoal::kAttackChasing) goal.Pick(*this);
    }

    if (IsEscort(*game, ship) && game->EscortState() == 2) {
        mode = kModeEscort;
        waypoint = kEscortDock;
        if (ship.position.x > kEscortDockedX) {
            game->OnEscortDocked(ship_);
            return;
        }
    }

    if (mode == kModeEscort || mode == kModePickup) {
        SteerTo(SteeringPoint(kReplanCruise));
        // Cruising never fires the laser, but specials and missiles below still use a target, so a
        // pickup run looks for one.
        if (mode == kModePickup && target < 0) ChooseTarget();
    } else if (target < 0) {
        ChooseTarget();
    } else {
        Fight(FrameTime);
    }

    UseSpecial();
    TryMissile();
}

// Only reads the pilot. The detour shown may be left from an earlier obstacle when the path reads
// as clear.
void AiPilot::DebugDump() const {
    DebugTrace("===== INFORMATION ON AI SHIP # %d ======\n", ship_);
    DebugTrace("Mode: %d  Goal: %d  Target: %d  Attacker: %d (%.2f s)\n", mode, goal.state, target,
               attacker, attackerTime);
    DebugTrace("Skill: %d  Aim error: (%.4f, %.4f, %.4f)  Path clear: %d\n", skill, aimError[0],
               aimError[1], aimError[2], pathClear ? 1 : 0);
    DebugTrace("Waypoint: (%.2f, %.2f, %.2f)  Detour: (%.2f, %.2f, %.2f)\n", waypoint.x, waypoint.y,
               waypoint.z, detourPoint.x, detourPoint.y, detourPoint.z);
}
