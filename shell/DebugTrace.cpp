/*
 * Discards every trace: neither the format nor the arguments are read.
 */
#include "shell/DebugTrace.h"

void DebugTrace(const char*, ...) {}
