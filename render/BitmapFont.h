#pragma once

#include <cstdint>

#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GfxTexture.h"

// The game's own bitmap font: 94 glyphs, codes 33 ('!') to 126 ('~'), in the 256 x 256
// texture "font.tga", 30 texels high, packed left to right in code order with 1-texel
// gaps in rows 31 texels apart. Module state; main thread only.
namespace BitmapFont {

constexpr int kFirstCode = 33;
constexpr int kLastCode = 126;
constexpr int kGlyphCount = kLastCode - kFirstCode + 1;
constexpr int kGlyphHeight = 30;
constexpr int kTextureSize = 256;
constexpr int kBlankWidth = 12;

// One glyph's cell in the texture, in texels.
struct Glyph {
    int code;
    int x, y, width, height;
};

// Loads "font.tga" (colour key opaque black) and sets the text material. After the device
// exists; once.
void Init();
// The material the text pass draws with.
const platform::GfxMaterial& GetMaterial();
// The font texture; null before Init or when the file could not be loaded.
platform::GfxTexture* Texture();
// The glyph of a character, null for characters outside 33..126.
const Glyph* GlyphOf(char c);
// Pixels: scale x (glyph width + 2) per glyph, scale x 12 per blank, nothing for others.
float TextWidth(const char* text, float scale);

}  // namespace BitmapFont
