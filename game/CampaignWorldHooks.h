#pragma once

#include "game/CampaignHooks.h"

// The world's side of what the campaign asks: pickups, the Mind-Guard power-up's respawn,
// the asteroid slots and the station ring, forwarded to the Game and the pickup list. The
// rest stays the do-nothing default.
class CampaignWorldHooks : public CampaignHooks {
public:
    void PlacePickup(int location, int powerUpType) override;
    void AllowMindGuardPickups(bool on) override;
    void AddAsteroid(int type, const platform::Vec3& position,
                     const platform::Vec3& velocity) override;
    void BuildStationRing() override;
    int CountAsteroids() override;
};
