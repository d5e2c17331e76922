#pragma once

#include <cstddef>

// The chat texts of a destroyed ship: one of 16 kill texts or 7 suicide texts, each chosen
// by one draw of the game's random sequence. Names go in as arguments, never as formats, so
// a name holding '%' shows unchanged.
constexpr int kKillTextCount = 16;
constexpr int kSuicideTextCount = 7;
constexpr std::size_t kKillMessageSize = 256;

// The text of roll r (0..15) with its two names filled in the text's own order.
void FormatKillText(char* buffer, std::size_t size, int roll, const char* killer,
                    const char* victim);
// The text of roll r (0..6) for the pilot.
void FormatSuicideText(char* buffer, std::size_t size, int roll, const char* name);

// Rolls rand() % 16 and writes that kill text (256 characters hold two 31-character names).
void FormatKillMessage(char* buffer, std::size_t size, const char* killer, const char* victim);
// Rolls rand() % 7 and writes that suicide text.
void FormatSuicideMessage(char* buffer, std::size_t size, const char* name);
