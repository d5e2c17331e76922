/*
 * Hands the special abilities' launches to the mine, diamond and missile pools; a false result
 * tells the caller that nothing was launched or used up.
 */
#include "ships/SpecialLaunches.h"

#include "game/Game.h"
#include "ships/Diamond.h"
#include "ships/Mine.h"
#include "ships/MissileSpecials.h"

bool LaunchSpecialMine(int ship) {
    Mine* mine = AllocMine();
    if (!mine) return false;
    mine->Launch(ship);
    return true;
}

bool LaunchSpecialDiamond(int ship) {
    // The weight is tested before an entry is requested, so this refusal leaves the pool as it
    // was.
    if (CountDiamondWeight() >= kMaxDiamondWeight) return false;
    Diamond* diamond = AllocDiamond();
    if (!diamond) return false;
    // Used even when no target is found and nothing flies.
    diamond->Launch(ship);
    return true;
}

void LaunchSpecialTripleMissiles(int ship, int target) {
    FireTripleMissiles(ship, target);
}

void LaunchSpecialMirvMissile(int ship, int target) {
    FireMirvMissile(ship, target);
}

void DetonateMissilesAround(const platform::Vec3& point, float radius) {
    if (Game* game = GetGame()) game->DetonateMissilesNear(point, radius);
}
