/*
 * Drives the menu as a player would and checks the screens, requests, saved options and draws that
 * result. Each test starts from a freshly initialised Game in its own folder, picks a screen with
 * SetScreen, then feeds mouse, keyboard or typed keys through the fixture's helpers. The helpers
 * end in HandleInput, which runs one frame at a time, so a press shows its effect only after
 * enough frames have passed. Menu state is read back directly, while what was saved is read from
 * the options file. Drawing is a separate call, so tests of colours, spin or draw counts must call
 * Draw themselves.
 */
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "game/Game.h"
#include "input/Input.h"
#include "models/BaseModelLib.h"
#include "platform/clock/TestClock.h"
#include "render/BitmapFont.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "tests/render/RecordingFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"
#include "ui/PlayerOptions.h"
#include "ui/UnlockRecord.h"

namespace fs = std::filesystem;

namespace {

// Frame step in seconds, used both for the global FrameTime and for each advance of the test
// clock, so the two agree.
constexpr float kDt = 1.0f / 60.0f;
// The mouse rests in the last pixel of the 800 by 600 screen. No item reaches that corner: the
// rightmost ones, on screen 2, end at x = 490. A frame with a parked mouse therefore never hovers
// an item and leaves the keyboard item alone.
constexpr int kParkX = 799;
constexpr int kParkY = 599;

// The menu of a fresh Game on the recording device, in an empty folder holding the
// pictures the menu loads, with six playable ship classes (3..5 start locked) and the
// timer on a test clock.
struct MenuFixture : RecordingFixture {
    // The timer gets a pointer to this member, so it has to outlive every use of the timer;
    // TearDown takes it back before the fixture goes.
    platform::TestClock clock{5'000'000'000};
    std::unique_ptr<ScopedWorkDir> dir;
    std::unique_ptr<Game> game;
    ControlState controls{};

    // The order matters: the work folder comes first because the copies below go to relative
    // paths, the font and model are loaded after their files exist, and the menu is initialised
    // last, when ships, input and Game are ready.
    void SetUp() override {
        RecordingFixture::SetUp();
        dir = std::make_unique<ScopedWorkDir>("menu");
        for (const char* name : {"buttons.jpg", "infltico.bmp", "font.tga"})
            fs::copy_file(fs::path(KORVANE_DATA_DIR) / name, name);
        fs::create_directory("MS_Models");
        for (const char* name : {"claw.ms3d", "hull_claw.bmp", "hulldark.bmp", "shipdetail.bmp"})
            fs::copy_file(fs::path(KORVANE_DATA_DIR) / "MS_Models" / name,
                          fs::path("MS_Models") / name);
        BitmapFont::Init();
        // From here on time moves only when Frame advances the clock, so waits such as the button
        // press take the same number of frames on each run.
        SetTimerClock(&clock);
        FrameTime = kDt;
        ClearShipData();
        ShipDataCount = 6;
        for (int i = 0; i < 6; ++i) {
            std::snprintf(ShipData[i].ShipName, sizeof ShipData[i].ShipName, "Ship %d", i);
            std::snprintf(ShipData[i].desc, sizeof ShipData[i].desc, "About ship %d", i);
            std::snprintf(ShipData[i].ShipModelFile, sizeof ShipData[i].ShipModelFile, "claw.ms3d");
            ShipData[i].playable = true;
            // Pilot classes repeat 0, 1, 2 over the six ships, so ship 4 gets class 1. One test
            // later puts a value outside this range on purpose.
            ShipData[i].pilotClass = static_cast<std::int16_t>(i % 3);
        }
        BaseModelLib::ClearNames();
        BaseModelLib::FindOrLoad("claw.ms3d");
        SetDifficulty(0);
        SetPublicGameChosen(true);
        Input::Init();
        Input::SetTextEntry(false);
        game = Game::Create();
        SetGame(game.get());
        // Set before Init, which writes the first options file; that file is expected to hold
        // continuousServer:1.
        game->continuousPlay = true;
        menu().Init();
    }
    // Undoes SetUp roughly in reverse. The menu lives inside the Game, so it must shut down while
    // the Game still exists.
    void TearDown() override {
        menu().Shutdown();
        BaseModelLib::ReleaseAll();
        // The global pointer is cleared before the Game is destroyed, so it never points at a dead
        // object.
        SetGame(nullptr);
        game.reset();
        ClearShipData();
        SetTimerClock(nullptr);
        dir.reset();
        RecordingFixture::TearDown();
    }

    // Valid only between Game::Create in SetUp and game.reset in TearDown, as it dereferences the
    // pointer unchecked.
    Menu& menu() { return game->menu; }

    // One frame of the menu with the mouse at (x, y) and button 0 in that state.
    void Frame(int x = kParkX, int y = kParkY, int button = 0) {
        // Time moves before the input is handled, so the menu sees this frame's time already
        // elapsed.
        clock.AdvanceSeconds(kDt);
        MenuMouse mouse;
        mouse.x = x;
        mouse.y = y;
        mouse.button0 = button;
        menu().HandleInput(controls, mouse);
        // ENTER and ESC count as pressed for one frame only. Without this reset a single press
        // would be seen again on the following frames, perhaps on the next screen. TAB is not
        // reset here; the Tab helper releases it itself.
        controls.enter.pressed = false;
        controls.escape.pressed = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Exact match on the label, first hit wins, -1 when the current screen lacks it. Choose checks
    // for -1, but Click does not, so a label passed straight to Click must exist on the screen.
    int IndexOf(const char* label) {
        for (int i = 0; i < menu().ItemCount(); ++i)
            if (std::strcmp(menu().ItemLabel(i), label) == 0) return i;
        return -1;
    }
    // The item chosen by a click at its centre; the press shows for 0.075 s.
    void Click(int i) {
        // The centre comes from the item's current rectangle: item 0 of the main screen, at (0,
        // 120) and 180 by 40, is clicked at (90, 140).
        const Button& b = menu().buttons[i];
        Frame(b.Left() + b.Width() / 2, b.Top() + b.Height() / 2, 2);
        // Eight frames of 1/60 s make about 0.133 s, well past the 0.075 s press, so the action
        // has run by the time this returns. Five frames would be the least that could do.
        Frames(8);
    }
    // One frame with the key down and one with it up, so that the next call is a new press and not
    // the same key still held.
    void Tab() {
        controls.tab = true;
        Frame();
        controls.tab = false;
        Frame();
    }
    void Enter() {
        // This is the ENTER that chooses menu items, passed in the control state. A dialog's edit
        // box is confirmed with PressEnterKey instead, which goes through Input.
        controls.enter.pressed = true;
        Frame();
        Frames(8);
    }
    // The item reached with TAB from the keyboard item, then ENTER.
    void Choose(const char* label) {
        const int target = IndexOf(label);
        ASSERT_GE(target, 0) << label;
        // The limit of 40 steps turns an item that TAB can't reach into a failed check instead of
        // an endless loop. If the item is already the keyboard item, no TAB is sent.
        for (int guard = 0; menu().KeyboardItem() != target && guard < 40; ++guard) Tab();
        // A fatal check here leaves only this helper; the calling test goes on, so callers check
        // the resulting screen or value themselves.
        ASSERT_EQ(menu().KeyboardItem(), target) << label;
        Enter();
    }
    // Keys by their virtual-key codes: letters in capitals, '.' on its own key.
    void Type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            // The character code serves as the key code, which holds for capitals, space and
            // backspace ("\b" is 8). The dot is the exception: its character code is 46, but its
            // key is 190.
            const int key = *k == '.' ? 190 : *k;
            Input::OnKey(key, true);
            Input::OnKey(key, false);
        }
    }
    // Only queues the key with Input; the dialog acts on it in the next Frame.
    void PressEnterKey() {
        Input::OnKey(Input::KeyEnter, true);
        Input::OnKey(Input::KeyEnter, false);
    }
    // The path is relative, so this reads the file in the test's own folder, with its bytes as
    // written.
    std::string Options() { return ReadBytes(PlayerOptions::FileName); }
};

std::vector<std::string> Labels(Menu& m) {
    std::vector<std::string> labels;
    for (int i = 0; i < m.ItemCount(); ++i) labels.emplace_back(m.ItemLabel(i));
    return labels;
}

}  // namespace

