#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The small built-in bitmap font behind the device font: printable ASCII in a
// variable-pitch face about 8 pixels high, drawn from an atlas of white texels whose
// alpha is the coverage. Characters outside 32..126 draw as '?'.
class BitmapFont {
public:
    struct Glyph {
        std::uint16_t x = 0;  // cell in the atlas
        std::uint16_t y = 0;
        std::uint16_t width = 0;  // cell size in texels
        std::uint16_t height = 0;
        std::uint16_t advance = 0;  // pen movement in pixels
    };

    // The one built-in font (built on first use).
    static const BitmapFont& Builtin();

    int LineHeight() const { return lineHeight_; }
    const Glyph& GlyphFor(char c) const;
    int Advance(char c) const { return GlyphFor(c).advance; }
    int TextWidth(std::string_view text) const;

    std::uint32_t AtlasWidth() const { return atlasWidth_; }
    std::uint32_t AtlasHeight() const { return atlasHeight_; }
    // ARGB texels, rows from the top: 0xFFFFFFFF where a glyph is inked, 0x00FFFFFF else.
    const std::vector<std::uint32_t>& Atlas() const { return atlas_; }

private:
    BitmapFont();

    int lineHeight_ = 0;
    std::uint32_t atlasWidth_ = 0;
    std::uint32_t atlasHeight_ = 0;
    std::vector<Glyph> glyphs_;  // 32..126
    std::vector<std::uint32_t> atlas_;
};

}  // namespace platform
