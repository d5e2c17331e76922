#pragma once
#include <string>

// Writes the eight songs named in music/music.txt into dir; answers the failures.
int WriteMusic(const std::string& dir);
