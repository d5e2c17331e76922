/*
 * Draws soft-edged shapes into an Image from signed distances in pixels, negative inside and
 * positive outside. The shape functions only measure; Fill turns a caller's distance function into
 * edge coverage and Glow into an additive halo. Blob and VGradient compute their own pixels
 * directly. Distances are sampled at pixel centres, hence the added 0.5.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    // Exact on the outline but an approximation elsewhere: with radii 10 and 5, a point 10 beyond
    // the long end measures 5. Feathering is therefore wider there.
    return (k - 1.0f) * std::min(rx, ry);
}

float Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
    // Measures to a box shrunk by round, then subtracts round at the end to grow it back with
    // curved corners. round should not exceed hw or hh.
    float dx = std::fabs(x - cx) - (hw - round), dy = std::fabs(y - cy) - (hh - round);
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - round;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // Clamping gives the line round ends, and a zero-length segment becomes a circle about a.
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - r;
}

float Polygon(float x, float y, const std::vector<P2>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(x, y, v[j].x, v[j].y, v[i].x, v[i].y, 0));
        // Even-odd crossing test. The strict comparison counts a shared vertex once and skips
        // horizontal edges, so the division never meets zero. An empty polygon skips the loop and
        // counts as far outside.
        if (((v[i].y > y) != (v[j].y > y)) &&
            (x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    return inside ? -d : d;
}

void Fill(Image& img, const Sdf& sdf, const Colour& c, float feather, float x0, float y0, float x1,
          float y1) {
    // Only pixels within the given bounds are painted, so they must leave room for the feather.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(img.W() - 1, int(std::ceil(x1))),
        iy1 = std::min(img.H() - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
            // Coverage is one half on the outline; with feather 2, a distance of 0.5 gives 0.25.
            float k = std::clamp(0.5f - d / std::max(feather, 0.001f), 0.0f, 1.0f);
            if (k > 0) img.Blend(x, y, c, k);
        }
}

void Glow(Image& img, const Sdf& sdf, const Colour& c, float width, float strength) {
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) {
            float d = std::max(0.0f, sdf(float(x) + 0.5f, float(y) + 0.5f));
            float k = strength * std::exp(-d / width);
            // Skips faint additions; at strength 1 the halo stops about 6.2 widths out.
            if (k > 0.002f) img.Add(x, y, c, k);
        }
}

void Blob(Image& img, float cx, float cy, float r, const Colour& c, float strength, float power) {
    int x0 = std::max(0, int(cx - r)), x1 = std::min(img.W() - 1, int(cx + r) + 1);
    int y0 = std::max(0, int(cy - r)), y1 = std::min(img.H() - 1, int(cy + r) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / r;
            // Also keeps the base of pow positive.
            if (d >= 1) continue;
            img.Add(x, y, c, strength * std::pow(1.0f - d, power));
        }
}

void VGradient(Image& img, int x, int y, int w, int h, const Colour& top, const Colour& bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 puts the last row at exactly 1; a single row uses 0.
        Colour c = Mix(top, bottom, h > 1 ? float(j) / float(h - 1) : 0.0f);
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < img.W() && y + j < img.H())
                img.At(x + i, y + j) = c;
    }
}
}  // namespace paint
