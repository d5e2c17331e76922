/*
 * Paints the interface and effect textures in code and writes them as BMP, TGA and JPG files. Each
 * painter in the unnamed namespace returns a finished Image, and WriteUiImages and WriteSfxImages
 * run the painters, save the results under the given directory and return how many writes failed.
 * Shapes are distance functions, negative inside and positive outside, handed to Fill or Glow;
 * coordinates are texture pixels with y running down. Layers paint over one another, so call order
 * decides what shows. Sheets with a black key finish with Clamp, then SnapToKey, then LiftBlack
 * where dark artwork has to stay visible. Random shapes and noise take fixed seeds.
 */
#include "Ui.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"
#include "Rng.h"

using namespace paint;

namespace {
const Colour HudCyan = Hex(0x7fe6ff), HudBlue = Hex(0x3a8cff), HudWhite = Hex(0xeaf6ff);

// Draws text centred in a box, height px, with a soft glow.
void Caption(Image& img, const Font& f, const std::string& text, float x, float y, float w, float h,
             float px, const Colour& c) {
    // Text wider than the box less 2 px is narrowed horizontally, keeping its height. Text 100 px
    // wide in an 82 px box gives a squeeze of 80 / 100 = 0.8, so it is drawn 80 px wide with 1 px
    // free on each side. Text that fits keeps a factor of 1 and is never stretched.
    float tw = f.Width(text, px);
    float squeeze = tw > w - 2 ? (w - 2) / tw : 1.0f;
    tw *= squeeze;
    // The draw position sits 0.36 of the text height below the middle of the box, so that capitals
    // look centred. For MISSION (y 65, h 18, px 15) that is 65 + 9 + 5.4 = 79.4.
    float bx = x + (w - tw) * 0.5f, by = y + h * 0.5f + px * 0.36f;
    f.Draw(img, text, bx, by, px, c, squeeze);
}

// Four 32x32 cells on a red ground: arrow, plain cross, arrow with a blue dot, and cross with a
// ring. The drawing helpers take a cell's top left corner and limit their fills to that cell, so
// an outline cannot spill into its neighbour.
Image Cursors() {
    Image img(64, 64, Hex(0xff0000));
    auto arrow = [&](float ox, float oy, const Colour& fill) {
        std::vector<P2> pts = {{ox + 1, oy + 1},   {ox + 1, oy + 22},  {ox + 7, oy + 16},
                               {ox + 11, oy + 25}, {ox + 15, oy + 23}, {ox + 11, oy + 15},
                               {ox + 19, oy + 15}};
        // Subtracting 1.2 from the distance grows the shape by 1.2 px. This dark copy has to be
        // painted first; the coloured fill then covers its middle and leaves a thin outline that
        // keeps the pointer visible on bright scenes.
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, pts) - 1.2f; }, Hex(0x101820), 0.8f,
            ox, oy, ox + 32, oy + 32);
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, pts); }, fill, 0.8f, ox, oy, ox + 32,
            oy + 32);
    };
    auto cross = [&](float ox, float oy, bool ring) {
        // The centre lies a third of the way into the cell, about 10.67 px from its left and top
        // edges, and not in the middle. Moving it shifts the point that the cross marks within the
        // cell.
        float cx = ox + 32.0f / 3.0f, cy = oy + 32.0f / 3.0f;
        auto shape = [&](float x, float y) {
            // Taking the minimum of several distances joins the parts into one shape, so a single
            // Fill paints them without seams and the outline follows the whole. The 1e9 start
            // value means "nothing here yet".
            float d = 1e9f;
            d = std::min(d, Segment(x, y, cx - 9, cy, cx - 3, cy, 1.0f));
            d = std::min(d, Segment(x, y, cx + 3, cy, cx + 9, cy, 1.0f));
            d = std::min(d, Segment(x, y, cx, cy - 9, cx, cy - 3, 1.0f));
            d = std::min(d, Segment(x, y, cx, cy + 3, cx, cy + 9, 1.0f));
            if (ring) d = std::min(d, std::fabs(Circle(x, y, cx, cy, 6.5f)) - 0.8f);
            return d;
        };
        Fill(
            img, [&](float x, float y) { return shape(x, y) - 1.0f; }, Hex(0x101820), 0.8f, ox, oy,
            ox + 32, oy + 32);
        Fill(img, shape, Hex(0xffffff), 0.8f, ox, oy, ox + 32, oy + 32);
    };
    arrow(0, 0, Hex(0xffffff));
    cross(32, 0, false);
    arrow(0, 32, Hex(0xd8e8ff));
    Fill(
        img, [&](float x, float y) { return Circle(x, y, 14, 44, 3); }, Hex(0x40a0ff), 0.8f);
    cross(32, 32, true);
    // The key is pure red: keep every painted texel off it.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Colour& c = img.At(x, y);
            // Texels within these tight limits count as background and stay as they are. Near-reds
            // just outside them get a green of 2/255, which is still non-zero after conversion to
            // 8 bits: (1, 0.003, 0), for instance, might otherwise round to the key and leave a
            // hole in the cursor.
            bool key = c.r > 0.999f && c.g < 0.002f && c.b < 0.002f;
            if (!key && c.r > 0.99f && c.g < 0.01f && c.b < 0.01f) c.g = 2.0f / 255.0f;
        }
    return img;
}

void IconFrame(Image& img, float x, float y, float s) {
    Fill(
        img,
        [&](float px, float py) {
            return std::fabs(Box(px, py, x + s / 2, y + s / 2, s / 2 - 1.5f, s / 2 - 1.5f, 4)) -
                   0.7f;
        },
        Scale(HudCyan, 0.8f), 1.0f, x, y, x + s, y + s);
}

