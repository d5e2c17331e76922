/*
 * Joins the program arguments into one line and recognises the switch it starts with, handing back
 * the text that follows.
 */
#include "shell/CommandLine.h"

#include "core/NoCase.h"

namespace {

bool StartsWithSwitch(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        // The blank depends on the position alone, so a null argument still leaves its separator.
        if (i > 1) line += ' ';
        if (argv[i]) line += argv[i];
    }
    return line;
}

bool IsVersionQuery(std::string_view commandLine) {
    return StartsWithSwitch(commandLine, "-version");
}

bool ServerSwitchText(std::string_view commandLine, std::string& text) {
    text.clear();
    if (!StartsWithSwitch(commandLine, "-server")) return false;
    // Skips the seven characters of the switch and one separator: "-server abc" gives "abc".
    if (commandLine.size() > 8) text = std::string(commandLine.substr(8));
    return true;
}

bool HostSwitchText(std::string_view commandLine, std::string& text) {
    text.clear();
    if (!StartsWithSwitch(commandLine, "-host")) return false;
    // Nothing is skipped after the switch, so "-host -port 5" gives " -port 5" with its leading
    // blank.
    text = std::string(commandLine.substr(5));
    return true;
}
