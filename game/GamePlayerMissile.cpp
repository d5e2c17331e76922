// The own ship's missile control: the fire-missile key's edge, or the stick's missile button
// held in joystick mode.
#include "game/Game.h"
#include "input/CommandSlot.h"
#include "input/Input.h"
#include "input/Joystick.h"
#include "net/NetSession.h"
#include "ui/TargetMarkers.h"

void Game::FirePlayerMissile() {
    Ship* ship = LocalShip();
    if (!ship) return;
    const bool asked =
        controls.fireMissile.pressed ||
        (joystickMode && Joystick::IsButtonDown(Input::GetJoystickButton(SlotFireMissile)));
    if (!asked) return;
    const ShipSystems& systems = ship->systems;
    if (!ship->alive || systems.missiles <= 0 || systems.missileReloadTime > 0.0f || systems.immune)
        return;
    const int kind = systems.missileKind;
    const int target = TargetMarkers::Selected();
    if (mode == GameModeHost) {
        const int slot = LaunchMissile(localShip, target, kind, false);
        if (slot >= 0) SendMissileState(slot, 0, true);
    } else if (mode == GameModeClient) {
        // The host fires it; here the stock and the reload are counted.
        LaunchMissile(localShip, target, kind, true);
        Net().SendMissileFireRequest(localShip, target, kind);
    } else {
        LaunchMissile(localShip, target, kind, false);
    }
}