// Items are compared as whole lists, so a missing, extra or reordered label fails. The expected
// position starts from the common column, and the special cases below override it.
TEST_F(MenuFixture, EveryScreenHasItsItemsInTheirPlaces) {
    struct Case {
        int screen;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {1, {"Single Player Game", "Multiplayer Game", "Options", "End Match", "Exit Korvane"}},
        {2, {"Host", "Connect", "Choose Team", "Back"}},
        {3,
         {"Start Free-for-all", "Start Team Battle", "Choose Battlefield", "Score Goal", "Public?",
          "Max Players", "Bots?", "Continuous?", "Back"}},
        {6, {}},
        {8, {"Credits", "Best Scores", "Choose Ship", "Choose Difficulty", "Change Name", "Main"}},
        {9, {}},
        {10,
         {"Start Campaign", "Load Campaign", "Start Free-for-all", "Choose Battlefield",
          "Score Goal", "Back"}},
        {11, {}},
        {13, {"Done"}},
        {14, {"Done"}},
        {16, {"Re-play", "Clear Scores", "Save Last Game", "Done"}},
        {17, {"Clear Scores", "Done"}},
        {18, {"Cancel"}},
    };
    game->matchFlags = MatchFlagCampaign;  // best scores after a game show outside the title
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Going through no screen first means each case enters its screen anew, whatever the case
        // before it left open.
        menu().SetScreen(MenuScreenNone);
        menu().SetScreen(c.screen);
        // Screen 11 is another way into the callsign dialog, so it reports that screen and not its
        // own number.
        EXPECT_EQ(menu().Screen(), c.screen == 11 ? MenuScreenEnterCallsign : c.screen);
        EXPECT_EQ(Labels(menu()), c.items);
        EXPECT_EQ(menu().IsDialogOpen(), c.screen == 6 || c.screen == 9 || c.screen == 11);
        for (int i = 0; i < menu().ItemCount(); ++i) {
            const Button& b = menu().buttons[i];
            EXPECT_EQ(b.Width(), 180);
            EXPECT_EQ(b.Height(), 40);
            EXPECT_EQ(b.normal.colour, 0x0AFFFFFFu);
            int left = 0;
            // Rows are 41 apart, one more than the height of 40: items 0, 1 and 2 stand at 120,
            // 161 and 202. The sum is kept in float and cut to int once, at the end.
            int top = static_cast<int>(600.0f * (0.2f + static_cast<float>(i) * 41.0f / 600.0f));
            if (c.screen == 3 && i >= 2)
                top =
                    static_cast<int>(600.0f * (0.2f + static_cast<float>(i + 1) * 41.0f / 600.0f));
            // These three sit beside the ship preview: 800 * (0.1175 + 0.334) is 361.2, cut to
            // 361, less half the width gives 271. Their tops are 312, 540 and 60 for items 2, 3
            // and 4.
            if (c.screen == 8 && i >= 2 && i <= 4) {
                left = static_cast<int>(800.0f * (94.0f / 800.0f + 0.334f)) - 90;
                top = static_cast<int>(600.0f * (i == 2 ? 0.52f : i == 3 ? 0.9f : 0.1f));
            }
            if (c.screen == 2 && i == 2) {
                left = 400 - 90;
                top = 540;
            }
            // A lone button is centred on x = 80 and so starts at -10, and its 40 rows from 570
            // run past the bottom edge. Its centre, (80, 590), is still on the screen, so Click
            // can reach it.
            if (c.items.size() == 1) {
                left = 80 - 90;
                top = 570;
            }
            EXPECT_EQ(b.Left(), left) << c.items[static_cast<std::size_t>(i)];
            EXPECT_EQ(b.Top(), top) << c.items[static_cast<std::size_t>(i)];
        }
    }
    // The screen 3 rows: items 0 and 1 at 120 and 161, row 2 left free, item 2 at 243.
    menu().SetScreen(3);
    EXPECT_EQ(menu().buttons[1].Top(), 161);
    EXPECT_EQ(menu().buttons[2].Top(), 243);
}

