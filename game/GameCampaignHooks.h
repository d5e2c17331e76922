#pragma once

#include "game/CampaignWorldHooks.h"

// The campaign's requests that the Game's own parts answer: ship unlocks and best scores
// go to the menu, the "PAUSED" and level texts to the overlay, pickups and rocks to the
// world, the HUD's message, status and counter to the HUD, the chat box's view to the
// overlay and the dialogue to its module. The other requests keep the base's "nothing
// there" until their parts exist.
class GameCampaignHooks : public CampaignWorldHooks {
public:
    void UnlockShip(int shipClass) override;
    void ShowBestScores(bool afterGame) override;
    void QueuePausedText() override;
    void ShowHudMessage(const char* text) override;
    void SetMissionStatus(int status, float value) override;
    void DrawCounter(int n) override;
    void ShowLevelText(int level) override;
    void HideLevelText() override;
    void SetChatBoxVisible(bool on) override;
    void StartDialogue(int script) override;
    void StopDialogue() override;
    bool IsDialogueRunning() override;
    int MissionEnemyShipClass(int count) override;
    void StartSpawnEffect(int ship, bool departing) override;
};

// The one object the Game installs at start-up.
GameCampaignHooks& GetGameCampaignHooks();

// Hands the dialogue's start and stop to the published Game's dialogue mode.
void ForwardDialogueModeToGame(bool on);
