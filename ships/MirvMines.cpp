/*
 * Launches a free pooled mine with announce set, so that a host reports it to clients.
 */
#include "ships/MirvMines.h"

#include "ships/Mine.h"

bool LaunchMirvMine(int owner, int team, const platform::Vec3& position,
                    const platform::Vec3& velocity, int netTag) {
    Mine* mine = AllocMine();
    if (!mine) return false;
    mine->LaunchAt(owner, team, position, velocity, netTag, true);
    return true;
}
