/*
 * Keeps a small table of records in memory and mirrors it to one file. Get, Store, Clear and Save
 * each call Load first, which does its work once and again only after Forget. Store, Clear and
 * Save then go on to Write, where Encode lays the table out as bytes; Load uses Decode for the way
 * back.
 */
#include "game/RecordFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/GameLog.h"
#include "platform/fs/FileSystem.h"

namespace {

void PutI32(unsigned char* out, std::int32_t value) {
    // The unsigned value keeps the shifts well defined for negative numbers, and the byte order
    // does not depend on the machine: 258 is stored as 2, 1, 0, 0.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFFu);
}

std::int32_t GetI32(const unsigned char* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

bool ValidDifficulty(int difficulty) {
    return difficulty >= 0 && difficulty < RecordFile::kRecords;
}

}  // namespace

void RecordFile::Encode(const ScoreFileRecord (&records)[kRecords], unsigned char* out) {
    for (int r = 0; r < kRecords; ++r) {
        unsigned char* at = out + r * kRecordBytes;
        PutI32(at, records[r].level);
        PutI32(at + 4, records[r].score);
        std::memcpy(at + 8, records[r].name, sizeof(records[r].name));
    }
}

void RecordFile::Decode(const unsigned char* bytes, int size,
                        ScoreFileRecord (&records)[kRecords]) {
    // Missing bytes read as zero: from 50 bytes, record 0 is whole and record 1 gets its level,
    // its score and two bytes of its name.
    unsigned char full[kFileBytes] = {};
    if (size > kFileBytes) size = kFileBytes;
    if (size > 0) std::memcpy(full, bytes, static_cast<std::size_t>(size));
    for (int r = 0; r < kRecords; ++r) {
        const unsigned char* at = full + r * kRecordBytes;
        records[r].level = GetI32(at);
        records[r].score = GetI32(at + 4);
        std::memcpy(records[r].name, at + 8, sizeof(records[r].name));
        // A name that fills its field is cut so that it always ends.
        records[r].name[sizeof(records[r].name) - 1] = '\0';
    }
}

void RecordFile::Load() {
    if (loaded_) return;
    loaded_ = true;
    std::string bytes;
    if (platform::ReadFile(fileName_, bytes)) {
        Decode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
               records_);
        return;
    }
    // After a Forget the old records are still in memory, so they are zeroed before the new file
    // is written.
    for (ScoreFileRecord& record : records_) record = ScoreFileRecord{};
    Write();
}

void RecordFile::Write() {
    unsigned char bytes[kFileBytes];
    Encode(records_, bytes);
    if (platform::WriteFileAtomic(
            fileName_, std::string_view(reinterpret_cast<const char*>(bytes), kFileBytes)))
        return;
    char line[160];
    std::snprintf(line, sizeof(line), "Could not write %s; the change holds until the game ends.",
                  fileName_);
    LogMessage(line);
}

const ScoreFileRecord* RecordFile::Get(int difficulty) {
    Load();
    return ValidDifficulty(difficulty) ? &records_[difficulty] : nullptr;
}

void RecordFile::Store(int difficulty, int level, int score, const char* name) {
    Load();
    if (!ValidDifficulty(difficulty)) return;
    ScoreFileRecord& record = records_[difficulty];
    record.level = level;
    record.score = score;
    // Zeroing first also ends the name, as the copy leaves the last byte alone.
    std::memset(record.name, 0, sizeof(record.name));
    if (name) std::strncpy(record.name, name, sizeof(record.name) - 1);
    Write();
}

void RecordFile::Clear(int difficulty) {
    Load();
    if (!ValidDifficulty(difficulty)) return;
    records_[difficulty] = ScoreFileRecord{};
    Write();
}

// Loading first keeps a file not yet read from being overwritten with the zeros the table starts
// with.
void RecordFile::Save() {
    Load();
    Write();
}
