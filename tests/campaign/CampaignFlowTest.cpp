// The campaign flow of a running Game: the recording device, the committed ship classes, a
// fixed frame time and a seeded random source. What the campaign asks of the HUD, menu,
// dialogue and world is recorded through the hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "game/ScoreTable.h"
#include "input/Input.h"
#include "models/ModelInstance.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "sound/Music.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

using platform::Vec3;

// Every Frame() advances the game by this step, so 60 frames make one second. Frame counts in the
// tests such as 8 * 60 + 2 rely on it.
constexpr float kDt = 1.0f / 60.0f;

// The records build up over a whole test and no mission start clears them. A test that starts
// several missions therefore looks at back() or clears the list itself.
struct RecordingHooks : CampaignHooks {
    void ShowHudMessage(const char* text) override { messages.emplace_back(text); }
    void SetMissionStatus(int s, float v) override {
        status = s;
        statusValue = v;
        // Status and value keep just the last call, so this counter is what shows that the
        // level-done status was never sent at all.
        if (s == kStatusLevelDone) ++levelDoneCalls;
    }
    void DrawCounter(int n) override { counter = n; }
    void QueuePausedText() override { ++pausedTexts; }
    void ShowLevelText(int level) override { levelText = level; }
    // The -1 differs from the initial 0, so a test can tell a hidden text from one that was never
    // touched.
    void HideLevelText() override { levelText = -1; }
    void SetChatBoxVisible(bool on) override { chatBox.push_back(on); }
    void UnlockShip(int c) override { unlocked.push_back(c); }
    void ShowBestScores(bool afterGame) override {
        ++bestScores;
        bestScoresAfterGame = afterGame;
    }
    void StartDialogue(int script) override {
        dialogues.push_back(script);
        // With holdDialogue false a script counts as over the moment it starts. A test that needs
        // a running dialogue sets holdDialogue before Start and later clears dialogueRunning to
        // end it.
        dialogueRunning = holdDialogue;
    }
    void StopDialogue() override { dialogueRunning = false; }
    bool IsDialogueRunning() override { return dialogueRunning; }
    // The count passed in is the number of the enemy being filled, from 0. The answer is the same
    // class for every number.
    int MissionEnemyShipClass(int count) override {
        enemyCounts.push_back(count);
        return cutsceneClass;
    }
    void PlacePickup(int location, int type) override { pickups.push_back({location, type}); }
    void AddAsteroid(int type, const Vec3& p, const Vec3& v) override {
        asteroids.push_back({type, p, v});
    }
    void StartSpawnEffect(int ship, bool departing) override {
        spawnEffects.push_back({ship, departing});
    }

    struct Rock {
        int type;
        Vec3 position, velocity;
    };
    std::vector<std::string> messages;
    int status = -1;
    float statusValue = -1.0f;
    int levelDoneCalls = 0;
    int counter = -1;
    int pausedTexts = 0;
    int levelText = 0;
    std::vector<bool> chatBox;
    std::vector<int> unlocked;
    int bestScores = 0;
    bool bestScoresAfterGame = false;
    std::vector<int> dialogues;
    bool holdDialogue = false;
    bool dialogueRunning = false;
    std::vector<int> enemyCounts;
    int cutsceneClass = 12;
    std::vector<std::pair<int, int>> pickups;
    std::vector<Rock> asteroids;
    std::vector<std::pair<int, bool>> spawnEffects;
};

class CampaignFlowTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so each one works on its own copy of the
    // data. The music folder has to be created first because copying a single file does not create
    // its parent directory.
    CampaignFlowTest() : folder_("campaign") {
        std::filesystem::copy(std::filesystem::path(KORVANE_SOURCE_DIR) / "data" / "shipdata",
                              folder_.Path() / "shipdata");
        std::filesystem::create_directory(folder_.Path() / "music");
        std::filesystem::copy(
            std::filesystem::path(KORVANE_SOURCE_DIR) / "data" / "music" / "music.txt",
            folder_.Path() / "music" / "music.txt");
    }

    // The order matters: the recording system is chosen before InitD3D creates a device, the
    // random source is seeded before the game can draw from it, and the hooks are in place before
    // Init runs.
    void SetUp() override {
        Graphics::UseSystem(&system_);
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
        platform::SeedRandom(1234);
        SetDifficulty(1);
        ResetMusic();
        SetMusicEnabled(true);
        FrameTime = kDt;
        game_ = Game::Create();
        SetGame(game_.get());
        game_->SetCampaignHooks(&hooks_);
        game_->Init();
        SetDifficulty(1);  // the menu took the player options' difficulty at Init
        // Class 12, which the hooks name for cutscene enemies, must be a valid index into
        // ShipData.
        ASSERT_GT(ShipDataCount, 13);
    }

    // Difficulty, music, the game pointer and the graphics system are global and would carry over
    // into the next test. The global pointer is cleared before the game is destroyed, so it never
    // points at a dead object.
    void TearDown() override {
        game_->Shutdown();
        SetGame(nullptr);
        game_.reset();
        SetDifficulty(1);
        ResetMusic();
        SetMusicEnabled(false);
        GetScene().ClearLists();
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
    }

    // The menu's campaign choice with a call-sign, started as the start request does.
    void Start(const char* callsign, MenuGameType type = MenuGameCampaign) {
        game_->menu.SetCallsign(callsign);
        game_->menu.gameType = type;
        game_->menu.startRequest = true;
        // The request is answered inside this update, and the same update already runs the new
        // match for one step. After Start a mission's delay therefore reads 3 s less 1/60 s, and
        // ships may have moved slightly.
        Frame();
    }

    // FrameTime is written again each time, so the step stays kDt whatever value was left in it.
    // The scene lists are emptied so that entries do not pile up over thousands of frames.
    void Frame() {
        FrameTime = kDt;
        GetScene().ClearLists();
        game_->Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the mission's start delay has run out.
    void UntilStarted() {
        // 400 frames are about 6.7 s, more than twice the 3 s delay. The bound makes a mission
        // that never starts fail instead of looping forever.
        for (int i = 0; i < 400 && !game_->missionState.started; ++i) Frame();
        ASSERT_TRUE(game_->missionState.started);
    }
    // Frames until the running mission number changes (at most the given seconds).
    int UntilNextMission(float seconds) {
        // Returns the frames used. If the number never changes, the loop stops at the limit (6 s
        // gives 360 frames) without failing, so callers check the mission number themselves.
        const int number = game_->missionObjective.missionNumber;
        int frames = 0;
        while (game_->missionObjective.missionNumber == number && frames < seconds * 60) {
            Frame();
            ++frames;
        }
        return frames;
    }
    int Score() const { return game_->GetPlayerScore(0); }
    // Tests write through this reference to alter a mission and then call StartMatch, which builds
    // the match from the altered objective. Going through Start with a mission number would load
    // the preset again.
    MissionObjective& Mission() { return game_->missionObjective; }
    MissionState& State() { return game_->missionState; }

    // Members are destroyed in reverse order, so the game goes before the hooks and the graphics
    // system it uses, and the folder goes last.
    ScopedWorkDir folder_;
    platform::RecordingSystem system_;
    RecordingHooks hooks_;
    std::unique_ptr<Game> game_;
};

