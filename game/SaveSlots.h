#pragma once

#include "game/RecordFile.h"

// One saved campaign position per difficulty, kept in "saves.dat"; the level is the one
// to resume, as the menu stores it (the campaign level + 1).
class SaveSlots {
public:
    static constexpr const char* kFileName = "saves.dat";

    // The record of a difficulty 0..2, null outside.
    static const ScoreFileRecord* Get(int difficulty);
    // Stores the record whatever was there and writes the file; nothing outside 0..2.
    static void Set(int difficulty, const ScoreFileRecord& record);
    static void Save();
    // The next use reads the file again (a test's fresh folder).
    static void Forget();
};
