#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "game/PickupList.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "ships/AiPilot.h"
#include "ships/LaserShot.h"
#include "ships/ShipData.h"
#include "tests/game/CombatFixture.h"

using platform::Random;
using platform::Vec3;

namespace {

// The first seed whose draws satisfy the script (which makes the draws itself).
std::uint32_t SeedWhere(const std::function<bool()>& script) {
    for (std::uint32_t seed = 1; seed < 1000000; ++seed) {
        platform::SeedRandom(seed);
        if (script()) return seed;
    }
    return 0;
}

class AiPilots : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
    }
    // Pilot 1 on ship 1 at the origin facing +z; its target ship 2 straight ahead.
    AiPilot& Duel(int skill, float distance = 100.0f) {
        Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
        Place(2, Vec3(0, 0, distance), Vec3(0, 0, 1), true);
        AiPilot& pilot = *GetAiPilot(1);
        pilot.Reset();
        pilot.active = true;
        pilot.skill = skill;
        pilot.target = 2;
        return pilot;
    }
    // One Fight from a fresh trigger: a ready laser, full energy, the aim drawn anew.
    bool FightOnce(AiPilot& pilot, std::uint32_t seed) {
        Ship& ship = game().ships[1];
        ship.systems.laser.lastFire = -100.0f;
        ship.systems.weaponEnergy = ship.systems.weaponEnergyMax;
        pilot.aimTimer = 0.0f;
        pilot.replanTimer = 0.0f;
        game().FreeLaserShots();
        platform::SeedRandom(seed);
        pilot.Fight(kDt);
        return game().laserShots != nullptr;
    }
    static bool HasAimError(const AiPilot& p) {
        return p.aimError[0] != 0.0f || p.aimError[1] != 0.0f || p.aimError[2] != 0.0f;
    }
};

TEST_F(AiPilots, SkillTwelveAlwaysFiresWhenAimedAndRarelyMissesItsAim) {
    AiPilot& pilot = Duel(12);
    int fired = 0, errors = 0;
    const int tries = 1600;
    for (std::uint32_t seed = 1; seed <= tries; ++seed) {
        if (FightOnce(pilot, seed)) ++fired;
        EXPECT_TRUE(pilot.aimed);
        if (HasAimError(pilot)) ++errors;
    }
    EXPECT_EQ(fired, tries);
    // Non-zero with chance 3 in 16: about 300.
    EXPECT_GT(errors, 240);
    EXPECT_LT(errors, 360);
}

TEST_F(AiPilots, SkillZeroFiresNineTimesInTwentyAndItsErrorGrows) {
    AiPilot& pilot = Duel(0);
    int fired = 0;
    const int tries = 2000;
    for (std::uint32_t seed = 1; seed <= tries; ++seed)
        if (FightOnce(pilot, seed)) ++fired;
    // 9 in 20: about 900.
    EXPECT_GT(fired, 800);
    EXPECT_LT(fired, 1000);

    // A scripted aim: the timer, the error's chance, its three components, then the halving
    // chances that skill 0 never passes and the 1.75 it always takes.
    int raw[3] = {};
    const std::uint32_t seed = SeedWhere([&] {
        Random();
        if ((Random() & 15) == 0) return false;
        for (int& r : raw) r = (Random() & 511) - 256;
        return raw[0] != 0 && raw[2] != 0;
    });
    ASSERT_NE(seed, 0u);
    FightOnce(pilot, seed);
    EXPECT_FLOAT_EQ(pilot.aimError[0], raw[0] * 0.0005f * 1.75f);
    EXPECT_FLOAT_EQ(pilot.aimError[1], raw[1] * 0.0005f * 1.75f);
    EXPECT_FLOAT_EQ(pilot.aimError[2], raw[2] * 0.002f * 1.75f);
}

TEST_F(AiPilots, AttackersAreAnsweredButNeverShipZeroItselfOrATeammate) {
    Place(0, Vec3(0, 0, 300), Vec3(0, 0, 1), true);
    Place(5, Vec3(0, 0, 400), Vec3(0, 0, 1), true);
    AiPilot& pilot = Duel(6, 50.0f);
    struct Case {
        int attacker;
        int ownTeam;
        int attackerTeam;
        int target;
    };
    const Case cases[] = {
        {0, -1, -1, 2},  // ship 0 is never taken this way: the nearest ahead instead
        {5, -1, -1, 5}, {1, -1, -1, 2},   // its own ship
        {5, 0, 0, 2},                     // a teammate
        {5, 0, 1, 5},   {45, -1, -1, 2},  // no ship
    };
    for (const Case& c : cases) {
        game().ships[1].team = c.ownTeam;
        game().ships[5].team = c.attackerTeam;
        game().ships[2].team = c.ownTeam < 0 ? -1 : 1;
        pilot.target = -1;
        pilot.attacker = c.attacker;
        pilot.ChooseTarget();
        EXPECT_EQ(pilot.target, c.target) << "attacker " << c.attacker;
        // Ship 0 stays the attacker (it is only never answered this way); any other is used up.
        EXPECT_EQ(pilot.attacker, c.attacker == 0 ? 0 : -1);
    }
    // A teammate nearest ahead is passed over for the enemy behind it.
    game().ships[1].team = 0;
    game().ships[2].team = 0;
    game().ships[0].team = 1;
    pilot.target = -1;
    pilot.ChooseTarget();
    EXPECT_EQ(pilot.target, 0);
}