// Each row clicks one item and checks the screen it leads to, the request flags and the one effect
// named in check. "Start Team Battle" has no row because a click does not start it; a test below
// covers it from the keyboard.
TEST_F(MenuFixture, EveryActionDoesWhatItsItemSays) {
    struct Case {
        int from;
        const char* item;
        int to;
        const char* check;
    };
    const Case cases[] = {
        {1, "Single Player Game", 10, ""},
        {1, "Multiplayer Game", 2, ""},
        {1, "Options", 8, ""},
        {1, "End Match", 0, "endMatch"},
        {1, "Exit Korvane", 1, "quit"},
        {2, "Host", 3, ""},
        {2, "Connect", 6, ""},
        {2, "Choose Team", 2, "team"},
        {2, "Back", 1, ""},
        {3, "Start Free-for-all", 0, "hostFfa"},
        {3, "Choose Battlefield", 3, "battlefield"},
        {3, "Score Goal", 3, "scoreGoalSaved"},
        {3, "Public?", 3, "public"},
        {3, "Max Players", 3, "maxPlayers"},
        {3, "Bots?", 3, "bots"},
        {3, "Continuous?", 3, "continuous"},
        {3, "Back", 2, ""},
        {8, "Credits", 14, ""},
        {8, "Best Scores", 17, ""},
        {8, "Choose Ship", 8, "ship"},
        {8, "Choose Difficulty", 8, "difficulty"},
        {8, "Change Name", 9, ""},
        {8, "Main", 1, ""},
        {10, "Start Campaign", 0, "campaign"},
        {10, "Load Campaign", 0, "campaign"},
        {10, "Start Free-for-all", 0, "localFfa"},
        {10, "Choose Battlefield", 10, "battlefield"},
        {10, "Score Goal", 10, "scoreGoalUnsaved"},
        {10, "Back", 1, ""},
        {13, "Done", 1, ""},
        {14, "Done", 8, ""},
        {16, "Re-play", 0, "campaign"},
        {16, "Clear Scores", 17, ""},
        {16, "Save Last Game", 1, ""},
        {16, "Done", 1, ""},
        {17, "Clear Scores", 17, ""},
        {17, "Done", 1, ""},
        {18, "Cancel", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.item);
        // Screen 16 belongs to a finished campaign, so it needs that flag. The title match suits
        // the other rows, and keeps "Choose Difficulty" enabled.
        game->matchFlags = c.from == 16 ? MatchFlagCampaign : MatchFlagTitle;
        menu().SetScreen(MenuScreenNone);
        menu().SetScreen(c.from);
        menu().startRequest = true;  // cleared by every selection
        // Values carry over from row to row, so the expected results are worked out from what
        // stood just before the click.
        const int team = menu().team;
        const int field = menu().battlefieldIndex;
        const int goal = menu().scoreGoalIndex;
        const bool isPublic = IsPublicGameChosen();
        const int players = menu().maxPlayers;
        const bool bots = game->aiFill;
        const bool continuous = game->continuousPlay;
        const int difficulty = GetDifficulty();
        // Removed after the last SetScreen, so that a file found later can only come from the
        // click and the frames after it.
        std::filesystem::remove(PlayerOptions::FileName);
        Click(IndexOf(c.item));
        EXPECT_EQ(menu().Screen(), c.to);
        const std::string check = c.check;
        const bool starts = check == "hostFfa" || check == "campaign" || check == "localFfa";
        EXPECT_EQ(menu().startRequest, starts);
        // Each flag is tested for both values. "End Match" sets endMatchRequest, and the next row
        // expects it false again, so a flag left over from an earlier row would fail here.
        EXPECT_EQ(menu().endMatchRequest, check == "endMatch");
        EXPECT_EQ(menu().quitRequest, check == "quit");
        EXPECT_EQ(menu().hostChoice, check == "hostFfa");
        EXPECT_EQ(menu().networkChoice, check == "hostFfa");
        if (check == "hostFfa" || check == "localFfa") {
            EXPECT_EQ(menu().gameType, 0);
        }
        if (check == "campaign") {
            EXPECT_EQ(menu().gameType, MenuGameCampaign);
        }
        if (check == "team") {
            EXPECT_EQ(menu().team, 1 - team);
        }
        if (check == "battlefield") {
            // Seven battlefields in a ring: index 6 goes back to 0.
            EXPECT_EQ(menu().battlefieldIndex, (field + 1) % 7);
        }
        // A prefix test, so it takes both the saved and the unsaved score goal rows; they step the
        // same index and differ only in whether the file is written.
        if (check.rfind("scoreGoal", 0) == 0) {
            EXPECT_EQ(menu().scoreGoalIndex, (goal + 1) % 6);
        }
        if (check == "public") {
            EXPECT_NE(IsPublicGameChosen(), isPublic);
        }
        if (check == "maxPlayers") {
            // Steps of 4 up to 32, then back to 4: 8 gives 12, and 32 gives 4 because 36 is over
            // the limit.
            EXPECT_EQ(menu().maxPlayers, players + 4 > 32 ? 4 : players + 4);
        }
        if (check == "bots") {
            EXPECT_NE(game->aiFill, bots);
        }
        if (check == "continuous") {
            EXPECT_NE(game->continuousPlay, continuous);
        }
        if (check == "difficulty") {
            EXPECT_EQ(GetDifficulty(), (difficulty + 1) % 3);
        }
        // What is saved: host choices and the options screen's; the single-player score
        // goal and the battlefield are not.
        const bool saves = check == "team" || check == "scoreGoalSaved" || check == "maxPlayers" ||
                           check == "bots" || check == "continuous" || check == "difficulty" ||
                           check == "ship" || c.to == 8;
        EXPECT_EQ(std::filesystem::exists(PlayerOptions::FileName), saves);
        // "Connect" and "Change Name" leave a dialog open with text entry on, which must not carry
        // over to the next row.
        Input::SetTextEntry(false);
    }
}

