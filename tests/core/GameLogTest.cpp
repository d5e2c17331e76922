/*
 * Checks the text log and the version constants. StartLogSession empties gamelog.txt and writes a
 * first entry, LogMessage appends a time-stamped one, and LogSafeText replaces the characters that
 * could break an entry apart. Clock times vary, so entries are compared by the shape of their time
 * and the exact text after it.
 */
#include "core/GameLog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/Version.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The line is the asctime form ("Www Mmm dd hh:mm:ss yyyy"), a blank and the text.
bool IsEntry(const std::string& line, const std::string& text) {
    // A stands for a letter, 9 for a digit and _ for a blank or a digit; other characters stand
    // for themselves.
    const std::string form = "AAA AAA _9 99:99:99 9999";
    // Checked first, so that the loop below cannot index past the end of a short line.
    if (line.size() != form.size() + 1 + text.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const char f = form[i];
        const bool ok = f == 'A'   ? std::isalpha(c)
                        : f == '9' ? std::isdigit(c)
                        : f == '_' ? (c == ' ' || std::isdigit(c))
                                   : c == f;
        if (!ok) return false;
    }
    return line.compare(form.size(), std::string::npos, " " + text) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    // Keeps a last piece that has no newline. Text that ends in a newline adds no empty line here,
    // while "a\n\n" gives "a" and "".
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TEST(GameLogTest, TimeTextHasTheAsctimeForm) {
    std::tm t{};
    t.tm_wday = 2;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    t.tm_year = 2027 - 1900;
    // The day is padded with a blank, not a zero, which keeps the text at 24 characters for
    // one-digit and two-digit days alike.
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
    // The percent signs have to come out unchanged: the message is plain text and not a format
    // string.
    LogMessage("100% done %s %d");
    LogMessage("----------- Match Complete -----------\n");
    StartLogSession();  // a second run keeps only its own session
    LogMessage("100% done %s %d");
    LogMessage("----------- Match Complete -----------\n");

    const std::string log = ScratchFolder::Read("gamelog.txt");
    const std::vector<std::string> lines = Lines(log);
    // Three entries and one empty line: the last message brings its own newline and the log adds
    // another.
    ASSERT_EQ(lines.size(), 4u) << log;
    EXPECT_TRUE(IsEntry(lines[0], "Log Session Created.")) << lines[0];
    EXPECT_TRUE(IsEntry(lines[1], "100% done %s %d")) << lines[1];
    EXPECT_TRUE(IsEntry(lines[2], "----------- Match Complete -----------")) << lines[2];
    EXPECT_EQ(lines[3], "");  // the text's own newline
    EXPECT_EQ(log.back(), '\n');
}

TEST(GameLogTest, ControlCharactersCannotForgeLines) {
    // One newline at the very end is kept, and control characters before it turn into '?'. The
    // bell case is split into two literals because "\x07de" would be read as one longer hex
    // escape.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "plain"},
        {"evil\nFri Jan  1 00:00:00 2027 fake", "evil?Fri Jan  1 00:00:00 2027 fake"},
        {"tab\tcr\rbell\x07"
         "del\x7f",
         "tab?cr?bell?del?"},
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
    // One newline for the session entry and one for the message, so the embedded one started no
    // new line.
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
