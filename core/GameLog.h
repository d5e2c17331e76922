#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The game log "gamelog.txt" in the current folder: one line per entry, the local time
// (asctime form, 24 characters) or "(no time recorded)", a blank, then the text. Neither
// operation reports failure: a file that cannot be opened loses the entry.

// Starts a new log: truncates or creates the file and writes "<time> Log Session Created.".
void StartLogSession();

// Appends "<time> <text>" as one line, the text taken literally (no format expansion).
// Control characters become '?' so that a text from a peer cannot forge lines; a final
// newline is kept and yields an empty line after the entry.
void LogMessage(const char* text);

// The time text of an entry: the 24 characters of asctime without its newline, or
// "(no time recorded)" for null.
std::string LogTimeText(const std::tm* time);

// The text as LogMessage writes it (control characters replaced, final newline kept).
std::string LogSafeText(std::string_view text);