TEST_F(MenuFixture, ScoreGoalsAndMaxPlayersCycle) {
    menu().SetScreen(3);
    // The first-run index is 3 with goal 21, which makes the ring 7, 11, 15, 21, 50, 9999 from
    // index 0. Six clicks come back to 21; the loop's seventh leaves it at 50.
    const int goals[] = {21, 50, 9999, 7, 11, 15, 21};
    for (int goal : goals) {
        EXPECT_EQ(menu().GetScoreGoal(), goal);
        Click(IndexOf("Score Goal"));
    }
    menu().maxPlayers = 28;
    Click(IndexOf("Max Players"));
    EXPECT_EQ(menu().maxPlayers, 32);
    Click(IndexOf("Max Players"));
    EXPECT_EQ(menu().maxPlayers, 4);
    EXPECT_NE(Options().find("maxships:4\n"), std::string::npos);
    // 6 is the last battlefield before the index wraps.
    menu().battlefieldIndex = 6;
    char name[64];
    menu().GetBattlefieldFileName(name, sizeof name);
    EXPECT_STREQ(name, "Skarn's_Tomb");
}

TEST_F(MenuFixture, TabEnterAndEscapeWalkTheScreens) {
    menu().SetScreen(1);
    EXPECT_EQ(menu().KeyboardItem(), 0);
    Frame();
    EXPECT_EQ(menu().buttons[0].state, ButtonHover);
    // Five TABs go once round the five items: i = 5 gives item 0 again. (i + 4) % 5 is the item
    // just left, which must lose its highlight, so i = 5 checks item 4.
    for (int i = 1; i <= 5; ++i) {
        Tab();
        EXPECT_EQ(menu().KeyboardItem(), i % 5);
        EXPECT_EQ(menu().buttons[i % 5].state, ButtonHover);
        EXPECT_EQ(menu().buttons[(i + 4) % 5].state, ButtonNormal);
    }
    Tab();  // "Multiplayer Game"
    Enter();
    EXPECT_EQ(menu().Screen(), MenuScreenMultiplayer);
    menu().Back();
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
    menu().Back();
    EXPECT_EQ(menu().Screen(), MenuScreenNone);
    EXPECT_EQ(menu().ItemCount(), 0);
}

