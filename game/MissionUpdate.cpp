// The running campaign mission: its frame, its completion, the training hints, and the
// events of the mission that other parts of the game report.
#include <iterator>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/NoCase.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "game/ScoreTable.h"
#include "models/ModelInstance.h"
#include "platform/gfx/GfxLight.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"

namespace {

constexpr float kCompletionSeconds = 5.0f;
// Used for both the counter on screen and the bonus paid at completion, so the two agree.
constexpr int kPointsPerSecondLeft = 5;
// One divided by kCompletionSeconds, so the status value falls from 1 to 0 over the completion
// sequence. Change the two together.
constexpr float kStatusPerSecond = 0.2f;
constexpr int kMindGuardDeployed = 2;
constexpr int kMindGuardMissed = 0;
constexpr int kMindGuardPowerUp = 9;
constexpr int kMindGuardTarget = 1;
constexpr int kDialogueLight = 1;
// Compared with the ship's class name, ignoring case, to tell the escort from other special NPCs.
constexpr const char* kEscortClass = "Osprey";

// The bonus classes the campaign's end unlocks: the first always, the second above
// Beginner, the third on Advanced.
constexpr int kBonusClasses[] = {3, 4, 5};

// A hint is due once the mission's elapsed time reaches "at", in seconds. Rows of one level must
// stay together, because the numbering restarts when the level changes.
struct TutorialHint {
    int level;
    float at;
    const char* text;
};

// Six hints for level 1 and five for level 2, in the order of their moments; a hint's
// number within its level is its "shown" flag.
constexpr TutorialHint kHints[] = {
    {1, 0.0f, "Use Right Mouse Button or 'W' to thrust"},
    {1, 8.0f, "Fire lasers with the Left Mouse Button."},
    {1, 16.0f, "Hit Spacebar to fire missiles"},
    {1, 24.0f, "Destroy brown asteroids for bonus points"},
    {1, 32.0f, "Hit 'T' to target enemy ship in front of you."},
    {1, 40.0f, "Watch your energy settings in the lower left corner."},
    {2, 0.0f, "Your velocity is shown at the bottom of the screen"},
    {2, 8.0f, "Maneuver behind the space station for cover,"},
    {2, 16.0f, "You can change energy priority by hitting '1','2', or '3'."},
    {2, 24.0f, "Those glowing blue spheres contain pick-up items."},
    {2, 32.0f, "Run into them for extra abilities and missiles."},
};

// A white light shining along +x, with highlights at three quarters strength.
platform::GfxLight DialogueLight() {
    platform::GfxLight light;
    light.type = platform::LightType::Directional;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.specular = {0.75f, 0.75f, 0.75f, 1.0f};
    light.direction = {1.0f, 0.0f, 0.0f};
    light.position = {-5.0f, -10005.0f, -10.0f};
    light.range = 100000.0f;
    return light;
}

}  // namespace

