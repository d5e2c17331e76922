/*
 * Builds each entry from the local time and a filtered text and opens, writes and closes the file
 * for it, so no handle is kept between calls. StartLogSession truncates the file, so it belongs
 * before the first LogMessage of a run.
 */
#include "core/GameLog.h"

#include <cstdio>

#include "platform/clock/WallClock.h"
#include "platform/fs/FileSystem.h"

namespace {

constexpr const char* kLogFileName = "gamelog.txt";

std::string NowText() {
    std::tm now{};
    return LogTimeText(platform::LocalTimeNow(now) ? &now : nullptr);
}

}  // namespace

std::string LogTimeText(const std::tm* time) {
    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Day and month index the name tables below, so values outside them are turned away first.
    if (!time || time->tm_wday < 0 || time->tm_wday > 6 || time->tm_mon < 0 || time->tm_mon > 11)
        return "(no time recorded)";
    char text[64];
    // Sunday 5 January 2025, 07:08:09 gives "Sun Jan  5 07:08:09 2025"; %3d supplies the blank
    // before the day.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[time->tm_wday],
                  kMonths[time->tm_mon], time->tm_mday, time->tm_hour, time->tm_min, time->tm_sec,
                  1900 + time->tm_year);
    return text;
}

std::string LogSafeText(std::string_view text) {
    std::string out(text);
    // Only the last newline is spared: "a\nb\n" becomes "a?b\n".
    const size_t keep = (!out.empty() && out.back() == '\n') ? out.size() - 1 : out.size();
    for (size_t i = 0; i < keep; ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // c is unsigned, so bytes from 0x80 up stay as they are instead of comparing below 0x20 as
        // negative chars.
        if (c < 0x20 || c == 0x7F) out[i] = '?';
    }
    return out;
}

void StartLogSession() {
    FILE* f = platform::OpenFile(kLogFileName, "w");
    if (!f) return;
    std::fprintf(f, "%s Log Session Created.\n", NowText().c_str());
    std::fclose(f);
}

void LogMessage(const char* text) {
    FILE* f = platform::OpenFile(kLogFileName, "a");
    if (!f) return;
    std::fprintf(f, "%s %s\n", NowText().c_str(), LogSafeText(text ? text : "").c_str());
    std::fclose(f);
}