TEST_F(MenuFixture, TheMouseTakesOverFromTheKeyboardItem) {
    menu().SetScreen(1);
    Frame();
    EXPECT_EQ(menu().buttons[0].state, ButtonHover);
    const Button& third = menu().buttons[2];
    Frame(third.Left() + 10, third.Top() + 10);
    // -1 means no keyboard item: pointing at an item drops the keyboard choice, so two items are
    // never lit at once.
    EXPECT_EQ(menu().KeyboardItem(), -1);
    EXPECT_EQ(menu().buttons[2].state, ButtonHover);
    EXPECT_EQ(menu().buttons[0].state, ButtonNormal);
    // Moved away, nothing stays lit until TAB or a new screen.
    Frame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menu().buttons[i].state, ButtonNormal);
    // ENTER with no keyboard item presses nothing.
    Enter();
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
}

TEST_F(MenuFixture, TeamBattleStartsFromTheKeyboardOnly) {
    menu().SetScreen(3);
    // Item 1 is "Start Team Battle". The click must neither leave the screen nor ask for a start.
    Click(1);
    EXPECT_EQ(menu().Screen(), MenuScreenHostSetup);
    EXPECT_FALSE(menu().startRequest);
    Choose("Start Team Battle");
    EXPECT_EQ(menu().Screen(), MenuScreenNone);
    EXPECT_TRUE(menu().startRequest);
    EXPECT_TRUE(menu().hostChoice);
    EXPECT_TRUE(menu().networkChoice);
    EXPECT_EQ(menu().gameType, MenuGameTeamBattle);
}