// Runs one frame of the mission in a fixed order: completion sequence, start delay, then the
// running mission with its clock and completion test. The first two return early, so the clock
// stands still in them.
void Game::UpdateMission(bool paused) {
    // A pause makes the step 0, so the countdown, the start delay and the elapsed time all hold
    // their values.
    const float t = paused ? 0.0f : FrameTime;
    if (paused) Hooks().QueuePausedText();
    if (!IsCampaignMatch()) return;
    // The training hints read the time the mission had when this frame began.
    if (!paused) ShowTutorialHints(missionObjective, missionState);
    // A lost ship ends the game whatever the objective says: nothing completes, and no next
    // mission starts, while the game-over sequence runs.
    if (gameOverActive) return;

    MissionState& state = missionState;
    if (state.completed) {
        state.countdown -= t;
        if (state.countdown > 0.0f) {
            // A finished cutscene waits out the same 5 seconds without showing a status.
            if (!IsCutsceneMission())
                Hooks().SetMissionStatus(CampaignHooks::kStatusLevelDone,
                                         state.countdown * kStatusPerSecond);
            return;
        }
        Hooks().SetMissionStatus(CampaignHooks::kStatusNone, 0.0f);
        state.countdown = 0.0f;
        // The next preset must be in place before StartMatch, which takes its battlefield and
        // enemy count from it.
        SetupMission(missionObjective.missionNumber + 1, missionObjective);
        // Clears the completed flag; otherwise the next frame would skip on to yet another
        // mission.
        state.Reset();
        StartMatch(missionObjective.battlefield, matchFlags, missionObjective.enemies);
        return;
    }

    if (!state.started) {
        state.startDelay -= t;
        // The frame that ends the delay falls through and already counts toward the mission's
        // time.
        if (state.startDelay > 0.0f) return;
        state.started = true;
    }

    state.elapsed += t;
    // Shows the bonus as it stands now: 17 whole seconds left show as 85 points.
    if (!IsMultiplayer() && !IsTitleMatch())
        Hooks().DrawCounter(GetMissionTimeLeft(state, missionObjective) * kPointsPerSecondLeft);

    MissionWorld world;
    if (const Ship* local = LocalShip()) world.ownMissiles = local->systems.missiles;
    world.nodesLeft = asteroidsPresent ? Hooks().CountAsteroids() : 0;
    // A dialogue that is not running counts as ended, so a cutscene's dialogue has to be running
    // by the time the start delay is over.
    world.dialogueEnded = !Hooks().IsDialogueRunning();

    // Tested before the normal completion, which is false for these cutscenes and would leave the
    // game waiting.
    if (EndsGameAfterDialogue(missionObjective)) {
        if (world.dialogueEnded) EndCampaignAfterDialogue();
        return;
    }
    if (IsObjectiveComplete(state, missionObjective, world)) CompleteMission();
}

void Game::CompleteMission() {
    MissionState& state = missionState;
    // Reads the completed flag before it is set below, so a repeated call does not start the
    // leaving effect again.
    if (missionObjective.leaveWarping && !state.completed && localShip >= 0) {
        Hooks().StartSpawnEffect(localShip, true);
        viewMode = 1;
    }
    state.completed = true;
    // Starts the sequence that UpdateMission counts down before it loads the next mission.
    state.countdown = kCompletionSeconds;
    // Cutscenes stop here: they pay no time bonus, show no message and unlock nothing on this
    // path.
    if (IsCutsceneMission()) return;

    if (localShip >= 0)
        ScoreTable::AddScore(localShip,
                             GetMissionTimeLeft(state, missionObjective) * kPointsPerSecondLeft);
    DebugTrace("Showing the MISSION COMPLETED message... huzzah!\n");
    Hooks().SetMissionStatus(CampaignHooks::kStatusLevelDone, 1.0f);
    if (missionObjective.unlockShips) UnlockBonusShips();
}

void Game::EndCampaignAfterDialogue() {
    // The closing cutscene ends the campaign: the bonus ships, then the best scores.
    if (missionObjective.unlockShips && missionObjective.condition == MissionConditionCampaignEnd)
        UnlockBonusShips();
    UpdateGameOver(true);
}

// Each difficulty adds to the one below: 0 unlocks class 3, 1 unlocks 3 and 4, and 2 unlocks 3, 4
// and 5.
void Game::UnlockBonusShips() {
    const int difficulty = GetDifficulty();
    Hooks().UnlockShip(kBonusClasses[0]);
    if (difficulty > 0) Hooks().UnlockShip(kBonusClasses[1]);
    if (difficulty == 2) Hooks().UnlockShip(kBonusClasses[2]);
}

// Walks the whole table each time and shows the hints that are due and not yet shown. Hints go by
// the level number, not the mission number: level 2 is mission 3. If a long frame passes several
// moments, all their hints appear in that frame.
void Game::ShowTutorialHints(MissionObjective& objective, const MissionState& state) {
    int number = 0;
    int lastLevel = -1;
    for (const TutorialHint& hint : kHints) {
        if (hint.level != lastLevel) {
            number = 0;
            lastLevel = hint.level;
        } else {
            // Counted before the tests below, so skipped rows still advance the number: the eighth
            // row is number 1 of level 2.
            ++number;
        }
        // The second test keeps the number inside hintsShown if a level ever gets more than six
        // hints.
        if (hint.level != objective.level || number >= MissionObjective::kHints) continue;
        if (objective.hintsShown[number] || state.elapsed < hint.at) continue;
        objective.hintsShown[number] = 1;
        Hooks().ShowHudMessage(hint.text);
    }
}

