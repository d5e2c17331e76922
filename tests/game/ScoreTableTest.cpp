/*
 * Checks how score rows are ranked and how row and team indexes outside the table are treated. The
 * scores are static state shared by the tests, so the fixture wipes rows and team totals first,
 * and Enter fills one row through the public setters. ScoreList then ranks the active rows; ranks
 * count from 1 while rows count from 0.
 */
#include "game/ScoreTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScoreTable::ClearAll();
        for (int t = 0; t < ScoreTable::kTeams; ++t) ScoreTable::SetTeamScore(t, 0);
    }
    static void Enter(int row, const char* name, int score) {
        ScoreTable::SetName(row, name);
        ScoreTable::SetActive(row, true);
        ScoreTable::SetScore(row, score);
    }
};

TEST_F(ScoreTableTest, RankingPutsTheLaterRowFirstOnEqualScores) {
    Enter(2, "two", 30);
    Enter(5, "five", 50);
    Enter(7, "seven", 30);
    Enter(9, "hidden", 99);
    // Row 9 keeps its 99, the highest score here, so it would take rank 1 if inactive rows were
    // ranked.
    ScoreTable::SetActive(9, false);
    ScoreList::Refresh();
    ASSERT_EQ(ScoreList::RankedCount(), 3);
    EXPECT_EQ(ScoreList::RankedRow(1), 5);
    EXPECT_EQ(ScoreList::RankedRow(2), 7);
    EXPECT_EQ(ScoreList::RankedRow(3), 2);
    EXPECT_STREQ(ScoreList::GetRankedRecord(1)->name, "five");
    EXPECT_EQ(ScoreList::GetRankedRecord(0), nullptr);
    EXPECT_EQ(ScoreList::GetRankedRecord(4), nullptr);
    // 30 + 25 = 55 lifts row 2 above row 5's 50 without a second Refresh.
    ScoreTable::AddScore(2, 25);  // a score change re-ranks at once
    EXPECT_EQ(ScoreList::RankedRow(1), 2);
    ScoreList::ClearLabels();
    EXPECT_EQ(ScoreList::RankedCount(), 0);
}

TEST_F(ScoreTableTest, RowsAndTeamsOutsideTheTableAreIgnored) {
    // A name of 60 characters is cut to 47, not rejected.
    Enter(0, std::string(60, 'n').c_str(), 4);
    EXPECT_EQ(std::string(ScoreTable::GetRecord(0)->name), std::string(47, 'n'));
    for (int row : {-1, 64, 1000}) {
        ScoreTable::SetScore(row, 5);
        ScoreTable::AddScore(row, 5);
        ScoreTable::SetName(row, "x");
        ScoreTable::SetActive(row, true);
        ScoreTable::ResetPlayer(row);
        EXPECT_EQ(ScoreTable::GetRecord(row), nullptr);
    }
    ScoreTable::SetTeamScore(8, 5);
    ScoreTable::AddTeamScore(-1, 5);
    EXPECT_EQ(ScoreTable::GetTeamScore(8), 0);
    EXPECT_EQ(ScoreTable::GetTeamScore(-1), 0);
    ScoreTable::AddTeamScore(1, 5);
    ScoreTable::AddTeamScore(1, 2);
    EXPECT_EQ(ScoreTable::GetTeamScore(1), 7);
    ScoreTable::SetStatA(0, 3);
    ScoreTable::ResetPlayer(0);
    EXPECT_EQ(ScoreTable::GetRecord(0)->score, 0);
    EXPECT_EQ(ScoreTable::GetRecord(0)->counterA, 0);
    // The reset clears the numbers but leaves the row active.
    EXPECT_TRUE(ScoreTable::GetRecord(0)->active);
}

TEST_F(ScoreTableTest, ThirtyThirdRankAndBeyond) {
    // Scores fall by one per row, so rank r must hold row r - 1: rank 33 is row 32 with 68 points.
    for (int row = 0; row < 40; ++row) Enter(row, "p", 100 - row);
    ScoreList::Refresh();
    EXPECT_EQ(ScoreList::RankedCount(), 40);
    EXPECT_EQ(ScoreList::RankedRow(33), 32);
    EXPECT_EQ(ScoreList::RankedRow(40), 39);
}

}  // namespace
