/*
 * Builds the single Game object, brings its subsystems up and down, and answers small queries
 * about scores, players and model instances. Create prepares the object and the pools and tables
 * that live outside it; SetGame then publishes the pointer that GetGame hands out, also to the
 * cockpit callback here. Init relies on the ship indices Create assigned; it loads models, resets
 * pools, readies the ships and starts the title match before it connects the network. Shutdown
 * cuts that connection before it releases anything. The two command-line entries parse a switch's
 * text and pass control to the menu.
 */
#include "game/Game.h"
#include "ui/Credits.h"
#include "ui/Hud.h"
#include "ui/TargetMarkers.h"

#include <cstdio>
#include <string>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/GameLog.h"
#include "core/Timer.h"
#include "game/Dialogue.h"
#include "game/GameNetHandler.h"
#include "game/GameSound.h"
#include "game/MatchTexts.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "game/SwitchAddress.h"
#include "input/Input.h"
#include "input/Joystick.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/GfxLight.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Diamond.h"
#include "ships/GameConstants.h"
#include "ships/LaserShot.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "ships/ShipCombatStats.h"
#include "ships/ShipData.h"
#include "ships/SpawnLightning.h"
#include "ships/SpecialEffects.h"
#include "ships/Taunts.h"
#include "ships/Turret.h"
#include "sound/Music.h"

namespace {

// Does not own the object: the unique_ptr from Create does, so the owner must publish null before
// destroying the Game.
Game* g_game = nullptr;

// Models every match may use, kept loaded for the life of the game.
constexpr const char* kPermanentModels[] = {"pylon2.ms3d", "asteroid1.ms3d", "Planet10.txt"};

// Where the sun stands on the screen until the camera places it.
const platform::Vec2 kSunScreen{64.0f, 64.0f};

// The one light of every match: white diffuse, yellowish specular, down and ahead.
platform::GfxLight SunLight() {
    platform::GfxLight light;
    light.type = platform::LightType::Directional;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.specular = {0.75f, 0.75f, 0.5f, 1.0f};
    // Not unit length: equal parts down and ahead give a 45 degree slope, with a length of about
    // 4.24.
    light.direction = {0.0f, -3.0f, 3.0f};
    return light;
}

// The camera's cockpit view sits at the followed ship's cockpit point.
platform::Vec3 CockpitPointOf(int32_t ship) {
    // Looks the Game up on each call, so no pointer to it is kept here. Without a Game, or for an
    // index such as -1 (no local ship), the answer is a default Vec3.
    const Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship)) return platform::Vec3();
    return game->ships[ship].CockpitOffset();
}

}  // namespace

// The constructor is private, so std::make_unique could not reach it and the object is allocated
// with new here.
std::unique_ptr<Game> Game::Create() {
    // Value-initialised: the defaulted constructor zeroes every member first.
    std::unique_ptr<Game> game(new Game());
    for (int i = 0; i < kShipCount; ++i) game->ships[i].SetIndex(i);
    for (int i = 0; i < Missile::kPoolSize; ++i) GetMissiles()[i].SetIndex(i);
    // Zeroing would leave every entry at 0, but a free entry is marked by -1.
    for (int& handle : game->pylonModels) handle = -1;
    // The labels and the score table live outside the Game, so zeroing its members does not clear
    // them.
    ScoreList::ClearLabels();
    ScoreTable::ClearAll();
    return game;
}

void SetGame(Game* game) {
    g_game = game;
}

Game* GetGame() {
    return g_game;
}

