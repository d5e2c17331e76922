#include "sound/MusicList.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/fs/FileSystem.h"

namespace {

// Longest line piece one read takes; a longer line goes on as the next piece.
constexpr std::size_t kLineLimit = 254;

}  // namespace

void MusicList::Read(const char* path) {
    if (loaded_) return;
    std::string text;
    if (!platform::ReadFile(path, text)) {
        count_ = 0;
        return;
    }
    // The list is a text file: a CR LF line end reads as LF.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines.push_back(text[i]);
    }

    count_ = 0;
    std::size_t at = 0;
    while (at < lines.size() && count_ < kMaxSongs) {
        std::size_t end = lines.find('\n', at);
        end = end == std::string::npos ? lines.size() : end + 1;
        if (end - at > kLineLimit) end = at + kLineLimit;
        const std::string line = lines.substr(at, end - at);
        at = end;
        if (line.size() <= 3) break;
        const std::string name = line.substr(0, line.find_first_of("\r\n"));
        std::snprintf(entries_[count_], kEntryLength, "music\\\\%s", name.c_str());
        ++count_;
    }
    loaded_ = true;
}

void MusicList::Clear() {
    std::memset(entries_, 0, sizeof entries_);
    count_ = 0;
    loaded_ = false;
}

const char* MusicList::Song(std::int32_t i) const {
    if (i < 0 || i >= count_) return "";
    return entries_[i];
}