// The icon sheet is laid out by hand: each item owns a fixed rectangle, and the bounds given to
// Fill keep it there. Moving an item means changing its shape, its bounds and, for the lock and
// the bar, the LiftBlack rectangle at the end together.
Image Infltico(const Font& f) {
    Image img(256, 256, {0, 0, 0, 1});
    // target pointer: chevron pointing up
    {
        std::vector<P2> p = {{16, 2}, {29, 26}, {16, 19}, {3, 26}};
        // Glow is given no bounds, so the shape itself reports a huge distance outside the 32x32
        // cell. Without that the halo would run on into the engine icon's frame. The solid chevron
        // is painted afterwards, on top of the halo.
        Glow(
            img,
            [&](float x, float y) { return x < 0 || x > 32 || y > 32 ? 1e9f : Polygon(x, y, p); },
            Hex(0xff6030), 2.0f, 0.6f);
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, p); }, Hex(0xffa040), 0.8f, 0, 0, 32,
            32);
    }
    // row icons: engine, shield, weapon, hull
    const float ix[4] = {33.6f, 65.6f, 97.6f, 129.6f};
    // The frames are 32 px wide and start 32 px apart, so they touch without overlapping. The
    // glyph centres below follow from this: the engine's is 33.6 + 16 = 49.6 across and 1 + 16 =
    // 17 down.
    for (float x : ix) IconFrame(img, x, 1, 32);
    {
        float cx = ix[0] + 16, cy = 17;
        std::vector<P2> flame = {{cx, cy + 12},    {cx - 6, cy + 2}, {cx - 2, cy + 4},
                                 {cx - 3, cy - 8}, {cx + 1, cy - 1}, {cx + 4, cy - 10},
                                 {cx + 6, cy + 2}};
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, flame); }, Hex(0xffb040), 0.8f, ix[0],
            0, ix[0] + 32, 33);
        Fill(
            img, [&](float x, float y) { return Box(x, y, cx, cy - 9, 6, 2.5f, 1); }, HudWhite,
            0.8f, ix[0], 0, ix[0] + 32, 33);
    }
    {
        float cx = ix[1] + 16, cy = 16;
        std::vector<P2> sh = {
            {cx - 9, cy - 9}, {cx + 9, cy - 9}, {cx + 8, cy + 2}, {cx, cy + 11}, {cx - 8, cy + 2}};
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, sh); }, Hex(0x40a0ff), 0.8f, ix[1], 0,
            ix[1] + 32, 33);
        Fill(
            img, [&](float x, float y) { return std::fabs(Polygon(x, y, sh)) - 0.8f; }, HudWhite,
            0.8f, ix[1], 0, ix[1] + 32, 33);
        Fill(
            img, [&](float x, float y) { return Segment(x, y, cx, cy - 7, cx, cy + 7, 1.2f); },
            HudWhite, 0.8f, ix[1], 0, ix[1] + 32, 33);
    }
    {
        float cx = ix[2] + 16, cy = 17;
        std::vector<P2> bolt = {{cx + 3, cy - 11}, {cx - 6, cy + 1}, {cx - 1, cy + 1},
                                {cx - 4, cy + 11}, {cx + 6, cy - 2}, {cx + 1, cy - 2}};
        Fill(
            img, [&](float x, float y) { return Polygon(x, y, bolt); }, Hex(0xff5050), 0.8f, ix[2],
            0, ix[2] + 32, 33);
    }
    {
        float cx = ix[3] + 16, cy = 17;
        Fill(
            img, [&](float x, float y) { return Box(x, y, cx, cy, 9, 7, 2); }, Hex(0x60d060), 0.8f,
            ix[3], 0, ix[3] + 32, 33);
        Fill(
            img,
            [&](float x, float y) {
                return std::min(Segment(x, y, cx - 9, cy, cx + 9, cy, 0.6f),
                                Segment(x, y, cx, cy - 7, cx, cy + 7, 0.6f));
            },
            Hex(0x103010), 0.8f, ix[3], 0, ix[3] + 32, 33);
    }
    // reticle
    {
        float cx = 177, cy = 16;
        auto r = [&](float x, float y) {
            float d = std::fabs(Circle(x, y, cx, cy, 11)) - 0.8f;
            // This cuts four gaps in the ring where the axes cross it. It must run before the
            // segments are merged in, because a distance set to 1e9 here would erase the arms and
            // the centre dot too.
            if (std::fabs(x - cx) < 3.5f || std::fabs(y - cy) < 3.5f) d = 1e9f;
            d = std::min(d, Segment(x, y, cx - 15, cy, cx - 7, cy, 0.8f));
            d = std::min(d, Segment(x, y, cx + 7, cy, cx + 15, cy, 0.8f));
            d = std::min(d, Segment(x, y, cx, cy - 14, cx, cy - 7, 0.8f));
            d = std::min(d, Segment(x, y, cx, cy + 7, cx, cy + 14, 0.8f));
            d = std::min(d, Circle(x, y, cx, cy, 1.2f));
            return d;
        };
        Fill(img, r, Hex(0x9cff9c), 0.8f, 161, 1, 193, 31);
    }
    // corner buttons (normal, pressed)
    for (int k = 0; k < 2; ++k) {
        float x = k ? 145 : 129, y = k ? 49 : 33;
        Fill(
            img,
            [&](float px, float py) { return Box(px, py, x + 5.5f, y + 5.5f, 5.2f, 5.2f, 1.5f); },
            k ? Hex(0x606080) : Hex(0xb0c0e0), 0.8f, x, y, x + 11, y + 11);
        Fill(
            img,
            [&](float px, float py) {
                return std::min(Segment(px, py, x + 3, y + 3, x + 8, y + 8, 0.8f),
                                Segment(px, py, x + 8, y + 3, x + 3, y + 8, 0.8f));
            },
            Hex(0x202030), 0.8f, x, y, x + 11, y + 11);
    }
    // bar (tinted in game, so light)
    for (int y = 34; y < 64; ++y)
        for (int x = 1; x < 63; ++x) {
            // Maps rows 34 to 63 onto 0 to 1. Brightness peaks at 0.95 about a third of the way
            // down and falls to roughly 0.83 at the top and 0.72 at the bottom, which makes the
            // bar look rounded.
            float t = float(y - 34) / 29.0f;
            float v = 0.95f - 0.35f * std::fabs(t - 0.35f);
            // Darkens one column in six, starting at x = 6, to split the bar into cells of five
            // bright columns and one dim one.
            if ((x - 1) % 6 == 5) v *= 0.75f;
            img.At(x, y) = {v, v, v, 1};
        }
    // missile icon
    {
        float cx = 16;
        auto m = [&](float x, float y) {
            float d = Box(x, y, cx, 82, 3, 10, 2.5f);
            d = std::min(d, Polygon(x, y, {{cx - 3, 73}, {cx, 66}, {cx + 3, 73}}));
            d = std::min(d, Polygon(x, y, {{cx - 3, 86}, {cx - 7, 94}, {cx - 3, 92}}));
            d = std::min(d, Polygon(x, y, {{cx + 3, 86}, {cx + 7, 94}, {cx + 3, 92}}));
            return d;
        };
        Fill(img, m, Hex(0xe0e8f0), 0.8f, 8, 64, 24, 96);
        Fill(
            img, [&](float x, float y) { return Box(x, y, cx, 72, 3, 1.2f); }, Hex(0xff4020), 0.8f,
            8, 64, 24, 96);
    }
    // special charge pip
    {
        float cx = 42.5f, cy = 80;
        // As with the target pointer, the shape blanks itself outside its cell to contain the
        // glow. Halo, diamond and white core are painted in that order, each smaller than the
        // last.
        Glow(
            img,
            [&](float x, float y) {
                return x < 27 || x > 58 || y < 64 || y > 96
                           ? 1e9f
                           : Polygon(x, y,
                                     {{cx, cy - 10}, {cx + 9, cy}, {cx, cy + 10}, {cx - 9, cy}});
            },
            Hex(0xffd040), 2.5f, 0.5f);
        Fill(
            img,
            [&](float x, float y) {
                return Polygon(x, y, {{cx, cy - 10}, {cx + 9, cy}, {cx, cy + 10}, {cx - 9, cy}});
            },
            Hex(0xffe080), 0.8f, 27, 64, 58, 96);
        Fill(
            img,
            [&](float x, float y) {
                return Polygon(x, y, {{cx, cy - 5}, {cx + 4, cy}, {cx, cy + 5}, {cx - 4, cy}});
            },
            Hex(0xffffff), 0.8f, 27, 64, 58, 96);
    }
    // captions
    Caption(img, f, "MISSION", 64, 65, 82, 18, 15, HudWhite);
    Caption(img, f, "TARGET", 0, 96, 82, 16, 14, HudCyan);
    Caption(img, f, "SPEED", 82, 96, 92, 16, 14, HudCyan);
    Caption(img, f, "WARNING", 0, 113, 82, 16, 14, HudWhite);
    Caption(img, f, "SCORE", 86, 113, 72, 16, 15, HudWhite);
    // lock icon
    {
        // The shackle is a thick outline, 10 px across, of a rounded box spanning y 79 to 131. The
        // body is painted after it and starts at y 116, hiding the lower bend so that only the
        // arch shows.
        float cx = 215.5f;
        Fill(
            img, [&](float x, float y) { return std::fabs(Box(x, y, cx, 105, 20, 26, 20)) - 5; },
            Hex(0xa8b0c0), 1.0f, 182, 69, 249, 193);
        Fill(
            img, [&](float x, float y) { return Box(x, y, cx, 152, 30, 36, 5); }, Hex(0xd8b040),
            1.0f, 182, 69, 249, 193);
        Fill(
            img, [&](float x, float y) { return std::fabs(Box(x, y, cx, 152, 27, 33, 4)) - 0.8f; },
            Hex(0xfff0a0), 1.0f, 182, 69, 249, 193);
        Fill(
            img,
            [&](float x, float y) {
                return std::min(Circle(x, y, cx, 145, 6), Box(x, y, cx, 158, 2.5f, 10));
            },
            Hex(0x302008), 1.0f, 182, 69, 249, 193);
    }
    // digits 0-9 and minus on row y 130
    const int cols[11] = {0, 15, 26, 39, 52, 66, 81, 95, 108, 121, 135};
    // Columns have uneven widths to suit the glyphs, and the eleventh entry closes the last digit.
    // A box is one pixel wider than the step to the next column: 0 gets 15 - 0 + 1 = 16 px and 1
    // gets 26 - 15 + 1 = 12 px. Caption squeezes a digit that is too wide.
    for (int d = 0; d < 10; ++d) {
        std::string s(1, char('0' + d));
        Caption(img, f, s, float(cols[d]), 130, float(cols[d + 1] - cols[d] + 1), 16, 17, HudWhite);
    }
    // The minus is a plain 5.2 by 2.6 px box rather than a font glyph. It is centred on y 138, the
    // middle of the digits' 16 px row.
    Fill(
        img, [&](float x, float y) { return Box(x, y, 138, 138, 2.6f, 1.3f); }, HudWhite, 0.8f, 135,
        130, 141, 146);
    // centre marker
    Fill(
        img,
        [&](float x, float y) {
            float cx = 11.75f, cy = 160.75f;
            return std::min(std::fabs(Circle(x, y, cx, cy, 7)) - 0.8f, Circle(x, y, cx, cy, 1.5f));
        },
        Hex(0xffd060), 0.8f, 1, 150, 23, 172);
    // status icons at y 224: leech, ion, EMP, warp web, hardened, stealth
    for (int k = 0; k < 6; ++k) {
        float x = float(k * 32), cx = x + 16, cy = 240;
        Colour tone[6] = {Hex(0x50ff50), Hex(0xa080ff), Hex(0xffff60),
                          Hex(0x40ffd0), Hex(0xffa040), Hex(0xa0a0b0)};
        // Each icon is built from the back: a disc at a quarter of the tone, a ring in the full
        // tone, then the white glyph. The ring's outer radius of 14.8 stays inside the 16 px half
        // cell.
        Fill(
            img, [&](float px, float py) { return Circle(px, py, cx, cy, 14); },
            Scale(tone[k], 0.25f), 1.0f, x, 224, x + 32, 256);
        Fill(
            img, [&](float px, float py) { return std::fabs(Circle(px, py, cx, cy, 14)) - 0.8f; },
            tone[k], 1.0f, x, 224, x + 32, 256);
        // The switch gives g a shape for all six values of k, with k = 5 taking the default
        // branch. A seventh icon would need its own case and a tone, or it would repeat the eye.
        Sdf g;
        switch (k) {
            case 0:  // leech: fangs
                g = [=](float px, float py) {
                    return std::min(
                        Polygon(px, py, {{cx - 7, cy - 6}, {cx - 2, cy - 6}, {cx - 4.5f, cy + 7}}),
                        Polygon(px, py, {{cx + 2, cy - 6}, {cx + 7, cy - 6}, {cx + 4.5f, cy + 7}}));
                };
                break;
            case 1:  // ion: atom
                g = [=](float px, float py) {
                    return std::min({std::fabs(Ellipse(px, py, cx, cy, 9, 3.5f)) - 0.8f,
                                     std::fabs(Ellipse(px, py, cx, cy, 3.5f, 9)) - 0.8f,
                                     Circle(px, py, cx, cy, 2)});
                };
                break;
            case 2:  // EMP: bolt
                g = [=](float px, float py) {
                    return Polygon(px, py,
                                   {{cx + 2, cy - 10},
                                    {cx - 6, cy + 1},
                                    {cx - 1, cy + 1},
                                    {cx - 3, cy + 10},
                                    {cx + 6, cy - 2},
                                    {cx + 1, cy - 2}});
                };
                break;
            case 3:  // warp web
                g = [=](float px, float py) {
                    float d = std::fabs(Circle(px, py, cx, cy, 4)) - 0.6f;
                    d = std::min(d, std::fabs(Circle(px, py, cx, cy, 8.5f)) - 0.6f);
                    for (int a = 0; a < 6; ++a) {
                        // 1.0472 radians is 60 degrees, so the six spokes are evenly spread; a = 3
                        // points at 180 degrees, straight left.
                        float t = float(a) * 1.0472f;
                        d = std::min(d, Segment(px, py, cx, cy, cx + 11 * std::cos(t),
                                                cy + 11 * std::sin(t), 0.6f));
                    }
                    return d;
                };
                break;
            case 4:  // hardened: shield with plus
                g = [=](float px, float py) {
                    return std::min(Box(px, py, cx, cy, 2, 8), Box(px, py, cx, cy, 8, 2));
                };
                break;
            default:  // stealth: eye
                g = [=](float px, float py) {
                    return std::min(std::fabs(Ellipse(px, py, cx, cy, 10, 5)) - 0.8f,
                                    Circle(px, py, cx, cy, 2.5f));
                };
        }
        Fill(img, g, HudWhite, 0.8f, x, 224, x + 32, 256);
    }
    // star flare cell (0.77, 0.01) .. (1.0, 0.25)
    {
        float cx = 226.5f, cy = 33;
        for (int y = 2; y < 64; ++y)
            for (int x = 197; x < 256; ++x) {
                // Offsets are scaled so that r reaches 1 at the edge of an ellipse filling the
                // cell. Texels beyond it are skipped, and the (1 - r) factor below brings the
                // light to zero there, so no square border shows.
                float dx = (float(x) + 0.5f - cx) / 29.0f, dy = (float(y) + 0.5f - cy) / 30.0f;
                float r = std::sqrt(dx * dx + dy * dy);
                if (r >= 1) continue;
                // The first term is large only near dx = 0 and draws the vertical ray; the second
                // does the same for the horizontal one. Towards the centre the final value nears
                // 0.6 * 2 + 1.2 = 2.4, which is why the image needs Clamp afterwards.
                float ray = std::exp(-std::fabs(dx) * 18) + std::exp(-std::fabs(dy) * 18);
                float v = (1 - r) * (0.6f * ray + std::pow(1 - r, 4.0f) * 1.2f);
                img.Add(x, y, Hex(0xd0e8ff), v);
            }
    }
    // Light added above may exceed 1, so the range is clamped first. Snapping near-black texels to
    // the key comes before LiftBlack, since snapping afterwards could push lifted texels back into
    // the key.
    img.Clamp();
    img.SnapToKey(0.03f);
    // icons drawn dark must not vanish into the key
    img.LiftBlack(182, 69, 67, 124);
    // The rectangle is x, y, width, height and matches the bar loop above: columns 1 to 62, rows
    // 34 to 63.
    img.LiftBlack(1, 34, 62, 30);
    return img;
}

