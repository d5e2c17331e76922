#include "game/Asteroid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "game/CampaignWorldHooks.h"
#include "game/GameCampaignHooks.h"
#include "game/MissionObjective.h"
#include "game/ScoreTable.h"
#include "models/ModelInstancePool.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "ships/LaserShot.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

// The world's hooks, with the HUD messages they are asked to show kept.
struct MessageHooks : CampaignWorldHooks {
    void ShowHudMessage(const char* text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// A local skirmish with the asteroid slots in use and empty.
class Asteroids : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSkirmish(game(), 0);
        game().scoreGoal = Game::kNoScoreGoal;  // points never end the match here
        game().SetCampaignHooks(&hooks_);
        game().ClearAsteroids();
        game().asteroidsPresent = true;
    }
    void TearDown() override {
        game().SetCampaignHooks(nullptr);
        GameFixture::TearDown();
    }

    Asteroid& Add(int type, const Vec3& at = Vec3(), const Vec3& velocity = Vec3()) {
        game().AddAsteroid(type, at, velocity);
        for (int i = Game::kAsteroidSlots - 1; i >= 0; --i)
            if (game().asteroids[i].InUse() && game().asteroids[i].position == at &&
                game().asteroids[i].type == type)
                return game().asteroids[i];
        ADD_FAILURE() << "no asteroid added";
        return game().asteroids[0];
    }

    int CountOfType(int type) const {
        int n = 0;
        for (const Asteroid& a : game_->asteroids)
            if (a.InUse() && a.type == type) ++n;
        return n;
    }

    MessageHooks hooks_;
};

TEST_F(Asteroids, ABigRockSurvivesItsHitPointsAndBreaksAtTheNextPoint) {
    Asteroid& rock = Add(AsteroidBigRock, Vec3(10, 20, 30));
    const ModelInstance* instance = GetModelInstance(rock.poolIndex);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->ownerType, ModelInstance::OwnerWorldObject);
    EXPECT_EQ(instance->ownerIndex, rock.poolIndex);
    EXPECT_TRUE(instance->collidable);
    EXPECT_EQ(game().FindAsteroidByModel(rock.poolIndex), &rock);

    rock.Damage(50, 0);
    EXPECT_EQ(rock.hitPoints, 0);
    EXPECT_EQ(game().CountAsteroids(), 1);
    EXPECT_EQ(game().GetPlayerScore(0), 0);
    rock.Damage(1, 0);
    EXPECT_EQ(game().CountAsteroids(), 2);
    EXPECT_EQ(CountOfType(AsteroidMediumRock), 2);
    EXPECT_EQ(game().GetPlayerScore(0), 10);
}

TEST_F(Asteroids, AClearedBigRockScores260AndNothingForNoShooter) {
    for (const int shooter : {0, -1}) {
        ScoreTable::SetScore(0, 0);
        game().ClearAsteroids();
        Add(AsteroidBigRock, Vec3(0, 0, 100));
        int breaks = 0;
        for (bool any = true; any && breaks < 20;) {
            any = false;
            for (Asteroid& a : game().asteroids) {
                if (!a.InUse()) continue;
                a.Damage(1000, shooter);
                ++breaks;
                any = true;
                break;
            }
        }
        EXPECT_EQ(breaks, 7) << "one big, two medium and four small";
        EXPECT_EQ(game().CountAsteroids(), 0);
        EXPECT_EQ(game().GetPlayerScore(0), shooter == 0 ? 260 : 0);
    }
    EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(Asteroids, BreakUpDrawsInOrderAndTheSlotBecomesThe2ndPiece) {
    for (const int big : {int{AsteroidBigRock}, int{AsteroidBigIce}}) {
        game().ClearAsteroids();
        const Vec3 at(100, 200, 300);
        const Vec3 v(5, -5, 10);
        Asteroid& rock = Add(big, at, v);
        constexpr std::uint32_t kSeed = 777;
        platform::SeedRandom(kSeed);
        int r[13];
        for (int& n : r) n = platform::Random();
        platform::SeedRandom(kSeed);
        rock.Damage(100, -1);

        const Vec3 c = v + Vec3(r[0] % 21 - 10, r[1] % 21 - 10, r[2] % 21 - 10);
        const Vec3 s = v + Vec3(r[8] % 61 - 30, r[9] % 61 - 30, r[10] % 61 - 30);
        EXPECT_EQ(rock.type, big + 1);
        EXPECT_EQ(rock.position, at + s);
        EXPECT_EQ(rock.velocity, s);
        EXPECT_EQ(rock.spin, Vec3(r[11] % 72 - 36, 0, r[12] % 72 - 36));
        EXPECT_EQ(rock.hitPoints, 40);
        const Asteroid* child = nullptr;
        for (const Asteroid& a : game().asteroids)
            if (a.InUse() && &a != &rock) child = &a;
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->type, big + 1);
        EXPECT_EQ(child->position, at + c * 2.0f);
        EXPECT_EQ(child->velocity, c);
        EXPECT_EQ(child->rotation, Vec3(r[3] % 360, r[4] % 360, r[5] % 360));
        EXPECT_EQ(child->spin, Vec3(r[6] % 72 - 36, 0, r[7] % 72 - 36));
    }
}

