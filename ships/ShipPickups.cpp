/*
 * Gives a ship the power-up it touches, decided on any machine but a client; a host then
 * broadcasts which pickup went to which ship.
 */
#include "game/Game.h"
#include "game/PickupList.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "ships/Ship.h"

namespace {

// The radius with which a ship reaches for pickups.
constexpr float kPickupRadius = 10.0f;

}  // namespace

void Ship::CollectPickup() {
    const Game* game = GetGame();
    if (game && game->mode == GameModeClient) return;
    int type = -1;
    const int pickup = PickupList::Collect(position, kPickupRadius, type);
    if (pickup < 0) return;
    AcquirePowerUp(type);
    // Without a Game the power-up is still acquired, but nothing is sent.
    if (game && game->mode == GameModeHost) {
        PickupEntry entry;
        entry.type = static_cast<std::uint8_t>(type);
        entry.position = PickupList::GetPosition(pickup)->position;
        GetNetSession().BroadcastPickupEvent(pickup, entry, index);
    }
}