TEST_F(AiPilots, AnAttackerIsRememberedForSixSeconds) {
    Place(5, Vec3(0, 0, 400), Vec3(0, 0, 1), true);
    AiPilot& pilot = Duel(6);
    game().ships[2].invulnerable = true;
    pilot.goal.state = AiGoal::kAttack;
    pilot.goal.repickTimer = 1000.0f;
    Ship& ship = game().ships[1];
    ship.Hit(ship.position, 1, nullptr, 5);
    pilot.Update();
    EXPECT_EQ(pilot.attacker, 5);
    int frames = 0;
    while (pilot.attacker == 5 && frames < 1000) {
        pilot.Update();
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 6.0f, 2 * kDt);
    EXPECT_EQ(pilot.attacker, -1);
    EXPECT_EQ(pilot.target, 2);
}

TEST_F(AiPilots, SpecialDecisionsByType) {
    AiPilot& pilot = Duel(6);
    Ship& ship = game().ships[1];
    struct Case {
        SpecialType type;
        float td;
        float m;
        bool fires;
    };
    const Case cases[] = {
        {SpecialRing, 10000.0f, -1.0f, false},     {SpecialRing, 6400.0f, -1.0f, true},
        {SpecialRing, 6800.0f, -1.0f, true},       {SpecialRing, -1.0f, 7100.0f, true},
        {SpecialRing, -1.0f, 7300.0f, false},      {SpecialVampire, 30000.0f, -1.0f, true},
        {SpecialVampire, 31000.0f, -1.0f, false},  {SpecialRepulsor, 31000.0f, -1.0f, true},
        {SpecialRepulsor, 40000.0f, -1.0f, false}, {SpecialLaserBeam, -1.0f, -1.0f, true},
        {SpecialDiamond, 100.0f, -1.0f, true},  // no diamond in flight at level 1
    };
    for (const Case& c : cases) {
        ship.specialType = c.type;
        EXPECT_EQ(pilot.WantsSpecial(c.td, c.m), c.fires)
            << "type " << c.type << " td " << c.td << " m " << c.m;
    }
    // Shields: nothing while they hold half; below 1 always.
    ship.specialType = SpecialShield;
    ship.systems.shields = ship.systems.maxShields;
    EXPECT_FALSE(pilot.WantsSpecial(100.0f, -1.0f));
    ship.systems.shields = 0;
    EXPECT_TRUE(pilot.WantsSpecial(100.0f, -1.0f));
    // Mines and missile specials on the even seconds of the missile timer.
    ship.specialType = SpecialMine;
    pilot.missileTimer = 4.5f;
    EXPECT_TRUE(pilot.WantsSpecial(-1.0f, -1.0f));
    pilot.missileTimer = 3.5f;
    EXPECT_FALSE(pilot.WantsSpecial(-1.0f, -1.0f));
}

TEST_F(AiPilots, MissilesNeedATargetInSightStockAndSkill) {
    AiPilot& pilot = Duel(12);
    Ship& ship = game().ships[1];
    const std::uint32_t skilled = SeedWhere([] { return (Random() & 15) <= 12; });
    struct Case {
        const char* name;
        int missiles;
        float reload;
        bool cloaked;
        bool fires;
    };
    const Case cases[] = {{"ready", 3, 0.0f, false, true},
                          {"no stock", 0, 0.0f, false, false},
                          {"reloading", 3, 1.0f, false, false},
                          {"cloaked target", 3, 0.0f, true, false}};
    for (const Case& c : cases) {
        ship.systems.missiles = c.missiles;
        ship.systems.missileReloadTime = c.reload;
        game().ships[2].systems.stealth = {c.cloaked, c.cloaked ? 10.0f : -1.0f};
        platform::SeedRandom(skilled);
        EXPECT_EQ(pilot.WantsMissile(), c.fires) << c.name;
    }
    pilot.target = -1;
    EXPECT_FALSE(pilot.WantsMissile());
}

TEST_F(AiPilots, WithoutPickupsAPickupGoalBecomesAnAttack) {
    AiPilot& pilot = Duel(6);
    PickupList::SetLocations(0, nullptr);
    const std::uint32_t seed = SeedWhere([] { return (Random() & 3) == 1; });
    platform::SeedRandom(seed);
    pilot.replanTimer = 5.0f;
    pilot.goal.Pick(pilot);
    EXPECT_EQ(pilot.goal.state, AiGoal::kAttack);
    EXPECT_FLOAT_EQ(pilot.replanTimer, 0.0f);
}

