/*
 * Checks the game log from its time text up to the whole file on disk. The time and cleaning
 * helpers are tested directly, then StartLogSession and LogMessage run inside a scratch folder and
 * the resulting gamelog.txt is read back. StartLogSession has to come first, since it empties the
 * file that later messages append to. The version constants are checked here too.
 */
#include "shell/GameLog.h"

#include <gtest/gtest.h>

#include <regex>

#include "ScratchFolder.h"
#include "shell/Version.h"

namespace {

// The asctime form: "Www Mmm dd hh:mm:ss yyyy".
const std::string kTime = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}";

TEST(GameLogTest, TimeTextHasTheAsctimeForm) {
    std::tm t{};
    t.tm_wday = 2;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 stand for January 2027.
    t.tm_year = 2027 - 1900;
    EXPECT_EQ(LogTimeText(&t), "Tue Jan  5 07:03:09 2027");
    t.tm_mday = 25;
    EXPECT_EQ(LogTimeText(&t).size(), 24u);
    EXPECT_EQ(LogTimeText(nullptr), "(no time recorded)");
}

TEST(GameLogTest, SessionTruncatesAndEntriesAppendLiterally) {
    ScratchFolder folder;
    ScratchFolder::Write("gamelog.txt", "old session\n");
    StartLogSession();
    LogMessage("Starting new match");
    LogMessage("100% done %s %d");
    LogMessage("----------- Match Complete -----------\n");
    StartLogSession();  // a second run keeps only its own session
    LogMessage("100% done %s %d");
    LogMessage("----------- Match Complete -----------\n");

    const std::string log = ScratchFolder::Read("gamelog.txt");
    // The last message brings its own newline and the log adds another, hence the blank line at
    // the end. The percent signs must come through unformatted.
    const std::string expected = kTime + " Log Session Created\\.\n" + kTime + " 100% done %s %d\n" + kTime +
                                 " ----------- Match Complete -----------\n\n";
    EXPECT_TRUE(std::regex_match(log, std::regex(expected))) << log;
}

TEST(GameLogTest, ControlCharactersCannotForgeLines) {
    // The bell case is split into two literals because a hex escape would otherwise swallow the
    // "de" of "del". In "two\n\n" just the final newline survives; the one before it becomes a
    // question mark.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "plain"},
        {"evil\nFri Jan  1 00:00:00 2027 fake", "evil?Fri Jan  1 00:00:00 2027 fake"},
        {"tab\tcr\rbell\x07" "del\x7f", "tab?cr?bell?del?"},
        {"final newline\n", "final newline\n"},
        {"two\n\n", "two?\n"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // UTF-8 stays
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSafeText(c.text), c.written) << c.text;

    ScratchFolder folder;
    StartLogSession();
    LogMessage("Name\nWed Jan  1 00:00:00 2027 Log Session Created.");
    const std::string log = ScratchFolder::Read("gamelog.txt");
    // One newline ends the session line and one ends the message; the newline inside the name must
    // not add a third.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST(GameLogTest, UnwritableLogLosesTheEntryQuietly) {
    ScratchFolder folder;
    std::filesystem::create_directory("gamelog.txt");  // a folder in the way
    StartLogSession();
    LogMessage("lost");
    EXPECT_TRUE(std::filesystem::is_directory("gamelog.txt"));
}

TEST(VersionTest, Constants) {
    EXPECT_STREQ(GetVersionString(), "1.00.30");
    EXPECT_EQ(GetProtocolVersion(), 100);
}

}  // namespace
