/*
 * Builds 24-bit BMP and 32-bit TGA files in memory from the same top-down ARGB texels, which must
 * number width x height. BMP loses the alpha and is written bottom row first; TGA keeps both alpha
 * and row order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Tiny image files for the texture tests: texels are ARGB, rows from the top.

inline std::string BmpFile(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    // BMP rows are padded to a multiple of 4 bytes: two texels take 6 bytes and are stored in 8.
    const uint32_t row = (width * 3 + 3) & ~3u;
    std::string out;
    auto put32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "BM";
    // Texels follow the 14-byte file header and 40-byte info header.
    put32(54 + row * height);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);
    put32(row * height);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // Counts down without letting the unsigned y fall below zero; a positive height means
    // bottom-up rows.
    for (uint32_t y = height; y-- > 0;) {
        std::string line;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t c = argb[y * width + x];
            line += static_cast<char>(c & 0xFF);
            line += static_cast<char>((c >> 8) & 0xFF);
            line += static_cast<char>((c >> 16) & 0xFF);
        }
        line.resize(row, '\0');
        out += line;
    }
    return out;
}

inline std::string TgaFile(uint16_t width, uint16_t height, const std::vector<uint32_t>& argb) {
    std::string out(18, '\0');
    out[2] = 2;  // uncompressed true colour
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8);
    out[16] = 32;
    out[17] = 0x28;  // top-left origin, 8 alpha bits
    for (uint32_t c : argb) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 24) & 0xFF);
    }
    return out;
}
