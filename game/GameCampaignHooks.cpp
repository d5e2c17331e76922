#include "game/GameCampaignHooks.h"

#include "game/Game.h"
#include "render/Overlay.h"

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

GameCampaignHooks& GetGameCampaignHooks() {
    static GameCampaignHooks hooks;
    return hooks;
}
