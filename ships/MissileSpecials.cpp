/*
 * Both specials check the shooter, settle the target and then launch through LaunchFrom, which
 * turns a port in the ship's frame into a world position and announces the missile. The return
 * value counts the launches that succeeded, so a caller can tell a refused special from a fired
 * one.
 */
#include "ships/MissileSpecials.h"

#include "game/Game.h"
#include "ships/MissileKind.h"
#include "ships/ShipData.h"

using platform::Vec3;

namespace {

// The target a launch picks itself (without the player's selection changing).
constexpr int kPickOwnTarget = -2;
constexpr int kTripleGunPorts = 4;
const Vec3 kTripleThirdPort(0.0f, -6.0f, 1.0f);
const Vec3 kMirvPort(0.0f, 0.0f, 4.0f);

// The ship that may fire a missile special, or null.
Ship* Shooter(Game* game, int ship) {
    // The index is checked before the ship array is touched; a dead ship gives null just like a
    // bad index.
    if (!game || !Game::IsShipIndex(ship)) return nullptr;
    Ship& s = game->ships[ship];
    return s.alive ? &s : nullptr;
}

int SpecialTarget(int target) {
    return Game::IsShipIndex(target) ? target : kPickOwnTarget;
}

// One missile from a point in the ship's frame; the host announces it.
bool LaunchFrom(Game& game, const Ship& ship, int target, int kind, const Vec3& port) {
    // TransformNormal only rotates the port, so the ship's position is added separately.
    const Vec3 at = ship.position + platform::TransformNormal(port, ship.world);
    const int slot = game.LaunchWeaponMissile(ship.index, target, kind, at);
    // A negative slot means no missile was launched, so there is nothing to announce.
    if (slot < 0) return false;
    game.SendMissileState(slot, 0, true);
    return true;
}

}  // namespace

int FireTripleMissiles(int ship, int target) {
    Game* game = GetGame();
    Ship* shooter = Shooter(game, ship);
    if (!shooter || !IsShipClass(shooter->shipClass) ||
        ShipData[shooter->shipClass].NumGunPorts < kTripleGunPorts)
        return 0;
    target = SpecialTarget(target);
    const ShipDataRecord& data = ShipData[shooter->shipClass];
    int launched = 0;
    // Each call adds 0 or 1, so one failed launch does not stop the next and the result can be 0
    // to 3.
    launched += LaunchFrom(*game, *shooter, kPickOwnTarget, MissileSmall, data.Gunport1Pos);
    launched += LaunchFrom(*game, *shooter, kPickOwnTarget, MissileSmall, data.Gunport2Pos);
    launched += LaunchFrom(*game, *shooter, target, MissileSmall, kTripleThirdPort);
    return launched;
}

int FireMirvMissile(int ship, int target) {
    Game* game = GetGame();
    Ship* shooter = Shooter(game, ship);
    if (!shooter) return 0;
    return LaunchFrom(*game, *shooter, SpecialTarget(target), MissileMirv, kMirvPort) ? 1 : 0;
}
