/*
 * Carries the campaign's requests to the parts that can answer them. Menu and overlay requests go
 * through the published Game and do nothing while there is none, or no overlay where one is
 * needed. HUD, level text, dialogue and spawn effect requests call their modules directly and need
 * no Game. The object holds no state of its own, so one shared instance serves every caller.
 */
#include "game/GameCampaignHooks.h"

#include "game/Dialogue.h"
#include "game/Game.h"
#include "game/MatchTexts.h"
#include "render/Overlay.h"
#include "ships/SpawnLightning.h"
#include "ui/Hud.h"

void GameCampaignHooks::UnlockShip(int shipClass) {
    if (Game* game = GetGame()) game->menu.UnlockShip(shipClass);
}

void GameCampaignHooks::ShowBestScores(bool afterGame) {
    if (Game* game = GetGame()) game->menu.ShowBestScores(afterGame);
}

void GameCampaignHooks::QueuePausedText() {
    Game* game = GetGame();
    if (game && game->overlay) game->screenItems.pausedText.Submit(*game->overlay, 0xffffffffu);
}

void GameCampaignHooks::ShowHudMessage(const char* text) {
    GetHud().ShowMessage(text);
}

void GameCampaignHooks::SetMissionStatus(int status, float value) {
    GetHud().SetMissionStatus(status, value);
}

void GameCampaignHooks::DrawCounter(int n) {
    GetHud().DrawCounter(n);
}

void GameCampaignHooks::ShowLevelText(int level) {
    MatchTexts::ShowLevel(level);
}

void GameCampaignHooks::HideLevelText() {
    MatchTexts::HideLevel();
}

void GameCampaignHooks::SetChatBoxVisible(bool on) {
    Game* game = GetGame();
    if (game && game->overlay) game->overlay->SetChatVisible(on);
}

// The leading :: picks the free function. Without it the method would call itself without end; the
// same holds for the two dialogue methods below.
void GameCampaignHooks::StartDialogue(int script) {
    ::StartDialogue(script);
}

void GameCampaignHooks::StopDialogue() {
    ::StopDialogue();
}

bool GameCampaignHooks::IsDialogueRunning() {
    return ::IsDialogueRunning();
}

int GameCampaignHooks::MissionEnemyShipClass(int count) {
    return GetMissionEnemyShipClass(count);
}

void GameCampaignHooks::StartSpawnEffect(int ship, bool departing) {
    // The lightning of a ship warping out hides it at its end; an arriving one stays seen.
    SpawnLightning::StartFree(ship, departing);
}

// The object is built on the first call and lives until the program ends, so the reference may be
// kept.
GameCampaignHooks& GetGameCampaignHooks() {
    static GameCampaignHooks hooks;
    return hooks;
}

void ForwardDialogueModeToGame(bool on) {
    if (Game* game = GetGame()) game->SetDialogueMode(on);
}
