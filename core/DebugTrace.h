#pragma once

// The diagnostic trace every subsystem writes its texts to (printf-style). It produces no
// output: the texts document what happened for whoever reads the code or a debugger.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