Image RadarBg(const Font& f) {
    Image img(256, 256, {0, 0, 0, 1});
    float cx = 114, cy = 114, r = 105;
    for (int y = 8; y < 220; ++y)
        for (int x = 8; x < 220; ++x) {
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 1) continue;
            // Softens the rim over one pixel: coverage is 1 at half a pixel inside the radius, 0.5
            // on it and 0 at half a pixel outside.
            float k = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            float v = 0.10f + 0.10f * (d / r);
            Colour c = {v * 0.4f, v * 0.9f, v * 1.1f, 1};
            // Distance to the nearest of three range rings, at radii of about 34.7, 69.3 and 103.
            // The outermost is drawn 2 px inside the rim so that the soft edge does not eat into
            // it.
            float ring = std::min(
                {std::fabs(d - r * 0.33f), std::fabs(d - r * 0.66f), std::fabs(d - (r - 2))});
            if (ring < 1.0f) c = Mix(c, Hex(0x40c0d0), 0.6f * (1 - ring));
            if (std::fabs(dx) < 0.6f || std::fabs(dy) < 0.6f) c = Mix(c, Hex(0x40c0d0), 0.35f);
            img.Blend(x, y, c, k);
        }
    Caption(img, f, "FRONT", 0, 220, 112, 36, 24, HudCyan);
    Caption(img, f, "REAR", 144, 220, 112, 36, 24, HudCyan);
    const Colour blip[3] = {Hex(0xff4040), Hex(0x40ff60), Hex(0xffe040)};
    for (int k = 0; k < 3; ++k) {
        float bx = 238, by = float(k * 32) + 16;
        Blob(img, bx, by, 14, blip[k], 0.7f, 2.0f);
        Fill(
            img, [&](float x, float y) { return Circle(x, y, bx, by, 5); },
            Mix(blip[k], Hex(0xffffff), 0.4f), 1.0f, 222, float(k * 32), 254, float(k * 32 + 32));
        // The third blip differs by a ring as well as by colour. Its fixed bounds, y 64 to 96, are
        // the cell for k = 2.
        if (k == 2)
            Fill(
                img, [&](float x, float y) { return std::fabs(Circle(x, y, bx, by, 11)) - 1.2f; },
                blip[k], 1.0f, 222, 64, 254, 96);
    }
    img.Clamp();
    img.SnapToKey(0.03f);
    img.LiftBlack(8, 8, 212, 212);
    return img;
}

