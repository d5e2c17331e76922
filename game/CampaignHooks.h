#pragma once

#include "platform/math/Vec3.h"

// What the campaign flow asks of the parts of the game around it: the HUD's status, counter
// and message line, the menu's unlocks and best scores, the dialogue, the pickups, the
// asteroid slots and the ship effects. The Game calls these through the one installed
// object (Game::SetCampaignHooks); the base class does nothing and answers "nothing there",
// so the flow runs headless and tests record what it asked for.
class CampaignHooks {
public:
    // The HUD's mission status: 0 none, 1 level done, 2 game over.
    static constexpr int kStatusNone = 0;
    static constexpr int kStatusLevelDone = 1;
    static constexpr int kStatusGameOver = 2;

    virtual ~CampaignHooks() = default;

    // HUD.
    virtual void ShowHudMessage(const char* /*text*/) {}
    virtual void SetMissionStatus(int /*status*/, float /*value*/) {}
    // The counter number (the time bonus); below 1 hides it.
    virtual void DrawCounter(int /*n*/) {}
    // The "PAUSED" text queued for this frame.
    virtual void QueuePausedText() {}
    // "Now entering level %d" shown for 5 s; Hide takes it away.
    virtual void ShowLevelText(int /*level*/) {}
    virtual void HideLevelText() {}
    // The chat box shown while a campaign dialogue runs.
    virtual void SetChatBoxVisible(bool /*on*/) {}

    // Menu.
    virtual void UnlockShip(int /*shipClass*/) {}
    virtual void ShowBestScores(bool /*afterGame*/) {}

    // Dialogue.
    virtual void StartDialogue(int /*script*/) {}
    virtual void StopDialogue() {}
    virtual bool IsDialogueRunning() { return false; }
    // The ship class of the cutscene's enemy number count; -1 lets the line-up choose.
    virtual int MissionEnemyShipClass(int /*count*/) { return -1; }

    // World.
    // A power-up of a type at one of the battlefield's pickup locations.
    virtual void PlacePickup(int /*location*/, int /*powerUpType*/) {}
    // Mind-Guard power-ups may appear in this match.
    virtual void AllowMindGuardPickups(bool /*on*/) {}
    virtual void AddAsteroid(int /*type*/, const platform::Vec3& /*position*/,
                             const platform::Vec3& /*velocity*/) {}
    // The six communication nodes of the station ring.
    virtual void BuildStationRing() {}
    // Asteroid and communication-node slots in use.
    virtual int CountAsteroids() { return 0; }

    // Ship effects: the spawn lightning of a ship (arriving, or leaving when departing).
    virtual void StartSpawnEffect(int /*ship*/, bool /*departing*/) {}
};
