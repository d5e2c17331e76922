#pragma once

#include "game/CampaignHooks.h"

// What the campaign asks of the HUD, the chat box, the big texts, the dialogue and the
// menu, answered by them; the world's asks (pickups, asteroids, ship effects) keep the
// base's answers. The entry function installs one for its Game.
class GameCampaignHooks : public CampaignHooks {
public:
    void ShowHudMessage(const char* text) override;
    void SetMissionStatus(int status, float value) override;
    void DrawCounter(int n) override;
    void QueuePausedText() override;
    void ShowLevelText(int level) override;
    void HideLevelText() override;
    void SetChatBoxVisible(bool on) override;
    void UnlockShip(int shipClass) override;
    void ShowBestScores(bool afterGame) override;
    void StartDialogue(int script) override;
    void StopDialogue() override;
    bool IsDialogueRunning() override;
    int MissionEnemyShipClass(int count) override;
};

// Hands the dialogue's start and stop to the published Game's dialogue mode.
void ForwardDialogueModeToGame(bool on);
