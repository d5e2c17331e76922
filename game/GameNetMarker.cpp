/*
 * Looks the variable up on each call, then assembles the line from three writes and flushes it, so
 * a watching process sees it at once.
 */
#include "game/GameNetMarker.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void NetMarker(const char* format, ...) {
    if (!std::getenv("KORVANE_NET_MARKER")) return;
    std::fputs("korvane: net: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
