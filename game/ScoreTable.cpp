#include "game/ScoreTable.h"

#include <cstdio>

namespace {

ScoreRow g_rows[ScoreTable::kRows];
int g_teams[ScoreTable::kTeams];
int g_ranked[ScoreTable::kRows];
int g_rankedCount = 0;

bool ValidRow(int row) {
    return row >= 0 && row < ScoreTable::kRows;
}

bool ValidTeam(int team) {
    return team >= 0 && team < ScoreTable::kTeams;
}

}  // namespace

void ScoreTable::ClearAll() {
    for (ScoreRow& row : g_rows) row = ScoreRow{};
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
    g_rankedCount = 0;
}