// A bevelled translucent panel; mirror selects the side the frame opens to.
Image Frame(bool mirror) {
    Image img(256, 256, {0, 0, 0, 0});
    for (int y = 0; y < 256; ++y)
        for (int x0 = 0; x0 < 256; ++x0) {
            // Shape and noise are worked out at x while the texel is stored at x0, so the mirrored
            // frame is an exact left-right flip and both versions share one set of rules.
            int x = mirror ? 255 - x0 : x0;
            float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // panel shape: full height, slanted right edge, notch at top
            float edge = 212.0f - std::max(0.0f, 60.0f - fy) * 0.8f;
            // Signed distance across the slanted edge, negative on the panel. The edge starts near
            // x 164 in the top row (212 - 59.5 * 0.8 = 164.4) and reaches its full 212 from row 60
            // down. Texels more than a pixel outside stay fully transparent.
            float d = fx - edge;
            if (d > 1) continue;
            float k = std::clamp(0.5f - d, 0.0f, 1.0f);
            float n = noise::Fbm2(fx / 24, fy / 24, 3, 5);
            Colour c = {0.06f + 0.04f * n, 0.10f + 0.05f * n, 0.16f + 0.06f * n, 0.72f};
            // The last 4 px form a bright rim and the 3 px inside it a dark line, which together
            // read as a bevel. The order of the tests matters, since the rim also satisfies d >
            // -7.
            if (d > -4)
                c = Mix(c, Hex(0x5aa8d0, 0.95f), 0.8f);
            else if (d > -7)
                c = Mix(c, Hex(0x1a3a50, 0.9f), 0.8f);
            // Draws faint grooves on rows 0, 43, 86, 129, 172 and 215, stopping short of the
            // panel's sides.
            if (int(fy) % 43 == 0 && fx < edge - 12 && fx > 8)
                c = Mix(c, Hex(0x2a5a78, 0.9f), 0.6f);
            // Only alpha is scaled by the edge coverage; the colour is left unmultiplied, so the
            // rim keeps its hue as it fades.
            c.a *= k;
            img.At(x0, y) = c;
        }
    return img;
}

