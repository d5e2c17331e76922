#pragma once

#include <string>
#include <string_view>

// The file operations of the configuration, in one place.

bool ConfigFileExists(const char* path);

// The whole file; false when it cannot be opened or read.
bool ReadConfigFile(const char* path, std::string& bytes);

// Replaces the file atomically (a temporary beside it, then a rename): a crash or a
// failed write leaves the old file whole.
bool WriteConfigFile(const char* path, std::string_view bytes);
