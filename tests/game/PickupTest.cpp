/*
 * Exercises the pickups of a match: where they lie, who collects them, which type they get and
 * when they come back. Nearly all of it goes through static PickupList calls, so the pickup table
 * is shared state that the fixture sets afresh for each test. Time passes when a test sets
 * FrameTime and calls PickupList::Update, either directly or through Tick. The last tests drive a
 * ship's own update and an AI pilot's goal against the same table, and the game mode decides
 * whether this machine may hand out pickups at all.
 */
#include "game/PickupList.h"

#include <gtest/gtest.h>

#include <set>

#include "core/FrameTime.h"
#include "game/MissionObjective.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

// A local skirmish (every ship out of play) with four pickups of known types.
class Pickups : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSkirmish(game(), 0);
        // With the ships out of play no ship takes part while a test lets time pass, so a pickup
        // goes when the test itself takes it.
        for (Ship& ship : game().ships) ship.ClearLifeState();
        PickupList::SetLocations(4, kPlaces);
        // Index i gets type i, which lets a test read the expected type straight from the index.
        for (int i = 0; i < 4; ++i) PickupList::Spawn(i, i);
    }
    void TearDown() override {
        // Tests change the mode, the mission condition and the suppression flag, so all three are
        // put back while the game object is still there.
        game().mode = GameModeLocal;
        game().missionObjective.condition = MissionConditionDestroyAll;
        PickupList::SetRespawnSuppressed(false);
        GameFixture::TearDown();
    }

    // Pickup updates for a number of seconds at 60 frames per second.
    void Tick(float seconds) {
        FrameTime = 1.0f / 60.0f;
        // The cast cuts off the fraction, so the added half rounds to the nearest frame: 59.9
        // seconds give 3594 frames even if the float product lands just below that.
        for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f); ++f) {
            // Update adds the pickups to the scene's transparent list. Without the clearing the
            // list would grow through thousands of frames in which nothing is drawn.
            GetScene().ClearLists();
            PickupList::Update();
        }
    }

    static constexpr Vec3 kPlaces[4] = {{600, 0, 0}, {700, 0, 0}, {800, 0, 0}, {900, 0, 0}};
};

TEST_F(Pickups, TheMatchStartNamesEveryTypesModelAndPlacesTheBattlefieldsLocations) {
    StartSkirmish(game(), 0);  // "Space Station Alpha": 15 locations
    EXPECT_EQ(PickupList::TypeCount(), 10);
    EXPECT_STREQ(PickupList::ModelName(0), "wrench2.ms3d");
    EXPECT_STREQ(PickupList::ModelName(9), "mindguardpu.ms3d");
    ASSERT_EQ(PickupList::Count(), 15);
    EXPECT_EQ(PickupList::GetPosition(14)->position, Vec3(110.12f, 184.57f, 386.97f));
    // The start of a match sets the places but spawns nothing. The four pickups that SetUp spawned
    // are gone as well.
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(PickupList::IsActive(i));
}

TEST_F(Pickups, ReachIsTheRadiusPlus12AndTheFirstCollectorTakesIt) {
    int type = -1;
    // A radius of 10 plus 12 reaches 22 units. At exactly 22 the pickup is missed and at 21.9 it
    // is taken, so the limit itself is outside. The neighbours are 100 units away and cannot
    // interfere.
    EXPECT_EQ(PickupList::Collect(Vec3(700, 22, 0), 10.0f, type), -1);
    EXPECT_EQ(PickupList::Collect(Vec3(700, 21.9f, 0), 10.0f, type), 1);
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(PickupList::IsActive(1));
    EXPECT_EQ(PickupList::GetType(1), -1);
    EXPECT_EQ(PickupList::Collect(Vec3(700, 21.9f, 0), 10.0f, type), -1) << "already taken";
    // Of two pickups in reach the lower index goes first.
    EXPECT_EQ(PickupList::Collect(Vec3(850, 0, 0), 50.0f, type), 2);
}

