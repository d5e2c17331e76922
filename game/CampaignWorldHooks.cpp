/*
 * Passes campaign requests on to the pickup list and to the current Game, which is looked up anew
 * on each call, so no pointer to it is kept here.
 */
#include "game/CampaignWorldHooks.h"

#include "game/Game.h"
#include "game/PickupList.h"

void CampaignWorldHooks::PlacePickup(int location, int powerUpType) {
    PickupList::SetState(location, powerUpType);
}

void CampaignWorldHooks::AllowMindGuardPickups(bool on) {
    PickupList::SetRespawnSuppressed(on);
}

void CampaignWorldHooks::AddAsteroid(int type, const platform::Vec3& position,
                                     const platform::Vec3& velocity) {
    // Without a Game the request is dropped.
    if (Game* game = GetGame()) game->AddAsteroid(type, position, velocity);
}

void CampaignWorldHooks::BuildStationRing() {
    if (Game* game = GetGame()) game->BuildStationRing();
}

int CampaignWorldHooks::CountAsteroids() {
    const Game* game = GetGame();
    return game ? game->CountAsteroids() : 0;
}
