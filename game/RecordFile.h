#pragma once

#include <cstdint>

// One record of the best-score and save-slot files: 40 bytes on disk, little-endian and
// packed, the level and the score as i32 followed by a 32-byte zero-terminated name.
struct ScoreFileRecord {
    std::int32_t level;
    std::int32_t score;
    char name[32];
};

// Three records, one per difficulty (0 Beginner, 1 Intermediate, 2 Advanced), kept in one
// 120-byte file without header or checksum. The table is read from its file at first use:
// a missing file reads as three zero records and is created with them, a short one fills
// what it holds. Every change rewrites the whole file through a temporary file; a failed
// write is logged and the change holds in memory for the rest of the run. Main thread only.
class RecordFile {
public:
    static constexpr int kRecords = 3;
    static constexpr int kRecordBytes = 40;
    static constexpr int kFileBytes = kRecords * kRecordBytes;

    explicit RecordFile(const char* fileName) : fileName_(fileName) {}

    // The record of a difficulty (after loading), null outside 0..2.
    const ScoreFileRecord* Get(int difficulty);
    // Level, score and at most 31 characters of the name into a zeroed name field; then
    // the file is written. Nothing outside 0..2.
    void Store(int difficulty, int level, int score, const char* name);
    // The record becomes all zero and the file is written.
    void Clear(int difficulty);
    // Writes the table (after loading it when needed).
    void Save();
    // The next use reads the file again.
    void Forget() { loaded_ = false; }

    // The 120 bytes of a table, field by field little-endian, and back.
    static void Encode(const ScoreFileRecord (&records)[kRecords], unsigned char* out);
    static void Decode(const unsigned char* bytes, int size, ScoreFileRecord (&records)[kRecords]);

private:
    void Load();
    void Write();

    const char* fileName_;
    ScoreFileRecord records_[kRecords] = {};
    bool loaded_ = false;
};
