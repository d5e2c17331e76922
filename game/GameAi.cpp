// The AI pilots' frame.
#include "game/Game.h"
#include "ships/AiPilot.h"

void Game::UpdateAiPilots(bool debug) {
    if (IsCutsceneMission()) return;  // pilots sit still while a cutscene plays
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
