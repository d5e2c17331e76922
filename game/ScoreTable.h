#pragma once

#include <cstdint>

// One participant's row: rows are indexed like the ship slots (0..39 used by ships).
struct ScoreRow {
    char name[48];  // at most 47 characters
    uint8_t active;
    int32_t score;
    int32_t counterA;
    int32_t counterB;
};

// The score of every participant of a match and the team totals (team 0 Alpha, 1 Bravo;
// nothing sets the other six). Every row operation ignores rows outside 0..63 and every team
// operation teams outside 0..7. Score changes rebuild the ranking at once.
class ScoreTable {
public:
    static constexpr int kRows = 64;
    static constexpr int kTeams = 8;

    static void ClearAll();
    // Score and counters 0; name and active kept.
    static void ResetPlayer(int row);
    static void SetName(int row, const char* name);
    static void SetActive(int row, bool on);
    static void SetScore(int row, int value);
    static void AddScore(int row, int delta);
    static void SetStatA(int row, int value);
    static void SetStatB(int row, int value);
    // The row, or null outside 0..63.
    static const ScoreRow* GetRecord(int row);
    static void SetTeamScore(int team, int value);
    static void AddTeamScore(int team, int value);
    static int GetTeamScore(int team);
};

// The ranking of the active rows, highest score first; among equal scores the row with the
// higher index ranks first. The HUD draws it from the ranked rows.
class ScoreList {
public:
    static void Refresh();
    // The row of a rank (1 = best), or null outside 1..RankedCount().
    static const ScoreRow* GetRankedRecord(int rank);
    // The row index of a rank, -1 outside 1..RankedCount().
    static int RankedRow(int rank);
    static int RankedCount();
    // No ranked rows until the next refresh.
    static void ClearLabels();
};
