#include "game/Game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "shell/FrameTime.h"
#include "shell/NetworkPort.h"

namespace {

TEST(GameObjectTest, CreatedWithItsStartValuesAndEverythingElseZero) {
    // Leave garbage where the Game is likely to be placed: members must not inherit it.
    for (int i = 0; i < 4; ++i) {
        void* dirty = ::operator new(sizeof(Game));
        std::memset(dirty, 0xAB, sizeof(Game));
        ::operator delete(dirty);
    }
    std::unique_ptr<Game> game = Game::Create();
    EXPECT_EQ(game->matchFlags, MatchFlagTitle);
    EXPECT_EQ(game->mode, GameModeTitle);
    EXPECT_EQ(game->localShip, -1);
    EXPECT_TRUE(game->aiFill);
    EXPECT_EQ(game->overlay, nullptr);
    EXPECT_FALSE(game->joystickMode);
    EXPECT_FALSE(game->gameOverActive);
    EXPECT_FALSE(game->frameDrawn);
    EXPECT_FALSE(game->endGameRequest);
    EXPECT_FALSE(game->continuousPlay);
    EXPECT_EQ(game->pylonCount, 0);
    EXPECT_EQ(game->scoreGoal, 0);
    EXPECT_EQ(game->gameOverTime, 0.0f);
    for (int handle : game->pylonModels) EXPECT_EQ(handle, 0);
}

TEST(GameObjectTest, PublishedThroughSetGame) {
    EXPECT_EQ(GetGame(), nullptr);
    std::unique_ptr<Game> game = Game::Create();
    SetGame(game.get());
    EXPECT_EQ(GetGame(), game.get());
    SetGame(nullptr);
}

TEST(GameObjectTest, ModesAndFlags) {
    std::unique_ptr<Game> game = Game::Create();
    const struct {
        GameMode mode;
        bool multiplayer;
        bool notClient;
    } cases[] = {{GameModeTitle, false, true}, {GameModeLocal, false, true}, {GameModeHost, true, true},
                 {GameModeClient, true, false}};
    for (const auto& c : cases) {
        game->mode = c.mode;
        EXPECT_EQ(game->IsMultiplayer(), c.multiplayer) << c.mode;
        EXPECT_EQ(game->IsNotClient(), c.notClient) << c.mode;
    }
    EXPECT_EQ(MatchFlagsTeamGame, 12u);
    EXPECT_EQ(MatchFlagsFreeForAllGame, 6u);
    EXPECT_EQ(game->GetModelInstanceCount(), 256);
    EXPECT_NE(game->GetModelInstance(0), nullptr);
    EXPECT_NE(game->GetModelInstance(255), nullptr);
    EXPECT_EQ(game->GetModelInstance(256), nullptr);
    EXPECT_EQ(game->GetModelInstance(-1), nullptr);
}

TEST(GameObjectTest, FrameTimeIsClampedForTheUpdate) {
    const struct {
        float frameTime;
        float dt;
    } cases[] = {{1.0f, 0.25f}, {0.25f, 0.25f}, {0.02f, 0.02f}, {0.0f, 0.00001f}, {-1.0f, 0.00001f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ClampedFrameTime(c.frameTime), c.dt) << c.frameTime;

    std::unique_ptr<Game> game = Game::Create();
    game->frameDrawn = true;
    const float saved = FrameTime;
    FrameTime = 0.02f;
    game->Update();
    EXPECT_FALSE(game->frameDrawn);
    EXPECT_FLOAT_EQ(game->inverseFrameTime, 50.0f);
    FrameTime = saved;
}

TEST(GameObjectTest, CommandLineSwitchesSetThePort) {
    std::unique_ptr<Game> game = Game::Create();
    NetworkPort = 5012;
    game->JoinFromCommandLine("myhost -port 6000");
    EXPECT_EQ(NetworkPort, 6000);
    game->JoinFromCommandLine("otherhost");
    EXPECT_EQ(NetworkPort, 6000);
    game->HostFromCommandLine(" -port 6001");
    EXPECT_EQ(NetworkPort, 6001);
    game->HostFromCommandLine("");
    EXPECT_EQ(NetworkPort, 6001);
    game->JoinFromCommandLine(nullptr);
    NetworkPort = kDefaultNetworkPort;
}

}  // namespace
