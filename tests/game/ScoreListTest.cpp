/*
 * Checks the text, position and drawing of the score list, which shows ranks in a free-for-all and
 * two team lines in a team match. Tests fill the static ScoreTable and set the match flags on
 * Game, then ScoreList::Refresh turns both into labels. Drawing goes to a recording device, so the
 * tests can count the draws and look through the calls without a real screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/ScoreTable.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"
#include "render/TextString.h"

namespace {

// The score list's texts on an 800 x 600 recording device, with a Game for the match flags
// and the local ship's team.
class ScoreListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording system must be in place before InitD3D, which creates the device from it.
        Graphics::UseSystem(&system);
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
        game = Game::Create();
        SetGame(game.get());
        game->matchFlags = MatchFlagFreeForAll;
        // The score table is static, so names and scores from an earlier test would otherwise
        // appear in the ranks.
        ScoreTable::ClearAll();
        for (int t = 0; t < ScoreTable::kTeams; ++t) ScoreTable::SetTeamScore(t, 0);
    }
    void TearDown() override {
        // The labels go while the graphics are still up, and the game is unset before its owner
        // frees it. The system is detached last, because this member ends with the fixture.
        ScoreList::ClearLabels();
        SetGame(nullptr);
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
    }
    static void Enter(int row, const char* name, int score) {
        ScoreTable::SetName(row, name);
        ScoreTable::SetActive(row, true);
        ScoreTable::SetScore(row, score);
    }
    // Needs the device that InitD3D creates, so it is usable after SetUp has succeeded.
    platform::RecordingDevice& Device() { return *system.LastDevice(); }

    platform::RecordingSystem system;
    std::unique_ptr<Game> game;
};

TEST_F(ScoreListTest, RanksReadNumberNameAndScoreInTwoColumns) {
    Enter(2, "Two", 30);
    Enter(5, "Five", 50);
    // Ties with row 2 at 30 points and is ranked ahead of it: among equal scores the higher row
    // comes first.
    Enter(7, "Seven", 30);
    Enter(9, "Hidden", 99);
    // With 99 points this row would lead the list, but inactive rows are left out and the ranks
    // close up.
    ScoreTable::SetActive(9, false);
    ScoreList::Refresh();
    EXPECT_STREQ(ScoreList::RankText(1), "1: Five   50");
    EXPECT_STREQ(ScoreList::RankText(2), "2: Seven   30");
    EXPECT_STREQ(ScoreList::RankText(3), "3: Two   30");
    EXPECT_STREQ(ScoreList::RankText(4), "");
    const TextString* first = ScoreList::RankLabel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->X(), 20.0f);
    EXPECT_FLOAT_EQ(first->Y(), 64.0f);
    EXPECT_EQ(first->Colour(), ScoreList::kTextColour);
    EXPECT_FLOAT_EQ(ScoreList::RankLabel(3)->Y(), 64.0f + 2 * 18.0f);

    // A column holds 32 ranks, 18 units apart. Rank 32 is at 64 + 31 * 18 = 622, and rank 33
    // starts the second column at the top. Rank 41 has no label, as there are 40 rows.
    for (int row = 0; row < 40; ++row) Enter(row, "p", 100 - row);
    EXPECT_FLOAT_EQ(ScoreList::RankLabel(32)->X(), 20.0f);
    EXPECT_FLOAT_EQ(ScoreList::RankLabel(32)->Y(), 64.0f + 31 * 18.0f);
    EXPECT_FLOAT_EQ(ScoreList::RankLabel(33)->X(), 420.0f);
    EXPECT_FLOAT_EQ(ScoreList::RankLabel(33)->Y(), 64.0f);
    EXPECT_EQ(ScoreList::RankLabel(41), nullptr);
}

TEST_F(ScoreListTest, TeamLinesMarkTheLocalShipsTeam) {
    game->matchFlags = MatchFlagTeam;
    ScoreTable::SetTeamScore(0, 12);
    ScoreTable::SetTeamScore(1, 7);
    struct Case {
        int localShip;
        int team;
        const char* alpha;
        const char* bravo;
    };
    // With no local ship (-1) the mark falls to ALPHA, the same as for a ship of team 0.
    const Case cases[] = {
        {-1, 0, "(Our Team) ALPHA: 12", "BRAVO: 7"},
        {0, 0, "(Our Team) ALPHA: 12", "BRAVO: 7"},
        {0, 1, "ALPHA: 12", "(Our Team) BRAVO: 7"},
    };
    for (const Case& c : cases) {
        game->localShip = c.localShip;
        game->ships[0].team = c.team;
        // The labels keep their old text until Refresh, so each case has to rebuild them.
        ScoreList::Refresh();
        EXPECT_STREQ(ScoreList::TeamText(0), c.alpha) << c.localShip << "/" << c.team;
        EXPECT_STREQ(ScoreList::TeamText(1), c.bravo) << c.localShip << "/" << c.team;
    }
    EXPECT_FLOAT_EQ(ScoreList::TeamLabel(0)->Y(), 64.0f);
    EXPECT_FLOAT_EQ(ScoreList::TeamLabel(1)->Y(), 82.0f);
    EXPECT_FLOAT_EQ(ScoreList::TeamLabel(1)->X(), 20.0f);
}

TEST_F(ScoreListTest, DrawShowsRanksOrTeamLinesUnderBlending) {
    Enter(1, "One", 3);
    Enter(2, "Two", 2);
    Enter(3, "Three", 1);
    ScoreList::Refresh();
    // Each glyph is one draw, so the glyphs of the three labels give the expected number of draws.
    const int rankGlyphs = ScoreList::RankLabel(1)->GlyphCount() +
                           ScoreList::RankLabel(2)->GlyphCount() +
                           ScoreList::RankLabel(3)->GlyphCount();
    Graphics::BeginFrame();
    // Clearing after BeginFrame leaves just the draws of the list itself to be counted.
    Device().ClearDraws();
    ScoreList::View().Draw();
    EXPECT_EQ(static_cast<int>(Device().Draws().size()), rankGlyphs);

    game->matchFlags = MatchFlagTeam;
    ScoreList::Refresh();
    const int teamGlyphs =
        ScoreList::TeamLabel(0)->GlyphCount() + ScoreList::TeamLabel(1)->GlyphCount();
    // Without any glyphs the comparison below would hold for an empty list too.
    ASSERT_GT(teamGlyphs, 0);
    Device().ClearDraws();
    // Blend states recorded during the first drawing would otherwise satisfy the search below.
    Device().ClearCalls();
    ScoreList::View().Draw();
    EXPECT_EQ(static_cast<int>(Device().Draws().size()), teamGlyphs);
    const auto& calls = Device().Calls();
    const auto on = std::find(calls.begin(), calls.end(), "SetRenderState AlphaBlendEnable 1");
    ASSERT_NE(on, calls.end());
    // The search starts at the call that turned blending on, which proves that it is turned off
    // afterwards and not just before.
    EXPECT_NE(std::find(on, calls.end(), "SetRenderState AlphaBlendEnable 0"), calls.end());
    Graphics::EndFrame();
}

}  // namespace
