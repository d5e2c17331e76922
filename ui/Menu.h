#pragma once

#include "ui/MenuScreen.h"

// The game's front end. The menu never starts anything itself: it keeps the player's
// choices and raises request flags that the Game reads in its frame update.
class Menu {
public:
    static constexpr int kCallsignSize = 36;
    static constexpr int kServerAddressSize = 256;
    static constexpr int kScoreGoalCount = 6;

    MenuScreen Screen() const { return screen_; }
    // Switches to a screen (0 closes the menu).
    void SetScreen(MenuScreen screen) { screen_ = screen; }

    // Requests, read and cleared by the Game.
    bool endMatchRequest = false;
    bool startRequest = false;
    bool quitRequest = false;
    bool hostChoice = false;
    bool networkChoice = false;

    const char* Callsign() const { return callsign_; }
    void SetCallsign(const char* name);
    const char* ServerAddress() const { return serverAddress_; }
    void SetServerAddress(const char* address);

    int chosenShip = 0;
    int team = 0;  // 0 Alpha, 1 Bravo
    int maxPlayers = 8;
    MenuGameType gameType = MenuGameFreeForAll;
    int scoreGoalIndex = 3;
    int battlefieldIndex = 0;
    // The campaign's resume point: mission number and score.
    int campaignLevel = 0;
    int campaignScore = 0;

    // The points of the score-goal choice: 7, 11, 15, 21, 50 or 9999 (no goal).
    int GetScoreGoal() const;
    void SetCampaignState(int level, int score) {
        campaignLevel = level;
        campaignScore = score;
    }

private:
    MenuScreen screen_ = MenuScreenNone;
    char callsign_[kCallsignSize] = "Player";
    char serverAddress_[kServerAddressSize] = "127.0.0.1";
};

// The public-game choice of the host set-up (not saved; on by default).
bool IsPublicGameChosen();
void SetPublicGameChosen(bool on);
