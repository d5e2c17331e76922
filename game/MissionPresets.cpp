// The campaign's missions as data, and the rules that read a mission's progress.
#include <climits>
#include <cstdio>
#include <iterator>

#include "game/MissionObjective.h"

namespace {

// A cell the preset leaves alone: the field keeps the value it had.
constexpr int kKeep = INT_MIN;

// The closing dialogue of the campaign (the ending script).
constexpr int kClosingScript = 16;

// One row of the preset table. Rows are filled by position, so the field order, the column heading
// and the rows must change together. kKeep works only in the fields that SetupMission copies
// through Set; the time limit, the warping flags and the unlock flag are copied as they are.
struct MissionPreset {
    const char* title;
    int kind;
    int battlefield;
    int level;
    int enemies;
    // Added to the enemies to give the kills a destroy-all mission needs.
    int reinforcements;
    int bossKey;
    int aiSkillOffset;
    int condition;
    // Rows without an asteroid field hold kKeep, so the 8 of mission 1 stays in the objective
    // through missions 2 to 4.
    int asteroids;
    float timeLimit;
    int dialogue;
    int song;
    bool arriveWarping;
    bool leaveWarping;
    int unlockShips;
};

constexpr const char* kDestroyAll = "Destroy All Enemy Ships";
constexpr const char* kCutscene = "Cutscene";

// clang-format off
constexpr MissionPreset kPresets[] = {
    //  title        kind bf level  en  re  boss   skill cond asteroids time  dialogue        song  arrive leave  unlock
    {kCutscene,   5, 0, -1,    1,  0,  7,     0,  0,  kKeep,    0.0f,   21,             6,    false, false, 0},
    {kDestroyAll, 1, 0,  1,    1,  0,  7,     0,  3,  8,        30.0f,  0,              -1,   false, true,  0},
    {kCutscene,   5, 0, -1,    1,  0,  6,     0,  0,  kKeep,    0.0f,   1,              6,    false, false, 0},
    {kDestroyAll, 0, 1,  2,    1,  0,  6,     0,  3,  kKeep,    60.0f,  0,              -1,   false, false, 0},
    {kDestroyAll, 0, 1,  3,    1,  1,  0,     0,  0,  kKeep,    120.0f, 0,              -1,   false, true,  0},
    {kDestroyAll, 1, 0,  4,    1,  2,  0,     0,  1,  8,        180.0f, 0,              -1,   true,  true,  0},
    {kCutscene,   5, 3, -1,    0,  0,  kKeep, 0,  0,  kKeep,    0.0f,   2,              7,    true,  false, 0},
    {kDestroyAll, 0, 3,  5,    2,  0,  0,     -2, 0,  kKeep,    120.0f, 0,              -1,   false, false, 0},
    {kDestroyAll, 0, 3,  6,    2,  0,  0,     0,  0,  kKeep,    120.0f, 0,              -1,   false, false, 0},
    {kCutscene,   5, 3, -1,    1,  0,  kKeep, 0,  0,  kKeep,    0.0f,   3,              6,    false, false, 0},
    {kDestroyAll, 0, 3,  7,    1,  0,  1,     1,  3,  kKeep,    120.0f, 0,              -1,   false, true,  0},
    // The campaign's end: its dialogue plays, and its end unlocks the bonus ships.
    {kCutscene,   5, 0,  8,    3,  0,  kKeep, 0,  5,  kKeep,    0.0f,   kClosingScript, 6,    false, false, 1},
};
// Every number without a preset.
constexpr MissionPreset kOtherMission =
    {kDestroyAll, 0, 0,  kKeep, 1,  1,  0,     0,  0,  kKeep,    180.0f, 0,              -1,   false, false, 0};
// clang-format on

void Set(std::int32_t& field, int value) {
    // The mark is INT_MIN because smaller negative numbers are real values here, such as song -1
    // or skill offset -2.
    if (value != kKeep) field = value;
}

}  // namespace

