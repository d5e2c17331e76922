#pragma once

// The eight taunts a player sends with F1..F8 in a network game (slot 0 is F1). Each holds
// at most 89 characters and may name the taunted player where it says "%s". Main thread
// only.

inline constexpr int kTauntCount = 8;
// Characters a taunt or a made taunt text holds, its terminator included.
inline constexpr int kTauntSize = 90;

// Every slot back to the default, then the file's taunts in order: one a line, at most 84
// characters a line (a longer line goes on as the next one), cut at its first carriage
// return or line feed; a line that begins with '#' is a comment and takes no slot; an empty
// line gives an empty taunt; reading stops after eight taunts. A missing file leaves the
// defaults.
void LoadTaunts(const char* fileName = "taunts.txt");

// Taunt slot 0..7 ("" outside).
const char* GetTaunt(int slot);

// The slot's taunt with its first "%s" replaced by the name (cut to 31 characters), or by
// "skarnrunner" for none; every other '%' stays as typed. The text is cut to 89 characters.
// The result is one shared buffer, valid until the next call.
const char* MakeTauntText(int slot, const char* name);
