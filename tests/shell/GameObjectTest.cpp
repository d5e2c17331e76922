/*
 * Tests the Game object itself: its start values, the global pointer that publishes it, mode
 * queries, frame time limits, command line ports, and the light and sun it sets up in the scene.
 * Most tests need no more than Game::Create; the scene test also installs a recording device,
 * silent sound and an effects recorder. Scene, backends, FrameTime and NetworkPort are shared by
 * the whole process, so tests that change them put them back before they end.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/FrameTime.h"
#include "core/NetworkPort.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "render/SceneEffects.h"
#include "sound/SilentSoundBackend.h"
#include "sound/ZorlSound.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

using namespace platform;

// Records where the scene puts the sun.
struct SunEffects : SceneEffects {
    // The empty overrides satisfy the interface; the two sun setters keep the last position and
    // count their calls, so a test can tell one placement from several.
    void CreateStarfield() override {}
    void DrawStarfield(const Matrix4&) override {}
    void UpdateSpaceDust(const Vec3&, const Vec3&, const Vec3&) override {}
    void DrawSpaceDust(const Matrix4&) override {}
    void DrawLensFlare() override {}
    void SetSunWorld(const Vec3& p) override {
        sunWorld = p;
        ++sunWorldCalls;
    }
    void SetSunScreen(const Vec2& p) override {
        sunScreen = p;
        ++sunScreenCalls;
    }
    Vec3 sunWorld;
    Vec2 sunScreen;
    int sunWorldCalls = 0;
    int sunScreenCalls = 0;
};

TEST(GameObjectTest, InitLightsTheSceneAndPlacesTheSun) {
    ScopedWorkDir folder("game");
    RecordingSystem system;
    SunEffects effects;
    SilentSoundBackend silent;  // no sound device in this test
    ZorlSound::UseBackend(&silent);
    Graphics::UseSystem(&system);
    ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), kGfxOk);
    // The recorder has to be in place before Init, because Init makes the single SetSunScreen call
    // that is checked below.
    GetScene().SetEffects(&effects);

    std::unique_ptr<Game> game = Game::Create();
    game->Init();

    const DeviceState& state = system.LastDevice()->State();
    // 72 is 0x48 and 96 is 0x60, with full alpha in the top byte.
    EXPECT_EQ(state.Get(RenderState::Ambient), 0xFF484860u);  // (72, 72, 96)
    EXPECT_TRUE(state.lightEnabled[0]);
    const GfxLight& light = state.lights[0];
    EXPECT_EQ(light.type, LightType::Directional);
    EXPECT_EQ(light.diffuse.r, 1.0f);
    EXPECT_EQ(light.diffuse.g, 1.0f);
    EXPECT_EQ(light.diffuse.b, 1.0f);
    EXPECT_EQ(light.specular.r, 0.75f);
    EXPECT_EQ(light.specular.g, 0.75f);
    EXPECT_EQ(light.specular.b, 0.5f);
    EXPECT_EQ(light.direction, Vec3(0.0f, -3.0f, 3.0f));
    EXPECT_EQ(effects.sunScreenCalls, 1);
    EXPECT_EQ(effects.sunScreen.x, 64.0f);
    EXPECT_EQ(effects.sunScreen.y, 64.0f);

    // Every frame the sun stands at a fixed offset from the camera the frame placed.
    game->Update();
    game->Update();
    // Two updates give exactly two calls, so Init has placed the sun on the screen but not in the
    // world.
    EXPECT_EQ(effects.sunWorldCalls, 2);
    const Vec3 eye = GetScene().CameraPosition();
    // The offset (0, 300000, -300000) is the light direction (0, -3, 3) reversed and scaled by
    // 100000, so the sun stands where its light comes from.
    EXPECT_EQ(effects.sunWorld, Vec3(eye.x, eye.y + 300000.0f, eye.z - 300000.0f));

    game->Shutdown();
    // The scene outlives this test while the effects object is a local, so the pointer is taken
    // out and the camera returned to the origin.
    GetScene().SetCameraPosition(Vec3());
    GetScene().SetEffects(nullptr);
    Graphics::Cleanup();
    Graphics::UseSystem(nullptr);
    ZorlSound::UseBackend(nullptr);
}

TEST(GameObjectTest, CreatedWithItsStartValuesAndEverythingElseZero) {
    // Leave garbage where the Game is likely to be placed: members must not inherit it.
    for (int i = 0; i < 4; ++i) {
        void* dirty = ::operator new(sizeof(Game));
        // A member that Create leaves unset would probably show this pattern instead of zero,
        // since the allocator tends to hand the freed block out again.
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
    for (int handle : game->pylonModels) EXPECT_EQ(handle, -1);
    for (int i = 0; i < Game::kShipCount; ++i) EXPECT_EQ(game->ships[i].index, i);
}

TEST(GameObjectTest, PublishedThroughSetGame) {
    // Holds only if no earlier test in the process has left a Game published.
    EXPECT_EQ(GetGame(), nullptr);
    std::unique_ptr<Game> game = Game::Create();
    SetGame(game.get());
    EXPECT_EQ(GetGame(), game.get());
    // The global is a raw pointer and has to be cleared before the local Game is destroyed.
    SetGame(nullptr);
}

TEST(GameObjectTest, ModesAndFlags) {
    std::unique_ptr<Game> game = Game::Create();
    const struct {
        GameMode mode;
        bool multiplayer;
        bool notClient;
    } cases[] = {{GameModeTitle, false, true},
                 {GameModeLocal, false, true},
                 {GameModeHost, true, true},
                 {GameModeClient, true, false}};
    for (const auto& c : cases) {
        game->mode = c.mode;
        EXPECT_EQ(game->IsMultiplayer(), c.multiplayer) << c.mode;
        EXPECT_EQ(game->IsNotClient(), c.notClient) << c.mode;
    }
    // 12 is 8 + 4 and 6 is 4 + 2, so the two match types share the bit 4.
    EXPECT_EQ(MatchFlagsTeamGame, 12u);
    EXPECT_EQ(MatchFlagsFreeForAllGame, 6u);
    // Valid indexes run from 0 to 255; one step outside at either end gives null.
    EXPECT_EQ(game->GetModelInstanceCount(), 256);
    EXPECT_NE(game->GetModelInstance(0), nullptr);
    EXPECT_NE(game->GetModelInstance(255), nullptr);
    EXPECT_EQ(game->GetModelInstance(256), nullptr);
    EXPECT_EQ(game->GetModelInstance(-1), nullptr);
}

TEST(GameObjectTest, FrameTimeIsClampedForTheUpdate) {
    // The time step is held between 0.00001 and 0.25 seconds. The positive floor matters because
    // the inverse is also needed: a zero step would have none, while 0.00001 gives 100000.
    const struct {
        float frameTime;
        float dt;
    } cases[] = {
        {1.0f, 0.25f}, {0.25f, 0.25f}, {0.02f, 0.02f}, {0.0f, 0.00001f}, {-1.0f, 0.00001f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ClampedFrameTime(c.frameTime), c.dt) << c.frameTime;

    std::unique_ptr<Game> game = Game::Create();
    game->frameDrawn = true;
    const float saved = FrameTime;
    FrameTime = 0.02f;
    // This Game has had no Init and there is no graphics device, so Update must cope with both. It
    // clears frameDrawn and stores 1 / 0.02 = 50.
    game->Update();
    EXPECT_FALSE(game->frameDrawn);
    EXPECT_FLOAT_EQ(game->inverseFrameTime, 50.0f);
    FrameTime = saved;
}

TEST(GameObjectTest, CommandLineSwitchesSetThePort) {
    std::unique_ptr<Game> game = Game::Create();
    // The port is process-wide and stays until another switch changes it: a host name without a
    // switch keeps 6000, and an empty command line keeps 6001.
    NetworkPort = 5012;
    game->JoinFromCommandLine("myhost -port 6000");
    EXPECT_EQ(NetworkPort, 6000);
    game->JoinFromCommandLine("otherhost");
    EXPECT_EQ(NetworkPort, 6000);
    game->HostFromCommandLine(" -port 6001");
    EXPECT_EQ(NetworkPort, 6001);
    game->HostFromCommandLine("");
    EXPECT_EQ(NetworkPort, 6001);
    // Null is accepted as a command line; the call just has to return.
    game->JoinFromCommandLine(nullptr);
    NetworkPort = kDefaultNetworkPort;
}

}  // namespace
