// The game-over sequence that ends a campaign game: 5 seconds of the HUD's "game over",
// then back to the title match with the best scores.
#include "game/CampaignHooks.h"
#include "game/Game.h"

namespace {

constexpr float kGameOverSeconds = 5.0f;

}  // namespace

void Game::UpdateGameOver(bool active) {
    if (!active) {
        gameOverActive = false;
        gameOverTime = 0.0f;
        return;
    }
    if (!gameOverActive) {
        gameOverActive = true;
        gameOverTime = 0.0f;
    }
    float value = (kGameOverSeconds - gameOverTime) * 0.2f;
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    Hooks().SetMissionStatus(CampaignHooks::kStatusGameOver, value);
    if (gameOverTime > kGameOverSeconds) {
        Hooks().SetMissionStatus(CampaignHooks::kStatusNone, 0.0f);
        gameOverActive = false;
        gameOverTime = 0.0f;
        endGameRequest = true;
        Hooks().ShowBestScores(true);
    }
}

void Game::UpdateCampaignGameOver(float dt) {
    const Ship* local = LocalShip();
    if (!local) return;
    const bool flying = local->alive && local->systems.hull > 0;
    if (!flying && IsCampaignMatch()) UpdateGameOver(true);
    if (gameOverActive) {
        UpdateGameOver(true);
        gameOverTime += dt;
    }
}
