// The game's frame: the menu's and the match's requests, every moving thing advanced by one
// frame time, and everything to be seen queued into the scene.
#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "game/PickupList.h"
#include "input/Input.h"
#include "models/ModelInstancePool.h"
#include "net/NetSession.h"
#include "platform/math/MathConstants.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ships/Diamond.h"
#include "ships/Mine.h"
#include "ships/SpawnLightning.h"
#include "ships/Turret.h"
#include "sound/Music.h"

using platform::Vec3;

namespace {

// The sun's offset from the camera in the world, handed to the scene every frame.
const Vec3 kSunOffset{0.0f, 300000.0f, -300000.0f};
constexpr float kPylonSpinDegrees = 180.0f;

}  // namespace

// The upper limit keeps a long stall from moving things by more than a quarter second in one step.
// The lower one keeps the frame time above zero, so its inverse in Game::Update stays at or below
// about 100000.
float ClampedFrameTime(float frameTime) {
    if (frameTime > 0.25f) return 0.25f;
    if (frameTime < 0.00001f) return 0.00001f;
    return frameTime;
}

// The order matters: requests that end or start a match come first, then the controls are read,
// the world is advanced, and the results are queued into the scene. Pausing skips the movement but
// not the queueing, so a paused battlefield stays visible.
void Game::Update() {
    frameDrawn = false;
    // Turns the menu's request into endGameRequest, which the next block serves in the same frame.
    // The after-match screen is set here because that block looks at it to decide what follows.
    if (menu.endMatchRequest) {
        menu.endMatchRequest = false;
        endGameRequest = true;
        gameOverActive = false;
        gameOverTime = 0.0f;
        if ((IsFreeForAllMatch() || IsTeamMatch()) && !IsTitleMatch()) {
            matchFlags |= MatchFlagOver;
            if (menu.Screen() != MenuScreenAfterMatch) menu.SetScreen(MenuScreenAfterMatch);
        } else if (IsCampaignMatch()) {
            menu.ShowBestScores(true);
        }
    }

    if (endGameRequest) {
        endGameRequest = false;
        if (IsMultiplayer()) EndNetworkGame();
        if (overlay) overlay->SetScoreListVisible(false);
        mode = GameModeTitle;
        missionObjective.kind = MissionKindPlain;
        missionObjective.condition = MissionConditionDestroyAll;
        // With the after-match screen showing, the match is only flagged as over. In the other
        // cases StartGame(1) runs, and the menu goes to its main screen unless the campaign scores
        // are up.
        if ((IsFreeForAllMatch() || IsTeamMatch()) && menu.Screen() == MenuScreenAfterMatch) {
            matchFlags |= MatchFlagOver;
        } else {
            StartGame(1);
            if (menu.Screen() != MenuScreenCampaignScores) menu.SetScreen(MenuScreenMain);
        }
    }

    Input::ReadControls(controls);
    if (IsMultiplayer()) controls.paused = false;  // a network game never pauses
    paused = controls.paused;

    const float dt = ClampedFrameTime(FrameTime);
    inverseFrameTime = 1.0f / dt;

    UpdateMusic();

    if (menu.startRequest) {
        StartGame(2);
        menu.startRequest = false;
    }
    // A host keeps its clients while its end screen shows.
    if ((matchFlags & MatchFlagOver) && mode == GameModeHost) Net().ProcessNetMessages();
    // A true result ends the frame here: no ship moves and nothing below is queued into the scene.
    if (UpdateMenuFrame()) return;

    if (!paused) {
        // The player's controls reach the ship only with no menu open, outside cutscenes and after
        // the spawn effect has finished. The world itself keeps running meanwhile.
        const Ship* own = LocalShip();
        if (menu.Screen() == MenuScreenNone && !IsCutsceneMission() && own &&
            !own->spawnEffectRunning) {
            HandlePlayerActions(dt);
            HandleEnergyKeys();
            SteerPlayerShip(dt);
        }
        if (IsDialogueRunning()) UpdateDialogue();
    }

    if (IsMultiplayer() && menu.Screen() == MenuScreenNone && controls.enter.pressed &&
        !Input::IsTextEntry())
        Input::SetTextEntry(true);
    UpdateChatInput();
    SendTaunts();
    HandleEscape();

    // Pilots and network come before UpdateShips, so what they change on a ship is in place when
    // it moves. Mines and diamonds follow and meet the ships at their new positions.
    if (!paused) {
        UpdateAiPilots(controls.debug.pressed);
        UpdateNetwork(dt);
        UpdateShips(dt);
        UpdateMines();
        UpdateDiamonds();
        SpawnLightning::UpdateAll();
    }
    // From here on several updates run during a pause too and are handed the flag, so they can
    // tell the two cases apart.
    UpdateTurrets(paused);

    UpdateCamera();
    UpdateMission(paused);
    battlefield.Update(paused);
    UpdateLaserShots(paused);

    battlefield.AddPlanetsToScene();
    QueueAsteroids();
    debris.Update(dt);
    PickupList::Update();
    UpdateHud(dt);

    Scene& scene = GetScene();
    // Ships are queued in a pass of their own, after movement and camera. One still in its spawn
    // effect is left out and gets no effects update either.
    for (Ship& ship : ships) {
        if (!ship.alive || ship.spawnEffectRunning) continue;
        if (ModelInstance* instance = ::GetModelInstance(ship.modelInstance)) {
            scene.AddObject(instance, false);
            ship.UpdateEffects();
        }
    }

    for (int i = 0; i < pylonCount; ++i) {
        ModelInstance* pylon = ::GetModelInstance(pylonModels[i]);
        if (!pylon) continue;
        if (!paused) {
            // The instance keeps its yaw in radians but SetRotation takes degrees, hence the
            // conversion before the step is added. At dt = 0.1 a pylon turns by 18 degrees.
            constexpr float kDegrees = 1.0f / platform::kDegToRad;
            pylon->SetRotation(0.0f, pylon->yaw * kDegrees + dt * kPylonSpinDegrees, 0.0f);
        }
        scene.AddObject(pylon, false);
    }
    UpdatePylonLightning(dt);
    explosions.UpdateAll();
    UpdateCampaignGameOver(dt);

    UpdateStatusReadout();
    scene.SetSunOffset(kSunOffset);
}

// Moves each ship and then brings its model instance and exhaust to the new place.
void Game::UpdateShips(float dt) {
    for (Ship& ship : ships) {
        Vec3 push;
        // The push of the battlefield's edge is applied before Ship::Update, so it already counts
        // in this frame's movement.
        if (ship.alive && battlefield.PushBack(ship.position, push)) ship.ApplyForce(push);
        ship.Update(dt);
        // Tested after the update, so dead ships are updated as well, and a ship that dies in its
        // update leaves its instance where it was.
        if (!ship.alive) continue;
        // The instance follows the ship at once, so collision and ray queries of this frame
        // see where the ship is also when nothing is drawn.
        if (ModelInstance* instance = ::GetModelInstance(ship.modelInstance)) {
            instance->vectorOrientation = true;
            instance->forward = ship.forward;
            instance->up = ship.up;
            instance->SetPosition(ship.position.x, ship.position.y, ship.position.z);
        }
        // The exhaust starts 30 units behind the ship's position and must be set after the move,
        // or it would trail by a frame.
        ship.exhaust.point1 = ship.position - ship.forward * 30.0f;
        ship.exhaust.Update();
    }
    // These run after the whole loop, so missiles and asteroids meet all ships at their new
    // positions, not a mix of old and new.
    UpdateMissiles();
    UpdateAsteroids();
}