Image PwrLights() {
    Image img(256, 256, {0, 0, 0, 1});
    for (int y = 132; y < 228; ++y)
        for (int x = 4; x < 256; ++x) {
            // Lamps repeat every 12 px: 9 lit columns and 3 black ones, which gives 21 whole lamps
            // between x 4 and 255. Changing the period changes how many fit.
            int seg = (x - 4) % 12;
            if (seg >= 9) continue;
            // Distance from the middle row as a fraction of 48 px. Brightness falls from 1 at the
            // centre to about 0.62 at the cut-off of 0.92, so rows 136 to 224 are lit.
            float ty = std::fabs(float(y - 180) / 48.0f);
            float v = 0.55f + 0.45f * (1 - ty * ty);
            if (ty > 0.92f) continue;
            float hi = seg == 1 ? 1.0f : 0.85f;
            img.At(x, y) = {v * hi, v * hi, v * hi, 1};
        }
    return img;
}

Image Buttons(const Font&) {
    Image img(256, 256, {0.02f, 0.03f, 0.05f, 1});
    // Top rows of three 159x80 buttons, all starting at x 1. The third has its gradient reversed,
    // dark above and light below, and a darkened border further down, so it looks pushed in.
    const int ys[3] = {1, 88, 172};
    const Colour tops[3] = {Hex(0x3a5878), Hex(0x5a88b8), Hex(0x1a2a40)};
    const Colour bots[3] = {Hex(0x101c2c), Hex(0x203a5a), Hex(0x304a68)};
    for (int k = 0; k < 3; ++k) {
        int y0 = ys[k];
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 159; ++x) {
                float t = float(y) / 79.0f;
                Colour c = Mix(tops[k], bots[k], t);
                // Dividing x by 20 but y by 6 stretches the grain sideways like brushed metal.
                // Adding y0 samples another part of the noise for each button, so their grain
                // differs.
                float n = noise::Fbm2(float(x) / 20, float(y + y0) / 6, 3, 9);
                c = Scale(c, 0.9f + 0.2f * n);
                // Distance to the nearest side, 0 on the border itself. On the raised buttons the
                // highlight is mixed in at 0.5, 0.33 and 0.17 over the first three pixels,
                // followed by a darker 2 px line that closes the bevel.
                float bevel = std::min({float(x), float(y), 158.0f - float(x), 79.0f - float(y)});
                if (bevel < 3)
                    c = k == 2 ? Scale(c, 0.6f) : Mix(c, Hex(0x9cc8f0), 0.5f * (3 - bevel) / 3);
                if (bevel >= 3 && bevel < 5) c = Scale(c, 0.7f);
                if (y > 36 && y < 43 && x > 10 && x < 149) c = Mix(c, Hex(0x7ab0e0), 0.08f);
                img.At(1 + x, y0 + y) = c;
            }
        // corner accents
        Fill(
            img,
            [&](float x, float y) {
                return Polygon(x, y,
                               {{7, float(y0 + 6)}, {21, float(y0 + 6)}, {7, float(y0 + 20)}});
            },
            Hex(0x8fd0ff, 0.8f));
        Fill(
            img,
            [&](float x, float y) {
                return Polygon(
                    x, y, {{153, float(y0 + 74)}, {139, float(y0 + 74)}, {153, float(y0 + 60)}});
            },
            Hex(0x8fd0ff, 0.8f));
    }
    return img;
}

Image TitleFlare(const Font& f) {
    Image img(256, 128, {0, 0, 0, 1});
    // flare behind the name
    for (int y = 0; y < 109; ++y)
        for (int x = 0; x < 256; ++x) {
            float dx = (float(x) - 70) / 70, dy = (float(y) - 40) / 40;
            float r = std::sqrt(dx * dx + dy * dy);
            float v = std::exp(-r * 3.0f) * 0.9f +
                      std::exp(-std::fabs(dy) * 30) * std::exp(-std::fabs(dx) * 1.2f) * 0.5f;
            img.Add(x, y, Hex(0x5090ff), v);
        }
    // The name is drawn on a separate transparent image so that its alpha can act as a mask. The
    // loop below then lays a vertical gradient through it, from white at row 40 and above to pale
    // blue at row 80.
    Image text(256, 128, {0, 0, 0, 0});
    float px = 52;
    float w = f.Width("KORVANE", px);
    float sq = std::min(1.0f, 240.0f / w);
    f.Draw(text, "KORVANE", (256 - w * sq) / 2, 78, px, Hex(0xffffff), sq);
    for (int y = 0; y < 109; ++y)
        for (int x = 0; x < 256; ++x) {
            float a = text.At(x, y).a;
            if (a <= 0) continue;
            float t = float(y - 40) / 40.0f;
            Colour c = Mix(Hex(0xffffff), Hex(0x70a8e0), std::clamp(t, 0.0f, 1.0f));
            img.Blend(x, y, c, a);
        }
    f.Draw(img, "SKIRMISH OF THE OUTER RIM", 40, 102, 11, Hex(0xa0c0e0));
    img.Clamp();
    img.SnapToKey(0.03f);
    // the glow fades out in alpha as well, so blended or added it has no dark edge
    for (int y = 0; y < 109; ++y)
        for (int x = 0; x < 256; ++x) {
            Colour& c = img.At(x, y);
            float lum = std::max({c.r, c.g, c.b});
            // Alpha follows the brightest channel: 0.2 gives 0.5, and anything from 0.4 up is
            // opaque. Texels that are exactly black, the key colour, get alpha 1 instead. This
            // relies on SnapToKey having run already, as it settles which texels are exactly
            // black.
            c.a = lum <= 0 ? 1.0f : std::min(1.0f, lum * 2.5f);
        }
    for (int y = 109; y < 128; ++y)
        for (int x = 0; x < 256; ++x) img.At(x, y) = {0, 0, 0, 1};
    img.Clamp();
    return img;
}

void Stars(Image& img, Rng& r, int count, float bright) {
    for (int k = 0; k < count; ++k) {
        float x = r.Range(0, float(img.W())), y = r.Range(0, float(img.H()));
        // Cubing the random number makes most stars faint and a few bright: 0.5 becomes 0.125.
        // Size and strength both grow with b. The numbers are drawn in the order x, y, brightness,
        // tint, so reordering these lines moves every star.
        float b = std::pow(r.Uniform(), 3.0f) * bright;
        Colour c = Mix(Hex(0xffe8d0), Hex(0xc8dcff), r.Uniform());
        Blob(img, x, y, 1.2f + 2.5f * b, c, 0.4f + b, 2.0f);
    }
}

