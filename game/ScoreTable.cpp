/*
 * Holds the match scores and turns them into a ranked on-screen list. ScoreTable writes the rows
 * and team totals; ScoreList::Refresh sorts the active rows into g_ranked and builds the label
 * texts. Draw and the rank lookups go by the order of the last Refresh. SetScore, AddScore and
 * ZeroScores call Refresh themselves, while other changes reach the texts and the order at the
 * next one.
 */
#include "game/ScoreTable.h"

#include <cstdio>

#include "game/Game.h"
#include "platform/gfx/GfxDevice.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/TextString.h"

namespace {

ScoreRow g_rows[ScoreTable::kRows];
int g_teams[ScoreTable::kTeams];
// Row indices, best first; only the first g_rankedCount entries are valid.
int g_ranked[ScoreTable::kRows];
int g_rankedCount = 0;

constexpr float kTextScale = 0.75f;
constexpr int kRowStep = 18;
constexpr int kTop = 64;
constexpr int kLeft = 20;

// The labels live as long as the program; their device buffers go with ClearLabels.
struct ScoreLabels {
    TextString ranks[ScoreTable::kRows];
    TextString teams[2];
    // The longest line has 65 characters: 2 for the rank, 2 and 3 for the separators, 47 for the
    // name and 11 for the score.
    char rankTexts[ScoreTable::kRows][96] = {};
    char teamTexts[2][48] = {};
    bool teamGame = false;
};

ScoreLabels& Labels() {
    static ScoreLabels labels;
    return labels;
}

// Gives the overlay an object to draw through, since ScoreList itself has only static methods.
class ScoreListView final : public OverlayScoreList {
public:
    void Draw() override { ScoreList::Draw(false); }
};

bool ValidRow(int row) {
    return row >= 0 && row < ScoreTable::kRows;
}

bool ValidTeam(int team) {
    return team >= 0 && team < ScoreTable::kTeams;
}

}  // namespace

// Names and active flags go too. The team totals stay, and so does the built ranking until the
// next Refresh.
void ScoreTable::ClearAll() {
    for (ScoreRow& row : g_rows) row = ScoreRow{};
}

void ScoreTable::ZeroScores() {
    for (ScoreRow& row : g_rows) row.score = 0;
    for (int& team : g_teams) team = 0;
    ScoreList::Refresh();
}

void ScoreTable::ResetPlayer(int row) {
    if (!ValidRow(row)) return;
    g_rows[row].score = 0;
    g_rows[row].counterA = 0;
    g_rows[row].counterB = 0;
}

void ScoreTable::SetName(int row, const char* name) {
    if (!ValidRow(row)) return;
    std::snprintf(g_rows[row].name, sizeof(g_rows[row].name), "%s", name ? name : "");
}

void ScoreTable::SetActive(int row, bool on) {
    if (ValidRow(row)) g_rows[row].active = on ? 1 : 0;
}

void ScoreTable::SetScore(int row, int value) {
    if (!ValidRow(row)) return;
    g_rows[row].score = value;
    ScoreList::Refresh();
}

void ScoreTable::AddScore(int row, int delta) {
    if (!ValidRow(row)) return;
    g_rows[row].score += delta;
    ScoreList::Refresh();
}

void ScoreTable::SetStatA(int row, int value) {
    if (ValidRow(row)) g_rows[row].counterA = value;
}

void ScoreTable::SetStatB(int row, int value) {
    if (ValidRow(row)) g_rows[row].counterB = value;
}

const ScoreRow* ScoreTable::GetRecord(int row) {
    return ValidRow(row) ? &g_rows[row] : nullptr;
}

void ScoreTable::SetTeamScore(int team, int value) {
    if (ValidTeam(team)) g_teams[team] = value;
}

// The team line on screen keeps its old text until the next Refresh.
void ScoreTable::AddTeamScore(int team, int value) {
    if (ValidTeam(team)) g_teams[team] += value;
}

int ScoreTable::GetTeamScore(int team) {
    return ValidTeam(team) ? g_teams[team] : 0;
}

