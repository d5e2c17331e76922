#pragma once

#include "game/CampaignWorldHooks.h"

// The campaign's requests that the Game's own screens answer: ship unlocks and best scores
// go to the menu, the "PAUSED" text to the overlay, pickups and rocks to the world. The
// other requests keep the base's "nothing there" until their parts exist.
class GameCampaignHooks : public CampaignWorldHooks {
public:
    void UnlockShip(int shipClass) override;
    void ShowBestScores(bool afterGame) override;
    void QueuePausedText() override;
};

// The one object the Game installs at start-up.
GameCampaignHooks& GetGameCampaignHooks();
