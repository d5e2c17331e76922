#pragma once

#include "game/RecordFile.h"

// The best campaign result of each difficulty, kept in "hiscores.dat".
class HighScores {
public:
    static constexpr const char* kFileName = "hiscores.dat";

    // The record of a difficulty 0..2 (read-only), null outside.
    static const ScoreFileRecord* Get(int difficulty);
    // Stores the result when it beats the stored score; false outside 0..2 or when the
    // stored score is at least as high.
    static bool Submit(int difficulty, const ScoreFileRecord& record);
    // The record becomes all zero and the file is written.
    static void ClearSlot(int difficulty);
    static void Save();
    // The next use reads the file again (a test's fresh folder).
    static void Forget();
};