void Game::OnMissionShipDestroyed(int i) {
    if (!IsShipIndex(i) || !IsCampaignMatch()) return;
    // Feeds both the destroy-all condition and the limit in MayRespawnEnemy.
    ++missionState.shipsDestroyed;
    const Ship& ship = ships[i];
    if (!ship.specialNpc) return;
    // Losing the escort ends the game at once; another special NPC counts as the mission's target
    // and fulfils condition 3.
    if (EqualsNoCase(ShipData[ship.shipClass].ShipName, kEscortClass)) {
        Hooks().ShowHudMessage("Jackie Blade's ship was destroyed!");
        UpdateGameOver(true);
    } else {
        ++missionState.objectiveKills;
    }
}

void Game::OnMindGuardResult(int result) {
    if (result == kMindGuardDeployed) {
        // This flag fulfils condition 4, so the mission completes at the next test in
        // UpdateMission.
        missionState.deviceDeployed = true;
        Hooks().ShowHudMessage("Mind-Guard Device Successfully Deployed!");
        Ship& target = ships[kMindGuardTarget];
        // The ship that was hit changes sides: it joins team 0 with a full hull, and its pilot, if
        // it has one, is reset.
        target.team = 0;
        target.systems.hull = target.systems.maxHull;
        if (AiPilot* pilot = GetAiPilot(kMindGuardTarget)) pilot->Reset();
        return;
    }
    // Once the device is deployed, a later miss or failed hit shows no message and brings no
    // power-up.
    if (missionState.deviceDeployed) return;
    Hooks().ShowHudMessage(result != kMindGuardMissed
                               ? "Mind-Guard Device Unable to Penetrate Shield! Retrieve it!"
                               : "Mind-Guard Device Missed! Find And Retrieve it!");
    // The device comes back as a power-up at one of this battlefield's own pickup places.
    const int places = battlefield.PickupLocationCount();
    // The test also prevents a remainder by zero on a battlefield without pickup places.
    if (places > 0) Hooks().PlacePickup(platform::Random() % places, kMindGuardPowerUp);
}

void Game::OnEscortDocked(int i) {
    if (!IsShipIndex(i)) return;
    Ship& ship = ships[i];
    ship.ClearLifeState();
    if (ModelInstance* instance = GetModelInstance(ship.modelInstance))
        instance->collidable = false;
    Hooks().ShowHudMessage("Jackie's ship has successfully docked. She's safe.");
}

void Game::SetDialogueMode(bool on) {
    // In multiplayer the chat box stays visible even when a dialogue ends. In a campaign it
    // follows the dialogue, and in other matches it is left alone.
    if (IsMultiplayer())
        Hooks().SetChatBoxVisible(true);
    else if (IsCampaignMatch())
        Hooks().SetChatBoxVisible(on);
    if (on) {
        DebugTrace("CUTSCENE:: Turning on a light.\n");
        // Uses a fixed light slot, so switching the dialogue off disables exactly this light.
        GetScene().EnableLight(kDialogueLight, DialogueLight());
    } else {
        DebugTrace("CUTSCENE::Turning off a light.\n");
        GetScene().DisableLight(kDialogueLight);
    }
}

// Outside a campaign there is no limit, nor with a negative number of reinforcements. With 1 enemy
// and 2 reinforcements, the first and second losses are replaced (2 >= 1, 2 >= 2) and the third is
// not, which matches the 3 kills needed. The loss must be counted before this is asked.
bool Game::MayRespawnEnemy() const {
    if (!IsCampaignMatch()) return true;
    return missionObjective.reinforcements < 0 ||
           missionObjective.reinforcements >= missionState.shipsDestroyed;
}
