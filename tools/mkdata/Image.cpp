/*
 * Implements a float RGBA canvas with sampling, compositing, fills, copies, black adjustment for
 * colour keying, and export to BMP, TGA and JPEG. Channels are not limited while painting, so Add
 * may push them above 1; the exporters clamp and round to 8 bits. Texels are stored row by row
 * from the top. The drawing calls clip to the picture, whereas At leaves bounds to its caller.
 */
#include "Image.h"

#include "Bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// Has to come before the include, as stb_image_write defines its own assert when none is given.
#define STBIW_ASSERT(x)
#include <stb_image_write.h>

Colour Mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour Scale(const Colour& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Image::Image(int w, int h, Colour fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

Colour Image::Sample(float u, float v) const {
    // Texel centres lie at half positions: on a 4-wide image u = 0.5 gives x = 1.5, an equal mix
    // of columns 1 and 2.
    float x = u * float(w_) - 0.5f, y = v * float(h_) - 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = int(fx), y0 = int(fy);
    float tx = x - fx, ty = y - fy;
    auto at = [&](int xx, int yy) -> const Colour& {
        // % keeps the sign of its left operand, so w_ is added and the remainder taken again: with
        // width 4, -1 becomes 3.
        xx = ((xx % w_) + w_) % w_;
        yy = ((yy % h_) + h_) % h_;
        return At(xx, yy);
    };
    Colour a = Mix(at(x0, y0), at(x0 + 1, y0), tx);
    Colour b = Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Mix(a, b, ty);
}

void Image::Blend(int x, int y, const Colour& c, float k) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    k = std::clamp(k * c.a, 0.0f, 1.0f);
    Colour& d = At(x, y);
    d.r += (c.r - d.r) * k;
    d.g += (c.g - d.g) * k;
    d.b += (c.b - d.b) * k;
    // Alpha closes the remaining gap to 1: 0.5 blended with k = 0.5 gives 0.75. The rgb steps
    // above ignore the old alpha, so colour under a transparent texel still mixes in.
    d.a = d.a + (1.0f - d.a) * k;
}

// Leaves alpha alone and ignores c.a, with no upper limit on the sum.
void Image::Add(int x, int y, const Colour& c, float k) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Colour& d = At(x, y);
    d.r += c.r * k;
    d.g += c.g * k;
    d.b += c.b * k;
}

void Image::Fill(const Colour& c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Image::FillRect(int x, int y, int w, int h, const Colour& c) {
    // Only the overlap is filled: x = -5 with w = 8 covers columns 0 to 2.
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) At(i, j) = c;
}

// Overwrites all four channels, alpha included, without blending.
void Image::Blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.H(); ++j)
        for (int i = 0; i < src.W(); ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < w_ && y + j < h_)
                At(x + i, y + j) = src.At(i, j);
}

void Image::LiftBlack(int x, int y, int w, int h) {
    // Rounding yields 0 below 0.5/255, so a lifted texel cannot turn into key black on export.
    const float lift = 1.5f / 255.0f;
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
            Colour& c = At(i, j);
            if (c.r < lift && c.g < lift && c.b < lift) c = {lift, lift, lift, c.a};
        }
}

// Running LiftBlack afterwards over the same area would lift the snapped texels out of the key
// again.
void Image::SnapToKey(float threshold) {
    for (Colour& c : px_)
        if (c.r < threshold && c.g < threshold && c.b < threshold) c = {0, 0, 0, c.a};
}

void Image::Clamp() {
    for (Colour& c : px_) {
        c.r = std::clamp(c.r, 0.0f, 1.0f);
        c.g = std::clamp(c.g, 0.0f, 1.0f);
        c.b = std::clamp(c.b, 0.0f, 1.0f);
        c.a = std::clamp(c.a, 0.0f, 1.0f);
    }
}

namespace {
unsigned char Q(float v) {
    return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}
// stb hands over the JPEG in several pieces, so each call appends to the vector passed as ctx.
void WriteToVector(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<unsigned char>*>(ctx);
    v->insert(v->end(), static_cast<unsigned char*>(data),
              static_cast<unsigned char*>(data) + size);
}
}  // namespace

std::vector<unsigned char> Image::Rgba8() const {
    std::vector<unsigned char> out;
    out.reserve(px_.size() * 4);
    for (const Colour& c : px_) {
        out.push_back(Q(c.r));
        out.push_back(Q(c.g));
        out.push_back(Q(c.b));
        out.push_back(Q(c.a));
    }
    return out;
}

bool Image::WriteBmp(const std::string& path) const {
    // Rows are padded to a multiple of 4 bytes: 5 texels take 15 bytes, and (15 + 3) & ~3 makes
    // 16.
    const unsigned row = unsigned(w_ * 3 + 3) & ~3u;
    const unsigned size = row * unsigned(h_);
    std::vector<unsigned char> b;
    b.reserve(54 + size);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + size);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, unsigned(w_));
    Put32(b, unsigned(h_));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, size);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    // A positive height in the header means bottom-up, so the last row is written first.
    for (int y = h_ - 1; y >= 0; --y) {
        for (int x = 0; x < w_; ++x) {
            const Colour& c = At(x, y);
            b.push_back(Q(c.b));
            b.push_back(Q(c.g));
            b.push_back(Q(c.r));
        }
        for (unsigned p = unsigned(w_) * 3; p < row; ++p) b.push_back(0);
    }
    return WriteAll(path, b);
}

bool Image::WriteTga(const std::string& path) const {
    std::vector<unsigned char> b(18, 0);
    b[2] = 2;  // uncompressed true colour
    // Sizes are 16-bit, low byte first: 300 is stored as 44 and 1.
    b[12] = (unsigned char)(w_ & 255);
    b[13] = (unsigned char)(w_ >> 8);
    b[14] = (unsigned char)(h_ & 255);
    b[15] = (unsigned char)(h_ >> 8);
    b[16] = 32;
    b[17] = 0x28;  // top-left origin, 8 alpha bits
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Colour& c = At(x, y);
            b.push_back(Q(c.b));
            b.push_back(Q(c.g));
            b.push_back(Q(c.r));
            b.push_back(Q(c.a));
        }
    return WriteAll(path, b);
}

// Alpha is dropped, not blended against a background. If encoding fails, nothing is written to
// path.
bool Image::WriteJpg(const std::string& path, int quality) const {
    std::vector<unsigned char> rgb;
    rgb.reserve(px_.size() * 3);
    for (const Colour& c : px_) {
        rgb.push_back(Q(c.r));
        rgb.push_back(Q(c.g));
        rgb.push_back(Q(c.b));
    }
    std::vector<unsigned char> out;
    if (!stbi_write_jpg_to_func(WriteToVector, &out, w_, h_, 3, rgb.data(), quality)) return false;
    return WriteAll(path, out);
}