TEST_F(MenuFixture, EnterPressesOnlyEnabledItems) {
    game->matchFlags = MatchFlagFreeForAll;  // a player's match: no difficulty change
    menu().SetScreen(8);
    Frame();
    EXPECT_EQ(menu().buttons[3].state, ButtonDisabled);
    // TAB still stops on a disabled item, or Choose would fail its own check. It is ENTER that has
    // no effect there.
    Choose("Choose Difficulty");
    EXPECT_EQ(GetDifficulty(), 0);
    EXPECT_EQ(menu().Screen(), MenuScreenOptions);
    // In the title match it is offered again.
    game->matchFlags = MatchFlagTitle;
    // The enabled state is worked out again each frame, so a changed match flag needs no new
    // SetScreen. The keyboard item hasn't moved either, so a plain ENTER is enough.
    Frame();
    EXPECT_NE(menu().buttons[3].state, ButtonDisabled);
    Enter();
    EXPECT_EQ(GetDifficulty(), 1);
}

TEST_F(MenuFixture, TheNameDialogStoresWhatWasTyped) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Letters typed without shift are stored in lower case and leading spaces become '*'. The 36
    // letters of the last case are cut to 31, the box's capacity: the alphabet and then "abcde".
    const Case cases[] = {
        {"  X", "**x"},
        {" X", "*x"},
        {"ACE", "ace"},
        {"", "Player"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ", "abcdefghijklmnopqrstuvwxyzabcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        menu().SetCallsign("Player");
        menu().SetScreen(8);
        Choose("Change Name");
        ASSERT_EQ(menu().Screen(), MenuScreenEnterCallsign);
        ASSERT_TRUE(Input::IsTextEntry());
        EXPECT_STREQ(menu().EditBox().Caption(), "Enter Your Callsign:");
        Frame();
        // The old name is erased first.
        for (int i = 0; i < 6; ++i) Type("\b");
        Type(c.typed);
        Frame();
        PressEnterKey();
        Frame();
        EXPECT_EQ(menu().Screen(), MenuScreenOptions);
        EXPECT_STREQ(menu().Callsign(), c.stored);
        EXPECT_NE(Options().find(std::string("name:") + c.stored + "\n"), std::string::npos);
        EXPECT_FALSE(Input::IsTextEntry());
    }
}

TEST_F(MenuFixture, TheAddressDialogRequestsAJoin) {
    // The name dialog is opened first to show that the same edit box changes with its dialog: its
    // capacity goes from 31 to 64.
    menu().SetScreen(8);
    Choose("Change Name");
    EXPECT_EQ(menu().EditBox().Capacity(), 31);
    menu().SetScreen(2);
    EXPECT_FALSE(Input::IsTextEntry());  // leaving the name dialog ends text entry
    Choose("Connect");
    ASSERT_EQ(menu().Screen(), MenuScreenEnterAddress);
    EXPECT_EQ(menu().EditBox().Capacity(), 64);
    // The bar at the end belongs to the shown text only; the stored address comes out without it.
    EXPECT_STREQ(menu().EditBox().Text(), "127.0.0.1|");
    Frame();
    Type("\b\b\b\b\b\b\b\b\b10.1.2.3");
    Frame();
    PressEnterKey();
    Frame();
    EXPECT_EQ(menu().Screen(), MenuScreenConnecting);
    EXPECT_STREQ(menu().ServerAddress(), "10.1.2.3");
    EXPECT_TRUE(menu().startRequest);
    EXPECT_TRUE(menu().networkChoice);
    EXPECT_FALSE(menu().hostChoice);
    EXPECT_NE(Options().find("server:10.1.2.3\n"), std::string::npos);
}

TEST_F(MenuFixture, CancellingADialogReturnsToItsScreen) {
    // ESC from the name dialog, the Cancel button from the address dialog.
    menu().SetScreen(9);
    controls.escape.pressed = true;
    Frame();
    EXPECT_EQ(menu().Screen(), MenuScreenOptions);
    EXPECT_FALSE(menu().IsDialogOpen());
    EXPECT_FALSE(Input::IsTextEntry());
    menu().SetScreen(6);
    const Button& cancel = menu().cancelButton;
    // Cancel acts in the frame of the click, so a single Frame does and the wait in Click isn't
    // needed.
    Frame(cancel.Left() + 4, cancel.Top() + 4, 2);
    EXPECT_EQ(menu().Screen(), MenuScreenMultiplayer);
    EXPECT_FALSE(Input::IsTextEntry());
    EXPECT_STREQ(menu().ServerAddress(), "127.0.0.1");
}

