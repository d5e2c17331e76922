#include "game/Game.h"

#include <string>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/GameLog.h"
#include "core/Timer.h"
#include "game/SwitchAddress.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/GfxLight.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "render/Graphics.h"
#include "render/Scene.h"

namespace {

Game* g_game = nullptr;

// Models every match may use, kept loaded for the life of the game.
constexpr const char* kPermanentModels[] = {"pylon2.ms3d", "asteroid1.ms3d", "Planet10.txt"};

// Where the sun stands: its screen position until the camera places it, and its offset
// from the camera in the world, handed to the scene every frame.
const platform::Vec2 kSunScreen{64.0f, 64.0f};
const platform::Vec3 kSunOffset{0.0f, 300000.0f, -300000.0f};

// The one light of every match: white diffuse, yellowish specular, down and ahead.
platform::GfxLight SunLight() {
    platform::GfxLight light;
    light.type = platform::LightType::Directional;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.specular = {0.75f, 0.75f, 0.5f, 1.0f};
    light.direction = {0.0f, -3.0f, 3.0f};
    return light;
}

}  // namespace

std::unique_ptr<Game> Game::Create() {
    // Value-initialised: the defaulted constructor zeroes every member first.
    return std::unique_ptr<Game>(new Game());
}

void SetGame(Game* game) {
    g_game = game;
}

Game* GetGame() {
    return g_game;
}

float ClampedFrameTime(float frameTime) {
    if (frameTime > 0.25f) return 0.25f;
    if (frameTime < 0.00001f) return 0.00001f;
    return frameTime;
}

void Game::Init() {
    pylonCount = 0;

    chatPromptShown = false;
    continuousPlay = true;

    Timer(TimerCommand::Reset);

    BaseModelLib::ClearNames();
    ResetModelInstancePool();
    for (const char* name : kPermanentModels) {
        DebugTrace("GAME--- Now forcing permanent load of model template '%s'\n", name);
        BaseModelLib::FindOrLoad(name);
    }

    Graphics::SetAmbient(72, 72, 96);
    GetScene().EnableLight(0, SunLight());

    GetScene().SetSunScreen(kSunScreen);

    matchFlags = MatchFlagTitle;
    mode = GameModeTitle;

    endGameRequest = false;

    StartLogSession();
}

void Game::Update() {
    frameDrawn = false;

    const float dt = ClampedFrameTime(FrameTime);
    inverseFrameTime = 1.0f / dt;

    GetScene().SetSunOffset(kSunOffset);
}

void Game::Shutdown() {
    DebugTrace("\nSHUTTING DOWN THE GAME   ----------\n");
    ReleaseAllModelInstances();
    BaseModelLib::ReleaseAll();
    DebugTrace("-----------  GAME FULLY SHUT DOWN ----------\n");
}

ModelInstance* Game::GetModelInstance(int handle) const {
    return ::GetModelInstance(handle);
}

int Game::GetModelInstanceCount() const {
    return ModelInstancePoolSize;
}

void Game::JoinFromCommandLine(const char* text) {
    const SwitchAddress address = ParseServerSwitch(text ? text : "");
    if (ApplySwitchPort(address))
        DebugTrace("HostName is assumed to be '%s', port is '%s'\n", address.hostName.c_str(),
                   address.portText.c_str());
}

void Game::HostFromCommandLine(const char* text) {
    ApplySwitchPort(ParseHostSwitch(text ? text : ""));
}
