#pragma once

// The models' diagnostics: each text is formatted, passed on to the game's trace and kept
// as the last diagnostic of this subsystem, so that a caller (or a test) can tell which
// check refused a file.
void ModelTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the last ModelTrace call ("" before the first).
const char* LastModelTrace();