void Game::Init() {
    pylonCount = 0;
    Input::Init();

    chatPromptShown = false;
    continuousPlay = true;
    MatchTexts::Init();
    InitDialogue();
    LoadTaunts();

    Timer(TimerCommand::Reset);

    ResetLaserShotPool();
    // The list links shots taken from the pool, so its head is dropped together with the pool
    // reset.
    laserShots = nullptr;

    InitGameConstants();
    BaseModelLib::ClearNames();
    ResetModelInstancePool();
    for (int i = 0; i < ShipDataCount; ++i) {
        DebugTrace("GAME--- Now forcing permanent load of model template '%s'\n",
                   ShipData[i].ShipModelFile);
        BaseModelLib::FindOrLoad(ShipData[i].ShipModelFile);
    }
    for (const char* name : kPermanentModels) {
        DebugTrace("GAME--- Now forcing permanent load of model template '%s'\n", name);
        BaseModelLib::FindOrLoad(name);
    }

    Graphics::SetAmbient(72, 72, 96);
    GetScene().EnableLight(0, SunLight());

    for (Ship& ship : ships) {
        ship.systems.SetOwner(ship.index);
        ship.ClearLifeState();
        // A ship may have no pilot object, hence the null check.
        if (AiPilot* pilot = GetAiPilot(ship.index)) pilot->SetShip(ship.index);
        ship.SetPlayerControlled();
    }

    InitEffects();
    InitGameSound();

    GetScene().SetSunScreen(kSunScreen);

    matchFlags = MatchFlagTitle;
    mode = GameModeTitle;
    debris.Init();

    // A plain function is registered rather than this object, so the camera reaches the ships
    // through GetGame.
    Camera::SetCockpitPointSource(CockpitPointOf);
    PickupList::Init(10);
    camera.StartPath(IntroCameraPath());
    InitScreenItems();
    Credits::Layout();

    // Without a stick the configured joystick mode falls back to the mouse.
    if (joystickMode) joystickMode = Joystick::Init();

    // Set before StartMatch, so the flag already holds when the first match is requested.
    noShipClasses = ShipDataCount == 0;
    // The title match: battlefield 14, the highest type, with ten AI ships and both flags combined
    // in one mask.
    StartMatch(14, MatchFlagTitle | MatchFlagFreeForAll, 10);

    endGameRequest = false;
    InitMenu();

    // The overlay is owned elsewhere and may still be null here; the score list then stays
    // unattached.
    if (overlay) {
        overlay->SetScoreList(&ScoreList::View());
        overlay->SetScoreListVisible(false);
    }
    StartLogSession();
    ConnectGameToNetwork(this);
    if (noShipClasses) {
        // Nothing can fly without classes: say why where a player or packager looks.
        std::fprintf(stderr, "korvane: no ship classes could be read from %s\n", kShipListName);
        LogMessage("No ship classes could be read from shipdata/shiplist.txt; no match starts.");
    }
}

void Game::Shutdown() {
    DebugTrace("\nSHUTTING DOWN THE GAME   ----------\n");
    // Undoes the last connection Init made, before the objects behind it are released.
    ConnectGameToNetwork(nullptr);
    FreeLaserShots();
    // The pool outlives the Game: its bolts give their textures and buffers back while the
    // device is still there.
    for (int i = 0; i < LaserShot::kPoolSize; ++i) GetPooledLaserShot(i)->ReleaseDeviceObjects();
    ReleaseMines();
    ReleaseDiamonds();
    ReleaseSpecialEffects();
    ReleaseTurrets();
    ShutdownScreens();
    TargetMarkers::Release();
    // The HUD outlives the Game too: its arrows' buffers go back with the device.
    GetHud().targetArrow.ReleaseDeviceObjects();
    GetHud().velocityArrow.ReleaseDeviceObjects();
    // Instances go before the model library is released further down, since they are made from its
    // templates.
    ReleaseAllModelInstances();
    debris.Release();
    PickupList::ReleaseAll();
    battlefield.ReleaseWells();
    BaseModelLib::ReleaseAll();
    StopMusic();
    explosions.Reset();
    SpawnLightning::ReleaseAll();
    for (Ship& ship : ships) ship.ReleaseEffects();
    ReleaseMissileEffects();
    FreeGameConstants();
    TraceCollisionStatistics();
    DebugTrace("-----------  GAME FULLY SHUT DOWN ----------\n");
}

ModelInstance* Game::GetModelInstance(int handle) const {
    // The leading :: picks the free function; without it the name would find this member and
    // recurse without end.
    return ::GetModelInstance(handle);
}

int Game::GetModelInstanceCount() const {
    return ModelInstancePoolSize;
}

int Game::GetPlayerScore(int slot) const {
    // A slot without a record yields a null row, which counts as a score of 0.
    const ScoreRow* row = ScoreTable::GetRecord(slot);
    return row ? row->score : 0;
}

int Game::GetTeamScore(int team) const {
    return (team == 0 || team == 1) ? ScoreTable::GetTeamScore(team) : 0;
}

int Game::CountHumanPlayers() const {
    int count = 0;
    for (const Ship& ship : ships)
        if (ship.InPlay() && !ship.aiControlled) ++count;
    // With ten AI ships and no human in play the count is 0 and the answer 1; three humans give 3.
    return count < 1 ? 1 : count;
}

// Null text is parsed as an empty string. The join goes ahead whether or not a port was applied;
// that result decides just the trace line.
void Game::JoinFromCommandLine(const char* text) {
    const SwitchAddress address = ParseServerSwitch(text ? text : "");
    if (ApplySwitchPort(address))
        DebugTrace("HostName is assumed to be '%s', port is '%s'\n", address.hostName.c_str(),
                   address.portText.c_str());
    menu.JoinServerFromCommandLine(address.hostName.c_str(), address.portText.c_str());
}

// Opens the host setup screen instead of starting a match, so the port is applied before the
// player gets there.
void Game::HostFromCommandLine(const char* text) {
    ApplySwitchPort(ParseHostSwitch(text ? text : ""));
    menu.SetScreen(MenuScreenHostSetup);
}
