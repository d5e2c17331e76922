#pragma once

// The screens of the menu; 0 is no screen open (the game view).
enum MenuScreen : int {
    MenuScreenNone = 0,
    MenuScreenMain = 1,
    MenuScreenMultiplayer = 2,
    MenuScreenHostSetup = 3,
    MenuScreenEnterAddress = 6,
    MenuScreenOptions = 8,
    MenuScreenEnterCallsign = 9,
    MenuScreenSinglePlayer = 10,
    MenuScreenRequestCallsign = 11,
    MenuScreenAfterMatch = 13,
    MenuScreenCredits = 14,
    MenuScreenCampaignScores = 16,
    MenuScreenBestScores = 17,
    MenuScreenConnecting = 18,
};

// What the player chose to start.
enum MenuGameType : int {
    MenuGameFreeForAll = 0,
    MenuGameCampaign = 1,
    MenuGameTeamBattle = 2,
    MenuGameResumeCampaign = 4,
};