// An ordinary call-sign begins at mission 0, which is a cutscene.
TEST_F(CampaignFlowTest, ANewCampaignOpensWithItsCutscene) {
    Start("Lance");
    EXPECT_EQ(game_->mode, GameModeLocal);
    EXPECT_EQ(game_->matchFlags, MatchFlagCampaign);
    EXPECT_EQ(Mission().missionNumber, 0);
    EXPECT_TRUE(game_->IsCutsceneMission());
    EXPECT_EQ(game_->battlefieldNumber, 0);
    ASSERT_EQ(hooks_.dialogues, std::vector<int>{21});
    EXPECT_FALSE(State().started);
    // Exact equality works because the game makes the same single float subtraction: one frame has
    // been taken off the 3 s.
    EXPECT_EQ(State().startDelay, 3.0f - kDt);

    // One enemy: the class the dialogue names for enemy number 0, on team 1.
    EXPECT_EQ(game_->localShip, 0);
    // One entry of 0 means that the hook was asked exactly once, for the first enemy.
    EXPECT_EQ(hooks_.enemyCounts, std::vector<int>{0});
    const Ship& own = game_->ships[0];
    const Ship& enemy = game_->ships[1];
    EXPECT_TRUE(own.alive);
    EXPECT_EQ(own.team, 0);
    EXPECT_TRUE(enemy.alive);
    EXPECT_TRUE(enemy.aiControlled);
    EXPECT_EQ(enemy.shipClass, 12);
    EXPECT_EQ(enemy.team, 1);
    for (int i = 2; i < Game::kShipCount; ++i) EXPECT_FALSE(game_->ships[i].InPlay()) << i;

    // A cutscene places its teams on fixed points: team 0 on point 0, team 1 on 13 + 64 / 2.
    EXPECT_EQ(own.position, game_->battlefield.Spawn(0).position);
    // 13 + 32 gives point 45. The positions match exactly even after the start's frame, because
    // the ships of this cutscene have not moved by then.
    EXPECT_EQ(enemy.position, game_->battlefield.Spawn(45).position);
    // No level text for a cutscene of level -1; nothing remembered as the resume point.
    EXPECT_EQ(hooks_.levelText, 0);
}

// The number after the dash selects the mission, here 3. Many tests use this to reach a mission
// without playing those before it.
TEST_F(CampaignFlowTest, TheHiddenPrefixStartsAMissionWithItsBoss) {
    Start("~plumbtrowel-3");
    EXPECT_EQ(Mission().missionNumber, 3);
    EXPECT_EQ(game_->battlefieldNumber, 1);
    const Ship& boss = game_->ships[1];
    // 6 is the boss key in mission 3's preset. FindBossShip turns the key into a ship class.
    EXPECT_EQ(boss.shipClass, FindBossShip(6));
    EXPECT_STREQ(ShipData[boss.shipClass].ShipName, "Marauder");
    EXPECT_EQ(boss.specialNpc, 1);
    EXPECT_EQ(boss.team, 1);
    EXPECT_EQ(GetAiPilot(1)->skill, 1);  // difficulty 1, offset 0
    // The text shows the preset's level, 2, while the menu's resume point below holds the mission
    // number, 3. The two are different counts.
    EXPECT_EQ(hooks_.levelText, 2);
    EXPECT_EQ(game_->menu.campaignLevel, 3);
    EXPECT_EQ(game_->menu.campaignScore, 0);
    EXPECT_TRUE(hooks_.dialogues.empty());

    // Outside cutscenes team 0 enters at point 0, 1, 32 or 33 and team 1 a quarter further.
    // (The start's frame has already moved the ships a little.)
    auto pointOf = [&](const Ship& ship) {
        for (int p = 0; p < game_->battlefield.SpawnCount(); ++p)
            if (platform::Length(game_->battlefield.Spawn(p).position - ship.position) < 5.0f)
                return p;
        return -1;
    };
    const int own = pointOf(game_->ships[0]);
    const int enemy = pointOf(boss);
    EXPECT_TRUE(own == 0 || own == 1 || own == 32 || own == 33) << own;
    // A quarter of 64 points is 16, so 0, 1, 32 and 33 become 16, 17, 48 and 49. The seeded random
    // source decides which one is drawn.
    EXPECT_TRUE(enemy == 16 || enemy == 17 || enemy == 48 || enemy == 49) << enemy;
}