TEST_F(AiPilots, SteeringTurnsTowardThePoint) {
    AiPilot& pilot = Duel(6);
    Ship& ship = game().ships[1];
    struct Case {
        Vec3 point;
        int yaw;    // sign expected
        int pitch;  // sign expected
        bool throttle;
    };
    const Case cases[] = {{Vec3(100, 0, 100), 1, 0, false},
                          {Vec3(-100, 0, 100), -1, 0, false},
                          {Vec3(0, 100, 100), 0, -1, false},
                          {Vec3(0, -100, 100), 0, 1, false},
                          {Vec3(0, 0, 100), 0, 0, true}};
    const auto sign = [](float v) { return v > 1e-4f ? 1 : (v < -1e-4f ? -1 : 0); };
    for (const Case& c : cases) {
        ship.throttle = 0.0f;
        pilot.SteerTo(c.point);
        EXPECT_EQ(sign(ship.requestedTurnRates.y), c.yaw);
        EXPECT_EQ(sign(ship.requestedTurnRates.x), c.pitch);
        EXPECT_EQ(sign(ship.requestedTurnRates.z), -c.yaw) << "the ship banks into the turn";
        EXPECT_EQ(ship.throttle > 0.0f, c.throttle);
    }
}

TEST_F(AiPilots, DetourGoesBesideTheObstacleNeverAtItsCentre) {
    AiPilot& pilot = Duel(6, 400.0f);
    const int box = AddBox(Vec3(0, 0, 150), 20.0f, ModelInstance::OwnerScenery, 2);
    const float r = GetModelInstance(box)->BoundingRadius();
    pilot.target = -1;

    pilot.waypoint = Vec3(0, 0, -300);
    EXPECT_TRUE(pilot.SteerAroundObstacle()) << "behind the ship";

    pilot.waypoint = Vec3(8, 0, 300);
    ASSERT_FALSE(pilot.SteerAroundObstacle());
    const Vec3 away = pilot.detourPoint - Vec3(0, 0, 150);
    EXPECT_NEAR(platform::Length(away), r + 10.0f, 1e-2f);
    EXPECT_GT(away.x, 0.0f) << "on the side the path passes";

    // Straight through the centre: a side square to the path.
    pilot.waypoint = Vec3(0, 0, 300);
    ASSERT_FALSE(pilot.SteerAroundObstacle());
    const Vec3 side = pilot.detourPoint - Vec3(0, 0, 150);
    EXPECT_NEAR(platform::Length(side), r + 10.0f, 1e-2f);
    EXPECT_NEAR(side.z, 0.0f, 1e-3f);

    // The target's own model is no obstacle; the target ship beyond the box still is not
    // reached through it.
    pilot.target = 2;
    pilot.waypoint = Vec3(0, 0, 400);
    EXPECT_FALSE(pilot.SteerAroundObstacle());
    GetModelInstance(box)->collidable = false;
    EXPECT_TRUE(pilot.SteerAroundObstacle());
}

TEST_F(AiPilots, TheGameRunsThePilotsOfAiShipsInPlay) {
    Place(0, Vec3(0, 50, 0), Vec3(0, 0, 1), false);
    Place(3, Vec3(0, 0, 500), Vec3(0, 0, 1), true);
    game().localShip = 0;
    AiPilot& own = *GetAiPilot(0);
    AiPilot& ai = *GetAiPilot(3);
    own.waypoint = Vec3(9, 9, 9);
    game().UpdateAiPilots(false);
    EXPECT_EQ(own.waypoint.x, 9.0f) << "a player's ship has no pilot at work";
    EXPECT_NE(ai.goal.state, AiGoal::kNone);
    EXPECT_EQ(ai.target, 0);
    game().localShip = -1;
}

TEST_F(AiPilots, TheEscortHoldsThenFliesOutAndDocks) {
    Game& g = game();
    g.matchFlags = MatchFlagCampaign;
    Ship& escort = Place(4, Vec3(0, 0, 0), Vec3(1, 0, 0), true);
    escort.specialNpc = 1;
    escort.team = 0;
    AiPilot& pilot = *GetAiPilot(4);
    pilot.Reset();
    pilot.active = true;

    g.missionObjective.escortState = 1;
    pilot.Update();
    EXPECT_EQ(pilot.goal.state, AiGoal::kNone) << "holding: the pilot does nothing";

    g.missionObjective.escortState = 2;
    pilot.Update();
    EXPECT_EQ(pilot.mode, AiPilot::kModeEscort);
    EXPECT_FLOAT_EQ(pilot.waypoint.x, 12000.0f);
    EXPECT_TRUE(escort.alive);
    escort.position = Vec3(11600, -100, 20);
    pilot.Update();
    EXPECT_FALSE(escort.InPlay());
    EXPECT_FALSE(GetModelInstance(escort.modelInstance)->collidable);

    g.missionObjective.escortState = 0;
    g.matchFlags = MatchFlagTitle | MatchFlagFreeForAll;
}

}  // namespace
