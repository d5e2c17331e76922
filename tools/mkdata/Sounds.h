#pragma once
#include <string>

// Writes the 32 sound effects into dir (mono 16-bit, 22050 Hz); answers the failures.
int WriteSounds(const std::string& dir);
