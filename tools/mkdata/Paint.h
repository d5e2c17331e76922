#pragma once
#include <functional>
#include <vector>

#include "Image.h"

// Antialiased painting by signed distance: a shape is a function giving, for a texel
// centre, the distance to its edge (negative inside).
namespace paint {
using Sdf = std::function<float(float x, float y)>;

struct P2 {
    float x, y;
};

float Circle(float x, float y, float cx, float cy, float r);
float Ellipse(float x, float y, float cx, float cy, float rx, float ry);
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0);
float Segment(float x, float y, float ax, float ay, float bx, float by, float r);
float Polygon(float x, float y, const std::vector<P2>& pts);

// Blends colour over the shape; feather is the width of the soft edge in texels.
void Fill(Image& img, const Sdf& sdf, const Colour& c, float feather = 1.0f, float x0 = -1e9f,
          float y0 = -1e9f, float x1 = 1e9f, float y1 = 1e9f);
// Adds a glow (light on black) around a shape: intensity falls as exp(-d/width).
void Glow(Image& img, const Sdf& sdf, const Colour& c, float width, float strength = 1.0f);
// Radial soft blob added on: strength at the centre, zero at radius.
void Blob(Image& img, float cx, float cy, float r, const Colour& c, float strength = 1.0f,
          float power = 2.0f);
void VGradient(Image& img, int x, int y, int w, int h, const Colour& top, const Colour& bottom);
}  // namespace paint
