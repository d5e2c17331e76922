/*
 * Discards its arguments, so a trace call has no visible effect.
 */
#include "core/DebugTrace.h"

void DebugTrace(const char*, ...) {}