TEST_F(Pickups, OddAndEvenIndicesTurnOppositeWays) {
    // The angles are copied because GetPosition returns a pointer into the live table, which
    // Update changes.
    const float before[2] = {PickupList::GetPosition(0)->angle, PickupList::GetPosition(1)->angle};
    FrameTime = 0.1f;
    GetScene().ClearLists();
    PickupList::Update();
    EXPECT_EQ(GetScene().TransparentCount(), 4u);
    // The step is 18 degrees for 0.1 seconds. From 10 degrees, index 0 would reach -8, which the
    // table holds as 352, so the expected value has to wrap the same way.
    auto wrap = [](float a) { return a < 0.0f ? a + 360.0f : a > 360.0f ? a - 360.0f : a; };
    EXPECT_NEAR(PickupList::GetPosition(0)->angle, wrap(before[0] - 18.0f), 1e-3f);
    EXPECT_NEAR(PickupList::GetPosition(1)->angle, wrap(before[1] + 18.0f), 1e-3f);
}

TEST_F(Pickups, ATakenPickupReturnsAfterAMinuteButNeverByAClientsCountdown) {
    PickupList::Remove(0);
    Tick(59.9f);
    EXPECT_FALSE(PickupList::IsActive(0));
    // Together the two calls make 60.1 seconds, so the checks stand just before and just after the
    // minute.
    Tick(0.2f);
    EXPECT_TRUE(PickupList::IsActive(0));
    // The respawn draws a type at random from 0 to 8. Type 9 exists but is not part of the draw.
    EXPECT_GE(PickupList::GetType(0), 0);
    EXPECT_LE(PickupList::GetType(0), 8);

    game().mode = GameModeClient;
    PickupList::Remove(1);
    Tick(61.0f);
    EXPECT_FALSE(PickupList::IsActive(1));
    int type = -1;
    // Pickup 0 is present and the point lies right on it, so the client mode alone makes Collect
    // refuse.
    EXPECT_EQ(PickupList::Collect(kPlaces[0], 10.0f, type), -1) << "the host decides";
    // A client follows the host: a type outside the known ones takes the pickup away, and
    // a negative one never makes it draw a type of its own.
    PickupList::SetState(1, 2);
    EXPECT_EQ(PickupList::GetType(1), 2);
    for (const int bad : {10, 11, 100, 101, 255, -1}) {
        // Each round first puts a valid type back, so that the bad value has a present pickup to
        // take away. Ten is the first value past the ten known types.
        PickupList::SetState(1, 2);
        PickupList::SetState(1, bad);
        EXPECT_FALSE(PickupList::IsActive(1)) << bad;
    }
}

