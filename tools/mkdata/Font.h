#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Image.h"

// Glyph rasteriser over a TrueType file (stb_truetype).
class Font {
public:
    bool Load(const std::string& path);
    // Draws text with its baseline at y, starting at x, em size px; returns the advance.
    // The glyph coverage is blended with colour c.
    float Draw(Image& img, const std::string& text, float x, float y, float px, const Colour& c,
               float squeeze = 1.0f) const;
    float Width(const std::string& text, float px, float squeeze = 1.0f) const;
    // Coverage of one code point rendered into a w x h cell: em size px, baseline at
    // `baseline`, squeezed horizontally to fit, centred.
    std::vector<float> Cell(int code, int w, int h, float px, float baseline) const;
    bool Ok() const { return !data_.empty(); }

private:
    std::vector<unsigned char> data_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// font.tga: the 94 glyph cells of the bitmap font, white with coverage in alpha.
bool WriteFontTexture(const Font& font, const std::string& path);
