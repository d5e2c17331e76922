/*
 * Keeps one static 512-byte text that each call overwrites, cut to 511 characters, so pointers
 * from LastModelTrace show the newest one.
 */
#include "models/ModelTrace.h"

#include <cstdarg>
#include <cstdio>

#include "core/DebugTrace.h"

namespace {
char lastTrace[512] = "";
}

void ModelTrace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastTrace, sizeof lastTrace, format, args);
    va_end(args);
    DebugTrace("%s", lastTrace);
}

const char* LastModelTrace() {
    return lastTrace;
}
