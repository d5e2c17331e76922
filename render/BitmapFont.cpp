/*
 * Locates and measures the glyphs of a fixed-layout font texture. The cell table is computed at
 * compile time from the widths alone, so GlyphOf and TextWidth work before Init; Init fills in the
 * texture and material held in one shared state.
 */
#include "render/BitmapFont.h"

#include <array>

#include "render/Image2D.h"
#include "render/Scene.h"

namespace BitmapFont {
namespace {

// Glyph widths in texels, codes 33..126 in order.
constexpr int kWidths[kGlyphCount] = {
    6,  11, 15, 9,  21, 14, 5,  7,  7,  8,  13, 6,  6,  6,  7,  13, 5,  12, 9,  13, 10, 13, 12, 12,
    13, 6,  6,  11, 13, 11, 12, 18, 13, 13, 19, 17, 10, 12, 15, 12, 5,  7,  15, 7,  18, 12, 19, 13,
    19, 14, 9,  13, 12, 15, 18, 15, 15, 14, 7,  7,  7,  13, 13, 6,  13, 13, 14, 13, 14, 7,  13, 11,
    5,  10, 13, 5,  17, 11, 13, 13, 13, 7,  9,  7,  11, 12, 17, 12, 12, 13, 8,  5,  8,  13};

// Replays the texture's packing, so the widths, their order and the gaps must match the image: one
// wrong width shifts the glyphs after it.
constexpr std::array<Glyph, kGlyphCount> BuildGlyphs() {
    std::array<Glyph, kGlyphCount> glyphs{};
    int x = 0;
    int y = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        // A glyph that would cross the right edge opens the next row; one ending exactly at 256
        // still fits. The first 23 glyphs bring x to 251, and '8', 12 wide, would reach 263, so it
        // goes to x 0, y 31.
        if (x + kWidths[i] > kTextureSize) {
            x = 0;
            y += kGlyphHeight + 1;
        }
        glyphs[i] = {kFirstCode + i, x, y, kWidths[i], kGlyphHeight};
        x += kWidths[i] + 1;
    }
    return glyphs;
}

constexpr std::array<Glyph, kGlyphCount> kGlyphs = BuildGlyphs();

struct State {
    // Only its texture is used.
    Image2D image;
    platform::GfxMaterial material;
};

// Made on first use, after the scene it takes its texture from, so it goes before it.
State& S() {
    GetScene();
    static State s;
    return s;
}

}  // namespace

void Init() {
    State& s = S();
    s.image.Load("font.tga", true, 0xFF000000u);
    s.material = platform::GfxMaterial{};
    // With diffuse and specular colour black, those lighting terms add nothing; the text gets its
    // brightness from the ambient and emissive terms.
    s.material.diffuse = {0, 0, 0, 1};
    s.material.ambient = {0.5f, 0.5f, 0.5f, 0.5f};
    s.material.specular = {0, 0, 0, 0};
    s.material.emissive = {0.5f, 0.5f, 0.5f, 1};
    s.material.power = 0;
}

const platform::GfxMaterial& GetMaterial() {
    return S().material;
}

platform::GfxTexture* Texture() {
    return S().image.texture;
}

const Glyph* GlyphOf(char c) {
    const int code = static_cast<unsigned char>(c);
    if (code < kFirstCode || code > kLastCode) return nullptr;
    return &kGlyphs[static_cast<std::size_t>(code - kFirstCode)];
}

// "A !" at scale 1 is (13 + 2) + 12 + (6 + 2) = 35. The 2 is added after the last glyph too, and
// null text gives 0.
float TextWidth(const char* text, float scale) {
    float width = 0.0f;
    if (!text) return width;
    for (const char* p = text; *p; ++p) {
        if (const Glyph* g = GlyphOf(*p)) {
            width += scale * static_cast<float>(g->width + 2);
        } else if (*p == ' ') {
            width += scale * static_cast<float>(kBlankWidth);
        }
    }
    return width;
}

}  // namespace BitmapFont
