#pragma once

#include <cstdint>

// Kinds of mission.
constexpr std::int32_t MissionKindPlain = 0;
constexpr std::int32_t MissionKindRocks = 1;     // asteroid field of rocks of type 0
constexpr std::int32_t MissionKindRedRocks = 2;  // asteroid field of rocks of type 3
constexpr std::int32_t MissionKindCutscene = 5;  // AI pilots and turrets stay idle

// Completion conditions (what IsObjectiveComplete tests).
constexpr std::int32_t MissionConditionDestroyAll = 0;
constexpr std::int32_t MissionConditionDestroyAllToo = 1;
constexpr std::int32_t MissionConditionKillTarget = 3;   // a special NPC, not the escort
constexpr std::int32_t MissionConditionMindGuard = 4;    // the Mind-Guard device deployed
constexpr std::int32_t MissionConditionCampaignEnd = 5;  // a cutscene that ends the game
constexpr std::int32_t MissionConditionNodes = 7;        // no communication node left
constexpr std::int32_t MissionConditionGameEnd = 8;      // a cutscene that ends the game
constexpr std::int32_t MissionConditionMissiles = 10;    // the own ship holds more than 5

// Escort states: the escort (a special NPC of team 0) flies normally, holds still, or flies
// out to its docking point ignoring pushes.
constexpr std::int32_t EscortStateNormal = 0;
constexpr std::int32_t EscortStateHold = 1;
constexpr std::int32_t EscortStateFlyOut = 2;

// The running campaign mission, filled from the preset table by SetupMission.
struct MissionObjective {
    static constexpr int kTitleSize = 1025;
    static constexpr int kHints = 6;

    std::int16_t missionNumber;  // the preset; also the resume point
    char title[kTitleSize];
    std::int32_t kind;
    std::int32_t aiSkillOffset;  // added to the difficulty for the AI pilots
    std::int32_t enemies;        // AI ships of the mission
    std::int32_t bossKey;        // BossShip key of the boss class; 0 none
    std::int32_t song;           // music track, -1 random
    std::int32_t alliedClass;    // class flying on the player's team (an escort); -1 none
    // 0 normal; 1 the escort (a special NPC of team 0) holds still; 2 it flies out to its
    // docking point, ignoring pushes. No preset sets it.
    std::int32_t escortState;
    std::int32_t reinforcements;  // enemy respawns allowed
    std::int32_t condition;
    std::int32_t battlefield;
    std::int32_t hintsShown[kHints];
    std::int32_t dialogue;       // dialogue script of a cutscene; 0 none
    std::int32_t asteroidCount;  // rocks of an asteroid mission (6..16 when built)
    float timeLimit;             // seconds for the time bonus
    bool arriveWarping;          // every ship starts with the spawn effect
    bool leaveWarping;           // on completion the own ship leaves with the spawn effect
    std::int32_t level;          // shown as "Now entering level %d"; -1 for cutscenes
    std::int32_t unlockShips;    // 1: completing this mission unlocks the bonus ships
};

// The progress of the running mission.
struct MissionState {
    static constexpr float kStartDelay = 3.0f;

    float elapsed;
    std::int32_t shipsDestroyed;
    std::int32_t objectiveKills;
    bool deviceDeployed;
    bool completed;
    bool started;
    float countdown;   // seconds of the completion sequence left
    float startDelay;  // seconds until the mission starts

    // All zero and false, start delay 3 s.
    void Reset();
};

// What the completion test reads from the world beyond the mission records.
struct MissionWorld {
    std::int32_t ownMissiles = 0;  // missiles the own ship holds
    std::int32_t nodesLeft = 0;    // communication nodes in play
    bool dialogueEnded = false;    // the mission's dialogue has played out
};

// Fills the objective from the preset of a mission number (stored first); any number
// without a preset gives a plain mission on battlefield 0.
void SetupMission(int number, MissionObjective& objective);

// Whether the mission's completion condition holds. A cutscene completes when its dialogue
// has ended, unless its condition is 5 or 8 (those end the game instead).
bool IsObjectiveComplete(const MissionState& state, const MissionObjective& objective,
                         const MissionWorld& world);

// Time limit - elapsed in whole seconds (truncated); 0 once the limit has been reached.
int GetMissionTimeLeft(const MissionState& state, const MissionObjective& objective);

// A cutscene whose dialogue's end ends the campaign game.
bool EndsGameAfterDialogue(const MissionObjective& objective);
