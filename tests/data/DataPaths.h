#pragma once
#include <string>

// Where the assembled game folder lives (the build's data folder).
inline std::string DataPath(const std::string& relative) { return std::string(KORVANE_DATA_DIR) + "/" + relative; }
