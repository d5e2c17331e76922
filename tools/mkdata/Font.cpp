/*
 * Loads a TrueType file into memory and rasterises glyphs through stb_truetype, either as text
 * blended into an Image or as single coverage cells. Load has to succeed before the measuring and
 * drawing calls, since they work through impl_. Text is taken byte by byte, each byte being one
 * code point, so UTF-8 sequences are not decoded. WriteFontTexture packs 94 cells into a 256 x 256
 * sheet and saves it as TGA.
 */
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// stbtt_fontinfo points into the font bytes instead of copying them, so data_ must stay alive and
// in place while info is used.
struct Font::Impl {
    stbtt_fontinfo info;
};

bool Font::Load(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // ftell returns -1 on failure; the clamp keeps that from turning into a huge size, and the n >
    // 0 test then rejects it.
    data_.resize(size_t(std::max(0L, n)));
    bool ok = n > 0 && std::fread(data_.data(), 1, data_.size(), f) == data_.size();
    std::fclose(f);
    if (!ok) {
        data_.clear();
        return false;
    }
    impl_ = std::make_shared<Impl>();
    if (!stbtt_InitFont(&impl_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        // Emptying data_ is what makes Ok() report false after a failed parse.
        data_.clear();
        return false;
    }
    return true;
}

// Repeats the pen movement of Draw, advance plus kerning towards the next byte, so the result
// matches what Draw returns for the same text, size and squeeze.
float Font::Width(const std::string& text, float px, float squeeze) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&impl_->info, (unsigned char)text[i], &adv, &lsb);
        w += float(adv) * scale * squeeze;
        if (i + 1 < text.size())
            w += float(stbtt_GetCodepointKernAdvance(&impl_->info, (unsigned char)text[i],
                                                     (unsigned char)text[i + 1])) *
                 scale * squeeze;
    }
    return w;
}

float Font::Draw(Image& img, const std::string& text, float x, float y, float px, const Colour& c,
                 float squeeze) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        int code = (unsigned char)text[i];
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&impl_->info, code, &adv, &lsb);
        float sx = scale * squeeze;
        int x0, y0, x1, y1;
        // The fraction of the pen goes into the rasteriser and the whole part into the column: a
        // pen at 10.3 shifts the outline by 0.3 and places the bitmap from column 10 + x0.
        float fx = pen - std::floor(pen);
        stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, code, sx, scale, fx, 0, &x0, &y0, &x1,
                                            &y1);
        int bw = x1 - x0, bh = y1 - y0;
        // A space has an empty box, so it draws nothing but still moves the pen.
        if (bw > 0 && bh > 0) {
            std::vector<unsigned char> bmp(size_t(bw * bh));
            stbtt_MakeCodepointBitmapSubpixel(&impl_->info, bmp.data(), bw, bh, bw, sx, scale, fx,
                                              0, code);
            int ox = int(std::floor(pen)) + x0, oy = int(std::lround(y)) + y0;
            for (int j = 0; j < bh; ++j)
                for (int k = 0; k < bw; ++k) {
                    float cov = float(bmp[size_t(j * bw + k)]) / 255.0f;
                    if (cov > 0) img.Blend(ox + k, oy + j, c, cov);
                }
        }
        pen += float(adv) * sx;
        if (i + 1 < text.size())
            pen += float(stbtt_GetCodepointKernAdvance(&impl_->info, code,
                                                       (unsigned char)text[i + 1])) *
                   sx;
    }
    return pen - x;
}

std::vector<float> Font::Cell(int code, int w, int h, float px, float baseline) const {
    std::vector<float> cov(size_t(w * h), 0.0f);
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&impl_->info, code, scale, scale, &x0, &y0, &x1, &y1);
    float sx = scale;
    // Glyphs wider than w - 1 are narrowed to fit: a 14-texel box in an 11-wide cell gets scale *
    // 10 / 14. Height is not changed.
    if (x1 - x0 > w - 1 && x1 > x0) sx = scale * float(w - 1) / float(x1 - x0);
    // Measured again because the box depends on sx, and the bitmap size and offsets must agree
    // with the scale used to render.
    stbtt_GetCodepointBitmapBox(&impl_->info, code, sx, scale, &x0, &y0, &x1, &y1);
    int bw = x1 - x0, bh = y1 - y0;
    if (bw <= 0 || bh <= 0) return cov;
    std::vector<unsigned char> bmp(size_t(bw * bh));
    stbtt_MakeCodepointBitmap(&impl_->info, bmp.data(), bw, bh, bw, sx, scale, code);
    // y0 is negative for parts above the baseline. Whatever still falls outside the cell is
    // skipped in the loop.
    int ox = (w - bw) / 2, oy = int(baseline) + y0;
    for (int j = 0; j < bh; ++j)
        for (int k = 0; k < bw; ++k) {
            int X = ox + k, Y = oy + j;
            if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
            cov[size_t(Y * w + X)] =
                std::max(cov[size_t(Y * w + X)], float(bmp[size_t(j * bw + k)]) / 255.0f);
        }
    return cov;
}

// Widths of the glyph cells for codes 33..126, packed left to right with 1-texel gaps in
// rows 31 texels apart; the game's bitmap font addresses the same cells.
static const int GlyphWidths[94] = {
    6,  11, 15, 9,  21, 14, 5,  7,  7,  8,  13, 6,  6,  6,  7,  13, 5,  12, 9,  13, 10, 13, 12, 12,
    13, 6,  6,  11, 13, 11, 12, 18, 13, 13, 19, 17, 10, 12, 15, 12, 5,  7,  15, 7,  18, 12, 19, 13,
    19, 14, 9,  13, 12, 15, 18, 15, 15, 14, 7,  7,  7,  13, 13, 6,  13, 13, 14, 13, 14, 7,  13, 11,
    5,  10, 13, 5,  17, 11, 13, 13, 13, 7,  9,  7,  11, 12, 17, 12, 12, 13, 8,  5,  8,  13};

bool WriteFontTexture(const Font& font, const std::string& path) {
    Image img(256, 256, {0, 0, 0, 0});
    int x = 0, y = 0;
    for (int i = 0; i < 94; ++i) {
        int w = GlyphWidths[i];
        // After 23 cells x is 251, so the 24th, 12 wide, would end at 263 and opens the second row
        // at y = 31 instead.
        if (x + w > 256) {
            x = 0;
            y += 31;
        }
        std::vector<float> cov = font.Cell(33 + i, w, 30, 23.0f, 23.0f);
        for (int j = 0; j < 30; ++j)
            for (int k = 0; k < w; ++k) img.At(x + k, y + j) = {1, 1, 1, cov[size_t(j * w + k)]};
        x += w + 1;
    }
    return img.WriteTga(path);
}