TEST_F(Asteroids, AFullTableLosesTheExtraPiece) {
    for (int i = 0; i < Game::kAsteroidSlots; ++i)
        game().AddAsteroid(AsteroidSmallIce, Vec3(), Vec3());
    ASSERT_EQ(game().CountAsteroids(), Game::kAsteroidSlots);
    game().asteroids[0].Init(Vec3(), AsteroidBigRock);
    game().AddAsteroid(AsteroidBigRock, Vec3(1, 1, 1), Vec3());
    EXPECT_EQ(CountOfType(AsteroidBigRock), 1) << "a full table adds nothing";
    game().asteroids[0].Damage(100, -1);
    EXPECT_EQ(game().CountAsteroids(), Game::kAsteroidSlots);
    EXPECT_EQ(CountOfType(AsteroidMediumRock), 1);
    game().ClearAsteroids();
    EXPECT_EQ(game().CountAsteroids(), 0);
}

TEST_F(Asteroids, UpdateTurnsWithTheSwappedAnglesAndDrifts) {
    Asteroid& rock = Add(AsteroidMediumRock, Vec3(0, 0, 0), Vec3(10, 0, 0));
    rock.SetRotation(Vec3(10, 20, 30));
    rock.SetSpin(Vec3(60, 0, 0));
    FrameTime = 0.5f;
    rock.Update();
    const ModelInstance* m = rock.instance;
    // The first angle turns about y, the second about x.
    EXPECT_NEAR(m->yaw, 40.0f * platform::kDegToRad, 1e-5f);
    EXPECT_NEAR(m->pitch, 20.0f * platform::kDegToRad, 1e-5f);
    EXPECT_NEAR(m->roll, 30.0f * platform::kDegToRad, 1e-5f);
    EXPECT_EQ(rock.position, Vec3(5, 0, 0));
    EXPECT_EQ(m->position, Vec3(5, 0, 0));
}

TEST_F(Asteroids, StrayRocksArePushedBackByTheGameFrame) {
    Asteroid& rock = Add(AsteroidSmallRock, Vec3(1100, 0, 0), Vec3());
    Frame(0.1f);
    // A push of 15 toward the centre for one tenth of a second.
    EXPECT_NEAR(rock.velocity.x, -1.5f, 1e-4f);
    EXPECT_LT(rock.position.x, 1100.0f);
}