TEST_F(CampaignFlowTest, AResumedCampaignStartsWithItsSavedScore) {
    // The first value is the mission to resume and the second the score saved with it.
    game_->menu.SetCampaignState(4, 120);
    Start("Lance", MenuGameResumeCampaign);
    EXPECT_EQ(Mission().missionNumber, 4);
    EXPECT_EQ(Score(), 120);
    EXPECT_EQ(game_->menu.campaignLevel, 4);
    EXPECT_EQ(game_->menu.campaignScore, 120);
    // A second new campaign begins at 0 again.
    game_->menu.SetCampaignState(0, 0);
    // Resuming from state 0 must replace the running score of 120, not add to it.
    Start("Lance", MenuGameResumeCampaign);
    EXPECT_EQ(Score(), 0);
}

// Mission 1 has a 30 s limit. A kill at 17.5 s leaves about 12.5 s, which counts as 12 whole
// seconds and pays 60 points. A kill at 30 s leaves nothing and pays nothing, yet still completes
// the mission.
TEST_F(CampaignFlowTest, TheTimeBonusPaysFivePointsPerSecondLeftOnce) {
    const struct {
        float elapsedAtKill;
        int points;
    } cases[] = {{17.5f, 60}, {30.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsedAtKill);
        // Starting again while the previous case's countdown runs replaces that mission and sets
        // the score back to 0.
        Start("~plumbtrowel-1");
        ASSERT_EQ(Mission().missionNumber, 1);
        UntilStarted();
        EXPECT_EQ(hooks_.counter, 145);  // 29 whole seconds left, 5 points each
        // The clock is set directly instead of running the frames. The Frame() below adds one more
        // step, and the whole-second count stays the same.
        State().elapsed = c.elapsedAtKill;
        ASSERT_EQ(game_->ships[1].specialNpc, 1);
        // This call only reports the loss. Completion is decided in the next update, which is why
        // a Frame() follows.
        game_->OnMissionShipDestroyed(1);
        Frame();
        EXPECT_TRUE(State().completed);
        EXPECT_EQ(Score(), c.points);
        EXPECT_EQ(hooks_.status, CampaignHooks::kStatusLevelDone);
        EXPECT_EQ(hooks_.statusValue, 1.0f);

        // The completion runs once: no second bonus, and kills during it score nothing.
        Frames(60);
        EXPECT_EQ(Score(), c.points);
        // AwardScore returns the score after the award. An unchanged total shows that the 10
        // points were refused.
        EXPECT_EQ(game_->AwardScore(0, 10, "kill"), c.points);
        EXPECT_GT(State().countdown, 0.0f);
        EXPECT_LT(State().countdown, 4.0f);
        // The HUD value is the part of the 5 s countdown still left, so the factor is 1/5: 5 s
        // gives 1.0 and 4 s gives 0.8.
        EXPECT_NEAR(hooks_.statusValue, State().countdown * 0.2f, 1e-6f);
    }
}

TEST_F(CampaignFlowTest, TheCountdownStartsTheNextMissionAfterFiveSeconds) {
    Start("~plumbtrowel-4");
    UntilStarted();
    // Mission 4: one enemy and one reinforcement.
    game_->OnMissionShipDestroyed(1);
    Frame();
    EXPECT_FALSE(State().completed);
    // One loss does not exceed the one reinforcement, so the enemy may return. The second loss
    // does, and the answer changes at once, before any frame runs.
    EXPECT_TRUE(game_->MayRespawnEnemy());
    game_->OnMissionShipDestroyed(1);
    EXPECT_FALSE(game_->MayRespawnEnemy());
    Frame();
    ASSERT_TRUE(State().completed);
    // Mission 4 leaves warping: the own ship departs and the view goes to the chase camera.
    ASSERT_EQ(hooks_.spawnEffects.size(), 1u);
    // The pair holds ship 0 and departing true.
    EXPECT_EQ(hooks_.spawnEffects[0], std::make_pair(0, true));
    EXPECT_EQ(game_->viewMode, 1);

    const int frames = UntilNextMission(6.0f);
    // 5 s at 60 frames are 300. One frame either way allows for rounding when the small step is
    // subtracted many times.
    EXPECT_NEAR(frames, 300, 1);
    EXPECT_EQ(Mission().missionNumber, 5);
    EXPECT_EQ(hooks_.status, CampaignHooks::kStatusNone);
    EXPECT_FALSE(State().completed);
    EXPECT_FALSE(State().started);
    // The new mission starts with fresh state. Without that, the two losses of mission 4 would
    // count towards mission 5.
    EXPECT_EQ(State().shipsDestroyed, 0);
    EXPECT_EQ(game_->viewMode, 0);
    EXPECT_EQ(game_->matchFlags, MatchFlagCampaign);
    EXPECT_TRUE(game_->ships[0].alive);
}

