#include "platform/text/BitmapFont.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>

namespace platform {

namespace {

constexpr int kFirst = 32;
constexpr int kLast = 126;
constexpr int kCellHeight = 9;  // ink rows 0..8, caps 7 high, descenders 2
constexpr int kLineHeight = 10;
constexpr int kCellWidth = 10;  // widest glyph with room to spare
constexpr int kColumns = 16;

}  // namespace

const BitmapFont& BitmapFont::Builtin() {
    static const BitmapFont font;
    return font;
}

BitmapFont::BitmapFont() {
    const int count = kLast - kFirst + 1;
    const int rows = (count + kColumns - 1) / kColumns;
    atlasWidth_ = kColumns * kCellWidth;
    atlasHeight_ = static_cast<std::uint32_t>(rows * kCellHeight);
    atlas_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0x00FFFFFFu);
    lineHeight_ = kLineHeight;
    glyphs_.resize(count);

    std::vector<char> quads(16384);
    for (int c = kFirst; c <= kLast; ++c) {
        const int i = c - kFirst;
        Glyph& g = glyphs_[i];
        g.x = static_cast<std::uint16_t>((i % kColumns) * kCellWidth);
        g.y = static_cast<std::uint16_t>((i / kColumns) * kCellHeight);
        char text[2] = {static_cast<char>(c), 0};
        g.advance = static_cast<std::uint16_t>(stb_easy_font_width(text));
        g.width = static_cast<std::uint16_t>(std::min(kCellWidth, std::max<int>(g.advance, 1)));
        g.height = kCellHeight;
        const int n =
            stb_easy_font_print(0, 0, text, nullptr, quads.data(), static_cast<int>(quads.size()));
        // Each quad: four vertices of x, y, z (floats) and a colour (4 bytes).
        const auto* v = reinterpret_cast<const float*>(quads.data());
        for (int q = 0; q < n; ++q) {
            const float* quad = v + q * 16;
            const int x0 = static_cast<int>(quad[0]), y0 = static_cast<int>(quad[1]);
            const int x1 = static_cast<int>(quad[8]), y1 = static_cast<int>(quad[9]);
            for (int y = std::max(y0, 0); y < std::min(y1, kCellHeight); ++y) {
                for (int x = std::max(x0, 0); x < std::min(x1, kCellWidth); ++x) {
                    atlas_[(g.y + y) * atlasWidth_ + g.x + x] = 0xFFFFFFFFu;
                }
            }
        }
    }
}

const BitmapFont::Glyph& BitmapFont::GlyphFor(char c) const {
    const int code = static_cast<unsigned char>(c);
    if (code < kFirst || code > kLast) {
        return glyphs_['?' - kFirst];
    }
    return glyphs_[code - kFirst];
}

int BitmapFont::TextWidth(std::string_view text) const {
    int w = 0;
    for (char c : text) {
        w += Advance(c);
    }
    return w;
}

}  // namespace platform