void MissionState::Reset() {
    *this = MissionState{};
    // Set after the assignment above, which zeroes the whole record and would wipe the delay.
    startDelay = kStartDelay;
}

// Writes into an objective that may still hold the previous mission, so the result can depend on
// it: a kKeep cell leaves the old value standing. Advancing through the campaign calls this with
// the next number on the same record.
void SetupMission(int number, MissionObjective& objective) {
    objective.missionNumber = static_cast<std::int16_t>(number);
    // The table has 12 rows, so 0 to 11 are known. A negative number or 12 and above takes the
    // fallback row, which keeps the level number it finds.
    const bool known = number >= 0 && number < static_cast<int>(std::size(kPresets));
    const MissionPreset& preset = known ? kPresets[number] : kOtherMission;

    std::snprintf(objective.title, sizeof(objective.title), "%s", preset.title);
    // Cleared so that the hints of the new mission can show, since missions share the same six
    // flags.
    for (std::int32_t& hint : objective.hintsShown) hint = 0;
    // No row names an allied class, so an ally must be set after this call.
    objective.alliedClass = -1;
    objective.unlockShips = preset.unlockShips;
    Set(objective.kind, preset.kind);
    Set(objective.battlefield, preset.battlefield);
    Set(objective.level, preset.level);
    Set(objective.enemies, preset.enemies);
    Set(objective.reinforcements, preset.reinforcements);
    Set(objective.bossKey, preset.bossKey);
    Set(objective.aiSkillOffset, preset.aiSkillOffset);
    Set(objective.condition, preset.condition);
    Set(objective.asteroidCount, preset.asteroids);
    objective.timeLimit = preset.timeLimit;
    Set(objective.dialogue, preset.dialogue);
    Set(objective.song, preset.song);
    objective.arriveWarping = preset.arriveWarping;
    objective.leaveWarping = preset.leaveWarping;
}

// Both the kind and the condition must match: a cutscene with condition 0 leads on to the next
// mission, while the last row, with condition 5, ends the game.
bool EndsGameAfterDialogue(const MissionObjective& objective) {
    return objective.kind == MissionKindCutscene &&
           (objective.condition == MissionConditionCampaignEnd ||
            objective.condition == MissionConditionGameEnd);
}

bool IsObjectiveComplete(const MissionState& state, const MissionObjective& objective,
                         const MissionWorld& world) {
    // Cutscenes are settled first, because their rows carry condition 0 and would otherwise be
    // judged by ships destroyed.
    if (objective.kind == MissionKindCutscene)
        return world.dialogueEnded && !EndsGameAfterDialogue(objective);

    switch (objective.condition) {
        case MissionConditionDestroyAll:
        case MissionConditionDestroyAllToo: {
            // Reinforcements must be destroyed as well: mission 5 has 1 enemy and 2
            // reinforcements, so it needs 3 kills.
            int needed = objective.enemies + objective.reinforcements;
            // With an ally in the mission one kill fewer is needed.
            if (objective.alliedClass >= 0) needed -= 1;
            return state.shipsDestroyed >= needed;
        }
        case MissionConditionKillTarget:
            // A single kill is enough; OnMissionShipDestroyed counts it for a special NPC that is
            // not the escort.
            return state.objectiveKills > 0;
        case MissionConditionMindGuard:
            return state.deviceDeployed;
        case MissionConditionNodes:
            return world.nodesLeft < 1;
        case MissionConditionMissiles:
            return world.ownMissiles > 5;
        default:
            // Conditions 5 and 8 land here outside a cutscene, as does any unknown number, and
            // such a mission never completes.
            return false;
    }
}

int GetMissionTimeLeft(const MissionState& state, const MissionObjective& objective) {
    // Also covers the cutscenes, whose limit is 0, and keeps the result from going negative.
    if (state.elapsed >= objective.timeLimit) return 0;
    // The fraction is dropped: a limit of 30 with 12.4 elapsed leaves 17.6 and returns 17.
    return static_cast<int>(objective.timeLimit - state.elapsed);
}
