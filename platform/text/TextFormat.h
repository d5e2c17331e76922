#pragma once

#include <cstdint>

namespace platform {

// DrawText layout flags, read by TextLayout.
namespace TextFormat {
constexpr std::uint32_t Top = 0;
constexpr std::uint32_t Left = 0;
constexpr std::uint32_t Center = 0x1;
constexpr std::uint32_t Right = 0x2;
constexpr std::uint32_t VCenter = 0x4;     // only with SingleLine
constexpr std::uint32_t Bottom = 0x8;      // only with SingleLine
constexpr std::uint32_t WordBreak = 0x10;  // a word wider than the box is not split
constexpr std::uint32_t SingleLine = 0x20;
constexpr std::uint32_t NoClip = 0x100;
constexpr std::uint32_t CalcRect = 0x400;  // measure only: keeps left/top, sets right/bottom
}  // namespace TextFormat

}  // namespace platform