TEST_F(MenuFixture, TheMessageBoxHoldsTheInputUntilClosed) {
    menu().SetScreen(1);
    menu().ShowMessageBox("The host refused you", "Refused");
    EXPECT_STREQ(menu().MessageBox().Text(), "The host refused you");
    // 400 - 303 + 4 puts the text at x = 101.
    EXPECT_EQ(menu().MessageBox().Left(), 400 - 303 + 4);
    // Items are neither hit nor chosen while it is open.
    Click(0);
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
    EXPECT_TRUE(menu().IsMessageBoxOpen());
    const Button& ok = menu().okButton;
    Frame(ok.Left() + 4, ok.Top() + 4, 2);
    EXPECT_FALSE(menu().IsMessageBoxOpen());
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
    // ESC closes it too, and the screen stays.
    menu().ShowMessageBox("again", "Note");
    controls.escape.pressed = true;
    Frame();
    EXPECT_FALSE(menu().IsMessageBoxOpen());
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
}

TEST_F(MenuFixture, BestScoresShowOutsideTheTitleMatch) {
    menu().SetScreen(1);
    menu().ShowBestScores(true);  // the title match keeps its screen
    EXPECT_EQ(menu().Screen(), MenuScreenMain);
    // The same call now changes the screen, because the match is no longer the title match.
    game->matchFlags = MatchFlagCampaign;
    menu().SetCampaignState(4, 120);
    menu().ShowBestScores(true);
    EXPECT_EQ(menu().Screen(), MenuScreenCampaignScores);
    EXPECT_FALSE(menu().NewTopScore());
    EXPECT_TRUE(menu().lastGameLine.Ready());
    for (const TextString& line : menu().bestScoreLines) EXPECT_TRUE(line.Ready());
    // Without a new best the names and lines take their plain colours.
    menu().Draw();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu().difficultyNames[i].Colour(), 0xffd0d0dfu);
        EXPECT_EQ(menu().bestScoreLines[i].Colour(), 0xffc0ffffu);
    }
    EXPECT_LT(menu().difficultyNames[2].Y(), menu().difficultyNames[1].Y());
    EXPECT_LT(menu().difficultyNames[1].Y(), menu().difficultyNames[0].Y());
}

TEST_F(MenuFixture, TheShipPreviewSpinsZoomsAndShowsLockedShips) {
    ASSERT_GE(BaseModelLib::Find("claw.ms3d"), 0);
    menu().SetScreen(8);
    ASSERT_TRUE(menu().PreviewLoaded());
    EXPECT_FLOAT_EQ(menu().PreviewZoom(), 1.0f);
    // 30 draws of 1/60 s are half a second, and 90 degrees in that time means 180 a second. The
    // clock does not move between these draws, so the motion doesn't depend on it.
    for (int i = 0; i < 30; ++i) menu().Draw();
    EXPECT_NEAR(menu().PreviewSpin(), 90.0f, 0.01f);
    EXPECT_NEAR(menu().PreviewZoom(), 0.25f, 0.001f);
    // With these 90 the total is 120 draws, two seconds and one full turn, so the angle has to
    // wrap from 360 to 0.
    for (int i = 0; i < 90; ++i) menu().Draw();
    EXPECT_NEAR(menu().PreviewSpin(), 0.0f, 0.05f);

    // Classes 1 and 2 are chosen; class 3 is locked: previewed, with the lock, not chosen.
    for (int expected : {1, 2}) {
        Choose("Choose Ship");
        EXPECT_EQ(menu().PreviewedShip(), expected);
        EXPECT_EQ(menu().chosenShip, expected);
    }
    // Emptied first, so that the count covers one Draw. The ships share one model, so the count
    // for a locked ship can differ only by what the lock adds.
    Device().ClearDraws();
    menu().Draw();
    const std::size_t unlockedDraws = Device().Draws().size();
    Choose("Choose Ship");
    EXPECT_EQ(menu().PreviewedShip(), 3);
    EXPECT_EQ(menu().chosenShip, 2);
    // The saved preference follows the chosen ship and not the previewed one.
    EXPECT_NE(Options().find("preferred_ship:2\n"), std::string::npos);
    Device().ClearDraws();
    menu().Draw();
    EXPECT_EQ(Device().Draws().size(), unlockedDraws + 1);  // the lock icon
    // With whole-number division this is 300 + 266 - 8 - 133 = 425.
    EXPECT_EQ(menu().lockIcon.x, 300 + 800 / 3 - 8 - 800 / 6);
    // Unlocked, the class can be chosen.
    menu().UnlockShip(3);
    EXPECT_FALSE(menu().IsShipLocked(3));
    // The preview stood on 3, so this step passes it by. Unlocking a ship does not choose it:
    // chosenShip is still 2.
    Click(IndexOf("Choose Ship"));  // on to 4, still locked
    EXPECT_EQ(menu().chosenShip, 2);
}