TEST_F(Pickups, RandomTypesAreZeroToEightAndMissionsSteerRespawns) {
    std::set<int> seen;
    // With 400 draws, a type that can come up at all is very unlikely to be missing from the set.
    for (int n = 0; n < 400; ++n) {
        PickupList::Spawn(0, -1);
        seen.insert(PickupList::GetType(0));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    game().missionObjective.condition = MissionConditionMissiles;
    // Twenty rounds in a row rule out that an ordinary random draw happened to give the mission's
    // type.
    for (int n = 0; n < 20; ++n) {
        PickupList::Remove(0);
        Tick(60.1f / 60.0f * 60.0f);
        ASSERT_TRUE(PickupList::IsActive(0));
        EXPECT_EQ(PickupList::GetType(0), PowerUpExplosiveMissiles);
    }
    game().missionObjective.condition = MissionConditionMindGuard;
    PickupList::SetRespawnSuppressed(true);
    PickupList::Remove(0);
    // Two full respawn times pass, so a return that was merely delayed would show up here.
    Tick(120.0f);
    EXPECT_FALSE(PickupList::IsActive(0));
}

TEST_F(Pickups, AMissingModelRetriesAfterOneToOneAndAQuarterMinutes) {
    EXPECT_EQ(PickupList::SetTypeModel(3, "no-such-pickup.ms3d"), -1);
    EXPECT_STREQ(PickupList::ModelName(3), "");
    // The wait is drawn anew for each failed spawn, so the range is checked over twenty of them.
    for (int n = 0; n < 20; ++n) {
        PickupList::Spawn(2, 3);
        EXPECT_FALSE(PickupList::IsActive(2));
        const float timer = PickupList::GetPosition(2)->respawnTimer;
        EXPECT_GE(timer, 60.0f);
        EXPECT_LE(timer, 75.0f);
    }
    PickupList::SetTypeModel(3, "leechpu.ms3d");
}

TEST_F(Pickups, FewTypesAndOutOfRangeIndicesAreSafe) {
    // Every operation ignores an index outside the pickups in use.
    for (const int bad : {-1, 4, 32, 1000}) {
        // Index 4 is the first past the four locations in use, although the table has room for 32.
        // The limit is therefore the current count and not the capacity.
        PickupList::Spawn(bad, 0);
        PickupList::Remove(bad);
        PickupList::SetState(bad, 0);
        PickupList::SetPosition(bad, 1, 2, 3);
        EXPECT_FALSE(PickupList::IsActive(bad));
        EXPECT_EQ(PickupList::GetType(bad), -1);
        EXPECT_EQ(PickupList::GetPosition(bad), nullptr);
    }
    // More than 32 locations keep 32.
    Vec3 many[40];
    PickupList::SetLocations(40, many);
    EXPECT_EQ(PickupList::Count(), PickupList::kMaxPickups);

    // One type or none: a random type is 0, and a type past the count stays away.
    PickupList::Init(1);
    PickupList::SetTypeModel(0, "wrench2.ms3d");
    PickupList::SetLocations(4, kPlaces);
    PickupList::Spawn(0, -1);
    EXPECT_EQ(PickupList::GetType(0), 0);
    // With one type in use, 0 is the last valid type, so 5 leaves the pickup absent.
    PickupList::Spawn(1, 5);
    EXPECT_FALSE(PickupList::IsActive(1));
    PickupList::Init(0);
    PickupList::SetLocations(4, kPlaces);
    // With no types there is nothing to draw from, and the spawn leaves the pickup absent.
    PickupList::Spawn(0, -1);
    EXPECT_FALSE(PickupList::IsActive(0));
    PickupList::Init(10);
}

TEST_F(Pickups, TheShipThatFliesThroughGainsThePowerUp) {
    Ship& ship = game().ships[0];
    ship.Init(&kPlaces[0], ship.shipClass);
    // A ship at rest stays on the pickup during its update, and a hull of 1 makes the repair
    // visible.
    ship.velocity = Vec3();
    ship.systems.hull = 1;
    PickupList::Spawn(0, PowerUpRepair);
    ship.Update(1.0f / 60.0f);
    EXPECT_FALSE(PickupList::IsActive(0));
    EXPECT_EQ(ship.systems.hull, ship.systems.maxHull);
    // The timer holds the full time because the ship's update does not count it down. That happens
    // in PickupList::Update, which is not called here.
    EXPECT_EQ(PickupList::GetPosition(0)->respawnTimer, PickupList::kRespawnTime);

    // A client's ship takes nothing.
    game().mode = GameModeClient;
    PickupList::Spawn(0, PowerUpRepair);
    ship.systems.hull = 1;
    ship.Update(1.0f / 60.0f);
    EXPECT_TRUE(PickupList::IsActive(0));
    EXPECT_EQ(ship.systems.hull, 1);
}

}  // namespace

namespace {

TEST_F(Pickups, AiPilotsGoForAPresentPickup) {
    AiPilot& pilot = *GetAiPilot(3);
    // A seed whose first draw picks a pickup goal.
    std::uint32_t seed = 1;
    // One value in four passes the test on the low two bits, so the search ends after a few seeds.
    for (;; ++seed) {
        platform::SeedRandom(seed);
        if ((platform::Random() & 3) == 1) break;
    }
    // Replays the draws that Pick will make: the first chooses the kind of goal, the second modulo
    // 4 the pickup. An extra draw in Pick, or another order, would break this expectation.
    platform::SeedRandom(seed);
    platform::Random();
    const int expected = platform::Random() % 4;
    platform::SeedRandom(seed);
    pilot.goal.Pick(pilot);
    EXPECT_EQ(pilot.goal.state, AiGoal::kCollect);
    EXPECT_EQ(pilot.goal.index, expected);
    pilot.goal.repickTimer = 10.0f;
    pilot.goal.Update(pilot);
    EXPECT_EQ(pilot.mode, AiPilot::kModePickup);
    EXPECT_EQ(pilot.waypoint, kPlaces[expected]);

    // With every pickup gone the goal becomes "no pickup to go to".
    for (int i = 0; i < 4; ++i) PickupList::Remove(i);
    // The same seed leads Pick to the pickup goal again, so the different result comes from the
    // empty table.
    platform::SeedRandom(seed);
    pilot.goal.Pick(pilot);
    EXPECT_EQ(pilot.goal.state, AiGoal::kNoPickup);
}

}  // namespace
