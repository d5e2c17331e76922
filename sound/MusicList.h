#pragma once

#include <cstdint>

// The songs of "music\music.txt": up to 32 entries, each "music\\" and the line's name,
// cut to 63 characters.
class MusicList {
public:
    static constexpr std::int32_t kMaxSongs = 32;
    static constexpr std::int32_t kEntryLength = 64;

    // Reads the list once; a list already loaded is kept. A file that cannot be opened
    // leaves it empty and not loaded, so that the next call tries again. Lines end at LF
    // or CR LF; a line of 3 characters or fewer with its line end ends the list, as does
    // the end of the file.
    void Read(const char* path = "music\\music.txt");
    // Forgets the list (tests).
    void Clear();

    bool Loaded() const { return loaded_; }
    std::int32_t Count() const { return count_; }
    // Entry i (0..Count()-1); an empty text outside.
    const char* Song(std::int32_t i) const;

private:
    char entries_[kMaxSongs][kEntryLength] = {};
    std::int32_t count_ = 0;
    bool loaded_ = false;
};
