// The AI pilots' frame and the game-over sequence.
#include "game/Game.h"
#include "ships/AiPilot.h"

namespace {

constexpr float kGameOverSeconds = 5.0f;

}  // namespace

void Game::UpdateAiPilots(bool debug) {
    const Ship* local = LocalShip();
    for (Ship& ship : ships) {
        if (!ship.InPlay() || !ship.aiControlled) continue;
        AiPilot* pilot = GetAiPilot(ship.index);
        if (!pilot) continue;
        pilot->waypoint = local ? local->position : ship.position;
        pilot->Update();
        if (debug) pilot->DebugDump();
    }
}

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
    // The HUD's mission status shows "game over" at (5 - time) x 0.2 meanwhile.
    if (gameOverTime <= kGameOverSeconds) return;
    // The HUD status is cleared and the menu shows the best scores (Menu::ShowBestScores)
    // here once the HUD and the menus exist.
    gameOverActive = false;
    gameOverTime = 0.0f;
    endGameRequest = true;
}
