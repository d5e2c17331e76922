#pragma once
#include <string>

// The eight square dialogue portraits (chars/*.jpg).
int WritePortraits(const std::string& charsDir);
