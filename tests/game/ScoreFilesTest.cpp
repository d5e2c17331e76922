/*
 * Checks the two score files, hiscores.dat and saves.dat, byte by byte and through the tables that
 * read them. Each file holds three records of 40 bytes: level and score as four little-endian
 * bytes each, then a name field of 32. A table reads its file at the first Get or Submit, then
 * answers from memory and writes changes through to disk. High scores accept a record just when it
 * beats the old one, while save slots take whatever is set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/HighScores.h"
#include "game/SaveSlots.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Every test starts in an empty folder with both tables unread.
class ScoreFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are static and outlive a test. Without forgetting, a test would get the
        // records of the previous one instead of reading its own folder.
        HighScores::Forget();
        SaveSlots::Forget();
    }
    void TearDown() override {
        HighScores::Forget();
        SaveSlots::Forget();
    }
    static ScoreFileRecord Record(int level, int score, const char* name) {
        ScoreFileRecord r{};
        r.level = level;
        r.score = score;
        // The record starts as zeros and the copy stops one short of the field, so the name ends
        // in a zero even when it is cut.
        std::strncpy(r.name, name, sizeof(r.name) - 1);
        return r;
    }
    ScratchFolder folder;
};

TEST_F(ScoreFilesTest, TheFirstGetCreatesThreeZeroRecords) {
    EXPECT_FALSE(std::filesystem::exists("hiscores.dat"));
    const ScoreFileRecord* first = HighScores::Get(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->score, 0);
    EXPECT_EQ(ScratchFolder::Read("hiscores.dat"), std::string(120, '\0'));
    // Each table creates its own file, so reading the high scores must not touch the saves.
    EXPECT_FALSE(std::filesystem::exists("saves.dat"));
}

TEST_F(ScoreFilesTest, RecordsAreWrittenFieldByFieldLittleEndian) {
    ASSERT_TRUE(HighScores::Submit(1, Record(3, 240, "Ace")));
    const std::string bytes = ScratchFolder::Read("hiscores.dat");
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(bytes.substr(0, 40), std::string(40, '\0'));
    // The length is given because the text holds zero bytes, where a plain conversion would stop.
    // The literal is split because "\x00" followed by "Ace" would read the letters as further hex
    // digits. F0 is the score, 240.
    const std::string expected(
        "\x03\x00\x00\x00\xF0\x00\x00\x00"
        "Ace\x00",
        12);
    EXPECT_EQ(bytes.substr(40, 12), expected);
    // The name field runs from byte 48 to 79. Its first four bytes were compared above and the
    // rest must be zero.
    EXPECT_EQ(bytes.substr(52, 28), std::string(28, '\0'));
    EXPECT_EQ(bytes.substr(80, 40), std::string(40, '\0'));
}

TEST_F(ScoreFilesTest, OnlyAHigherScoreIsStored) {
    ASSERT_TRUE(HighScores::Submit(0, Record(2, 500, "First")));
    // A tie keeps the older record, so the comparison is strict.
    EXPECT_FALSE(HighScores::Submit(0, Record(4, 500, "Equal")));
    EXPECT_STREQ(HighScores::Get(0)->name, "First");
    EXPECT_TRUE(HighScores::Submit(0, Record(4, 501, "Better")));
    EXPECT_EQ(HighScores::Get(0)->score, 501);
    EXPECT_EQ(HighScores::Get(0)->level, 4);
    EXPECT_FALSE(HighScores::Submit(3, Record(1, 9999, "Nobody")));
    EXPECT_FALSE(HighScores::Submit(-1, Record(1, 9999, "Nobody")));
}

TEST_F(ScoreFilesTest, OutOfRangeDifficultiesAnswerNullAndLeaveTheFile) {
    // The table is loaded first and its file then removed, so a file that reappears can come just
    // from the calls below.
    ASSERT_NE(HighScores::Get(0), nullptr);
    std::filesystem::remove("hiscores.dat");
    EXPECT_EQ(HighScores::Get(3), nullptr);
    EXPECT_EQ(HighScores::Get(-1), nullptr);
    EXPECT_EQ(SaveSlots::Get(3), nullptr);
    EXPECT_FALSE(std::filesystem::exists("hiscores.dat"));
}

TEST_F(ScoreFilesTest, LongNamesKeepThirtyOneCharactersAndEnd) {
    const std::string forty(40, 'n');
    ScoreFileRecord r{};
    r.score = 10;
    std::memcpy(r.name, forty.data(), sizeof(r.name));  // a full field without an end
    ASSERT_TRUE(HighScores::Submit(2, r));
    EXPECT_EQ(std::string(HighScores::Get(2)->name), std::string(31, 'n'));
    const std::string bytes = ScratchFolder::Read("hiscores.dat");
    // Record 2 starts at byte 80 and its name at 88, so this is byte 119, the last of the name and
    // of the file.
    EXPECT_EQ(bytes[80 + 8 + 31], '\0');
}

TEST_F(ScoreFilesTest, AStoredNameReplacesAllOfTheOldOne) {
    SaveSlots::Set(0, Record(5, 900, "Longer name here"));
    SaveSlots::Set(0, Record(2, 100, "Bo"));
    const std::string bytes = ScratchFolder::Read("saves.dat");
    // Bytes 8 to 39 are the name in slot 0. Writing no more than "Bo" and its end would leave the
    // tail of the longer name behind.
    EXPECT_EQ(bytes.substr(8, 32), std::string("Bo") + std::string(30, '\0'));
    // A lower score over a higher one is stored in a save slot.
    EXPECT_EQ(SaveSlots::Get(0)->score, 100);
    EXPECT_EQ(SaveSlots::Get(0)->level, 2);
}

TEST_F(ScoreFilesTest, LoadedFilesAreReadOnceAndTerminated) {
    std::string bytes(120, '\0');
    // Record 1 starts at byte 40, with its score at 44 and its name at 48. The score is 0x2C + 1 *
    // 256 = 44 + 256 = 300.
    bytes[40] = 7;                        // level 7
    bytes[44] = static_cast<char>(0x2C);  // score 300 = 0x012C
    bytes[45] = 1;
    for (int i = 48; i < 80; ++i) bytes[i] = 'x';  // a name without an end
    ScratchFolder::Write("hiscores.dat", bytes);
    const ScoreFileRecord* r = HighScores::Get(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->level, 7);
    EXPECT_EQ(r->score, 300);
    EXPECT_EQ(std::string(r->name), std::string(31, 'x'));
    // Afterwards the memory copy is the truth.
    ScratchFolder::Write("hiscores.dat", std::string(120, '\0'));
    // The file now says 0, but the loaded table does not look at it again until Forget.
    EXPECT_EQ(HighScores::Get(1)->score, 300);
}

TEST_F(ScoreFilesTest, AShortFileFillsWhatItHolds) {
    // Five bytes hold the whole level and the lowest byte of the score. What the file lacks counts
    // as zero, so the score is 16 and slot 2 is empty.
    ScratchFolder::Write("saves.dat", std::string("\x09\x00\x00\x00\x10", 5));
    const ScoreFileRecord* r = SaveSlots::Get(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->level, 9);
    EXPECT_EQ(r->score, 0x10);
    EXPECT_EQ(SaveSlots::Get(2)->score, 0);
}

TEST_F(ScoreFilesTest, ClearSlotZeroesTheRecordOnDisk) {
    ASSERT_TRUE(HighScores::Submit(2, Record(8, 4000, "Top")));
    HighScores::ClearSlot(2);
    EXPECT_EQ(HighScores::Get(2)->score, 0);
    EXPECT_EQ(ScratchFolder::Read("hiscores.dat"), std::string(120, '\0'));
}

TEST_F(ScoreFilesTest, AFailedWriteIsLoggedAndTheChangeHolds) {
    // Loads the table while the file is still readable, so that the write is the step that fails.
    ASSERT_NE(HighScores::Get(0), nullptr);
    // A folder in the file's place cannot be replaced by the write.
    std::filesystem::remove("hiscores.dat");
    std::filesystem::create_directory("hiscores.dat");
    // An entry inside keeps the folder from being removed like an empty one, which would clear the
    // way for the file.
    std::filesystem::create_directory("hiscores.dat/keep");
    // The result tells whether the score was accepted, not whether it reached the disk.
    EXPECT_TRUE(HighScores::Submit(0, Record(1, 50, "Held")));
    EXPECT_EQ(HighScores::Get(0)->score, 50);
    EXPECT_NE(ScratchFolder::Read("gamelog.txt").find("Could not write hiscores.dat"),
              std::string::npos);
}

}  // namespace
