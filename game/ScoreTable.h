#pragma once

#include <cstdint>

#include "render/OverlayItems.h"

class TextString;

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
    // Every row's score and both team scores 0, the ranking refreshed once.
    static void ZeroScores();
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
// higher index ranks first. Each refresh also builds the on-screen texts: "%d: %s   %d" per
// rank in two columns of 32, and in a team game the two team lines, the local ship's team
// marked "(Our Team)". The overlay draws them through View().
class ScoreList {
public:
    static constexpr int kColumnRows = 32;
    static constexpr std::uint32_t kTextColour = 0xFF10B0C0u;

    static void Refresh();
    // The ranked texts, or in a team game (or with teamsOnly) the two team lines.
    static void Draw(bool teamsOnly);
    // What the overlay draws: the list as Draw (false).
    static OverlayScoreList& View();
    // The text of a rank (1 = best) and of a team line (0 Alpha, 1 Bravo); "" outside.
    static const char* RankText(int rank);
    static const char* TeamText(int team);
    // The text object of a rank or a team line; null outside.
    static const TextString* RankLabel(int rank);
    static const TextString* TeamLabel(int team);
    // The row of a rank (1 = best), or null outside 1..RankedCount().
    static const ScoreRow* GetRankedRecord(int rank);
    // The row index of a rank, -1 outside 1..RankedCount().
    static int RankedRow(int rank);
    static int RankedCount();
    // The rank texts released; no ranked rows until the next refresh.
    static void ClearLabels();
};