// Three clocks are checked in turn: the start delay, the mission time and the countdown after
// completion. Each is frozen part of the way through, and the comparison is exact because a paused
// frame must not change the value at all.
TEST_F(CampaignFlowTest, PauseFreezesTheDelayTheTimeAndTheCountdown) {
    Start("~plumbtrowel-3");
    Frames(30);
    game_->controls.paused = true;
    const float delay = State().startDelay;
    // 5 s of paused frames would outlast the roughly 2.5 s of delay left, so a delay that still
    // ran would start the mission here.
    Frames(300);
    EXPECT_EQ(State().startDelay, delay);
    EXPECT_FALSE(State().started);
    // The paused text is asked for once in every paused frame.
    EXPECT_EQ(hooks_.pausedTexts, 300);

    game_->controls.paused = false;
    UntilStarted();
    Frames(60);
    game_->controls.paused = true;
    const float elapsed = State().elapsed;
    Frames(120);
    EXPECT_EQ(State().elapsed, elapsed);

    game_->controls.paused = false;
    game_->OnMissionShipDestroyed(1);
    Frame();
    ASSERT_TRUE(State().completed);
    game_->controls.paused = true;
    const float countdown = State().countdown;
    // 600 frames are 10 s, twice the countdown. Had it run on, mission 4 would have begun.
    Frames(600);
    EXPECT_EQ(State().countdown, countdown);
    EXPECT_EQ(Mission().missionNumber, 3);
}

TEST_F(CampaignFlowTest, LosingTheEscortEndsTheGameEvenWithTheObjectiveMet) {
    Start("~plumbtrowel-4");
    // The class is looked up by name, so the test does not depend on the order of the ship data.
    const int osprey = [] {
        for (int c = 0; c < ShipDataCount; ++c)
            if (std::string(ShipData[c].ShipName) == "Osprey") return c;
        return -1;
    }();
    ASSERT_GE(osprey, 0);
    // Mission 4 with the escort flying on the own team.
    Mission().alliedClass = osprey;
    // StartMatch reads alliedClass and gives ship 1 to the escort, where the unaltered mission has
    // its enemy.
    game_->StartMatch(Mission().battlefield, MatchFlagCampaign, Mission().enemies);
    const Ship& escort = game_->ships[1];
    ASSERT_EQ(escort.shipClass, osprey);
    EXPECT_EQ(escort.specialNpc, 1);
    EXPECT_EQ(escort.team, 0);
    // Every other ship is an enemy, unless it drew the allied class too.
    EXPECT_EQ(game_->ships[2].team, game_->ships[2].shipClass == osprey ? 0 : 1);
    UntilStarted();

    // With an ally one destruction is all mission 4 needs: it is the escort's.
    game_->OnMissionShipDestroyed(1);
    // Mission 4 normally needs 1 + 1 = 2 losses, and an ally lowers that to 1. The escort's own
    // loss would reach that number, so the game over has to take priority over completion.
    EXPECT_EQ(hooks_.messages.back(), "Jackie Blade's ship was destroyed!");
    EXPECT_TRUE(game_->gameOverActive);
    EXPECT_EQ(State().objectiveKills, 0);
    Frame();
    EXPECT_FALSE(State().completed);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(hooks_.levelDoneCalls, 0);
    EXPECT_EQ(hooks_.status, CampaignHooks::kStatusGameOver);

    // With the Frame() above this makes 300 frames, the edge of the 5 s. Three more allow for
    // rounding and bring the title match.
    Frames(299);
    EXPECT_TRUE(game_->IsCampaignMatch());
    Frames(3);
    EXPECT_EQ(hooks_.bestScores, 1);
    EXPECT_TRUE(hooks_.bestScoresAfterGame);
    EXPECT_TRUE(game_->IsTitleMatch());
    EXPECT_EQ(game_->mode, GameModeTitle);
    // The title match must not keep the campaign's objective, so kind and condition are back at 0.
    EXPECT_EQ(Mission().kind, 0);
    EXPECT_EQ(Mission().condition, 0);
}