Image Loading(const Font& f) {
    Image img(512, 512, {0, 0, 0, 1});
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float n = noise::Fbm2(float(x) / 120, float(y) / 120, 5, 31);
            float m = noise::Fbm2(float(x) / 60 + 9, float(y) / 60, 4, 32);
            // Noise up to 0.42 gives no nebula at all, leaving dark gaps between the clouds. A
            // value of 0.6 gives (0.18 * 2.2) to the power 1.6, about 0.23.
            float neb = std::pow(std::max(0.0f, n - 0.42f) * 2.2f, 1.6f);
            img.At(x, y) = {0.01f + neb * 0.45f * m, 0.02f + neb * 0.15f, 0.05f + neb * 0.6f, 1};
        }
    Rng r(4);
    Stars(img, r, 500, 1.0f);
    // planet limb at the bottom
    for (int y = 300; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // The planet is a circle of radius 820 centred far below the picture, so only a
            // shallow cap is in view. d is the signed distance to its surface. The ground
            // overwrites texels, which hides the stars behind it, so this must come after Stars.
            float dx = float(x) - 256, dy = float(y) - 1100;
            float d = std::sqrt(dx * dx + dy * dy) - 820;
            if (d > 12) continue;
            if (d < 0) {
                float n = noise::Fbm2(float(x) / 40, float(y) / 14, 5, 33);
                // Goes from 0 at the limb to 1 at 160 px below it. The scale that follows drops
                // from 0.75 to 0.25 over that depth, before noise, so the surface is brightest
                // along the horizon.
                float lit = std::clamp(-d / 160.0f, 0.0f, 1.0f);
                Colour c = Mix(Hex(0x30506a), Hex(0x8a6a48), n);
                c = Scale(c, 0.25f + 0.5f * (1 - lit) + 0.2f * n);
                img.At(x, y) = c;
            }
            // The haze fades on both sides of the surface. It is added after the ground is stored,
            // otherwise the ground would wipe out its inner half.
            float atm = std::exp(-std::fabs(d) / 6.0f);
            img.Add(x, y, Hex(0x60a0ff), atm * 0.9f);
        }
    Caption(img, f, "LOADING", 0, 180, 512, 60, 48, Hex(0xe8f4ff));
    Fill(
        img, [](float x, float y) { return Box(x, y, 256, 250, 120, 1.2f); }, Hex(0x6ab0ff));
    img.Clamp();
    return img;
}

Image Particle() {
    Image img(64, 64, {0, 0, 0, 1});
    Blob(img, 32, 32, 31, Hex(0xffffff), 1.0f, 2.2f);
    img.Clamp();
    return img;
}

Image PlanetTex(uint32_t seed, const Colour& lo, const Colour& mid, const Colour& hi, int w, int h,
                bool bands) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = float(x) / float(w), v = float(y) / float(h);
            // Treats the texel as longitude and latitude and samples 3D noise at that point on a
            // sphere of radius 2. Since u = 0 and u = 1 meet at the same point, the map wraps
            // around a globe without a seam and the noise does not pinch at the poles.
            float th = u * 6.2831853f, ph = v * 3.14159265f;
            float px = std::sin(ph) * std::cos(th) * 2.0f, py = std::cos(ph) * 2.0f,
                  pz = std::sin(ph) * std::sin(th) * 2.0f;
            float n = noise::Fbm3(px, py * (bands ? 4.0f : 1.0f), pz, 6, seed);
            float cr = noise::Ridged3(px * 2, py * 2, pz * 2, 4, seed + 7);
            // A ramp in two halves: n = 0.25 is midway between lo and mid, and n = 0.75 midway
            // between mid and hi.
            Colour c = n < 0.5f ? Mix(lo, mid, n / 0.5f) : Mix(mid, hi, (n - 0.5f) / 0.5f);
            c = Scale(c, 0.75f + 0.4f * cr);
            if (bands) c = Scale(c, 0.85f + 0.15f * std::sin(py * 9 + n * 6));
            // The eighth power keeps the ice near the poles. It is 1 at the pole, for a 70 percent
            // mix, but only 0.0625 halfway to the equator, for about 4 percent.
            float polar = std::pow(std::fabs(std::cos(ph)), 8.0f);
            c = Mix(c, Hex(0xe0e8f0), polar * 0.7f);
            img.At(x, y) = c;
        }
    return img;
}

Image Laser2() {
    Image img(256, 256, {0, 0, 0, 1});
    const unsigned tones[8] = {0xff3020, 0x30ff40, 0x3070ff, 0xffe030,
                               0xd040ff, 0xff8020, 0x80e0ff, 0x30ffe0};
    for (int c = 0; c < 8; ++c) {
        // Eight beams in cells of 64x128, four to a row. Beam 5 takes column 5 & 3 = 1 of the
        // lower row, so its corner is (64, 128).
        int ox = (c & 3) * 64, oy = c > 3 ? 128 : 0;
        Colour tone = Hex(tones[c]);
        float width = c == 5 ? 14.0f : c == 6 ? 11.0f : 9.0f;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 64; ++x) {
                // Distance from the beam's axis in units of its width. At the cell's side even the
                // widest beam has a glow of only about 0.004, below the 0.02 passed to SnapToKey,
                // so neighbouring beams do not bleed into each other.
                float dx = std::fabs(float(x) + 0.5f - 32) / width;
                float vy = (float(y) + 0.5f) / 128.0f;
                // Fades the beam in over the first sixth of its length and out over the last
                // sixth, and holds it at full strength between.
                float along = std::min(1.0f, std::min(vy, 1 - vy) * 6.0f);
                float core = std::exp(-dx * dx * 9.0f) * along;
                float glow = std::exp(-dx * 2.2f) * along * 0.6f;
                Colour col = Mix(tone, Hex(0xffffff), core * 0.85f);
                img.Add(ox + x, oy + y, col, std::min(1.2f, core + glow));
            }
    }
    img.Clamp();
    img.SnapToKey(0.02f);
    return img;
}

// The exhaust cones and the fire ring put their hot end at v = 1 (the nozzle, the ring's
// leading edge) and their fading end near v = 0 (the flickering tip, the ring's inside), so
// the gradient runs from white at the bottom row to the key at the top.
Image FlameTex() {
    Image img(64, 128, {0, 0, 0, 1});
    for (int y = 0; y < 128; ++y) {
        // t is 0 on the bottom row and 1 on the top row. Each branch rescales t to its own span,
        // so its first colour equals the last colour of the branch before: t = 0.3 gives (0.3 -
        // 0.15) / 0.3 = 0.5, halfway from yellow to orange. From 0.94 on, which is the top eight
        // rows, the colour is the key.
        float t = float(127 - y) / 127.0f;
        Colour c;
        if (t < 0.15f)
            c = Mix(Hex(0xffffff), Hex(0xfff0a0), t / 0.15f);
        else if (t < 0.45f)
            c = Mix(Hex(0xfff0a0), Hex(0xff9020), (t - 0.15f) / 0.3f);
        else if (t < 0.8f)
            c = Mix(Hex(0xff9020), Hex(0x902008), (t - 0.45f) / 0.35f);
        else if (t < 0.94f)
            c = Mix(Hex(0x902008), Hex(0x200400), (t - 0.8f) / 0.14f);
        else
            c = Hex(0x000000);  // the cool end fades into the key
        for (int x = 0; x < 64; ++x) img.At(x, y) = c;
    }
    return img;
}

