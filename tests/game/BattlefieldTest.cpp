#include "game/Battlefield.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/BattlefieldPresets.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

bool Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}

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
    } cases[] = {
        {0, "Empty Space", 1000, "bfsky02.ms3d", 0, false, 14},
        {1, "Space Station Alpha", 1000, "bfsky02.ms3d", 3, true, 15},
        {2, "Asteroid Anomaly", 1500, "bfsky02.ms3d", 5, true, 15},
        {3, "Dry Dock", 1000, "bfsky02.ms3d", 3, false, 15},
        {4, "Push and Pull", 1500, "bfsky03.ms3d", 4, false, 14},
        {5, "Space Junkyard", 1000, "bfsky02.ms3d", 18, false, 17},
        {6, "Skarn's Tomb", 1500, "bfsky03.ms3d", 11, false, 14},
        {7, "Mining Outpost", 2000, "bfsky03.ms3d", 1, false, 21},
        {8, "Runaway Vessel", 1500, "bfsky03.ms3d", 1, false, 14},
        {9, "Runaway Vessel", 1500, "bfsky02.ms3d", 1, false, 14},
        {10, nullptr, 1000, "bfsky02.ms3d", 1, false, 3},
        {11, nullptr, 1000, "bfsky02.ms3d", 0, false, 14},
        {14, "Korvane", 1500, "bfsky02.ms3d", 1, false, 14},
        {99, nullptr, 1000, "bfsky02.ms3d", 0, false, 14},
        {-3, nullptr, 1000, "bfsky02.ms3d", 0, false, 14},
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
    }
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
