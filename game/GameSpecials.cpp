// Special abilities in play: the player's fire-special control, a client's request that the
// host fires, and the host's announcement that a client shows.
#include "core/DebugTrace.h"
#include "game/Game.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "ui/TargetMarkers.h"

void Game::FirePlayerSpecial() {
    Ship* ship = LocalShip();
    if (!ship || !ship->alive) return;
    if (!controls.fireSpecial.pressed) return;
    const int target = TargetMarkers::Selected();
    if (mode == GameModeClient) {
        // The host fires it and tells every machine.
        if (!ship->special.CanFire()) return;
        const ShipPlacement placement{ship->position, ship->forward, ship->up};
        const ShipMotion motion{ship->velocity, ship->force, ship->angularVelocity};
        Net().SendFireSpecialRequest(localShip, placement, motion, target);
        return;
    }
    ship->special.Fire(target);
}

void Game::OnFireSpecialRequest(const MsgFireSpecialRequest& m) {
    DebugTrace("Received request to fire special by ship %d", m.ship);
    if (!IsShipIndex(m.ship)) return;
    Ship& ship = ships[m.ship];
    if (!ship.alive || ship.systems.immune || ship.special.charge < 1.0f) return;
    ship.position = m.placement.position;
    ship.forward = m.placement.forward;
    ship.up = m.placement.up;
    ship.velocity = m.motion.velocity;
    ship.force = m.motion.force;
    ship.angularVelocity = m.motion.angularVelocity;
    ship.special.Fire(m.target);
}

void Game::OnSpecialEffect(const MsgSpecialEffect& m) {
    if (mode != GameModeClient || !IsShipIndex(m.ship)) return;
    ships[m.ship].special.RemoteFire(m.target, m.point);
}