Image ShieldMap() {
    // Pointy-top hexagons, six across, so the pattern repeats in u.
    const int S = 128;
    Image img(S, S, {0, 0, 0, 1});
    // w is the hexagon's width (21.33 px), r its corner radius (12.32) and h the row spacing
    // (18.48). Six widths fill 128 px exactly, but 128 / 18.48 is about 6.9 rows, so the pattern
    // does not repeat in v.
    const float w = float(S) / 6.0f, r = w / 1.7320508f, h = r * 1.5f;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float best = 1e9f;
            int row0 = int(std::floor(py / h));
            // The nearest hexagon may belong to a neighbouring row or column, so a 3 by 3 block
            // around the estimate is tested. Searching only the estimated cell would break the
            // lines where cells meet. Odd rows are shifted by half a width.
            for (int row = row0 - 1; row <= row0 + 1; ++row) {
                float off = (row & 1) ? w * 0.5f : 0.0f;
                int col0 = int(std::floor((px - off) / w));
                for (int col = col0 - 1; col <= col0 + 1; ++col) {
                    float cx = float(col) * w + off + w * 0.5f, cy = float(row) * h + r;
                    float dx = std::fabs(px - cx), dy = std::fabs(py - cy);
                    // Hexagonal distance: it equals w / 2 all along a cell's border. The edge
                    // value below is therefore 0 on the border and about 10.67 at the centre.
                    float d = std::max(dx, dx * 0.5f + dy * 0.8660254f);
                    best = std::min(best, d);
                }
            }
            float edge = w * 0.5f - best;  // distance to the cell's border
            float line = std::exp(-edge * edge / 1.2f);
            // Sampling at x / 16 spans 8 noise units over 128 px, matching the period of 8 passed
            // here. Changing the texture size or the divisor alone would bring back a visible
            // seam.
            float n = noise::Fbm2Tiled(float(x) / 16.0f, float(y) / 16.0f, 8, 3, 77);
            float v = line * (0.55f + 0.6f * n) + 0.10f * n * std::exp(-edge / 6.0f);
            img.At(x, y) = Mix(Hex(0x000000), Hex(0x40b0ff), std::min(1.0f, v));
            img.Add(x, y, Hex(0xc0f0ff), line * line * 0.35f);
        }
    img.Clamp();
    return img;
}

// A muzzle flash: rays and a hot core, growing with `s` (0..1).
void Flash(Image& img, float cx, float cy, float r, float s, uint64_t seed) {
    // Angle and length are drawn in turn from a generator seeded per flash, so each seed has its
    // own set of rays. The two random calls have to stay in this order to keep a flash's look.
    Rng rng(seed);
    int rays = 7;
    float ang[7], len[7];
    for (int k = 0; k < rays; ++k) {
        ang[k] = rng.Range(0, 6.2831853f);
        len[k] = rng.Range(0.5f, 1.0f);
    }
    int x0 = int(cx - r), y0 = int(cy - r);
    for (int y = y0; y < y0 + int(2 * r); ++y)
        for (int x = x0; x < x0 + int(2 * r); ++x) {
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1) continue;
            float a = std::atan2(dy, dx);
            // The core's radius grows with s, from 0.35 + 0.4 / 6 = 0.42 of r in the smallest
            // frame to 0.75 at s = 1. The max keeps a negative base out of the power.
            float v = std::pow(std::max(0.0f, 1 - d / (0.35f + 0.4f * s)), 2.0f) * 1.4f;
            for (int k = 0; k < rays; ++k) {
                // The remainder wraps the angle difference into -pi to pi. atan2 returns -pi to pi
                // while rays lie in 0 to 2 pi, so a texel at -0.05 and a ray at 6.2 differ by 0.03
                // here and not by 6.25. Without the wrap, rays would be cut off.
                float da = std::fabs(std::remainder(a - ang[k], 6.2831853f));
                float ray =
                    std::exp(-da * 14.0f) * std::max(0.0f, 1 - d / (len[k] * (0.5f + 0.5f * s)));
                v += ray;
            }
            img.Add(x, y, Mix(Hex(0xffc040), Hex(0xffffff), std::min(1.0f, v * 0.5f)), v);
        }
}

Image Glare(int size, const Colour& c, float rays, float ring, float core) {
    Image img(size, size, {0, 0, 0, 1});
    float h = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f - h) / h, dy = (float(y) + 0.5f - h) / h;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r >= 1) continue;
            float fall = 1 - r;
            // The second term is a faint glow that remains even when core is 0, so ring-only
            // flares still have light in the middle. Both terms reach zero at r = 1, leaving no
            // visible border.
            float v = core * std::pow(fall, 3.0f) + 0.3f * std::pow(fall, 1.5f);
            if (rays > 0)
                v += rays * (std::exp(-std::fabs(dx) * 40) + std::exp(-std::fabs(dy) * 40)) * fall;
            // A soft ring centred at 0.8 of the radius; by r = 1 it has faded to almost nothing.
            if (ring > 0) v += ring * std::exp(-std::pow((r - 0.8f) * 18, 2.0f));
            img.Add(x, y, Mix(c, Hex(0xffffff), std::min(1.0f, v * 0.5f)), v);
        }
    img.Clamp();
    return img;
}

