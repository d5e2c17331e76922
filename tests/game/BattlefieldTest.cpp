#include "game/Battlefield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/BattlefieldPresets.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

TEST(Battlefield, SpawnRingFacesTheCentreWithASquareUp) {
    Battlefield field;
    field.SetRadius(1000.0f);
    field.BuildSpawnRing();
    ASSERT_EQ(field.SpawnCount(), 64);
    EXPECT_TRUE(Near(field.Spawn(0).position, Vec3(750, 0, -250)));
    EXPECT_TRUE(Near(field.Spawn(0).facing, platform::Normalise(Vec3(-750, 0, 250))));
    EXPECT_TRUE(Near(field.Spawn(32).position, Vec3(750, 0, 250)));
    EXPECT_TRUE(Near(field.Spawn(8).position, Vec3(0, 750, -250), 0.01f));
    for (int i = 0; i < 64; ++i) {
        const SpawnPoint& s = field.Spawn(i);
        EXPECT_NEAR(platform::Length(s.facing), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(platform::Length(s.up), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(platform::Dot(s.up, s.facing), 0.0f, 1e-5f) << i;
    }
}

TEST(Battlefield, PushBackGrowsPastTheEdge) {
    Battlefield field;
    field.SetRadius(1000.0f);
    const struct {
        Vec3 position;
        bool pushed;
        Vec3 push;
    } cases[] = {
        {{0, 0, 0}, false, {}},
        {{1000, 0, 0}, false, {}},
        {{0, 999.9f, 0}, false, {}},
        {{1100, 0, 0}, true, {-15, 0, 0}},
        {{0, 0, -3000}, true, {0, 0, 110}},
    };
    for (const auto& c : cases) {
        Vec3 push(1, 2, 3);
        EXPECT_EQ(field.PushBack(c.position, push), c.pushed);
        EXPECT_TRUE(Near(push, c.push)) << c.position.x << " " << c.position.z;
    }
}

TEST(Battlefield, PickSpawnPointDrawsOneNumber) {
    Battlefield field;
    field.SetRadius(1000.0f);
    field.BuildSpawnRing();
    platform::SeedRandom(9);
    const int first = platform::Random();
    const int second = platform::Random();
    platform::SeedRandom(9);
    EXPECT_EQ(&field.PickSpawnPoint(-1), &field.Spawn(first % 64));
    EXPECT_EQ(platform::Random(), second);
    // An empty ring answers the first point without a draw.
    Battlefield empty;
    platform::SeedRandom(9);
    EXPECT_EQ(&empty.PickSpawnPoint(1), &empty.Spawn(0));
    EXPECT_EQ(platform::Random(), first);
}

TEST(BattlefieldPresets, EveryTypeHasItsArenaAndPickups) {
    const struct {
        int type;
        const char* name;
        float radius;
        const char* sky;
        size_t scenery;
        bool planet;
        size_t pickups;
        size_t wells;
    } cases[] = {
        {0, "Empty Space", 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {1, "Space Station Alpha", 1000, "bfsky02.ms3d", 3, true, 15, 0},
        {2, "Asteroid Anomaly", 1500, "bfsky02.ms3d", 5, true, 15, 1},
        {3, "Dry Dock", 1000, "bfsky02.ms3d", 3, false, 15, 0},
        {4, "Push and Pull", 1500, "bfsky03.ms3d", 4, false, 14, 4},
        {5, "Space Junkyard", 1000, "bfsky02.ms3d", 18, false, 17, 0},
        {6, "Skarn's Tomb", 1500, "bfsky03.ms3d", 11, false, 14, 0},
        {7, "Mining Outpost", 2000, "bfsky03.ms3d", 1, false, 21, 0},
        {8, "Runaway Vessel", 1500, "bfsky03.ms3d", 1, false, 14, 0},
        {9, "Runaway Vessel", 1500, "bfsky02.ms3d", 1, false, 14, 0},
        {10, nullptr, 1000, "bfsky02.ms3d", 1, false, 3, 0},
        {11, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {12, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {13, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {14, "Korvane", 1500, "bfsky02.ms3d", 1, false, 14, 0},
        {15, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {99, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
        {-3, nullptr, 1000, "bfsky02.ms3d", 0, false, 14, 0},
    };
    for (const auto& c : cases) {
        const BattlefieldPreset& p = GetBattlefieldPreset(c.type);
        if (c.name)
            EXPECT_STREQ(p.name, c.name) << c.type;
        else
            EXPECT_EQ(p.name, nullptr) << c.type;
        EXPECT_EQ(p.radius, c.radius) << c.type;
        EXPECT_STREQ(p.sky, c.sky) << c.type;
        EXPECT_EQ(p.scenery.size(), c.scenery) << c.type;
        EXPECT_EQ(p.planet != nullptr, c.planet) << c.type;
        EXPECT_EQ(GetPickupLocations(c.type).size(), c.pickups) << c.type;
        EXPECT_EQ(p.wells.size(), c.wells) << c.type;
    }
    // Spot checks of the scenery, planet, well and pickup tables.
    EXPECT_EQ(GetBattlefieldPreset(5).scenery[17].position, Vec3(800, 0, 0));
    EXPECT_EQ(GetBattlefieldPreset(5).scenery[17].rotation, Vec3(30, 0, 90));
    EXPECT_EQ(GetBattlefieldPreset(6).scenery[8].position, Vec3(274.01f, -303.38f, -228));
    EXPECT_EQ(GetBattlefieldPreset(4).scenery[3].rotation, Vec3(45, -90, 120));
    EXPECT_EQ(GetBattlefieldPreset(9).scenery[0].rotation, Vec3(-75, 0, 90));
    EXPECT_STREQ(GetBattlefieldPreset(1).planet->texture, "MS_Models\\MercuryMap.jpg");
    EXPECT_EQ(GetBattlefieldPreset(2).planet->position, Vec3(8000, 3000, 0));
    const WellPlacement& anomaly = GetBattlefieldPreset(2).wells[0];
    EXPECT_EQ(anomaly.position, Vec3(0, 20, 0));
    EXPECT_EQ(anomaly.range, 400.0f);
    EXPECT_FALSE(anomaly.repel);
    const WellPlacement& repeller = GetBattlefieldPreset(4).wells[3];
    EXPECT_EQ(repeller.position, Vec3(-1000, 0, 0));
    EXPECT_EQ(repeller.strength, 40.0f);
    EXPECT_TRUE(repeller.repel);
    EXPECT_STREQ(repeller.model, "repel.ms3d");
    EXPECT_EQ(GetPickupLocations(7)[20], Vec3(9.07f, 31.03f, 684.47f));
    EXPECT_EQ(GetPickupLocations(3)[0], Vec3(-37.4f, 30.7f, -237.23f));
    EXPECT_STREQ(GetBattlefieldPreset(14).scenery[0].model, "korvane.ms3d");
    EXPECT_EQ(GetPickupLocations(2).back(), Vec3(-26.89f, 9.23f, -220));
}

using BattlefieldLoad = GameFixture;

TEST_F(BattlefieldLoad, LoadsSceneryAndPlanetsAndKeepsANameWhereTheTypeHasNone) {
    Battlefield& field = game().battlefield;
    game().ResetMatchObjects();
    field.FreePlanets();
    field.Load(5);
    EXPECT_STREQ(field.Name(), "Space Junkyard");
    EXPECT_EQ(field.SceneryCount(), 18);
    for (int i = 0; i < field.SceneryCount(); ++i) {
        const ModelInstance* m = GetModelInstance(field.GetSceneryInstance(i));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->ownerIndex, i + 2);
        EXPECT_TRUE(m->collidable);
    }
    EXPECT_EQ(field.GetSceneryInstance(18), -1);
    EXPECT_EQ(field.GetSceneryInstance(-1), -1);

    field.FreeScenery();
    field.Load(10);
    EXPECT_STREQ(field.Name(), "Space Junkyard");
    EXPECT_EQ(field.Radius(), 1000.0f);
    EXPECT_EQ(field.PickupLocationCount(), 3);

    field.FreeScenery();
    field.Load(1);
    ASSERT_EQ(field.PlanetCount(), 1);
    const ModelInstance* planet = GetModelInstance(field.PlanetInstance(0));
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->ownerType, ModelInstance::OwnerPlanet);
    EXPECT_EQ(planet->position, Vec3(8000, 500, 0));
    // A model that does not load is skipped; the scenery table holds 64.
    EXPECT_EQ(field.AddScenery("no-such-model.ms3d", Vec3(), Vec3()), -1);
    const int before = field.SceneryCount();
    for (int i = before; i < Battlefield::kMaxScenery; ++i)
        EXPECT_EQ(field.AddScenery("asteroid1.ms3d", Vec3(), Vec3()), i);
    EXPECT_EQ(field.AddScenery("asteroid1.ms3d", Vec3(), Vec3()), -1);
    field.FreeScenery();
    field.FreePlanets();
    EXPECT_EQ(field.PlanetCount(), 0);
}

TEST_F(BattlefieldLoad, PausedPlanetsStandStillButSceneryIsStillQueued) {
    Battlefield& field = game().battlefield;
    game().ResetMatchObjects();
    field.FreePlanets();
    field.Load(2);
    ASSERT_EQ(field.PlanetCount(), 1);
    GetScene().ClearLists();
    field.Update(true);
    EXPECT_EQ(GetScene().OpaqueCount(), 5u);
    field.AddPlanetsToScene();
    EXPECT_EQ(GetScene().OpaqueCount(), 6u);
    field.FreeScenery();
    field.FreePlanets();
}

}  // namespace

namespace {

TEST_F(BattlefieldLoad, ObjectsThatCannotBePlacedAreSkippedAndGiveTheirInstanceBack) {
    Battlefield& field = game().battlefield;
    game().ResetMatchObjects();
    field.FreePlanets();
    const int inUse = CountModelInstancesInUse();

    // A model that does not load gives its instance back, planet or scenery.
    EXPECT_EQ(field.AddScenery("no-such-model.ms3d", Vec3(), Vec3()), -1);
    EXPECT_EQ(field.AddPlanet("no-such-planet.ms3d", nullptr, Vec3(), Vec3()), -1);
    EXPECT_EQ(CountModelInstancesInUse(), inUse);

    // A text model planet takes the given texture as its first, else "planettex1.bmp".
    ASSERT_EQ(field.AddPlanet("Planet10.txt", "MS_Models\\MercuryMap.jpg", Vec3(), Vec3()), 0);
    ASSERT_EQ(field.AddPlanet("Planet10.txt", nullptr, Vec3(1, 2, 3), Vec3(0, 90, 0)), 1);
    const ModelInstance* plain = GetModelInstance(field.PlanetInstance(1));
    ASSERT_NE(plain, nullptr);
    ASSERT_GE(plain->TextureCount(), 1);
    EXPECT_NE(plain->TextureHandle(0), nullptr);
    EXPECT_NE(plain->TextureHandle(0), GetModelInstance(field.PlanetInstance(0))->TextureHandle(0));
    EXPECT_EQ(plain->position, Vec3(1, 2, 3));
    EXPECT_TRUE(plain->collidable);

    // The 17th planet is refused.
    for (int i = 2; i < Battlefield::kMaxPlanets; ++i)
        EXPECT_EQ(field.AddPlanet("Planet10.txt", nullptr, Vec3(), Vec3()), i);
    EXPECT_EQ(field.AddPlanet("Planet10.txt", nullptr, Vec3(), Vec3()), -1);
    field.FreePlanets();

    // A full pool refuses scenery without losing count.
    std::vector<int> taken;
    for (int h = AllocModelInstance(); h >= 0; h = AllocModelInstance()) taken.push_back(h);
    const int scenery = field.SceneryCount();
    EXPECT_EQ(field.AddScenery("asteroid1.ms3d", Vec3(), Vec3()), -1);
    EXPECT_EQ(field.AddPlanet("Planet10.txt", nullptr, Vec3(), Vec3()), -1);
    EXPECT_EQ(field.SceneryCount(), scenery);
    for (int h : taken) FreeModelInstance(h);
    EXPECT_EQ(CountModelInstancesInUse(), inUse);
}

TEST_F(BattlefieldLoad, WellsAreSetUpByTypeAndStopWhenPaused) {
    Battlefield& field = game().battlefield;
    game().ResetMatchObjects();
    field.FreePlanets();
    field.Load(4);
    ASSERT_EQ(field.GravityWellCount(), 4);
    EXPECT_TRUE(field.Well(0).Active());
    EXPECT_EQ(field.Well(0).Centre(), Vec3(0, -1000, 0));
    EXPECT_TRUE(field.Well(2).Repels());
    EXPECT_EQ(field.Well(2).Range(), 500.0f);
    EXPECT_EQ(field.Well(3).Strength(), 40.0f);
    EXPECT_FALSE(field.Well(4).Active());

    const float angle = field.Well(0).Angle();
    GetScene().ClearLists();
    field.Update(true);
    EXPECT_EQ(field.Well(0).Angle(), angle);
    EXPECT_EQ(field.Well(0).LiveParticles(), 0);
    EXPECT_EQ(GetScene().OpaqueCount(), 4u) << "the scenery is queued while paused";
    EXPECT_EQ(GetScene().TransparentCount(), 0u);
    field.Update(false);
    EXPECT_NE(field.Well(0).Angle(), angle);
    EXPECT_EQ(field.Well(0).LiveParticles(), 1);
    // Four models and four particle batches.
    EXPECT_EQ(GetScene().TransparentCount(), 8u);

    // A type without wells leaves every well inactive.
    field.FreeScenery();
    field.Load(2);
    EXPECT_EQ(field.GravityWellCount(), 1);
    for (int i = 1; i < Battlefield::kMaxGravityWells; ++i) EXPECT_FALSE(field.Well(i).Active());
    field.FreeScenery();
    field.FreePlanets();
    field.Load(0);
    EXPECT_EQ(field.GravityWellCount(), 0);
    EXPECT_FALSE(field.Well(0).Active());
}

}  // namespace
