/*
 * Exercises what happens to a ship in a fight: collisions, hits and status effects, death, scoring
 * and respawn, power-ups, network status bits and the sounds that go with them. A test places
 * ships by row in the shared game(), sets their fields directly, triggers one action and compares
 * shields, hull, timers or scores with the values before it. Time passes only through Step,
 * StepFor, Update or the fixture's clock, so timers can be checked to a fraction of a second.
 * Tests that switch the game mode or the local ship put them back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/ScoreTable.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/LaserShot.h"
#include "ships/ShipData.h"
#include "sound/SoundId.h"
#include "sound/ZorlSound.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/SoundRecorder.h"

using platform::Vec3;

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Shields and hull are summed so that a loss shows up whichever of the two it was taken from.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// Tests start from a field emptied by ClearField after the base set-up; those that loop over cases
// call ClearField or Place again, so that one case's damage does not leak into the next.
class ShipCombat : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
    }
};

// Past the threshold the damage is the impact speed itself: a player loses nothing at 20 and 21
// points at 21, while an AI ship still loses nothing at 41 and 42 points at 42. Both sides of each
// limit are in the table.
TEST_F(ShipCombat, WallImpactHurtsPlayersAbove20AndAiShipsFrom42) {
    struct Case {
        bool ai;
        float speed;
        int damage;
    };
    const Case cases[] = {
        {false, 20.0f, 0}, {false, 21.0f, 21}, {true, 41.0f, 0}, {true, 42.0f, 42}};
    for (const Case& c : cases) {
        ClearField();
        const float half = 20.0f;
        AddBox(Vec3(0, 0, 0), half, ModelInstance::OwnerWorldObject, 3);
        Ship& ship = Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), c.ai);
        const float r = ShipRadius(1);
        // Just touching the box's -z face, flying into it.
        ship.position = Vec3(0, 0, -half - r + 0.5f);
        // Velocity and position are set after Place, so the ship starts half a unit deep in the
        // face, whatever its radius, and a single Collide is enough to meet the wall.
        ship.velocity = Vec3(0, 0, c.speed);
        const int before = Health(ship);
        ship.Collide();
        EXPECT_EQ(before - Health(ship), c.damage) << (c.ai ? "AI " : "player ") << c.speed;
        // Pushed back out of the face it touched, and no longer flying into it.
        EXPECT_LT(ship.position.z, -half - r + 0.5f);
        EXPECT_LE(ship.velocity.z, 0.0f);
        // The response leaves a slight outward drift of about a thousandth of the impact speed, so
        // 42 gives about -0.042. The bound of -0.1 allows that but no real bounce.
        EXPECT_GT(ship.velocity.z, -0.1f);
    }
}

// HitObject is called directly with the normal pointing out of the face and then into it; both
// must push the ship back towards -z, so the response may not trust the sign of the normal it is
// given.
TEST_F(ShipCombat, WallResponseDoesNotDependOnTheFaceSideOfTheNormal) {
    const int box = AddBox(Vec3(0, 0, 0), 20.0f, ModelInstance::OwnerWorldObject, 3);
    for (float side : {-1.0f, 1.0f}) {
        Ship& ship = Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
        const float z = -20.0f - ShipRadius(1) + 0.5f;
        ship.position = Vec3(0, 0, z);
        ship.velocity = Vec3(0, 0, 30.0f);
        ship.HitObject(*GetModelInstance(box), Vec3(0, 0, side), 0.5f, true);
        // The push is the penetration depth plus a thousandth of it: 0.5 * 1.001 = 0.5005, enough
        // to leave the face clear of rounding.
        EXPECT_NEAR(ship.position.z, z - 0.5f * 1.001f, 1e-3f) << "normal side " << side;
        // The closing speed is cancelled by the same factor: 30 - 30 * 1.001 = -0.03.
        EXPECT_NEAR(ship.velocity.z, -0.03f, 1e-3f) << "normal side " << side;
    }
}

TEST_F(ShipCombat, ShipLeavingAWallKeepsItsVelocity) {
    AddBox(Vec3(0, 0, 0), 20.0f, ModelInstance::OwnerWorldObject, 3);
    Ship& ship = Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
    ship.position = Vec3(0, 0, -20.0f - ShipRadius(1) + 0.5f);
    // A speed of 30 is above the player's damage limit of 20, so an unchanged health shows that
    // the direction of flight, and not just the speed, decides whether the wall responds.
    ship.velocity = Vec3(0, 0, -30.0f);
    const int before = Health(ship);
    ship.Collide();
    EXPECT_FLOAT_EQ(ship.velocity.z, -30.0f);
    EXPECT_EQ(Health(ship), before);
}

// Ship a overlaps b and c at the same time. Its first contact shares the speed and hurts both
// partners; any further response in the same pass may move ships but must not hurt them again.
TEST_F(ShipCombat, ShipsMeetingAt10ShareTheBlowOnceAPass) {
    Ship& a = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& b = Place(2, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& c = Place(3, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    const float ra = ShipRadius(1);
    // Both others overlap a by about one unit. The half unit in y keeps c off the exact spot where
    // b stands.
    b.position = Vec3(0, 0, ra + ShipRadius(2) - 1.0f);
    c.position = Vec3(0, 0.5f, ra + ShipRadius(3) - 1.0f);
    // Place put the model instances at the origin and only the position fields were changed since,
    // so the instances are moved too before a is tested against them.
    for (Ship* s : {&b, &c})
        GetModelInstance(s->modelInstance)
            ->SetPosition(s->position.x, s->position.y, s->position.z);
    a.velocity = Vec3(0, 0, 10);
    const int ha = Health(a), hb = Health(b), hc = Health(c);
    a.Collide();
    // Along the line between them the blow is shared: about 5 each.
    EXPECT_NEAR(a.velocity.z, 5.0f, 0.02f);
    EXPECT_NEAR(b.velocity.z, 5.0f, 0.02f);
    // The closing speed of 10 is split into 5 and 5, and each of the two ships loses as many
    // points. The player's limit of 20 for walls does not apply between ships.
    EXPECT_EQ(ha - Health(a), 5) << "only the pass's first response hurts";
    EXPECT_EQ(hb - Health(b), 5);
    EXPECT_EQ(Health(c), hc);
    // The pass settled: the ship stands clear of the one it met first.
    EXPECT_GE(platform::Length(b.position - a.position), ra + ShipRadius(2) - 1e-3f);
}

// With both centres on one point the line between them has length zero and gives no direction.
// Normalising it would divide by zero and spread NaN into position and velocity, so the response
// needs a fallback direction.
TEST_F(ShipCombat, ShipsOnOnePointPartWithoutNaN) {
    Ship& a = Place(1, Vec3(5, 5, 5), Vec3(0, 0, 1), true);
    Ship& b = Place(2, Vec3(5, 5, 5), Vec3(0, 0, 1), true);
    a.velocity = Vec3(0, 0, 3);
    a.Collide();
    b.Collide();
    for (const Ship* s : {&a, &b}) {
        EXPECT_TRUE(Finite(s->position));
        EXPECT_TRUE(Finite(s->velocity));
    }
    // Staying finite is not enough: the pair must also have moved apart, or they would remain
    // stuck in each other.
    EXPECT_GT(platform::Length(a.position - b.position), 1.0f);
}

// Walks the damage codes against the protections. A plain hit costs its full amount, or a third on
// a hardened ship (30 becomes 10). The leech, EMP, ion and warp-web codes take no health and start
// a timed effect instead, which hardening stops for the leech, and special immunity stops the
// plain hit and the EMP alike.
TEST_F(ShipCombat, HitsByKind) {
    struct Case {
        const char* name;
        DamageType code;
        int amount;
        bool hardened;
        bool immune;
        bool deadToHits;
        int damage;     // shields + hull lost
        bool statusOn;  // the code's effect runs afterwards
    };
    const Case cases[] = {
        {"plain", DamagePlain, 30, false, false, false, 30, false},
        {"plain hardened", DamagePlain, 30, true, false, false, 10, false},
        {"leech", DamageLeech, 20, false, false, false, 0, true},
        {"leech hardened", DamageLeech, 20, true, false, false, 0, false},
        {"emp", DamageEmp, 20, false, false, false, 0, true},
        {"ion", DamageIon, 20, false, false, false, 0, true},
        {"warp-web", DamageWarpWeb, 20, false, false, false, 0, true},
        {"special-immune", DamagePlain, 30, false, true, false, 0, false},
        {"special-immune emp", DamageEmp, 30, false, true, false, 0, false},
        {"dead to hits", DamagePlain, 30, false, false, true, 0, false},
        {"mind-guard", DamageMindGuard, 30, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        // Placing row 1 again gives the case a new ship, so an effect started by an earlier row
        // cannot make the statusOn check pass.
        Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
        ship.systems.hardened.on = c.hardened;
        ship.systems.hardened.time = c.hardened ? 10.0f : -1.0f;
        ship.SetSpecialImmune(c.immune);
        ship.deadToHits = c.deadToHits;
        const int before = Health(ship);
        ship.TakeDamage(ship.position, c.code, c.amount, nullptr, 5);
        EXPECT_EQ(before - Health(ship), c.damage) << c.name;
        const ShipSystems& s = ship.systems;
        const bool on = s.leech.on || s.emp.on || s.ion.on || s.warpWeb.on;
        // The four effects are joined into one flag, so a row that expects none also fails if a
        // wrong effect starts. The timer check below then ties the effect to its own code.
        EXPECT_EQ(on, c.statusOn) << c.name;
        if (c.statusOn) {
            const float time = c.code == DamageLeech ? s.leech.time
                               : c.code == DamageEmp ? s.emp.time
                               : c.code == DamageIon ? s.ion.time
                                                     : s.warpWeb.time;
            // An effect lasts a tenth of the hit's amount: 20 gives 2.0.
            EXPECT_FLOAT_EQ(time, c.amount / 10.0f) << c.name;
        }
    }
}

TEST_F(ShipCombat, HullHitsTakeAThirdAndDeadShipsIgnoreHits) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    ship.systems.shields = 0;
    const int hull = ship.systems.hull;
    // With the shields already at zero the loss can only come from the hull: 30 / 3 = 10.
    ship.TakeDamage(ship.position, DamageHull, 30, nullptr, -1);
    EXPECT_EQ(ship.systems.hull, hull - 10);
    // A hull of zero marks the ship as dead before any update has run. The hit must then be
    // dropped before it starts an effect or records its attacker.
    ship.systems.hull = 0;
    ship.TakeDamage(ship.position, DamageEmp, 30, nullptr, 4);
    EXPECT_FALSE(ship.systems.emp.on);
    EXPECT_NE(ship.systems.lastAttacker, 4);
}

// In a host's game a ship flagged remote keeps its shields and hull through a hit of 50, yet a
// status code still starts its effect. Code that drops hits on remote ships has to let the status
// codes through.
TEST_F(ShipCombat, RemoteShipsInANetworkGameTakeOnlyStatusHits) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    game().mode = GameModeHost;
    ship.remote = true;
    const int before = Health(ship);
    ship.Hit(ship.position, 50, nullptr, 3);
    EXPECT_EQ(Health(ship), before);
    ship.TakeDamage(ship.position, DamageWarpWeb, 20, nullptr, 3);
    EXPECT_TRUE(ship.systems.warpWeb.on);
    game().mode = GameModeTitle;
}

// Follows one death through its stages: hull at zero, the next update starts the explosion of 2
// seconds, then the wait of respawnDelay, then a new life in the class chosen meanwhile. The class
// change is applied at the respawn and not when pendingClass is set.
TEST_F(ShipCombat, DeathExplosionWaitAndRespawnWithThePendingClass) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    int other = -1;
    // Takes the first class that differs from the present one, as the change could not be seen
    // otherwise.
    for (int c = 0; c < ShipDataCount && other < 0; ++c)
        if (c != ship.shipClass) other = c;
    ASSERT_GE(other, 0);
    ship.pendingClass = other;
    ship.systems.shields = 0;
    ship.Hit(ship.position, 100000, nullptr, -1);
    // The hull stops at zero however large the hit, here 100000, so later code can compare it with
    // zero.
    EXPECT_EQ(ship.systems.hull, 0);
    EXPECT_TRUE(ship.alive) << "the ship notices its death in its next update";
    Step();
    EXPECT_FALSE(ship.alive);
    EXPECT_TRUE(ship.exploding);
    EXPECT_NEAR(ship.lifeTimer, 2.0f, 0.02f);
    StepFor(2.05f);
    EXPECT_TRUE(ship.awaitingRespawn);
    EXPECT_FALSE(ship.exploding);
    EXPECT_NEAR(ship.lifeTimer, game().respawnDelay, 0.05f);
    EXPECT_FLOAT_EQ(game().respawnDelay, 6.0f);
    // The wait began at about 6 seconds. After 5.8 some 0.2 are left and the ship is still gone;
    // the next 0.3 carry it past the end.
    StepFor(5.8f);
    EXPECT_FALSE(ship.alive);
    StepFor(0.3f);
    EXPECT_TRUE(ship.alive);
    EXPECT_EQ(ship.shipClass, other);
    EXPECT_EQ(ship.systems.hull, ShipData[other].HealthMax);
    const ModelInstance* instance = GetModelInstance(ship.modelInstance);
    ASSERT_NE(instance, nullptr);
    // The respawn has to refit the ship as well as restore its hull: the instance shows the new
    // class's model, can be hit again, and the laser takes the new class's gun ports.
    EXPECT_EQ(instance->Template(),
              BaseModelLib::GetTemplate(BaseModelLib::Find(ShipData[other].ShipModelFile)));
    EXPECT_TRUE(instance->collidable);
    EXPECT_EQ(ship.systems.laser.portCount, ShipData[other].NumGunPorts);
    EXPECT_FLOAT_EQ(ship.systems.laser.interval, 0.2f);
}

// KillForRespawn skips the explosion and goes straight to waiting, with the ship closed to hits.
TEST_F(ShipCombat, ClientShipsKeepWaitingForTheHost) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    ship.KillForRespawn();
    EXPECT_TRUE(ship.awaitingRespawn);
    EXPECT_TRUE(ship.deadToHits);
    EXPECT_FLOAT_EQ(ship.lifeTimer, 20.0f);
    game().mode = GameModeClient;
    ship.lifeTimer = 0.01f;
    // The step of 0.02 outlasts the 0.01 left on the timer. A client may not respawn the ship by
    // itself, so the timer restarts at 1 second and the wait goes on; see NetStatusBits for how a
    // received status ends it.
    ship.Update(0.02f);
    EXPECT_FALSE(ship.alive);
    EXPECT_TRUE(ship.awaitingRespawn);
    EXPECT_FLOAT_EQ(ship.lifeTimer, 1.0f);
    game().mode = GameModeTitle;
}

// The class number changes even though its model cannot be loaded. The ship then keeps flying with
// the old template rather than with none.
TEST_F(ShipCombat, ClassChangeToAMissingModelKeepsTheOldModel) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    const ModelTemplate* old = GetModelInstance(ship.modelInstance)->Template();
    int other = ship.shipClass == 0 ? 1 : 0;
    char saved[sizeof(ShipData[other].ShipModelFile)];
    // ShipData is shared and is overwritten in place, so the name is saved first and put back
    // right after ChangeType, before any expectation reads the table or another test does.
    std::memcpy(saved, ShipData[other].ShipModelFile, sizeof(saved));
    std::strcpy(ShipData[other].ShipModelFile, "nosuchmodel.ms3d");
    ship.pendingClass = other;
    ship.ChangeType();
    std::memcpy(ShipData[other].ShipModelFile, saved, sizeof(saved));
    EXPECT_EQ(ship.shipClass, other);
    EXPECT_EQ(GetModelInstance(ship.modelInstance)->Template(), old);
    EXPECT_TRUE(ship.alive);
    EXPECT_TRUE(Finite(ship.position));
}

// Scores of a kill, by mode, attacker and victim.
TEST_F(ShipCombat, KillScores) {
    // Teammate and Other both name row 2 as the attacker and differ only in the team it is given
    // below. NoOne and Silent are passed as -1 and -100.
    enum Attacker { Self, Other, Teammate, NoOne, Silent };
    // The values index bosses[] below, so the two lists must keep the same order.
    enum Victim { Ordinary, Wardrone, Pirate, Boss };
    struct Case {
        GameMode mode;
        bool campaign;
        Attacker attacker;
        Victim victim;
        int scorer;  // ship whose score changes: 1 victim, 2 attacker, 0 local ship, -1 none
        int points;
    };
    // Outside a campaign a kill is worth 1 and a suicide -1. A campaign pays 100, 50 for a war
    // drone and 1000 for a boss, and gives a death without an attacker to the local ship, except a
    // war drone's. A host charges such a death to the victim and takes a point for killing a
    // teammate. A client changes no score for the two kills listed.
    const Case cases[] = {
        {GameModeLocal, false, Self, Ordinary, 1, -1},
        {GameModeLocal, false, Other, Ordinary, 2, 1},
        {GameModeLocal, false, NoOne, Ordinary, -1, 0},
        {GameModeLocal, false, Silent, Ordinary, -1, 0},
        {GameModeLocal, true, Self, Ordinary, 1, -1},
        {GameModeLocal, true, Other, Ordinary, 2, 100},
        {GameModeLocal, true, Other, Wardrone, 2, 50},
        {GameModeLocal, true, Other, Pirate, 2, 100},
        {GameModeLocal, true, Other, Boss, 2, 1000},
        {GameModeLocal, true, NoOne, Ordinary, 0, 100},
        {GameModeLocal, true, Silent, Ordinary, 0, 100},
        {GameModeLocal, true, NoOne, Wardrone, -1, 0},
        {GameModeHost, false, Self, Ordinary, 1, -1},
        {GameModeHost, false, Other, Ordinary, 2, 1},
        {GameModeHost, false, Teammate, Ordinary, 2, -1},
        {GameModeHost, false, NoOne, Ordinary, 1, -1},
        {GameModeHost, false, Silent, Ordinary, 1, -1},
        {GameModeClient, false, Other, Ordinary, -1, 0},
        {GameModeClient, false, Self, Ordinary, -1, 0},
    };
    Game& g = game();
    g.scoreGoal = Game::kNoScoreGoal;
    for (const Case& c : cases) {
        ClearField();
        g.mode = c.mode;
        g.matchFlags = c.campaign ? MatchFlagCampaign : MatchFlagFreeForAll;
        g.localShip = 0;
        // Scores outlive a case, so the three rows checked below are zeroed before the kill.
        for (int i = 0; i < 3; ++i) ScoreTable::SetScore(i, 0);
        Place(0, Vec3(0, 0, -500), Vec3(0, 0, 1), false);
        Ship& victim = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
        Ship& killer = Place(2, Vec3(0, 0, 100), Vec3(0, 0, 1), true);
        const int bosses[] = {0, 7, 6, 1};
        victim.specialNpc = 0;
        if (c.victim != Ordinary) {
            victim.specialNpc = 1;
            // The class is replaced after Place, since scoring tells the victims apart by the
            // class's BossShip value. The assertion stops the test if no class with that value was
            // found.
            victim.shipClass = FindBossShip(bosses[c.victim]);
            ASSERT_EQ(ShipData[victim.shipClass].BossShip, bosses[c.victim]);
        }
        // Both ships share team 1 by default, which makes the Teammate case; only Other moves the
        // killer to team 0.
        victim.team = killer.team = 1;
        if (c.attacker == Other) killer.team = 0;
        const int attacker = c.attacker == Self     ? 1
                             : c.attacker == NoOne  ? -1
                             : c.attacker == Silent ? -100
                                                    : 2;
        victim.systems.shields = 0;
        // The score is settled inside Hit, before any update, so no Step is needed ahead of the
        // checks.
        victim.Hit(victim.position, 100000, nullptr, attacker);
        EXPECT_EQ(victim.silentDeath, c.attacker == Silent ? 1 : 0);
        // At most one of the three rows may change. A scorer of -1 matches none of them, so all
        // three must stay at zero.
        const int expected[3] = {c.scorer == 0 ? c.points : 0, c.scorer == 1 ? c.points : 0,
                                 c.scorer == 2 ? c.points : 0};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.GetPlayerScore(i), expected[i])
                << "mode " << c.mode << (c.campaign ? " campaign" : "") << " attacker "
                << c.attacker << " victim " << c.victim << " row " << i;
    }
    g.mode = GameModeTitle;
    g.matchFlags = MatchFlagTitle | MatchFlagFreeForAll;
    g.localShip = -1;
}

// Covers the missile pickups first, then repair, recharge and the timed devices.
TEST_F(ShipCombat, PowerUps) {
    struct Case {
        int type;
        int missilesBefore;
        int missilesAfter;
        int kindAfter;
    };
    // Missile pickups add to the stock up to a limit of 6 and switch the kind: type 3 turns 2 into
    // 4, while type 1 leaves a stock of 6 as it is. Type 9 replaces the stock, so 5 becomes 1.
    // Type 12 is no known pickup and changes nothing.
    const Case missiles[] = {{1, 5, 6, 0}, {1, 6, 6, 0}, {3, 2, 4, 1}, {4, 0, 2, 3},
                             {6, 3, 5, 4}, {8, 4, 6, 2}, {9, 5, 1, 7}, {12, 3, 3, 5}};
    for (const Case& c : missiles) {
        Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
        ship.systems.missiles = c.missilesBefore;
        // No missile pickup in the table yields kind 5, so a kind left unchanged can be told from
        // one that was set.
        ship.systems.missileKind = 5;
        const int health = Health(ship);
        ship.AcquirePowerUp(c.type);
        EXPECT_EQ(ship.systems.missiles, c.missilesAfter) << "type " << c.type;
        EXPECT_EQ(ship.systems.missileKind, c.kindAfter) << "type " << c.type;
        EXPECT_EQ(Health(ship), health);
    }
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    ship.systems.hull = 1;
    ship.systems.shields = 2;
    ship.systems.engineEnergy = ship.systems.weaponEnergy = 0.5f;
    ship.AcquirePowerUp(0);
    EXPECT_EQ(ship.systems.hull, ship.systems.maxHull);
    // Type 0 repairs the hull alone; the shields stay at 2 until type 2 fills them along with both
    // energies.
    EXPECT_EQ(ship.systems.shields, 2);
    ship.AcquirePowerUp(2);
    EXPECT_EQ(ship.systems.shields, ship.systems.maxShields);
    EXPECT_FLOAT_EQ(ship.systems.engineEnergy, ship.systems.engineEnergyMax);
    EXPECT_FLOAT_EQ(ship.systems.weaponEnergy, ship.systems.weaponEnergyMax);
    ship.AcquirePowerUp(5);
    ship.AcquirePowerUp(7);
    EXPECT_TRUE(ship.systems.stealth.on && ship.systems.hardened.on);
    EXPECT_FLOAT_EQ(ship.systems.stealth.time, 30.0f);
    EXPECT_TRUE(ship.IsCloaked());
}

TEST_F(ShipCombat, GravityWellKnockFollowsItsDraws) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    // At 2.5 the ship still counts as knocked and the hit is ignored entirely, EMP and shield loss
    // included. The loop below starts from 2.0, which is low enough for a new knock.
    ship.knockBackTime = 2.5f;
    ship.GravWellHit();
    EXPECT_FALSE(ship.systems.emp.on);
    EXPECT_EQ(ship.systems.shields, ship.systems.maxShields);

    // The draws in order: the EMP's two spin rates, the shield flash's texture offset (the
    // shields still hold), the two diagonal signs, the axis case and, for a single axis, its
    // sign.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        Ship& s = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
        s.knockBackTime = 2.0f;
        s.shieldBubble.life = -1.0f;  // no flash running: this hit starts one
        // The expected kick is worked out by making the same draws as GravWellHit from the same
        // seed. An added, dropped or reordered draw in that path shifts all later ones and breaks
        // this test.
        platform::SeedRandom(seed);
        platform::Random();
        platform::Random();
        platform::Random();
        // 0.7071068 is the square root of one half, so a diagonal kick has about 141.4 on each of
        // its two axes and the same length of 200 as a single-axis one.
        const float a = (platform::Random() & 1) ? -0.7071068f : 0.7071068f;
        const float b = (platform::Random() & 1) ? -0.7071068f : 0.7071068f;
        // Cases 0 to 2 kick along one axis and 3 to 5 along the diagonal of two. The extra sign is
        // drawn only for the first three.
        const int axis = platform::Random() % 6;
        const float sign = axis < 3 ? ((platform::Random() & 1) ? 200.0f : -200.0f) : 0.0f;
        const Vec3 expected[6] = {Vec3(sign, 0, 0),          Vec3(0, sign, 0),
                                  Vec3(0, 0, sign),          Vec3(200 * a, 200 * b, 0),
                                  Vec3(200 * a, 0, 200 * b), Vec3(0, 200 * a, 200 * b)};
        // Seeding again straight before the hit matters: a draw in between would put the two
        // sequences out of step.
        platform::SeedRandom(seed);
        s.GravWellHit();
        EXPECT_NEAR(s.velocity.x, expected[axis].x, 1e-3f) << "seed " << seed;
        EXPECT_NEAR(s.velocity.y, expected[axis].y, 1e-3f) << "seed " << seed;
        EXPECT_NEAR(s.velocity.z, expected[axis].z, 1e-3f) << "seed " << seed;
        EXPECT_FLOAT_EQ(s.knockBackTime, 5.0f);
        EXPECT_TRUE(s.systems.emp.on);
        EXPECT_FLOAT_EQ(s.systems.emp.time, 5.0f);
        EXPECT_EQ(s.systems.shields, 0);
        EXPECT_FLOAT_EQ(s.systems.engineEnergy, 0.0f);
        EXPECT_FLOAT_EQ(s.systems.weaponEnergy, 0.0f);
    }
    // The knock received from the host: the same, with the given kick.
    Ship& s = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    // The kick is refused while a knock is running, so the timer is cleared for the first one.
    // That kick starts a new knock, which makes the second bounce off.
    s.knockBackTime = 0.0f;
    s.ApplyGravWellKick(Vec3(0, -200, 0));
    EXPECT_FLOAT_EQ(s.velocity.y, -200.0f);
    EXPECT_TRUE(s.systems.emp.on);
    s.ApplyGravWellKick(Vec3(200, 0, 0));
    EXPECT_FLOAT_EQ(s.velocity.y, -200.0f) << "ignored during the knock";
}

TEST_F(ShipCombat, NetStatusBits) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // The stored bits and the live systems disagree on purpose. Thrust is passed on from the
    // stored bits, whereas hardened and EMP are dropped because those systems are off, and leech
    // and stealth come from the systems.
    ship.netStatus = Ship::kNetThrust | Ship::kNetHardened | Ship::kNetEmp;
    ship.systems.leech = {true, 3.0f};
    ship.systems.stealth = {true, 3.0f};
    EXPECT_EQ(ship.GetNetStatus(), Ship::kNetThrust | Ship::kNetLeech | Ship::kNetStealth);
    ship.awaitingRespawn = true;
    EXPECT_EQ(ship.GetNetStatus() & Ship::kNetAwaitingRespawn, Ship::kNetAwaitingRespawn);

    // Outside a client the received bits are only stored.
    Ship& remote = Place(2, Vec3(0, 0, 50), Vec3(0, 0, 1), false);
    remote.SetNetStatus(Ship::kNetEmp | Ship::kNetAwaitingRespawn);
    EXPECT_FALSE(remote.systems.emp.on);
    EXPECT_FALSE(remote.awaitingRespawn);

    game().mode = GameModeClient;
    // An effect reported by the host is started with 0.5 seconds. The warp-web already has 2.0
    // left, and setting it to 0.5 would cut it short.
    remote.systems.warpWeb = {true, 2.0f};
    remote.SetNetStatus(Ship::kNetThrust | Ship::kNetEmp | Ship::kNetWarpWeb |
                        Ship::kNetAwaitingRespawn);
    EXPECT_FLOAT_EQ(remote.engineGlow, 1.0f);
    EXPECT_TRUE(remote.awaitingRespawn);
    EXPECT_TRUE(remote.systems.emp.on);
    EXPECT_FLOAT_EQ(remote.systems.emp.time, 0.5f);
    EXPECT_FLOAT_EQ(remote.systems.warpWeb.time, 2.0f) << "a longer effect keeps its time";
    // A clear bit ends the wait for a respawn at once but does not switch an effect off.
    remote.SetNetStatus(0);
    EXPECT_FALSE(remote.awaitingRespawn);
    EXPECT_TRUE(remote.systems.emp.on) << "clear bits leave effects to run out";
    game().mode = GameModeTitle;
}

TEST_F(ShipCombat, EnergyTransferAddsAndTakesWithinTheLimits) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    ship.systems.maxShields = 250;
    ship.systems.shields = 100;
    ship.systems.engineEnergy = 9.0f;
    ship.systems.weaponEnergy = 1.0f;
    // Each store moves by the fraction of its maximum. The engine would reach 9 + 2.5 = 11.5 and
    // is held at 10, while the weapons go from 1 to 3.5.
    ship.TransferEnergy(true, 0.25f);
    EXPECT_EQ(ship.systems.shields, 163);  // (int)(62.5 + 0.5)
    EXPECT_FLOAT_EQ(ship.systems.engineEnergy, 10.0f);
    EXPECT_FLOAT_EQ(ship.systems.weaponEnergy, 3.5f);
    // Taking half removes (int)(125 + 0.5) = 125 shields, so 163 becomes 38. The weapons hold 3.5
    // and are asked for 5, which stops at zero instead of going negative.
    ship.TransferEnergy(false, 0.5f);
    EXPECT_EQ(ship.systems.shields, 38);
    EXPECT_FLOAT_EQ(ship.systems.engineEnergy, 5.0f);
    EXPECT_FLOAT_EQ(ship.systems.weaponEnergy, 0.0f);
    ship.TransferEnergy(false, 1.0f);
    EXPECT_EQ(ship.systems.shields, 0);
}

TEST_F(ShipCombat, DestroyBlowsUpOnlyAShipInFlight) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    ship.Destroy();
    EXPECT_EQ(ship.systems.hull, 0);
    EXPECT_TRUE(ship.systems.destroyed);
    Ship& gone = Place(2, Vec3(0, 0, 50), Vec3(0, 0, 1), false);
    // Once its life state is cleared the ship is no longer in flight, and Destroy must leave hull
    // and flag untouched.
    gone.ClearLifeState();
    const int hull = gone.systems.hull;
    gone.Destroy();
    EXPECT_EQ(gone.systems.hull, hull);
    EXPECT_FALSE(gone.systems.destroyed);
}

// The texture number of ship i's instance that shows the class's skin; -1 when none does.
int SkinEntry(const Ship& ship) {
    const ModelInstance* instance = GetModelInstance(ship.modelInstance);
    const char* skin = ShipData[ship.shipClass].Texture;
    // A class without a skin name, or a ship without an instance, has nothing to look for.
    if (!instance || skin[0] == '\0') return -1;
    TexManager& textures = GetScene().Textures();
    platform::GfxTexture* texture =
        textures.Load(skin, false, false, 0, platform::GfxFormat::A8R8G8B8);
    // The reference taken by Load is given back at once so that the check does not keep the
    // texture loaded. From here on the pointer is compared but not read. The search relies on Load
    // returning the same pointer for a texture the instance already uses.
    textures.Release(texture, false);
    for (int k = 0; k < instance->TextureCount(); ++k)
        if (texture && instance->TextureHandle(k) == texture) return k;
    return -1;
}

// Tries all classes in turn. ChangeType and the match's SetupShipModel each place the skin on the
// model, and both must pick the same texture entry, or a ship would look different after a
// respawn.
TEST_F(ShipCombat, ClassChangeSkinsTheSameEntryAsTheMatchSetUp) {
    int checked = 0;
    int checkedFirstEntry = 0;
    for (int target = 0; target < ShipDataCount; ++target) {
        ClearField();
        Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
        ship.pendingClass = target;
        // ChangeType would have no change to make for the class Place already chose.
        if (ship.shipClass == target) continue;
        ship.ChangeType();
        ASSERT_EQ(ship.shipClass, target);
        const int entry = SkinEntry(ship);
        if (entry < 0) continue;  // the model shows no skin in either place
        // Classes 1 and 12 carry the skin in their first entry, the others in the second.
        EXPECT_EQ(entry, (target == 1 || target == 12) ? 0 : 1) << "class " << target;
        // The match's own set-up puts it in the same place.
        game().SetupShipModel(1);
        EXPECT_EQ(SkinEntry(ship), entry) << "class " << target;
        ++checked;
        if (target == 1 || target == 12) ++checkedFirstEntry;
    }
    // Classes can be skipped above, so these two counts make sure that at least one class of each
    // kind was really compared.
    EXPECT_GT(checked, checkedFirstEntry);
    EXPECT_GT(checkedFirstEntry, 0);
}

// Uses up the low handles so that the box gets a high one, then expects the usual wall damage of
// 30 at speed 30. A collision loop that stopped short of the pool's end would let the ship through
// unharmed.
TEST_F(ShipCombat, CollisionPassReachesTheLastInstancesOfThePool) {
    std::vector<int> taken;
    for (int h = AllocModelInstance(); h >= 0 && h < 250; h = AllocModelInstance())
        taken.push_back(h);
    const int box = AddBox(Vec3(0, 0, 0), 20.0f, ModelInstance::OwnerWorldObject, 3);
    ASSERT_GE(box, 172);
    Ship& ship = Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
    ship.position = Vec3(0, 0, -20.0f - ShipRadius(1) + 0.5f);
    ship.velocity = Vec3(0, 0, 30.0f);
    const int before = Health(ship);
    ship.Collide();
    EXPECT_EQ(before - Health(ship), 30);
    for (int h : taken) FreeModelInstance(h);
    FreeModelInstance(box);
}

// Fights heard through the recording sound backend, the listener at the origin.
class CombatSounds : public ShipCombat {
protected:
    void SetUp() override {
        ShipCombat::SetUp();
        // The sound system already running from the base set-up is shut down before the recorder
        // starts in its place. The listener is set last because it belongs to the newly started
        // system. If Start fails, the assertion keeps the test body from running.
        ZorlSound::Shutdown();
        ASSERT_TRUE(sounds_.Start());
        ZorlSound::SetListenerPosition(0, 0, 0);
    }
    void TearDown() override {
        // The recorder is stopped while the fixture's sound object still exists, before the base
        // class tears down.
        SoundRecorder::Stop(&sound_);
        ShipCombat::TearDown();
    }
    // The sound effects started since the last call, in the order of their sources.
    std::vector<int> Heard() { return sounds_.Started(); }
    SoundRecorder sounds_;
};

TEST_F(CombatSounds, HitsStatusEffectsDeathsAndPickupsAreHeard) {
    Ship& ship = Place(1, Vec3(0, 0, 10), Vec3(0, 0, 1), true);
    // Reading the list empties it, so this call discards whatever placing the ship may have
    // started.
    Heard();
    ship.Hit(ship.position, 5, nullptr, 3);
    EXPECT_EQ(Heard(), std::vector<int>{SoundHit1}) << "shields held";
    // A status hit on a hardened ship is heard although it changes nothing.
    ship.systems.hardened = {true, 10.0f};
    ship.TakeDamage(ship.position, DamageLeech, 20, nullptr, 3);
    EXPECT_FALSE(ship.systems.leech.on);
    // The effect's sound comes first and the hit's second; the shields still hold, hence
    // SoundHit1.
    EXPECT_EQ(Heard(), (std::vector<int>{SoundLeech, SoundHit1}));
    ship.systems.hardened = {};
    ship.systems.shields = 0;
    ship.Hit(ship.position, 100000, nullptr, 3);
    // With no shields the hit has the other sound, and the explosion is heard within Hit itself,
    // before the update in which the ship notices its death.
    EXPECT_EQ(Heard(), (std::vector<int>{SoundHit2, SoundExplode3}));
    Ship& other = Place(2, Vec3(0, 0, 20), Vec3(0, 0, 1), true);
    Heard();
    other.AcquirePowerUp(12);
    EXPECT_EQ(Heard(), std::vector<int>{SoundPickup}) << "an unknown power-up only sounds";
}

TEST_F(CombatSounds, ThePlayersTriggerFiresTheLaserWithItsSound) {
    Game& g = game();
    g.localShip = 0;
    Ship& own = Place(0, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // The texture cell of the laser selects the firing sound, so it is fixed here instead of being
    // left to the ship's class.
    own.systems.laser.textureCell = 5;
    own.systems.laser.alternate = true;
    Heard();
    g.controls.fire = false;
    g.FirePlayerLaser();
    EXPECT_EQ(g.laserShots, nullptr);
    g.controls.fire = true;
    const float energy = own.systems.weaponEnergy;
    g.FirePlayerLaser();
    ASSERT_NE(g.laserShots, nullptr);
    EXPECT_EQ(g.laserShots->owner, 0);
    EXPECT_EQ(g.laserShots->damage, 15);
    // One pull costs the energy of one shot, taken from the weapon store.
    EXPECT_FLOAT_EQ(own.systems.weaponEnergy, energy - own.systems.laser.GetShotCost());
    EXPECT_EQ(Heard(), std::vector<int>{SoundBigGun2}) << "cell 5 of a player";
    // Within the interval nothing more is fired.
    clock_.AdvanceSeconds(0.1);
    // The trigger is still held, so the interval alone holds back a second shot. A null next means
    // that the list has just the one.
    g.FirePlayerLaser();
    EXPECT_EQ(g.laserShots->next, nullptr);
    g.localShip = -1;
}

// Runs a mission in one go: the device, an enemy's death and the own ship's death share
// missionState, so the counts checked later build on the earlier steps.
TEST_F(ShipCombat, CampaignMissionsHearOfDeathsAndTheMindGuardAndRationRespawns) {
    Game& g = game();
    g.mode = GameModeLocal;
    g.matchFlags = MatchFlagCampaign;
    g.scoreGoal = Game::kNoScoreGoal;
    g.localShip = 0;
    g.missionObjective.reinforcements = 0;
    g.missionState = {};
    Place(0, Vec3(0, 0, -300), Vec3(0, 0, 1), false);

    // The Mind-Guard device: a shield that holds foils it, a bare hull takes it.
    Ship& target = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    target.team = 1;
    // Shields of 50 outlast the amount of 30 and the device fails. Shields of 10 do not, and the
    // target changes to team 0, the side of the ship that used it.
    target.systems.shields = 50;
    target.TakeDamage(target.position, DamageMindGuard, 30, nullptr, 0);
    EXPECT_FALSE(g.missionState.deviceDeployed);
    EXPECT_EQ(target.team, 1);
    target.systems.shields = 10;
    const int health = Health(target);
    target.TakeDamage(target.position, DamageMindGuard, 30, nullptr, 0);
    EXPECT_TRUE(g.missionState.deviceDeployed);
    EXPECT_EQ(target.team, 0);
    EXPECT_GE(Health(target), health) << "the device does no damage";

    // An enemy's death counts for the mission; with no reinforcements left it stays out.
    Ship& enemy = Place(2, Vec3(0, 0, 100), Vec3(0, 0, 1), true);
    enemy.systems.shields = 0;
    enemy.Hit(enemy.position, 100000, nullptr, 0);
    EXPECT_EQ(g.missionState.shipsDestroyed, 1);
    // 2.1 seconds cover the explosion of 2 seconds. Instead of waiting for a respawn the ship then
    // leaves play.
    StepFor(2.1f);
    EXPECT_FALSE(enemy.InPlay());

    // The own ship never respawns in a mission: it leaves waiting at once.
    Ship& own = g.ships[0];
    own.systems.shields = 0;
    own.Hit(own.position, 100000, nullptr, 2);
    // The count stays at the 1 from the enemy's death above.
    EXPECT_EQ(g.missionState.shipsDestroyed, 1) << "the own ship is no mission kill";
    Step();
    EXPECT_TRUE(own.exploding);
    StepFor(2.1f);
    EXPECT_FALSE(own.InPlay());

    g.mode = GameModeTitle;
    g.matchFlags = MatchFlagTitle | MatchFlagFreeForAll;
    g.localShip = -1;
}

}  // namespace
