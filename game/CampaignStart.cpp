// The campaign's part of starting games and matches: the first or resumed mission, the
// mission's dialogue, teams, level text, resume point and starting missiles.
#include "core/DebugTrace.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "game/ScoreTable.h"
#include "ships/ShipData.h"

namespace {

// The missile kind of the Mind-Guard device.
constexpr int kMindGuardMissile = 7;
// Mission number a return to the title match leaves in the objective.
constexpr int kTitleMissionNumber = 2;

CampaignHooks g_noHooks;

}  // namespace

CampaignHooks& Game::Hooks() const {
    return campaignHooks_ ? *campaignHooks_ : g_noHooks;
}

void Game::ResetCampaignForNewGame(int kind) {
    missionState.Reset();
    missionObjective.kind = MissionKindPlain;
    missionObjective.condition = MissionConditionDestroyAll;
    if (kind == 1) missionObjective.missionNumber = kTitleMissionNumber;
    Hooks().StopDialogue();
}

void Game::StartCampaign(int startMission) {
    int savedScore = 0;
    if (menu.gameType == MenuGameResumeCampaign) {
        startMission = menu.campaignLevel;
        savedScore = menu.campaignScore;
    }
    SetupMission(startMission, missionObjective);
    missionState.Reset();

    // The saved score goes straight into the own row: the own ship does not exist yet, and
    // the resume point the match stores reads it.
    ScoreTable::SetScore(0, savedScore > 0 ? savedScore : 0);
    StartMatch(missionObjective.battlefield, MatchFlagCampaign, missionObjective.enemies);
}

void Game::BeginMissionDialogue(MatchFlags flags) {
    if ((flags & MatchFlagCampaign) && !(flags & MatchFlagTitle) && IsCutsceneMission())
        Hooks().StartDialogue(missionObjective.dialogue);
}

void Game::ApplyCampaignTeams() {
    for (Ship& ship : ships) {
        if (ship.index == localShip)
            ship.team = 0;
        else
            ship.team = (ship.shipClass == missionObjective.alliedClass) ? 0 : 1;
    }
}

void Game::StartMissionMatch(MatchFlags flags) {
    const bool mission = (flags & MatchFlagCampaign) && !(flags & MatchFlagTitle);
    if (mission && missionObjective.level > 0) {
        if (IsCutsceneMission())
            Hooks().HideLevelText();
        else
            Hooks().ShowLevelText(missionObjective.level);
        menu.SetCampaignState(missionObjective.missionNumber, GetPlayerScore(0));
    }

    mindGuardPickupsAllowed = missionObjective.condition == MissionConditionMindGuard;
    Ship* local = LocalShip();
    if (!local) return;
    if (missionObjective.condition == MissionConditionMissiles) {
        local->systems.missiles = 0;
    } else if (missionObjective.condition == MissionConditionMindGuard) {
        local->systems.missiles = 1;
        local->systems.missileKind = kMindGuardMissile;
    }
}
