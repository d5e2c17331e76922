/*
 * Checks the mission rules as plain functions on plain structs, with no game, device or hooks. A
 * preset fills an objective; objective, state and a few facts about the world then decide whether
 * the mission is complete, and objective and state give the time left. Most tests are tables whose
 * rows are independent, since each row sets the inputs it depends on. Changing a preset or a
 * completion rule means changing the matching row here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/MissionObjective.h"

namespace {

// -1 could not do this job, because it is a real value for level and song.
constexpr int K = INT_MIN;  // the preset leaves the field as it was

// Values the objective holds before a preset fills it, so that a kept field shows.
constexpr int kOldBoss = 55;
constexpr int kOldAsteroids = 77;
constexpr int kOldLevel = 99;

// The values differ from what a preset writes, so a skipped field and a reset one can be told
// apart. Hints start as shown and an ally is set, because every preset has to clear both.
MissionObjective Prefilled() {
    MissionObjective o{};
    o.bossKey = kOldBoss;
    o.asteroidCount = kOldAsteroids;
    o.level = kOldLevel;
    o.alliedClass = 4;
    o.unlockShips = 1;
    o.escortState = 2;
    for (int& h : o.hintsShown) h = 1;
    return o;
}

TEST(MissionPresetTest, EveryPresetFillsItsCellsAndKeepsItsBlanks) {
    // The last two rows share one set of values: a number without a preset of its own, such as 12
    // or -1, gets a default mission, but missionNumber still keeps the number asked for.
    const struct {
        int number;
        const char* title;
        int kind, battlefield, level, enemies, reinforcements, boss, skill, condition, asteroids;
        float time;
        int dialogue, song;
        bool arrive, leave;
        int unlock;
    } cases[] = {
        {0, "Cutscene", 5, 0, -1, 1, 0, 7, 0, 0, K, 0, 21, 6, false, false, 0},
        {1, "Destroy All Enemy Ships", 1, 0, 1, 1, 0, 7, 0, 3, 8, 30, 0, -1, false, true, 0},
        {2, "Cutscene", 5, 0, -1, 1, 0, 6, 0, 0, K, 0, 1, 6, false, false, 0},
        {3, "Destroy All Enemy Ships", 0, 1, 2, 1, 0, 6, 0, 3, K, 60, 0, -1, false, false, 0},
        {4, "Destroy All Enemy Ships", 0, 1, 3, 1, 1, 0, 0, 0, K, 120, 0, -1, false, true, 0},
        {5, "Destroy All Enemy Ships", 1, 0, 4, 1, 2, 0, 0, 1, 8, 180, 0, -1, true, true, 0},
        {6, "Cutscene", 5, 3, -1, 0, 0, K, 0, 0, K, 0, 2, 7, true, false, 0},
        {7, "Destroy All Enemy Ships", 0, 3, 5, 2, 0, 0, -2, 0, K, 120, 0, -1, false, false, 0},
        {8, "Destroy All Enemy Ships", 0, 3, 6, 2, 0, 0, 0, 0, K, 120, 0, -1, false, false, 0},
        {9, "Cutscene", 5, 3, -1, 1, 0, K, 0, 0, K, 0, 3, 6, false, false, 0},
        {10, "Destroy All Enemy Ships", 0, 3, 7, 1, 0, 1, 1, 3, K, 120, 0, -1, false, true, 0},
        // The campaign's end: the closing script, and its end unlocks the bonus ships.
        {11, "Cutscene", 5, 0, 8, 3, 0, K, 0, 5, K, 0, 16, 6, false, false, 1},
        {12, "Destroy All Enemy Ships", 0, 0, K, 1, 1, 0, 0, 0, K, 180, 0, -1, false, false, 0},
        {-1, "Destroy All Enemy Ships", 0, 0, K, 1, 1, 0, 0, 0, K, 180, 0, -1, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A fresh objective for each row, so that nothing a former preset wrote can pass for a
        // kept value.
        MissionObjective o = Prefilled();
        SetupMission(c.number, o);
        EXPECT_EQ(o.missionNumber, c.number);
        EXPECT_STREQ(o.title, c.title);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.battlefield, c.battlefield);
        // For a K cell the old value must still be there. In mission 12 the level stays 99.
        EXPECT_EQ(o.level, c.level == K ? kOldLevel : c.level);
        EXPECT_EQ(o.enemies, c.enemies);
        EXPECT_EQ(o.reinforcements, c.reinforcements);
        EXPECT_EQ(o.bossKey, c.boss == K ? kOldBoss : c.boss);
        EXPECT_EQ(o.aiSkillOffset, c.skill);
        EXPECT_EQ(o.condition, c.condition);
        EXPECT_EQ(o.asteroidCount, c.asteroids == K ? kOldAsteroids : c.asteroids);
        EXPECT_EQ(o.timeLimit, c.time);
        EXPECT_EQ(o.dialogue, c.dialogue);
        EXPECT_EQ(o.song, c.song);
        EXPECT_EQ(o.arriveWarping, c.arrive);
        EXPECT_EQ(o.leaveWarping, c.leave);
        EXPECT_EQ(o.unlockShips, c.unlock);
        // Every preset: no ally, no hint shown yet; the escort state is no preset's.
        EXPECT_EQ(o.alliedClass, -1);
        for (int h : o.hintsShown) EXPECT_EQ(h, 0);
        EXPECT_EQ(o.escortState, 2);
    }
}

// Without a target, the losses needed are enemies plus reinforcements, less one with an ally: 2 +
// 1 = 3, or 1 + 1 - 1 = 1. Other conditions ignore that count, so their failing rows carry high
// numbers such as 9 to show that these do not help.
TEST(MissionPresetTest, ObjectiveCompleteByCondition) {
    const struct {
        const char* what;
        int kind, condition, enemies, reinforcements, allied;
        int destroyed, kills;
        bool deployed;
        int missiles, nodes;
        bool dialogueEnded;
        bool complete;
    } cases[] = {
        {"2 enemies + 1 reinforcement: two kills", 0, 0, 2, 1, -1, 2, 0, false, 0, 0, true, false},
        {"2 enemies + 1 reinforcement: the third kill", 0, 0, 2, 1, -1, 3, 0, false, 0, 0, true,
         true},
        {"condition 1 counts like 0", 0, 1, 1, 2, -1, 3, 0, false, 0, 0, false, true},
        {"an ally needs one kill fewer", 0, 0, 1, 1, 8, 1, 0, false, 0, 0, true, true},
        {"without the ally the same kill is short", 0, 0, 1, 1, -1, 1, 0, false, 0, 0, true, false},
        {"target not yet destroyed", 1, 3, 1, 0, -1, 4, 0, false, 0, 0, true, false},
        {"target destroyed", 1, 3, 1, 0, -1, 0, 1, false, 0, 0, true, true},
        {"Mind-Guard not deployed", 0, 4, 1, 0, -1, 9, 9, false, 0, 0, true, false},
        {"Mind-Guard deployed", 0, 4, 1, 0, -1, 0, 0, true, 0, 0, true, true},
        {"a node left", 0, 7, 1, 0, -1, 9, 9, false, 0, 1, true, false},
        {"no node left", 0, 7, 1, 0, -1, 0, 0, false, 0, 0, true, true},
        {"five missiles", 0, 10, 1, 0, -1, 9, 9, false, 5, 0, true, false},
        {"six missiles", 0, 10, 1, 0, -1, 0, 0, false, 6, 0, true, true},
        {"an unknown condition never", 0, 2, 0, 0, -1, 9, 9, true, 9, 0, true, false},
        {"cutscene while the dialogue runs", 5, 0, 1, 0, -1, 9, 9, true, 9, 0, false, false},
        {"cutscene after its dialogue", 5, 0, 1, 0, -1, 0, 0, false, 0, 1, true, true},
        {"cutscene 5 ends the game instead", 5, 5, 1, 0, -1, 9, 9, true, 9, 0, true, false},
        {"cutscene 8 ends the game instead", 5, 8, 1, 0, -1, 9, 9, true, 9, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MissionObjective o{};
        o.kind = c.kind;
        o.condition = c.condition;
        o.enemies = c.enemies;
        o.reinforcements = c.reinforcements;
        o.alliedClass = c.allied;
        MissionState s{};
        s.Reset();
        s.shipsDestroyed = c.destroyed;
        s.objectiveKills = c.kills;
        s.deviceDeployed = c.deployed;
        // Holds what the mission state does not record itself: missiles aboard, nodes left and
        // whether the dialogue has ended.
        MissionWorld w;
        w.ownMissiles = c.missiles;
        w.nodesLeft = c.nodes;
        w.dialogueEnded = c.dialogueEnded;
        EXPECT_EQ(IsObjectiveComplete(s, o, w), c.complete);
        // Cutscenes with condition 5 or 8 end the game, so they never report completion, even
        // after the dialogue.
        EXPECT_EQ(EndsGameAfterDialogue(o), c.kind == 5 && (c.condition == 5 || c.condition == 8));
    }
}

TEST(MissionPresetTest, TimeLeftIsWholeSecondsAndNeverBelowZero) {
    MissionObjective o{};
    o.timeLimit = 30.0f;
    MissionState s{};
    // The remainder is rounded down: 30 - 17.5 = 12.5 gives 12, and 29.9 s gives 0. At 45 s the
    // difference is -15 and is held at 0, so a late kill cannot earn a negative bonus.
    const struct {
        float elapsed;
        int left;
    } cases[] = {{0.0f, 30}, {17.5f, 12}, {18.0f, 12}, {18.5f, 11},
                 {29.9f, 0}, {30.0f, 0},  {45.0f, 0}};
    for (const auto& c : cases) {
        s.elapsed = c.elapsed;
        EXPECT_EQ(GetMissionTimeLeft(s, o), c.left) << c.elapsed;
    }
}

TEST(MissionPresetTest, StateResetWaitsThreeSeconds) {
    MissionState s{};
    // Filling every byte with a non-zero pattern makes a field that Reset leaves out show up. This
    // requires MissionState to stay a plain struct without members such as strings or vectors.
    std::memset(&s, 0x5A, sizeof(s));
    s.Reset();
    EXPECT_EQ(s.elapsed, 0.0f);
    EXPECT_EQ(s.shipsDestroyed, 0);
    EXPECT_EQ(s.objectiveKills, 0);
    EXPECT_FALSE(s.deviceDeployed);
    EXPECT_FALSE(s.completed);
    EXPECT_FALSE(s.started);
    EXPECT_EQ(s.countdown, 0.0f);
    // The one value that does not reset to zero: the mission counts as started only when this
    // delay has run out.
    EXPECT_EQ(s.startDelay, 3.0f);
}

}  // namespace
