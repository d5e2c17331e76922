// Who scores when a ship dies: by the game's mode, the attacker and the victim.
#include "game/Game.h"
#include "ships/Ship.h"
#include "ships/ShipData.h"

namespace {

constexpr int kWardroneBoss = 7;
constexpr int kPirateBoss = 6;

}  // namespace

void Ship::AwardKill(int attacker) {
    Game* game = GetGame();
    if (!game) return;
    // A host scores a death once, whether it saw it first or the victim's machine told it.
    if (game->mode == GameModeHost) {
        if (game->killScored[index]) return;
        game->killScored[index] = true;
    }
    const bool attackerIsShip = Game::IsShipIndex(attacker);
    // Killing oneself costs a point in every kind of game.
    if (attacker == index && game->mode != GameModeClient) {
        game->AwardScore(index, -1, "Destroyed Self.");
        return;
    }
    switch (game->mode) {
        case GameModeTitle:
        case GameModeLocal:
            if (!game->IsCampaignMatch()) {
                if (attackerIsShip) game->AwardScore(attacker, 1, "Destroyed Opponent.");
                return;
            }
            if (attackerIsShip) {
                if (!specialNpc) {
                    game->AwardScore(attacker, 100, "Destroyed enemy ship");
                    return;
                }
                const int boss = IsShipClass(shipClass) ? ShipData[shipClass].BossShip : 0;
                if (boss == kWardroneBoss)
                    game->AwardScore(attacker, 50, "Destroyed wardrone");
                else if (boss == kPirateBoss)
                    game->AwardScore(attacker, 100, "Destroyed pirate");
                else
                    game->AwardScore(attacker, 1000, "Destroyed enemy boss");
                return;
            }
            if (index != game->localShip && !specialNpc && game->localShip >= 0)
                game->AwardScore(game->localShip, 100, "Destroyed enemy ship");
            return;
        case GameModeHost:
            if (attackerIsShip) {
                const Ship& killer = game->ships[attacker];
                if (team >= 0 && killer.team == team) {
                    game->AwardScore(attacker, -1, "Destroyed Teammate.");
                    game->AnnounceTeamKill(attacker, index);
                } else {
                    game->AwardScore(attacker, 1, "Destroyed Opponent.");
                    game->AnnounceKill(attacker, index);
                }
            } else {
                game->AwardScore(index, -1, "Destroyed Self.");
                game->AnnounceSuicide(index);
            }
            game->BroadcastScores();
            return;
        case GameModeClient:
            // A client reports its own death to the host, which scores it.
            game->SendKillReport(index, attackerIsShip ? attacker : -1);
            return;
    }
}