TEST_F(Asteroids, TheStationRingsNodesSpinInPlaceAndCountDown) {
    game().BuildStationRing();
    ASSERT_EQ(game().CountAsteroids(), 6);
    const Vec3 places[] = {{98, 0, -105}, {51, 0, 567},   {-98, 0, -105},
                           {-51, 0, 567}, {0, 260, -452}, {0, 0, 680}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(game().asteroids[i].type, AsteroidComNode);
        EXPECT_EQ(game().asteroids[i].position, places[i]);
        EXPECT_EQ(game().asteroids[i].hitPoints, 150);
    }
    EXPECT_EQ(game().asteroids[5].rotation, Vec3(0, 90, 0));
    EXPECT_EQ(game().asteroids[1].spin, Vec3(-360, 0, 0));

    // Pushed, a node gains velocity but stays where it is; it keeps spinning.
    Asteroid& node = game().asteroids[0];
    FrameTime = 0.1f;
    node.Push(Vec3(100, 0, 0));
    node.Update();
    EXPECT_EQ(node.velocity, Vec3(10, 0, 0));
    EXPECT_EQ(node.position, places[0]);
    EXPECT_NEAR(node.rotation.x, 36.0f, 1e-4f);

    // Three go without a shooter and say nothing; the last two are counted down.
    for (int i = 0; i < 3; ++i) game().asteroids[i].Damage(200, -1);
    EXPECT_TRUE(hooks_.messages.empty());
    game().asteroids[3].Damage(200, 0);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    game().asteroids[4].Damage(200, 0);
    game().asteroids[5].Damage(200, 0);
    ASSERT_EQ(hooks_.messages.size(), 3u);
    EXPECT_EQ(hooks_.messages[0], "Com Node Destroyed: 2 Remain");
    EXPECT_EQ(hooks_.messages[1], "Com Node Destroyed: 1 Remain");
    EXPECT_EQ(hooks_.messages[2], "All Com Nodes Destroyed!");
    EXPECT_EQ(game().GetPlayerScore(0), 750);

    MissionObjective objective{};
    objective.condition = MissionConditionNodes;
    MissionWorld world;
    world.nodesLeft = game().Hooks().CountAsteroids();
    EXPECT_TRUE(IsObjectiveComplete(MissionState{}, objective, world));
}

TEST_F(Asteroids, ALaserBoltDamagesTheRockItHits) {
    Asteroid& rock = Add(AsteroidBigRock, Vec3(0, 0, 500), Vec3());
    for (Ship& ship : game().ships) ship.ClearLifeState();
    game().FreeLaserShots();
    Laser& laser = game().ships[1].systems.laser;
    laser.portCount = 1;
    laser.FireFromNet(Vec3(0, 0, 300), Vec3(0, 0, 600), 1.0f, 15, 0, 0);
    LaserShot* shot = game().laserShots;
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 60 && !shot->hit; ++i) {
        FrameTime = 1.0f / 60.0f;
        shot->Update(false);
    }
    ASSERT_TRUE(shot->hit);
    EXPECT_EQ(shot->hitKind, ModelInstance::OwnerWorldObject);
    EXPECT_EQ(rock.hitPoints, 35);
}

TEST_F(Asteroids, AnAsteroidMissionClampsItsRocks) {
    const struct {
        int kind;
        int count;
        int type;
        int expected;
    } cases[] = {
        {MissionKindRocks, 3, AsteroidBigRock, 6},
        {MissionKindRocks, 40, AsteroidBigRock, 16},
        {MissionKindRedRocks, 9, AsteroidBigIce, 9},
    };
    game().SetCampaignHooks(&GetGameCampaignHooks());  // the game's own hooks
    for (const auto& c : cases) {
        game().matchFlags = MatchFlagCampaign;
        game().missionObjective.kind = c.kind;
        game().missionObjective.asteroidCount = c.count;
        game().ResetMatchObjects();
        game().CreateShips(0, 2);
        EXPECT_TRUE(game().asteroidsPresent);
        EXPECT_EQ(game().CountAsteroids(), c.expected) << c.count;
        EXPECT_EQ(CountOfType(c.type), c.expected);
    }
    game().missionObjective.kind = MissionKindPlain;
    game().missionObjective.condition = MissionConditionNodes;
    game().ResetMatchObjects();
    game().CreateShips(0, 2);
    EXPECT_EQ(CountOfType(AsteroidComNode), 6);
    // A plain match's set-up clears every slot.
    game().missionObjective.condition = MissionConditionDestroyAll;
    game().matchFlags = MatchFlagFreeForAll;
    game().ResetMatchObjects();
    game().CreateShips(0, 2);
    EXPECT_FALSE(game().asteroidsPresent);
    game().asteroidsPresent = true;
    EXPECT_EQ(game().CountAsteroids(), 0);
}

}  // namespace