TEST_F(CampaignFlowTest, TheOwnShipLostEndsInTheTitleMatchFiveSecondsLater) {
    Start("~plumbtrowel-3");
    UntilStarted();
    // The ship is taken out of play without any report of its loss. The next update has to notice
    // that by itself.
    game_->ships[0].ClearLifeState();
    Frame();
    EXPECT_TRUE(game_->gameOverActive);
    EXPECT_EQ(hooks_.status, CampaignHooks::kStatusGameOver);
    EXPECT_FLOAT_EQ(hooks_.statusValue, 1.0f);
    Frames(149);
    // 150 frames are 2.5 s of 5 s, so half the bar is left.
    EXPECT_NEAR(hooks_.statusValue, 0.5f, 0.01f);
    // A kill meanwhile completes nothing.
    game_->OnMissionShipDestroyed(1);
    // 1 + 149 + 148 = 298 frames, two short of the end. The loop below grants at most ten more
    // before the checks fail.
    Frames(148);
    EXPECT_TRUE(game_->IsCampaignMatch());
    EXPECT_FALSE(State().completed);
    int frames = 0;
    while (game_->IsCampaignMatch() && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(game_->IsTitleMatch());
    EXPECT_EQ(hooks_.bestScores, 1);
    EXPECT_FALSE(game_->gameOverActive);
    // No ship belongs to the player in the title match, which is shown as -1.
    EXPECT_EQ(game_->localShip, -1);
    // The resume point stays for the menu.
    EXPECT_EQ(game_->menu.campaignLevel, 3);
}

TEST_F(CampaignFlowTest, TheMindGuardDeviceTurnsShipOneOrComesBackAsAPickup) {
    Start("~plumbtrowel-3");
    // Game::StartMatch: condition 4 gives the own ship the device and allows its pickups.
    Mission().condition = MissionConditionMindGuard;
    // The device is handed out when the match is built, so the condition has to be set before this
    // call. It takes the place of the missiles: a single one, of kind 7.
    game_->StartMatch(Mission().battlefield, MatchFlagCampaign, Mission().enemies);
    EXPECT_TRUE(game_->mindGuardPickupsAllowed);
    EXPECT_EQ(game_->ships[0].systems.missiles, 1);
    EXPECT_EQ(game_->ships[0].systems.missileKind, 7);
    EXPECT_EQ(game_->ships[1].specialNpc, 1);

    // The argument is the outcome: 0 is a miss, 1 a hit stopped by the shield, 2 a deployment. The
    // first two each put one pickup of type 9 at a valid location.
    game_->OnMindGuardResult(1);
    EXPECT_EQ(hooks_.messages.back(), "Mind-Guard Device Unable to Penetrate Shield! Retrieve it!");
    game_->OnMindGuardResult(0);
    EXPECT_EQ(hooks_.messages.back(), "Mind-Guard Device Missed! Find And Retrieve it!");
    ASSERT_EQ(hooks_.pickups.size(), 2u);
    for (const auto& [location, type] : hooks_.pickups) {
        EXPECT_EQ(type, 9);
        EXPECT_GE(location, 0);
        EXPECT_LT(location, game_->battlefield.PickupLocationCount());
    }

    Ship& target = game_->ships[1];
    // A low hull and an active pilot are set up first, so that the repair and the switching off
    // below can be seen.
    target.systems.hull = 3;
    GetAiPilot(1)->active = true;
    game_->OnMindGuardResult(2);
    EXPECT_TRUE(State().deviceDeployed);
    EXPECT_EQ(hooks_.messages.back(), "Mind-Guard Device Successfully Deployed!");
    EXPECT_EQ(target.team, 0);
    EXPECT_EQ(target.systems.hull, target.systems.maxHull);
    EXPECT_FALSE(GetAiPilot(1)->active);

    // A miss after the deployment changes nothing.
    const size_t messages = hooks_.messages.size();
    // Comparing the random state shows that the late results draw no pickup location, which would
    // otherwise shift every later random choice.
    const uint32_t draws = platform::RandomState();
    game_->OnMindGuardResult(0);
    game_->OnMindGuardResult(1);
    EXPECT_EQ(hooks_.messages.size(), messages);
    EXPECT_EQ(hooks_.pickups.size(), 2u);
    EXPECT_EQ(platform::RandomState(), draws);
    EXPECT_TRUE(State().deviceDeployed);

    // The device was deployed during the start delay. The flag has to last through the end of the
    // delay, and completion comes only once the mission has started.
    UntilStarted();
    Frame();
    EXPECT_TRUE(State().completed);
}

TEST_F(CampaignFlowTest, MissionConditionsSetTheOwnMissilesAndTheSkillOffset) {
    Start("~plumbtrowel-7");
    // Skill is difficulty plus the mission's offset, not below 0: here 1 - 2 = -1 becomes 0.
    // Mission 7 has two enemies, so pilots 1 and 2 are both checked.
    EXPECT_EQ(Mission().aiSkillOffset, -2);
    EXPECT_EQ(GetAiPilot(1)->skill, 0);  // difficulty 1 - 2, held at 0
    EXPECT_EQ(GetAiPilot(2)->skill, 0);
    EXPECT_FALSE(game_->mindGuardPickupsAllowed);
    EXPECT_EQ(game_->ships[0].systems.missiles, 3);

    // Difficulty is set before Start because the skills are worked out when the match is built.
    // Mission 10 has offset 1, so 2 + 1 = 3.
    SetDifficulty(2);
    Start("~plumbtrowel-10");
    EXPECT_EQ(GetAiPilot(1)->skill, 3);
    EXPECT_EQ(game_->ships[1].shipClass, FindBossShip(1));

    Mission().condition = MissionConditionMissiles;
    game_->StartMatch(Mission().battlefield, MatchFlagCampaign, Mission().enemies);
    // Under this condition the ship starts with no missiles and has to gather six. With the usual
    // three it would begin halfway to the goal.
    EXPECT_EQ(game_->ships[0].systems.missiles, 0);
    UntilStarted();
    Frame();
    EXPECT_FALSE(State().completed);
    game_->ships[0].systems.missiles = 6;
    Frame();
    EXPECT_TRUE(State().completed);
}

TEST_F(CampaignFlowTest, ARocksMissionAsksForItsAsteroids) {
    Start("~plumbtrowel-1");
    EXPECT_TRUE(game_->asteroidsPresent);
    // Mission 1's preset asks for 8, which lies within 6 to 16 and is used unchanged.
    ASSERT_EQ(hooks_.asteroids.size(), 8u);
    for (const auto& rock : hooks_.asteroids) {
        EXPECT_EQ(rock.type, 0);
        for (float v : {rock.position.x, rock.position.y, rock.position.z}) {
            EXPECT_GE(v, -500.0f);
            EXPECT_LE(v, 499.0f);
        }
        for (float v : {rock.velocity.x, rock.velocity.y, rock.velocity.z}) {
            EXPECT_GE(v, -50.0f);
            EXPECT_LE(v, 49.0f);
        }
    }
    // The count is held to 6..16 when the field is built.
    hooks_.asteroids.clear();
    Mission().asteroidCount = 40;
    Mission().kind = MissionKindRedRocks;
    game_->StartMatch(Mission().battlefield, MatchFlagCampaign, Mission().enemies);
    EXPECT_EQ(hooks_.asteroids.size(), 16u);
    // The kind of mission picks the rock type: 0 for the ordinary asteroid mission, 3 for this
    // one.
    EXPECT_EQ(hooks_.asteroids[0].type, 3);
    // A plain mission has none.
    Start("~plumbtrowel-3");
    EXPECT_FALSE(game_->asteroidsPresent);
}

// Hints are tied to mission time, and comparing the whole list checks order and number together.
// The run goes on to about 41 s, past mission 1's 30 s limit: running out of time costs the bonus
// but does not stop the hints.
TEST_F(CampaignFlowTest, TheTrainingHintsComeOnceEachAtTheirMoments) {
    Start("~plumbtrowel-1");
    UntilStarted();
    const std::vector<std::string> expected = {
        "Use Right Mouse Button or 'W' to thrust",
        "Fire lasers with the Left Mouse Button.",
        "Hit Spacebar to fire missiles",
        "Destroy brown asteroids for bonus points",
        "Hit 'T' to target enemy ship in front of you.",
        "Watch your energy settings in the lower left corner.",
    };
    EXPECT_EQ(hooks_.messages, std::vector<std::string>{expected[0]});
    // Two frames past 8 s, so that rounding cannot hold back the second hint.
    Frames(8 * 60 + 2);
    EXPECT_EQ(hooks_.messages.size(), 2u);
    Frames(33 * 60);
    EXPECT_EQ(hooks_.messages, expected);

    // Level 2 has its own five; a level-3 mission shows none.
    hooks_.messages.clear();
    Start("~plumbtrowel-3");
    UntilStarted();
    Frames(33 * 60);
    ASSERT_EQ(hooks_.messages.size(), 5u);
    EXPECT_EQ(hooks_.messages[0], "Your velocity is shown at the bottom of the screen");
    EXPECT_EQ(hooks_.messages[4], "Run into them for extra abilities and missiles.");
    hooks_.messages.clear();
    Start("~plumbtrowel-4");
    UntilStarted();
    // As long as the whole run of level 1 hints above, so a hint due at any of those moments would
    // have shown up.
    Frames(41 * 60);
    EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(CampaignFlowTest, ACutsceneCompletesWhenItsDialogueEnds) {
    // Must be set before Start, since the script begins within that call's frame.
    hooks_.holdDialogue = true;
    Start("Lance");
    UntilStarted();
    Frames(120);
    EXPECT_FALSE(State().completed);
    hooks_.dialogueRunning = false;
    Frame();
    EXPECT_TRUE(State().completed);
    EXPECT_EQ(Score(), 0);
    // A cutscene completes without a bonus and without the level-done status, although the same
    // countdown then leads to the next mission.
    EXPECT_EQ(hooks_.levelDoneCalls, 0);
    UntilNextMission(6.0f);
    EXPECT_EQ(Mission().missionNumber, 1);
    EXPECT_EQ(hooks_.levelText, 1);
}

// Difficulty d unlocks classes 3 to 3 + d: difficulty 0 gives 3, difficulty 2 gives 3, 4 and 5.
// This cutscene leads to a game over instead of a countdown, so completed stays false.
TEST_F(CampaignFlowTest, TheClosingCutsceneUnlocksTheBonusShipsByDifficulty) {
    const struct {
        int difficulty;
        std::vector<int> unlocked;
    } cases[] = {{0, {3}}, {1, {3, 4}}, {2, {3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetDifficulty(c.difficulty);
        hooks_.unlocked.clear();
        hooks_.bestScores = 0;
        hooks_.holdDialogue = true;
        Start("~plumbtrowel-11");
        // back() is needed because the scripts of earlier cases are still in the list.
        ASSERT_EQ(hooks_.dialogues.back(), 16);
        UntilStarted();
        Frames(60);
        EXPECT_TRUE(hooks_.unlocked.empty());
        EXPECT_FALSE(game_->gameOverActive);
        hooks_.dialogueRunning = false;
        Frame();
        EXPECT_EQ(hooks_.unlocked, c.unlocked);
        EXPECT_TRUE(game_->gameOverActive);
        EXPECT_FALSE(State().completed);
        // 320 frames pass the 5 s game over. The list must not have grown meanwhile, since the
        // dialogue stays ended in every one of those frames.
        Frames(320);
        EXPECT_EQ(hooks_.unlocked, c.unlocked);
        EXPECT_EQ(hooks_.bestScores, 1);
        EXPECT_TRUE(game_->IsTitleMatch());
    }
}

TEST_F(CampaignFlowTest, AScriptedRunFromMissionThreeReachesMissionFive) {
    Start("~plumbtrowel-3");
    // Mission 3: the boss within 20 s of a 60 s limit.
    UntilStarted();
    // Stops half a second short of 20 s, away from a whole-second edge. About 40.5 s remain, which
    // count as 40 and pay 200 points.
    Frames(20 * 60 - 30);
    game_->OnMissionShipDestroyed(1);
    Frame();
    ASSERT_TRUE(State().completed);
    const int afterThree = Score();
    EXPECT_EQ(afterThree, 40 * 5);
    UntilNextMission(6.0f);

    // Mission 4: the enemy and its one reinforcement, 30 s into 120 s.
    ASSERT_EQ(Mission().missionNumber, 4);
    EXPECT_EQ(game_->menu.campaignLevel, 4);
    // The resume point is saved when the mission starts, so it includes the bonus just earned.
    EXPECT_EQ(game_->menu.campaignScore, afterThree);
    EXPECT_EQ(Score(), afterThree);
    UntilStarted();
    Frames(15 * 60);
    game_->OnMissionShipDestroyed(1);
    // This award counts because mission 4 is still open; the bonus later comes on top of it. 29.5
    // s used of 120 s leave 90 whole seconds, so the total is 200 + 1 + 450 = 651.
    EXPECT_EQ(game_->AwardScore(0, 1, "kill"), afterThree + 1);
    Frames(15 * 60 - 30);
    game_->OnMissionShipDestroyed(1);
    Frame();
    ASSERT_TRUE(State().completed);
    EXPECT_EQ(Score(), afterThree + 1 + 90 * 5);
    UntilNextMission(6.0f);

    ASSERT_EQ(Mission().missionNumber, 5);
    EXPECT_EQ(game_->menu.campaignScore, afterThree + 1 + 450);
    EXPECT_EQ(Score(), afterThree + 1 + 450);
    EXPECT_EQ(game_->battlefieldNumber, 0);
    // Mission 5 arrives warping: every ship starts with the spawn effect.
    int arrivals = 0;
    // Departures are left out, since mission 4 adds one when it ends. The two arrivals are the own
    // ship and mission 5's single enemy.
    for (const auto& [ship, departing] : hooks_.spawnEffects) arrivals += departing ? 0 : 1;
    EXPECT_EQ(arrivals, 2);
}

TEST_F(CampaignFlowTest, ACampaignNeverEndsAtTheSkirmishScoreGoal) {
    game_->menu.scoreGoalIndex = 0;  // 7 points
    Start("~plumbtrowel-3");
    game_->AwardScore(0, 50, "kill");
    // 50 points are far beyond the goal of 7, yet the match is not marked as over.
    EXPECT_EQ(Score(), 50);
    EXPECT_EQ(game_->matchFlags & MatchFlagOver, 0u);
}

TEST_F(CampaignFlowTest, TheDockedEscortLeavesPlay) {
    Start("~plumbtrowel-4");
    UntilStarted();
    Ship& ship = game_->ships[1];
    // Fetched before docking, while the ship is still in play and its index still leads to the
    // model.
    ModelInstance* instance = game_->GetModelInstance(ship.modelInstance);
    game_->OnEscortDocked(1);
    EXPECT_FALSE(ship.InPlay());
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->collidable);
    EXPECT_EQ(hooks_.messages.back(), "Jackie's ship has successfully docked. She's safe.");
    // These numbers stand for no ship in this mission. The calls only have to return without harm.
    game_->OnEscortDocked(40);
    game_->OnEscortDocked(-1);
}

TEST_F(CampaignFlowTest, AnEscortFlyingOutIgnoresPushes) {
    EXPECT_EQ(game_->EscortState(), EscortStateNormal);
    Start("~plumbtrowel-4");
    Ship& escort = game_->ships[1];
    // Mission 4 has no ally, so the enemy in slot 1 is turned into an escort by hand.
    escort.specialNpc = 1;
    escort.team = 0;
    const struct {
        int state;
        bool pushed;
    } cases[] = {{EscortStateNormal, true}, {EscortStateHold, true}, {EscortStateFlyOut, false}};
    for (const auto& c : cases) {
        Mission().escortState = c.state;
        // Force and flag are cleared for every case, so that the push of an earlier one cannot
        // pass for a new one.
        escort.force = Vec3();
        escort.pushed = false;
        escort.ApplyForce(Vec3(5.0f, 0.0f, 0.0f));
        EXPECT_EQ(escort.pushed, c.pushed) << c.state;
        EXPECT_EQ(escort.force.x, c.pushed ? 5.0f : 0.0f) << c.state;
    }
    // A new mission keeps the state: no preset sets it.
    Mission().escortState = EscortStateHold;
    // Loading a preset into the live objective resets the other mission fields but must leave the
    // escort state alone.
    SetupMission(5, Mission());
    EXPECT_EQ(game_->EscortState(), EscortStateHold);
}

TEST_F(CampaignFlowTest, TheDialogueModeLightsTheSceneAndShowsTheChatBox) {
    Start("Lance");
    game_->SetDialogueMode(true);
    const platform::DeviceState& state = system_.LastDevice()->State();
    EXPECT_TRUE(state.lightEnabled[1]);
    const platform::GfxLight& light = state.lights[1];
    EXPECT_EQ(light.type, platform::LightType::Directional);
    EXPECT_EQ(light.diffuse.r, 1.0f);
    EXPECT_EQ(light.specular.b, 0.75f);
    EXPECT_EQ(light.direction, Vec3(1.0f, 0.0f, 0.0f));
    // Direct3D ignores position and range for a directional light, so these two checks pin the
    // values handed over, not anything visible.
    EXPECT_EQ(light.position, Vec3(-5.0f, -10005.0f, -10.0f));
    EXPECT_EQ(light.range, 100000.0f);
    game_->SetDialogueMode(false);
    EXPECT_FALSE(system_.LastDevice()->State().lightEnabled[1]);
    EXPECT_EQ(hooks_.chatBox, (std::vector<bool>{true, false}));

    // In a network game the chat box stays up.
    hooks_.chatBox.clear();
    game_->mode = GameModeHost;
    // The same call with false sent false in the campaign; as host it sends true.
    game_->SetDialogueMode(false);
    EXPECT_EQ(hooks_.chatBox, std::vector<bool>{true});
}

TEST_F(CampaignFlowTest, RespawnRulesOfAMission) {
    // Before a campaign starts, neither side's return is limited.
    EXPECT_TRUE(game_->MayRespawnEnemy());
    EXPECT_TRUE(game_->MayRespawnPlayer());
    Start("~plumbtrowel-5");  // two reinforcements
    EXPECT_FALSE(game_->MayRespawnPlayer());
    // An enemy may return while the losses do not exceed the reinforcements: with 2, the second
    // loss still allows it and the third does not. A count of -1 means no limit.
    const struct {
        int reinforcements, destroyed;
        bool may;
    } cases[] = {{2, 0, true}, {2, 2, true}, {2, 3, false}, {-1, 30, true}, {0, 1, false}};
    for (const auto& c : cases) {
        Mission().reinforcements = c.reinforcements;
        State().shipsDestroyed = c.destroyed;
        EXPECT_EQ(game_->MayRespawnEnemy(), c.may) << c.reinforcements << " " << c.destroyed;
    }
}

}  // namespace

namespace {

TEST_F(CampaignFlowTest, LeavingThroughTheMenuEndsTheMissionAndASkirmishKeepsNothing) {
    Start("~plumbtrowel-7");
    UntilStarted();
    // The menu's request is handled by the next update, like a start request.
    game_->menu.endMatchRequest = true;
    Frame();
    EXPECT_TRUE(game_->IsTitleMatch());
    EXPECT_EQ(Mission().kind, 0);

    // Nothing of the mission reaches a skirmish: skills, teams, spawning, asteroids.
    hooks_.dialogues.clear();
    Start("Lance", MenuGameFreeForAll);
    EXPECT_EQ(game_->matchFlags, MatchFlagFreeForAll);
    for (int i = 1; i <= 10; ++i) {
        // Skirmish pilots have skill 6 or more, while the missions tested above give 0 to 3. A
        // leftover offset or campaign skill would show here.
        EXPECT_GE(GetAiPilot(i)->skill, 6) << i;
        EXPECT_EQ(game_->ships[i].team, -1) << i;
        EXPECT_EQ(game_->ships[i].specialNpc, 0) << i;
    }
    EXPECT_FALSE(game_->asteroidsPresent);
    EXPECT_FALSE(game_->mindGuardPickupsAllowed);
    EXPECT_TRUE(hooks_.dialogues.empty());
    // No mission follows in a skirmish, so this just runs to its limit of 30 frames.
    UntilNextMission(0.5f);
    EXPECT_FALSE(State().started);
    EXPECT_TRUE(game_->MayRespawnPlayer());
}

}  // namespace

namespace {

TEST_F(CampaignFlowTest, TheOwnShipAnswersNoControlsDuringACutscene) {
    const struct {
        const char* callsign;
        bool moves;
    } cases[] = {{"Lance", false}, {"~plumbtrowel-3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callsign);
        Start(c.callsign);
        // The menu screen is closed, which leaves the cutscene as the thing that holds the ship
        // back.
        game_->menu.SetScreen(MenuScreenNone);
        const Vec3 start = game_->ships[0].position;
        Input::OnKey('W', true);
        Frames(30);
        // Key state outlives the match, so the key is released before the next case starts.
        Input::OnKey('W', false);
        Frame();
        const Vec3 moved = game_->ships[0].position - start;
        // Comparing with c.moves checks both ways: the ship stays within 1 unit in the cutscene
        // and travels further in the mission.
        EXPECT_EQ(platform::Length(moved) > 1.0f, c.moves);
    }
}

}  // namespace

namespace {

TEST_F(CampaignFlowTest, AMissionPlaysItsOwnSong) {
    EXPECT_EQ(CurrentSong(), 0);  // the title match
    // These missions name a song in their presets: 6 for missions 0 and 9, 7 for mission 6.
    // Mission 3 has -1, which leaves the choice to the battle songs 0 to 5.
    const struct {
        const char* callsign;
        int song;
    } cases[] = {{"Lance", 6}, {"~plumbtrowel-6", 7}, {"~plumbtrowel-9", 6}};
    for (const auto& c : cases) {
        Start(c.callsign);
        EXPECT_EQ(CurrentSong(), c.song) << c.callsign;
    }
    // A mission without a song of its own plays one of the battle songs.
    Start("~plumbtrowel-3");
    EXPECT_GE(CurrentSong(), 0);
    EXPECT_LT(CurrentSong(), 6);
}

}  // namespace
