/*
 * Checks the kill and suicide texts and how the Game announces them. The text tests call the
 * format functions with a fixed roll, or seed the random source to predict the roll. The
 * announcement tests use a Game that is created but not initialised, with a chat box, two named
 * players and a scratch folder, and then read the chat box, the player table and the game log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/KillMessages.h"
#include "game/ScoreTable.h"
#include "net/PlayerTable.h"
#include "platform/rand/Random.h"
#include "tests/support/ScratchFolder.h"
#include "ui/ChatBox.h"

namespace {

TEST(KillTextTest, EveryRollFillsItsNamesInItsOwnOrder) {
    // The position in the table is the roll. Rows 1, 3 and 13 name the victim first, so swapped
    // names would show up. If the count grows, the new rows are null here and the comparison fails
    // until their text is added.
    const char* expected[kKillTextCount] = {
        "Kay causes Vee some high-powered pain!",
        "Vee chews Kay's blasters",
        "Kay dominates Vee!",
        "Vee contributes to Kay's kill score",
        "Kay uses Vee for target practice.",
        "Kay blows Vee's ship out of the sky.",
        "Kay turns Vee into a pretty, glowing cloud.",
        "Kay's blasters cut Vee's ship to ribbons!",
        "Kay makes Vee go boom!",
        "Kay schools Vee in the fine art of dogfighting.",
        "Kay obliterates Vee!",
        "Kay destroys Vee.",
        "Kay turns Vee's ship into scrap!",
        "Vee is wiped out by Kay!",
        "Kay pounds Vee's ship to pieces!",
        "Kay makes Vee eat skarn!",
    };
    char text[kKillMessageSize];
    for (int roll = 0; roll < kKillTextCount; ++roll) {
        FormatKillText(text, sizeof(text), roll, "Kay", "Vee");
        EXPECT_STREQ(text, expected[roll]) << "roll " << roll;
    }
}

TEST(KillTextTest, EverySuicideRollNamesThePilot) {
    const char* expected[kSuicideTextCount] = {
        "Ann departs the cruel universe.",
        "Ann fails to learn how to stop.",
        "Ann's last word is 'Oops!'",
        "Ann crashes spectacularly!",
        "Ann learns about inertia the hard way.",
        "Ann discovers space isn't empty enough.",
        "Ann meets an embarassing, self-inflicted end.",
    };
    char text[kKillMessageSize];
    for (int roll = 0; roll < kSuicideTextCount; ++roll) {
        FormatSuicideText(text, sizeof(text), roll, "Ann");
        EXPECT_STREQ(text, expected[roll]) << "roll " << roll;
    }
}

TEST(KillTextTest, TheRollIsOneDrawOfTheGameSequence) {
    platform::SeedRandom(77);
    const int roll = platform::Random() % kKillTextCount;
    // The draw after the roll is kept as well. From the same seed FormatKillMessage has to pick
    // the same text and leave the sequence exactly here, which shows that it draws once.
    const int next = platform::Random();
    platform::SeedRandom(77);
    char rolled[kKillMessageSize];
    char direct[kKillMessageSize];
    FormatKillMessage(rolled, sizeof(rolled), "Kay", "Vee");
    FormatKillText(direct, sizeof(direct), roll, "Kay", "Vee");
    EXPECT_STREQ(rolled, direct);
    EXPECT_EQ(platform::Random(), next);
}

// A Game with its chat box and named player slots, in a scratch folder for the game log.
class AnnounceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = Game::Create();
        SetGame(game.get());
        game->chatBox = &chat;
        PlayerTable& players = GetPlayerTable();
        // The player table is shared by the whole program, so slots that earlier tests filled are
        // emptied first.
        for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) players.Free(slot);
        players.SetPlayer("Kay", 1, PlayerTable::kOwnConnection, true);
        // The percent signs show that a name is treated as plain text. Used as a format string, %s
        // would ask for an argument that nobody passed.
        players.SetPlayer("100% V%s%n", 2, PlayerTable::kOwnConnection, true);
        // Starting from an empty log means that what a test finds in it was written by that test.
        ScratchFolder::Write("gamelog.txt", "");
    }
    void TearDown() override {
        // The global pointer is cleared while the Game still exists; the Game itself goes later
        // with the fixture's members.
        SetGame(nullptr);
        for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) GetPlayerTable().Free(slot);
    }
    std::string NewestLine() const { return chat.Line(chat.ViewPosition()); }

    // Members are destroyed in reverse order: first the Game, then the chat box it points to, and
    // the folder last.
    ScratchFolder folder;
    ChatBox chat;
    std::unique_ptr<Game> game;
};

TEST_F(AnnounceTest, AKillIsShownWhiteWithNamesUnchangedAndLogged) {
    platform::SeedRandom(5);
    // The roll is drawn ahead and the seed set again, so AnnounceKill makes the same draw and its
    // text can be predicted.
    const int roll = platform::Random() % kKillTextCount;
    platform::SeedRandom(5);
    game->AnnounceKill(1, 2);
    char expected[kKillMessageSize];
    FormatKillText(expected, sizeof(expected), roll, "Kay", "100% V%s%n");
    EXPECT_EQ(NewestLine(), expected);
    EXPECT_EQ(chat.LineColour(chat.ViewPosition()), 0xFFFFFFFFu);
    EXPECT_NE(ScratchFolder::Read("gamelog.txt").find(expected), std::string::npos);
}

TEST_F(AnnounceTest, TeamKillsAndSuicidesAreShownButNotLogged) {
    game->AnnounceTeamKill(1, 2);
    EXPECT_EQ(NewestLine(), "Kay team-killed 100% V%s%n");
    game->AnnounceSuicide(1);
    // The roll is not fixed here, so the test looks for what the suicide texts share: the pilot's
    // name at the very start.
    EXPECT_EQ(NewestLine().rfind("Kay", 0), 0u);
    EXPECT_EQ(chat.LineCount(), 2);
    EXPECT_EQ(ScratchFolder::Read("gamelog.txt"), "");
}

TEST_F(AnnounceTest, ANameChangeIsCutInItsOwnCopyAndShownRed) {
    char name[48];
    // Forty letters are more than the 31 that are kept.
    std::memset(name, 'N', 40);
    name[40] = '\0';
    const std::string given = name;
    game->OnNameChange(1, name);
    EXPECT_EQ(given, name);  // the caller's text is untouched
    const std::string cut(31, 'N');
    // The line has the old name in front, so that name must be read before the table takes the new
    // one.
    EXPECT_EQ(NewestLine(), "Kay has become '" + cut + "'.");
    EXPECT_EQ(chat.LineColour(chat.ViewPosition()), 0xFFFF0000u);
    EXPECT_EQ(std::string(GetPlayerTable().Name(1)), cut);
    EXPECT_EQ(std::string(ScoreTable::GetRecord(1)->name), cut);
}

TEST_F(AnnounceTest, WithoutAChatBoxNothingIsShown) {
    game->chatBox = nullptr;
    game->AnnounceTeamKill(1, 2);
    game->OnNameChange(2, "Zed");
    EXPECT_EQ(chat.LineCount(), 0);
    // The name is still stored when there is no chat box; just the line is left out.
    EXPECT_STREQ(GetPlayerTable().Name(2), "Zed");
}

}  // namespace
