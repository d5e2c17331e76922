#pragma once

#include <filesystem>
#include <string>

// Whole files as tests set them up and check them, byte for byte (no text-mode changes).

// Creates or truncates the file and writes the bytes.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// The file's bytes; "" when it cannot be opened.
std::string ReadBytes(const std::filesystem::path& path);