void ScoreList::Refresh() {
    // Rows enter in index order and each goes in front of every row it scores at least as
    // much as, so equal scores rank the later row first.
    g_rankedCount = 0;
    // Rows 0, 1 and 2 with scores 10, 20 and 10 give the orders 0, then 1 0, then 1 2 0. Each row
    // enters at most once, so g_ranked has room for them all.
    for (int row = 0; row < ScoreTable::kRows; ++row) {
        if (!g_rows[row].active) continue;
        int at = g_rankedCount;
        while (at > 0 && g_rows[row].score >= g_rows[g_ranked[at - 1]].score) {
            g_ranked[at] = g_ranked[at - 1];
            --at;
        }
        g_ranked[at] = row;
        ++g_rankedCount;
    }

    ScoreLabels& labels = Labels();
    const float boxWidth = static_cast<float>(ScreenWidth) * 0.5f;
    for (int p = 0; p < g_rankedCount; ++p) {
        const ScoreRow& row = g_rows[g_ranked[p]];
        std::snprintf(labels.rankTexts[p], sizeof(labels.rankTexts[p]), "%d: %s   %d", p + 1,
                      row.name, row.score);
        // Rank 34 has p = 33: at a screen width of 1024 it stands at x = 512 + 20 = 532 and y = 1
        // * 18 + 64 = 82, the second line of the right column.
        const int x = p < ScoreList::kColumnRows ? kLeft : ScreenWidth / 2 + kLeft;
        const int y = (p % ScoreList::kColumnRows) * kRowStep + kTop;
        labels.ranks[p].Set(labels.rankTexts[p], static_cast<float>(x), static_cast<float>(y),
                            kTextScale, boxWidth, 0.0f);
        labels.ranks[p].SetColour(ScoreList::kTextColour);
    }

    Game* game = GetGame();
    labels.teamGame = game && game->IsTeamMatch();
    if (!labels.teamGame) return;
    const Ship* local = game->LocalShip();
    // Without a local ship, or with one whose team is not 1, Alpha gets the mark.
    const bool bravo = local && local->team == 1;
    std::snprintf(labels.teamTexts[0], sizeof(labels.teamTexts[0]),
                  bravo ? "ALPHA: %d" : "(Our Team) ALPHA: %d", g_teams[0]);
    std::snprintf(labels.teamTexts[1], sizeof(labels.teamTexts[1]),
                  bravo ? "(Our Team) BRAVO: %d" : "BRAVO: %d", g_teams[1]);
    for (int t = 0; t < 2; ++t) {
        labels.teams[t].Set(labels.teamTexts[t], kLeft, static_cast<float>(kTop + kRowStep * t),
                            kTextScale, boxWidth, 0.0f);
        labels.teams[t].SetColour(ScoreList::kTextColour);
    }
}

void ScoreList::Draw(bool teamsOnly) {
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return;
    ScoreLabels& labels = Labels();
    device->SetMaterial(BitmapFont::GetMaterial());
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    // teamGame is the value stored by the last Refresh. The team lines start at the same corner as
    // the ranks, so one set or the other is drawn, not both.
    if (teamsOnly || labels.teamGame) {
        for (TextString& team : labels.teams) team.Draw();
    } else {
        for (int p = 0; p < g_rankedCount; ++p) labels.ranks[p].Draw();
    }
    // The flags go back to 0 so that alpha blending does not carry over to later drawing.
    Graphics::SetRenderFlags(0);
}

OverlayScoreList& ScoreList::View() {
    static ScoreListView view;
    return view;
}

const char* ScoreList::RankText(int rank) {
    // Texts of an earlier, longer ranking can remain in the buffers, so the rank is checked
    // against the current count.
    return rank >= 1 && rank <= g_rankedCount ? Labels().rankTexts[rank - 1] : "";
}

const char* ScoreList::TeamText(int team) {
    return team == 0 || team == 1 ? Labels().teamTexts[team] : "";
}

const TextString* ScoreList::RankLabel(int rank) {
    return rank >= 1 && rank <= g_rankedCount ? &Labels().ranks[rank - 1] : nullptr;
}

const TextString* ScoreList::TeamLabel(int team) {
    return team == 0 || team == 1 ? &Labels().teams[team] : nullptr;
}

int ScoreList::RankedRow(int rank) {
    if (rank < 1 || rank > g_rankedCount) return -1;
    return g_ranked[rank - 1];
}

const ScoreRow* ScoreList::GetRankedRecord(int rank) {
    const int row = RankedRow(rank);
    return row < 0 ? nullptr : &g_rows[row];
}

int ScoreList::RankedCount() {
    return g_rankedCount;
}

void ScoreList::ClearLabels() {
    for (TextString& label : Labels().ranks) label.Release();
    // With the count at 0, Draw and the rank lookups do not reach the released labels until
    // Refresh has set them again.
    g_rankedCount = 0;
}
