#include "ships/Taunts.h"

#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"

namespace {

constexpr const char* kDefaultTaunt = "The farce is strong with this one.";
constexpr const char* kNoName = "skarnrunner";
// Characters of a file line read in one piece.
constexpr int kLineLength = 84;
// Characters of a player's name put into a taunt.
constexpr int kNameLength = 31;

void Copy(char (&to)[kTauntSize], const char* from) {
    std::snprintf(to, sizeof to, "%s", from);
}

// The eight slots, holding the default from before the entry function runs.
struct TauntSlots {
    TauntSlots() { SetDefaults(); }
    void SetDefaults() {
        for (auto& slot : text) Copy(slot, kDefaultTaunt);
    }
    char text[kTauntCount][kTauntSize];
};

TauntSlots g_taunts;
// The line buffer of the loader and the result of MakeTauntText.
char g_text[kTauntSize];

// One piece of a line into g_text: up to kLineLength characters or through the line feed.
// A line of exactly kLineLength characters takes its line end along, so that it is one
// taunt and not one followed by an empty one. False at the end of the file with nothing
// read.
bool ReadLine(FILE* file) {
    int length = 0;
    int c = EOF;
    bool sawAny = false;
    while (length < kLineLength && (c = std::fgetc(file)) != EOF) {
        sawAny = true;
        if (c == '\n') break;
        g_text[length++] = static_cast<char>(c);
    }
    g_text[length] = '\0';
    if (length == kLineLength) {
        c = std::fgetc(file);
        if (c == '\r') {
            const int after = std::fgetc(file);
            if (after != '\n' && after != EOF) std::ungetc(after, file);
        } else if (c != '\n' && c != EOF) {
            std::ungetc(c, file);
        }
    }
    // Cut at the first carriage return (a line feed never got in).
    if (char* cr = std::strchr(g_text, '\r')) *cr = '\0';
    return sawAny;
}

}  // namespace

void LoadTaunts(const char* fileName) {
    g_taunts.SetDefaults();
    FILE* file = platform::OpenFile(fileName ? fileName : "", "rb");
    if (!file) return;
    int slot = 0;
    while (slot < kTauntCount && ReadLine(file)) {
        DebugTrace("TAUNT: Read string: %s\n", g_text);
        if (g_text[0] == '#') continue;
        Copy(g_taunts.text[slot++], g_text);
    }
    std::fclose(file);
}

const char* GetTaunt(int slot) {
    return slot >= 0 && slot < kTauntCount ? g_taunts.text[slot] : "";
}

const char* MakeTauntText(int slot, const char* name) {
    const char* taunt = GetTaunt(slot);
    const char* with = name ? name : kNoName;
    // The taunt is text, never a format: only its first "%s" is replaced.
    const char* mark = std::strstr(taunt, "%s");
    if (!mark) {
        Copy(g_text, taunt);
        return g_text;
    }
    // The name is copied first: it may be an earlier result in the shared buffer.
    char cut[kNameLength + 1];
    std::snprintf(cut, sizeof cut, "%s", with);
    const int before = static_cast<int>(mark - taunt);
    std::snprintf(g_text, sizeof g_text, "%.*s%s%s", before, taunt, cut, mark + 2);
    return g_text;
}
