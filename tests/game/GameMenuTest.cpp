// The Game's screens on the recording device: the menu it opens at start, ESC, the credits
// refused in a network game, the loading frame and the end screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/CampaignHooks.h"
#include "render/Overlay.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FileBytes.h"
#include "ui/PlayerOptions.h"

namespace {

// Counts how often the overlay draws the score list.
struct CountingScoreList : OverlayScoreList {
    int draws = 0;
    void Draw() override { ++draws; }
};

class GameMenu : public GameFixture {
protected:
    platform::RecordingDevice& Device() { return *system_.LastDevice(); }
    void SetUp() override {
        GameFixture::SetUp();
        game().overlay = &overlay;
        overlay.SetScoreList(&scores);
    }
    void TearDown() override {
        game().overlay = nullptr;
        GameFixture::TearDown();
    }
    Overlay overlay;
    CountingScoreList scores;
};

}  // namespace

TEST_F(GameMenu, APlayerStillCalledPlayerStartsOnTheOptionsScreen) {
    struct Case {
        const char* file;
        MenuScreen screen;
    };
    const Case cases[] = {
        {nullptr, MenuScreenOptions},
        {"name:Player\n", MenuScreenOptions},
        {"name:player\n", MenuScreenMain},
        {"name:Ace\n", MenuScreenMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(PlayerOptions::FileName);
        if (c.file) WriteBytes(PlayerOptions::FileName, c.file);
        game().InitMenu();
        EXPECT_EQ(game().menu.Screen(), c.screen);
        EXPECT_EQ(overlay.Menu(), &game().menu);
        EXPECT_FALSE(overlay.ScoreListVisible());
    }
}

TEST_F(GameMenu, EscapeStepsBackOrOpensTheMainMenu) {
    game().menu.SetScreen(MenuScreenNone);
    struct Step {
        MenuScreen before;
        MenuScreen after;
    };
    // Closed: ESC opens the main menu; from there it closes; from deeper screens it
    // goes back to the main menu.
    const Step steps[] = {{MenuScreenNone, MenuScreenMain},
                          {MenuScreenMain, MenuScreenNone},
                          {MenuScreenHostSetup, MenuScreenMain}};
    for (const Step& s : steps) {
        game().menu.SetScreen(s.before);
        game().controls.escape.pressed = true;
        game().HandleEscape();
        EXPECT_EQ(game().menu.Screen(), s.after);
    }
}

TEST_F(GameMenu, CreditsAreRefusedInANetworkGame) {
    game().menu.SetScreen(MenuScreenCredits);
    game().mode = GameModeHost;
    EXPECT_FALSE(game().UpdateMenuFrame());
    EXPECT_EQ(game().menu.Screen(), MenuScreenNone);
    EXPECT_FALSE(game().frameDrawn);
    // Outside a network game the credits frame is the Game's own.
    game().mode = GameModeTitle;
    game().menu.SetScreen(MenuScreenCredits);
    EXPECT_TRUE(game().UpdateMenuFrame());
    EXPECT_TRUE(game().frameDrawn);
    EXPECT_EQ(game().menu.Screen(), MenuScreenCredits);
}

TEST_F(GameMenu, TheEndScreenDrawsTheScoresOnceAndEndsWhenLeft) {
    StartSkirmish(game(), 2);
    game().matchFlags |= MatchFlagOver;
    game().menu.SetScreen(MenuScreenAfterMatch);
    Device().ClearDraws();
    Frame();
    EXPECT_TRUE(game().frameDrawn);
    EXPECT_TRUE(overlay.ScoreListVisible());
    EXPECT_EQ(scores.draws, 1);
    EXPECT_TRUE(game().matchFlags & MatchFlagOver);
    // The galaxy under the banner; the closing cutscene shows the galaxy alone.
    const std::size_t withBanner = Device().Draws().size();
    game().missionObjective.condition = MissionConditionCampaignEnd;
    Device().ClearDraws();
    Frame();
    EXPECT_EQ(scores.draws, 2);
    EXPECT_EQ(Device().Draws().size() + 1, withBanner);
    game().missionObjective.condition = 0;
    // "Done" leaves the end screen: the next frames return to the title match.
    game().menu.SetScreen(MenuScreenMain);
    Frame();
    EXPECT_FALSE(game().matchFlags & MatchFlagOver);
    EXPECT_TRUE(game().endGameRequest);
    Frame();
    EXPECT_TRUE(game().IsTitleMatch());
    EXPECT_EQ(game().menu.Screen(), MenuScreenMain);
}

TEST_F(GameMenu, TheGameLaysOutItsOwnImages) {
    const GameScreenItems& s = game().screenItems;
    // 800 x 600: the loading image is 512 square and centred.
    EXPECT_EQ(s.loadingImage.width, 512);
    EXPECT_EQ(s.loadingImage.x, 144);
    EXPECT_EQ(s.loadingImage.y, 44);
    EXPECT_EQ(s.galaxyImage.width, 800);
    EXPECT_EQ(s.galaxyImage.height, 600);
    // The galaxy lies under the banner: both in the first layer, the galaxy queued first.
    EXPECT_TRUE(s.galaxyImage.underlay);
    EXPECT_TRUE(s.endBanner.underlay);
    EXPECT_EQ(s.endBanner.x, 300);
    EXPECT_EQ(s.endBanner.width, 200);
    EXPECT_EQ(s.endBanner.height, 50);
    EXPECT_EQ(s.titleImage.x, 800 - 160 - 2);
    EXPECT_EQ(s.titleImage.width, 160);
    EXPECT_EQ(s.titleImage.height, 160 * 109 / 256);
    EXPECT_EQ(s.chatEntryBackdrop.x, 638);
    EXPECT_EQ(s.chatEntryBackdrop.width, 162);
}

TEST_F(GameMenu, TheStatusReadOutShowsTheHitRatioOrTheOwnPosition) {
    game().UpdateStatusReadout();
    EXPECT_STREQ(game().screenItems.statusBox.Text(), "Hit Ratio: ---.--% (0)");
    game().screenItems.laserShotsEnded = 8.0f;
    game().screenItems.laserShotsHit = 2.0f;
    game().UpdateStatusReadout();
    EXPECT_STREQ(game().screenItems.statusBox.Text(), "Hit Ratio: 25.00% (8)");
    StartSkirmish(game(), 2);
    ASSERT_NE(game().LocalShip(), nullptr);
    game().LocalShip()->position = {1.0f, 2.5f, -3.0f};
    game().UpdateStatusReadout();
    EXPECT_STREQ(game().screenItems.statusBox.Text(), "(1.00, 2.50, -3.00)");
}

TEST_F(GameMenu, TheCommandLineActsOnTheMenu) {
    game().HostFromCommandLine("");
    EXPECT_EQ(game().menu.Screen(), MenuScreenHostSetup);
    game().JoinFromCommandLine("example.net -port 6000");
    EXPECT_STREQ(game().menu.ServerAddress(), "example.net");
    EXPECT_EQ(game().menu.Screen(), MenuScreenConnecting);
    EXPECT_TRUE(game().menu.startRequest);
    EXPECT_TRUE(game().menu.networkChoice);
    EXPECT_FALSE(game().menu.hostChoice);
}

TEST_F(GameMenu, TheCampaignReachesTheMenuAndThePauseText) {
    ASSERT_TRUE(game().menu.IsShipLocked(3));
    game().Hooks().UnlockShip(3);
    EXPECT_FALSE(game().menu.IsShipLocked(3));
    EXPECT_NE(ReadBytes(PlayerOptions::FileName).find("ldata:" + game().menu.UnlockRecordText()),
              std::string::npos);
    game().matchFlags = MatchFlagCampaign;
    game().Hooks().ShowBestScores(true);
    EXPECT_EQ(game().menu.Screen(), MenuScreenCampaignScores);
    game().Hooks().QueuePausedText();
    EXPECT_EQ(overlay.TextCount(), 1);
}