TEST_F(MenuFixture, TheFirstRunWritesThePlayerOptions) {
    // Init in SetUp found no options file and wrote this one. The order of its 11 lines is part of
    // the check, and the unlock text comes from UnlockRecord so that it isn't repeated here.
    EXPECT_EQ(Options(),
              "name:Player\nserver:127.0.0.1\npreferred_ship:0\npreferred_paint:0\n"
              "difficulty:0\npreferred_team:0\nldata:" +
                  UnlockRecord::Initial() +
                  "\nmaxships:8\nmaxscoreidx:3\nuseBots:1\ncontinuousServer:1\n");
    menu().SetScreen(2);
    Click(IndexOf("Choose Team"));
    EXPECT_NE(Options().find("preferred_team:1\n"), std::string::npos);
}

TEST_F(MenuFixture, AnUnlockSurvivesTheFile) {
    menu().UnlockShip(4);
    menu().chosenShip = 4;
    menu().SavePlayerOptions();
    // A second Menu shares nothing with the first but the file, so what it knows about ship 4 was
    // read from there.
    Menu other;
    other.LoadPlayerOptions();
    EXPECT_FALSE(other.IsShipLocked(4));
    EXPECT_TRUE(other.IsShipLocked(3));
    EXPECT_EQ(other.chosenShip, 4);
    int mask = 0;
    EXPECT_TRUE(UnlockRecord::Decode(other.UnlockRecordText(), mask));
    // The mask counts from the first locked class: 3 is bit 0 and 4 is bit 1, which gives 2.
    EXPECT_EQ(mask, 2);
}

TEST_F(MenuFixture, ACommandLineJoinKeepsTheFileToItsLines) {
    // The options file holds one setting per line, so a line break kept in the address would start
    // a second "name:" line. The breaks are dropped and the rest is joined.
    menu().JoinServerFromCommandLine("evil\nname:Hacker\r", "5012");
    EXPECT_STREQ(menu().ServerAddress(), "evilname:Hacker");
    EXPECT_EQ(menu().Screen(), MenuScreenConnecting);
    EXPECT_TRUE(menu().startRequest);
    EXPECT_TRUE(menu().networkChoice);
    const std::string text = Options();
    // The same 11 lines as in the first-run file; one kept line feed would make 12.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
    EXPECT_NE(text.find("name:Player\n"), std::string::npos);
}

TEST_F(MenuFixture, LeavingTheScreenEndsTheNameDialog) {
    menu().SetScreen(9);
    ASSERT_TRUE(Input::IsTextEntry());
    menu().SetScreenIfChanged(1);
    EXPECT_FALSE(Input::IsTextEntry());
    EXPECT_FALSE(menu().IsDialogOpen());
    // The Game's own transitions: credits end as the after-match screen.
    menu().SetScreenIfChanged(14);
    EXPECT_EQ(menu().Screen(), MenuScreenAfterMatch);
}

TEST_F(MenuFixture, ClassesPastTheLabelsAreNeverIndexed) {
    // Eight classes, the last two without labels, one with a class number out of range.
    ShipDataCount = 8;
    for (int i = 6; i < 8; ++i) {
        std::snprintf(ShipData[i].ShipName, sizeof ShipData[i].ShipName, "Extra %d", i);
        ShipData[i].playable = true;
    }
    ShipData[2].pilotClass = 9;
    menu().UnlockShip(3);
    menu().UnlockShip(4);
    menu().UnlockShip(5);
    menu().SetScreen(8);
    // The preview starts on 0, so the first step lands on 1, and the eighth wraps from 7 back to
    // 0.
    for (int expected : {1, 2, 3, 4, 5, 6, 7, 0}) {
        Choose("Choose Ship");
        EXPECT_EQ(menu().PreviewedShip(), expected);
        EXPECT_EQ(menu().chosenShip, expected);
        // Both drawing calls have no check of their own: they have to run through for each ship,
        // including those without a label and the one with pilot class 9.
        menu().Draw();
        menu().DrawText();
    }
}
