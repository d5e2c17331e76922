#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Little-endian packing for the binary files mkdata writes, and writing them out whole.
void Put16(std::vector<unsigned char>& b, unsigned v);
void Put32(std::vector<unsigned char>& b, uint32_t v);
// False when the file cannot be created or not every byte reached it.
bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes);