Image Lightning(uint64_t seed) {
    Image img(64, 256, {0, 0, 0, 0});
    Rng r(seed);
    std::vector<P2> pts;
    float x = 32;
    for (int k = 0; k <= 16; ++k) {
        pts.push_back({x, float(k) * 16});
        x = std::clamp(x + r.Range(-9, 9), 12.0f, 52.0f);
    }
    // The ends of the random walk are pinned to the middle column, so the bolts enter and leave at
    // the same place and can be swapped or joined end to end without a jump. This has to precede
    // the distance tests, which read the points.
    pts.front().x = 32;
    pts.back().x = 32;
    auto bolt = [&](float px, float py) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, Segment(px, py, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 0));
        return d;
    };
    // a branch
    std::vector<P2> br;
    // The branch starts at one of the bolt's own points, so it is attached to it. Its five points,
    // 12 px apart, carry it 48 px further down.
    size_t at = 4 + size_t(r.Int(6));
    float bx = pts[at].x, by = pts[at].y;
    for (int k = 0; k < 5; ++k) {
        br.push_back({bx, by});
        bx = std::clamp(bx + r.Range(-10, 10), 4.0f, 60.0f);
        by += 12;
    }
    for (int y = 0; y < 256; ++y)
        for (int xx = 0; xx < 64; ++xx) {
            float px = float(xx) + 0.5f, py = float(y) + 0.5f;
            float d = bolt(px, py);
            // The extra 1.0 keeps the branch from ever counting as the centre of the bolt. On its
            // own axis the white share is exp(-1 / 1.5), about 0.51, against 1 on the main bolt,
            // so it looks thinner and bluer.
            for (size_t i = 0; i + 1 < br.size(); ++i)
                d = std::min(d,
                             Segment(px, py, br[i].x, br[i].y, br[i + 1].x, br[i + 1].y, 0) + 1.0f);
            float v = std::exp(-d * d / 2.0f) + 0.45f * std::exp(-d / 5.0f);
            v = std::min(1.0f, v);
            Colour c = Mix(Hex(0x5070ff), Hex(0xffffff), std::min(1.0f, std::exp(-d * d / 1.5f)));
            // Colour is already multiplied by v and alpha holds the same v, so the image is
            // premultiplied and blending should not multiply by alpha again.
            img.At(xx, y) = {c.r * v, c.g * v, c.b * v, v};
        }
    return img;
}
}  // namespace

int WriteUiImages(const std::string& dir, const Font& font) {
    int fail = 0;
    // Counts failures instead of stopping, so one file that cannot be written does not hold back
    // the rest. A return of 0 means that each write reported success.
    auto chk = [&](bool ok) { fail += ok ? 0 : 1; };
    chk(Cursors().WriteBmp(dir + "/cursors.bmp"));
    chk(Infltico(font).WriteBmp(dir + "/infltico.bmp"));
    chk(RadarBg(font).WriteBmp(dir + "/radarbg.bmp"));
    Image pwr = Frame(false);
    // Copies the two bottom rows over the two top ones, so these rows show the full 212 px width
    // in place of the notch. It has to happen before the write, and only this frame gets it;
    // fxframe keeps its own top rows.
    for (int x = 0; x < 256; ++x) {
        pwr.At(x, 0) = pwr.At(x, 254);
        pwr.At(x, 1) = pwr.At(x, 255);
    }
    chk(pwr.WriteTga(dir + "/pwrframe.tga"));
    chk(Frame(true).WriteTga(dir + "/fxframe.tga"));
    chk(PwrLights().WriteTga(dir + "/pwrlights.tga"));
    chk(Buttons(font).WriteJpg(dir + "/buttons.jpg"));
    chk(TitleFlare(font).WriteTga(dir + "/titleflare.tga"));
    chk(Loading(font).WriteJpg(dir + "/loading.jpg"));
    chk(Particle().WriteBmp(dir + "/particle.bmp"));
    chk(PlanetTex(501, Hex(0x2a3a58), Hex(0x7a6248), Hex(0xd8c8a0), 512, 256, false)
            .WriteBmp(dir + "/planettex1.bmp"));
    chk(Laser2().WriteBmp(dir + "/laser2.bmp"));
    chk(FlameTex().WriteBmp(dir + "/flame.bmp"));
    chk(ShieldMap().WriteBmp(dir + "/shieldmap.bmp"));
    chk(ShieldMap().WriteBmp(dir + "/MS_Models/shieldhex.bmp"));  // the shield special's bubble
    chk(PlanetTex(502, Hex(0x403830), Hex(0x8a7a68), Hex(0xc8b8a8), 512, 256, false)
            .WriteJpg(dir + "/MS_Models/MercuryMap.jpg"));
    return fail;
}

int WriteSfxImages(const std::string& dir) {
    int fail = 0;
    auto chk = [&](bool ok) { fail += ok ? 0 : 1; };
    {
        Image img(256, 256, {0, 0, 0, 1});
        for (int i = 0; i < 9; ++i) {
            // Strength over the nine frames: it climbs in sixths to 1 at frame 5, then drops to
            // 0.85, 0.70 and 0.55.
            float s = i < 6 ? float(i + 1) / 6.0f : 1.0f - float(i - 5) * 0.15f;
            // Centres of a 3 by 3 grid of 85.33 px cells: 42.67, 128 and 213.33. The flash radius
            // of 40 stays below the half cell of 42.67, so frames do not touch.
            float cx = (float(i % 3) + 0.5f) * 256.0f / 3.0f,
                  cy = (float(i / 3) + 0.5f) * 256.0f / 3.0f;
            Flash(img, cx, cy, 40, s, 900 + uint64_t(i));
        }
        img.Clamp();
        img.SnapToKey(0.02f);
        chk(img.WriteBmp(dir + "/SFX/sparklen.bmp"));
    }
    {
        Image img(256, 256, {0, 0, 0, 1});
        // The sheet is cut into cells of 85 px: the rayed sun goes in the first and the ringed
        // halo in the second, starting at x 85. The rest stays black.
        Image sun = Glare(85, Hex(0xfff0c0), 0.6f, 0.0f, 2.0f);
        img.Blit(sun, 0, 0);
        Image halo = Glare(85, Hex(0x80a0ff), 0.0f, 0.6f, 0.0f);
        img.Blit(halo, 85, 0);
        chk(img.WriteBmp(dir + "/SFX/flare1.bmp"));
    }
    chk(Glare(128, Hex(0xffd090), 0.0f, 0.0f, 1.5f).WriteBmp(dir + "/SFX/flare2.bmp"));
    chk(Glare(128, Hex(0x60ff90), 0.0f, 0.7f, 0.2f).WriteBmp(dir + "/SFX/flare3.bmp"));
    chk(Glare(128, Hex(0x8090ff), 0.0f, 0.3f, 0.6f).WriteBmp(dir + "/SFX/flare4.bmp"));
    chk(Glare(128, Hex(0xc0d8ff), 1.0f, 0.0f, 1.0f).WriteBmp(dir + "/SFX/starflare.bmp"));
    chk(Glare(64, Hex(0x4080ff), 0.0f, 0.0f, 1.4f).WriteJpg(dir + "/SFX/bflare.jpg"));
    chk(Glare(256, Hex(0x6090ff), 0.5f, 0.5f, 1.6f).WriteJpg(dir + "/SFX/hyperflare.jpg"));
    // Seeds 700 to 703 give four different bolts, saved as lightning0.tga to lightning3.tga.
    for (int k = 0; k < 4; ++k)
        chk(Lightning(700 + uint64_t(k))
                .WriteTga(dir + "/SFX/lightning" + std::to_string(k) + ".tga"));
    return fail;
}
