/*
 * Paints textures pixel by pixel from noise, gradients and signed distance shapes, with fixed
 * seeds for the model set. PanelTexture makes a plated hull, which ShipSkin uses as the ground for
 * a class's colours, stripes and markings. WriteModelTextures calls the painters in turn, writes
 * their images into one directory and counts the failed writes. Within a painter order matters:
 * later layers cover or tint what is already there, and random draws come from one sequence, so
 * adding or moving a draw changes everything drawn after it.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"
#include "Rng.h"

using namespace paint;

// Cuts the square into panels, shades each with its own tone, edges and fittings, then lays grime
// over the whole. A higher density gives smaller panels and must be above zero, because it divides
// the area limit. Turning lights on also changes the later random details, since the light test
// draws from the generator only when lights is set.
Image PanelTexture(uint32_t seed, const Colour& base, float density, float grime, bool lights) {
    const int S = 256;
    Image img(S, S, base);
    Rng r(seed);
    // irregular panels: recursive splits of the square
    struct R {
        int x, y, w, h;
    };
    // A stack of rectangles still to be cut. Each one is either kept as a panel or replaced by its
    // two halves, so the panels cover the square without gaps or overlaps and each pixel is toned
    // once.
    std::vector<R> todo = {{0, 0, S, S}}, panels;
    while (!todo.empty()) {
        R q = todo.back();
        todo.pop_back();
        // At density 1.6 the area limit is 1562.5: a 40 by 40 piece is always cut, a 39 by 39 one
        // only by the 30% chance.
        bool split = (q.w > 24 || q.h > 24) && (q.w * q.h > 2500 / density || r.Chance(0.3f));
        // A piece with a side under 16 is kept even when it is large, which stops long strips from
        // being cut further.
        if (!split || q.w < 16 || q.h < 16) {
            panels.push_back(q);
            continue;
        }
        if (q.w >= q.h) {
            // The cut falls between a quarter and three quarters of the longer side. That side is
            // over 24 here, so neither part gets thinner than 6 pixels, which the rivet and light
            // offsets below need to stay inside the panel.
            int c = q.w / 4 + r.Int(q.w / 2);
            todo.push_back({q.x, q.y, c, q.h});
            todo.push_back({q.x + c, q.y, q.w - c, q.h});
        } else {
            int c = q.h / 4 + r.Int(q.h / 2);
            todo.push_back({q.x, q.y, q.w, c});
            todo.push_back({q.x, q.y + c, q.w, q.h - c});
        }
    }
    for (const R& p : panels) {
        float tone = r.Range(0.86f, 1.08f);
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) {
                Colour& c = img.At(x, y);
                // 256 pixels divided by 32 is 8 noise cells, matching the period of 8, so this
                // noise meets itself at the texture's edges.
                float n = noise::Fbm2Tiled(float(x) / 32, float(y) / 32, 8, 4, seed);
                float k = tone * (0.9f + 0.2f * n);
                c = Scale(c, k);
                int ex = std::min(x - p.x, p.x + p.w - 1 - x),
                    ey = std::min(y - p.y, p.y + p.h - 1 - y);
                // Distance to the nearest panel edge. Ring 0 is dark and ring 1 is light, so two
                // neighbouring panels share a two-pixel groove with a bright bevel on either side.
                int e = std::min(ex, ey);
                if (e == 0)
                    c = Scale(c, 0.45f);
                else if (e == 1)
                    c = Scale(c, 1.15f);
            }
        // rivets along the long edges
        if (r.Chance(0.5f))
            for (int x = p.x + 4; x < p.x + p.w - 3; x += 6) {
                img.At(x, p.y + 3) = Scale(img.At(x, p.y + 3), 0.6f);
                img.At(x, p.y + p.h - 4) = Scale(img.At(x, p.y + p.h - 4), 0.6f);
            }
        // The row of windows runs along the panel's middle. The loop stops 4 pixels short of the
        // end, so the three-pixel-wide windows stay on the panel, and the 85% chance per pixel
        // makes them look uneven.
        if (lights && r.Chance(0.18f) && p.w > 30) {
            int ly = p.y + p.h / 2;
            for (int x = p.x + 4; x < p.x + p.w - 4; x += 5)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        if (r.Chance(0.85f))
                            img.At(x + dx, ly + dy) = Hex(r.Chance(0.5f) ? 0xfff0b0 : 0xa0d0ff);
        }
        if (r.Chance(0.08f))  // hazard stripe panel
            for (int y = p.y + 2; y < p.y + p.h - 2; ++y)
                for (int x = p.x + 2; x < p.x + std::min(p.w, 14) - 2; ++x)
                    img.At(x, y) = ((x + y) / 5) % 2 ? Hex(0xd8b020) : Hex(0x202020);
    }
    // Grime comes last so that it also dulls lights, rivets and stripes.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float g = noise::Fbm2Tiled(float(x) / 64, float(y) / 64, 4, 5, seed + 3);
            float streak = noise::Fbm2Tiled(float(x) / 8, float(y) / 96, 32, 3, seed + 4);
            // Noise below the thresholds leaves the pixel unchanged. With grime at 0.8 and g at
            // 0.65 the first term takes off 0.8 * 0.2 * 1.5 = 0.24.
            float k = 1.0f - grime * std::max(0.0f, g - 0.45f) * 1.5f -
                      grime * 0.25f * std::max(0.0f, streak - 0.6f);
            img.At(x, y) = Scale(img.At(x, y), k);
        }
    // The bevel and tone factors can exceed 1, so bright colours are brought back into range
    // before the image is used.
    img.Clamp();
    return img;
}

// Paints a ship class's skin in layers: hull panels, patches of the second colour, the stripe
// pattern, then the roundels. Each layer takes its light and shade from the pixels below, so the
// panel lines stay visible through the paint.
Image ShipSkin(const SkinStyle& s) {
    Image img = PanelTexture(s.seed, Hex(s.base), 1.6f, s.grime, false);
    const int S = img.W();
    Colour accent = Hex(s.accent), trim = Hex(s.trim), panel = Hex(s.panel);
    // tone some panels with the second colour
    Rng r(s.seed + 11);
    for (int k = 0; k < 10; ++k) {
        // Patches are placed at random, not fitted to the panels, and are cut off at the image's
        // edge.
        int x = r.Int(S), y = r.Int(S), w = 10 + r.Int(40), h = 10 + r.Int(40);
        for (int j = y; j < std::min(S, y + h); ++j)
            for (int i = x; i < std::min(S, x + w); ++i) {
                Colour& c = img.At(i, j);
                // Brightness relative to the base colour: a groove pixel at 0.45 of the base
                // becomes 0.45 of the panel colour. The floor of 0.01 prevents a division by zero
                // when the base is black.
                float lum = (c.r + c.g + c.b) / 3.0f /
                            std::max(0.01f, (Hex(s.base).r + Hex(s.base).g + Hex(s.base).b) / 3.0f);
                c = Scale(panel, lum);
            }
    }
    // Paints c wherever the distance function is negative, with a soft edge one pixel wide: d =
    // -0.5 gives full paint, 0 gives half and 0.5 none. The function is called for every pixel,
    // with the coordinates of its centre.
    auto band = [&](std::function<float(float, float)> sdf, const Colour& c) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
                float k = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (k <= 0) continue;
                Colour& p = img.At(x, y);
                float lum = (p.r + p.g + p.b) / 3.0f /
                            std::max(0.05f, (Hex(s.base).r + Hex(s.base).g + Hex(s.base).b) / 3.0f);
                // The limits keep markings readable: over a dark groove the paint drops to half
                // brightness, not to black.
                Colour t = Scale(c, std::clamp(lum, 0.5f, 1.2f));
                p = Mix(p, t, k);
            }
    };
    // The spine of the ship, x = 128. The stripe shapes use the distance from it, and the ones
    // built on fabs(x - m) come out the same on both sides.
    float m = float(S) / 2;
    switch (s.stripe) {
        case 0:
            // The absolute distance minus 9 is a bar 18 pixels wide. The trim lines below lie 10.5
            // to 13.5 pixels from the spine, leaving a thin gap of hull beside the bar.
            band([&](float x, float) { return std::fabs(x - m) - 9; }, accent);
            band([&](float x, float) { return std::fabs(std::fabs(x - m) - 12) - 1.5f; }, trim);
            break;
        case 1:
            // Folding twice with fabs gives two bars, each 16 to 28 pixels from the spine. The
            // trim then crosses them near y = 77.
            band([&](float x, float) { return std::fabs(std::fabs(x - m) - 22) - 6; }, accent);
            band([&](float, float y) { return std::fabs(y - m * 0.6f) - 4; }, trim);
            break;
        case 2:
            for (int k = 0; k < 3; ++k)
                band(
                    [&, k](float x, float y) {
                        float yy = y - 40 - float(k) * 28;
                        // Three chevrons pointing towards larger y. The middle one lies at y = 68
                        // on the spine and at y = 38 fifty pixels out. k is captured by value
                        // while the rest is by reference, which works because band calls the
                        // function before it returns.
                        return std::fabs(yy + std::fabs(x - m) * 0.6f) - 6;
                    },
                    k == 1 ? trim : accent);
            break;
        case 3:
            // There is no fabs here, so the whole side with smaller y is filled: accent runs from
            // row 0 to a wavy edge near row 147. The trim line follows the same wave 6 rows inside
            // that edge.
            band([&](float x, float y) { return (y - m * 1.15f) + std::sin(x / 20) * 4; }, accent);
            band(
                [&](float x, float y) {
                    return std::fabs((y - m * 1.15f) + std::sin(x / 20) * 4 + 6) - 1.5f;
                },
                trim);
            break;
        default:
            // Seven wavy stripes, 36 rows apart, that bend towards larger y away from the spine.
            // The last term thins them outwards: the half-width falls from 4 on the spine to about
            // 1.4 at the image's edge.
            for (int k = 0; k < 7; ++k)
                band(
                    [&, k](float x, float y) {
                        float yy = y - float(k) * 36 - 10;
                        return std::fabs(yy - std::fabs(x - m) * 0.35f +
                                         std::sin(x / 9 + float(k)) * 3) -
                               4 + std::fabs(x - m) * 0.02f;
                    },
                    accent);
    }
    // a roundel marking on each side of the spine
    for (int side = -1; side <= 1; side += 2) {
        // Centres lie at x = 58 and x = 198. The discs must be painted from large to small, as
        // each covers the middle of the one before and leaves a ring of it showing.
        float cx = m + float(side) * 70, cy = m * 0.85f;
        band([&](float x, float y) { return Circle(x, y, cx, cy, 11); }, trim);
        band([&](float x, float y) { return Circle(x, y, cx, cy, 7); }, accent);
        band([&](float x, float y) { return Circle(x, y, cx, cy, 3); }, trim);
    }
    img.Clamp();
    return img;
}

// Three materials share one image, each filling a fixed region, so changing a region's bounds also
// moves what any model mapped to it would show.
Image ShipDetail() {
    // left half: canopy glass; right top: engine glow; right bottom: dark metal
    Image img(128, 128, Hex(0x202428));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) {
            float t = float(y) / 127.0f;
            Colour c = Mix(Hex(0x9ad8ff), Hex(0x0a1a38), std::pow(t, 0.7f));
            // A slanted highlight about 5 pixels wide, centred on x = 14 + 0.4 * y, so at row 50
            // it lies at x = 34.
            float streak = std::exp(-std::pow((float(x) - float(y) * 0.4f - 14) / 5, 2.0f));
            c = Mix(c, Hex(0xffffff), streak * 0.6f);
            img.At(x, y) = c;
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x) {
            float dx = (float(x) - 96) / 32, dy = (float(y) - 32) / 32;
            // Measured from the glow's centre at (96, 32); 1 is the edge of the 64-pixel square.
            // White turns to orange by r = 0.71, and from 0.7 outwards the colour sinks to dark
            // brown.
            float r = std::sqrt(dx * dx + dy * dy);
            Colour c = Mix(Hex(0xffffff), Hex(0xff8020), std::clamp(r * 1.4f, 0.0f, 1.0f));
            c = Mix(c, Hex(0x301008), std::clamp((r - 0.7f) * 3, 0.0f, 1.0f));
            img.At(x, y) = c;
        }
    for (int y = 64; y < 128; ++y)
        for (int x = 64; x < 128; ++x) {
            float n = noise::Fbm2(float(x) / 10, float(y) / 10, 3, 44);
            Colour c = Scale(Hex(0x3a4048), 0.7f + 0.5f * n);
            // Darkens every eighth row, starting with the region's first, to suggest plate seams.
            if ((y - 64) % 8 == 0) c = Scale(c, 0.6f);
            img.At(x, y) = c;
        }
    img.Clamp();
    return img;
}

namespace {
// Blends two colours by noise and darkens thin lines as cracks; crack sets how deep they go, and 0
// leaves them out.
Image RockTexture(uint32_t seed, const Colour& a, const Colour& b, float crack) {
    const int S = 256;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float u = float(x) / 32, v = float(y) / 32;
            float n = noise::Fbm2Tiled(u, v, 8, 6, seed);
            float rdg = 0;
            for (int o = 0; o < 3; ++o) {
                float k = float(1 << o);
                // The period doubles along with the frequency (8, 16, 32), so all three octaves
                // wrap at the texture's edge.
                float q = noise::Value2Tiled(u * k, v * k, 8 * (1 << o), seed + 9 + uint32_t(o));
                // Peaks where the noise crosses 0.5, which forms thin ridge lines. The weights 1,
                // 0.5 and 0.25 limit the sum to 1.75.
                rdg += (1.0f - std::fabs(q * 2 - 1)) / k;
            }
            Colour c = Mix(a, b, n);
            // Only places where the ridges line up pass 1.2. A sum of 1.6 gives 0.4 squared, so
            // 0.16 times crack is taken off the brightness.
            float pits = std::pow(std::max(0.0f, rdg - 1.2f), 2.0f) * crack;
            c = Scale(c, 0.7f + 0.6f * n - pits);
            img.At(x, y) = c;
        }
    img.Clamp();
    return img;
}

// Cloudy blue ice with white veins where the second noise crosses 0.5.
Image IceTexture(uint32_t seed) {
    const int S = 256;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float n = noise::Fbm2Tiled(float(x) / 40, float(y) / 40, 6, 5, seed);
            float vein =
                1.0f -
                std::fabs(noise::Fbm2Tiled(float(x) / 20, float(y) / 20, 12, 3, seed + 2) * 2 - 1);
            Colour c = Mix(Hex(0x5a8ab8), Hex(0xe0f4ff), n);
            // The eighth power narrows the veins: 0.9 keeps about 0.43, while 0.5 drops to about
            // 0.004.
            c = Mix(c, Hex(0xffffff), std::pow(vein, 8.0f) * 0.8f);
            img.At(x, y) = c;
        }
    img.Clamp();
    return img;
}

// Glowing swirl for gravity wells and repellers (additive, on black).
Image Swirl(const Colour& c, uint32_t seed, bool spikes) {
    const int S = 256;
    Image img(S, S, {0, 0, 0, 1});
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float u = float(x) / float(S), v = float(y) / float(S);
            // Three whole turns across u, so the arms meet at the left and right edges. The v term
            // slants them into a spiral when the texture is wrapped around a shape.
            float arm = std::sin((u * 6.2831853f * 3) + v * 14.0f);
            float n = noise::Fbm2Tiled(u * 8, v * 8, 8, 4, seed);
            // With spikes, eight narrow rays fade out towards v = 1. The max with 0 drops the
            // negative half of the sine, which the even-looking power would otherwise fold into
            // extra rays.
            float k = spikes
                          ? std::pow(std::max(0.0f, std::sin(u * 6.2831853f * 8)), 6.0f) * (1 - v) +
                                n * 0.5f
                          : (0.5f + 0.5f * arm) * (0.4f + 0.8f * n);
            // Brightness runs from 1.2 at the top row to about 0.4 at the bottom, so the effect
            // fades along v.
            k *= 0.4f + 0.8f * (1 - v);
            img.At(x, y) =
                Mix(Hex(0x000000), Mix(c, Hex(0xffffff), k * k * 0.5f), std::min(1.0f, k));
        }
    img.Clamp();
    return img;
}

// Paints a sky sphere: u is the angle around, v runs from pole to pole. blackBase swaps the faint
// blue background for pure black and cuts the stars from 3000 to 300.
Image SkyTexture(uint32_t seed, const Colour& n1, const Colour& n2, float density, bool blackBase) {
    const int W = 1024, H = 512;
    Image img(W, H, {0, 0, 0, 1});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float u = float(x) / float(W), v = float(y) / float(H);
            float th = u * 6.2831853f, ph = v * 3.14159265f;
            // The point on the unit sphere for this pixel. Taking 3D noise there makes the left
            // and right edges join and avoids pinching at the poles, which flat noise would show.
            float px = std::sin(ph) * std::cos(th), py = std::cos(ph),
                  pz = std::sin(ph) * std::sin(th);
            float n = noise::Fbm3(px * 2.2f, py * 2.2f, pz * 2.2f, 6, seed);
            float m = noise::Fbm3(px * 3.5f + 4, py * 3.5f, pz * 3.5f, 5, seed + 1);
            // A soft belt around the sphere, brightest on the tilted plane where py + 0.3 * px is
            // 0.
            float band = std::exp(-std::pow((py + 0.3f * px) * 2.2f, 2.0f));
            // The belt lowers the threshold for clouds: noise of 0.5 gives about 0.68 on its
            // centre line but 0.08 far from it, before density. The max with 0 is needed because a
            // negative base with a fractional power is not a number.
            float neb = std::pow(std::max(0.0f, n - 0.42f + 0.3f * band) * 2.0f, 1.4f) * density;
            Colour c = Mix(n1, n2, m);
            Colour base = blackBase ? Hex(0x000000) : Hex(0x020308);
            Colour out = Mix(base, c, std::min(1.0f, neb));
            // Finer noise cuts dark lanes into the clouds; multiplying by band keeps them to the
            // belt.
            float dust = std::max(0.0f, noise::Fbm3(px * 9, py * 9, pz * 9, 3, seed + 5) - 0.55f) *
                         band * 0.6f;
            out = Scale(out, 1.0f - dust);
            img.At(x, y) = out;
        }
    Rng r(seed + 77);
    // Stars come after the pixel loop, which overwrites each pixel. They keep clear of the top and
    // bottom 5%, where the sphere mapping would squeeze them.
    for (int k = 0; k < (blackBase ? 300 : 3000); ++k) {
        float x = r.Range(0, float(W)), y = r.Range(float(H) * 0.05f, float(H) * 0.95f);
        // The fourth power makes most stars faint: a draw of 0.5 gives only 0.06. Size and
        // strength both grow with b, so bright stars are also the larger ones.
        float b = std::pow(r.Uniform(), 4.0f);
        Colour c = Mix(Hex(0xffe8d0), Hex(0xc0d8ff), r.Uniform());
        Blob(img, x, y, 1.0f + 3.0f * b, c, 0.5f + 1.5f * b, 2.0f);
    }
    img.Clamp();
    return img;
}

Image Galaxy() {
    const int S = 512;
    Image img(S, S, {0, 0, 0, 1});
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Dividing y by 160 rather than 256 flattens the disc into an ellipse.
            float dx = (float(x) - 256) / 256, dy = (float(y) - 256) / 160;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx);
            // Two arms on a logarithmic spiral. The doubled angle hides the jump of atan2 from pi
            // to -pi, and the 0.05 keeps the logarithm finite at the centre.
            float arm = 0.5f + 0.5f * std::cos(2 * a - std::log(r + 0.05f) * 5.0f);
            float n = noise::Fbm2(float(x) / 40, float(y) / 40, 5, 91);
            // A wide disc broken up by arms and noise, plus a small bright core that fades four
            // times as fast.
            float k = std::exp(-r * 2.5f) * (0.3f + 0.9f * arm * n) + std::exp(-r * 10) * 0.9f;
            Colour c = Mix(Hex(0x4060c0), Hex(0xffe0c0), std::exp(-r * 3));
            img.At(x, y) = Scale(c, k * 1.3f);
            float bg = std::pow(
                std::max(0.0f, noise::Fbm2(float(x) / 90, float(y) / 90, 4, 92) - 0.5f), 2.0f);
            // Faint purple haze is added on top of the galaxy, independent of its shape, so it
            // also shows in the dark corners.
            img.Add(x, y, Hex(0x602050), bg);
        }
    Rng r(93);
    for (int k = 0; k < 900; ++k) {
        float b = std::pow(r.Uniform(), 3.0f);
        Blob(img, r.Range(0, 512), r.Range(0, 512), 1.2f + 2 * b, Hex(0xe8f0ff), 0.4f + b, 2.0f);
    }
    img.Clamp();
    return img;
}

Image GlowTexture(const Colour& c) {
    Image img(64, 64, {0, 0, 0, 1});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float v = float(y) / 63.0f;
            float k = std::pow(std::sin(v * 3.14159265f), 0.6f);
            img.At(x, y) = Scale(Mix(c, Hex(0xffffff), k * 0.3f), 0.3f + 0.7f * k);
        }
    return img;
}

// The bands run across v: a red nose on rows 0 to 25, a dark ring on rows 58 to 63 and a grey tail
// from row 103. Noise then varies the brightness by a little.
Image MissileTexture() {
    Image img(128, 128, Hex(0xd8dce0));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Colour c = Hex(0xd8dce0);
            float v = float(y) / 128.0f;
            if (v < 0.2f)
                c = Hex(0xc83020);
            else if (v > 0.45f && v < 0.5f)
                c = Hex(0x303030);
            else if (v > 0.8f)
                c = Hex(0x505860);
            c = Scale(c, 0.85f + 0.2f * noise::Fbm2(float(x) / 12, float(y) / 12, 3, 55));
            img.At(x, y) = c;
        }
    img.Clamp();
    return img;
}

Image CrystalTexture(const Colour& c) {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float n = noise::Fbm2Tiled(float(x) / 16, float(y) / 16, 8, 4, 66);
            // Diagonal light and dark bands; fabs gives a sharp crease at each zero of the sine,
            // which reads as the edge of a facet.
            float facet = std::fabs(std::sin(float(x) / 9.0f + float(y) / 13.0f));
            Colour k = Mix(Scale(c, 0.5f), Mix(c, Hex(0xffffff), 0.6f), n * 0.6f + facet * 0.4f);
            img.At(x, y) = k;
        }
    img.Clamp();
    return img;
}

// A plain top-to-bottom gradient from pale yellow to orange.
Image LetterTexture() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float t = float(y) / 63.0f;
            img.At(x, y) = Mix(Hex(0xfff0a0), Hex(0xff6020), t);
        }
    return img;
}

Image SmokeSteel() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // x is sampled eight times as densely as y, so the grain stretches into streaks along
            // y like brushed metal.
            float n = noise::Fbm2Tiled(float(x) / 4, float(y) / 32, 32, 4, 88);
            float m = noise::Fbm2Tiled(float(x) / 32, float(y) / 32, 4, 4, 89);
            float v = 0.55f + 0.25f * n + 0.15f * m;
            img.At(x, y) = {v * 0.95f, v * 0.97f, v, 1};
        }
    img.Clamp();
    return img;
}
}  // namespace

// Paints the ball first, then for each of the two copies a light disc, its ring and the emblem on
// top. kind selects the emblem and also shifts the noise seed, so the balls differ in more than
// the symbol.
Image PickupTexture(int kind) {
    // A glowing blue ball in u around, v pole to pole, with the kind's emblem twice
    // around the equator.
    const int W = 256, H = 128;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float v = float(y) / float(H);
            // 256 / 16 gives 16 cells, equal to the period, so the noise closes where the ball's
            // left and right edges meet.
            float n = noise::Fbm2Tiled(float(x) / 16, float(y) / 16, 16, 3, 120 + uint32_t(kind));
            float pole = std::fabs(v - 0.5f) * 2;
            Colour c = Mix(Hex(0x4aa8ff), Hex(0x0a2a90), pole);
            c = Scale(c, 0.85f + 0.3f * n);
            img.At(x, y) = c;
        }
    for (int copy = 0; copy < 2; ++copy) {
        // The centres, x = 64 and x = 192, are half a turn apart, so an emblem shows from opposite
        // sides.
        float cx = float(W) * (0.25f + 0.5f * float(copy)), cy = float(H) * 0.5f;
        Fill(
            img, [&](float x, float y) { return Circle(x, y, cx, cy, 30); }, Hex(0xd8f0ff), 1.2f);
        Fill(
            img, [&](float x, float y) { return std::fabs(Circle(x, y, cx, cy, 30)) - 1.5f; },
            Hex(0x1040a0), 1.0f);
        const Colour e = Hex(0x0a2060);
        // In the emblems, min joins shapes into one, and fabs(d) - w turns a filled shape into an
        // outline reaching w to each side. Points are offsets from the disc's centre and should
        // stay below 28.5, the inner edge of the ring. The lambdas copy cx and cy, so g doesn't
        // depend on their lifetime.
        Sdf g;
        switch (kind) {
            case 0:  // wrench: repair
                g = [=](float x, float y) {
                    return std::min({Segment(x, y, cx - 12, cy + 12, cx + 8, cy - 8, 3.5f),
                                     std::fabs(Circle(x, y, cx + 11, cy - 11, 7)) - 3.0f});
                };
                break;
            case 1:  // missile
                g = [=](float x, float y) {
                    return std::min(
                        {Box(x, y, cx, cy + 2, 4, 14, 3),
                         Polygon(x, y, {{cx - 4, cy - 11}, {cx, cy - 20}, {cx + 4, cy - 11}}),
                         Polygon(x, y, {{cx - 4, cy + 8}, {cx - 10, cy + 18}, {cx - 4, cy + 16}}),
                         Polygon(x, y, {{cx + 4, cy + 8}, {cx + 10, cy + 18}, {cx + 4, cy + 16}})});
                };
                break;
            case 2:  // bolt: energy
                g = [=](float x, float y) {
                    return Polygon(x, y,
                                   {{cx + 4, cy - 20},
                                    {cx - 10, cy + 2},
                                    {cx - 1, cy + 2},
                                    {cx - 5, cy + 20},
                                    {cx + 10, cy - 4},
                                    {cx + 1, cy - 4}});
                };
                break;
            case 3:  // leech: drop
                g = [=](float x, float y) {
                    return std::min(Circle(x, y, cx, cy + 5, 11),
                                    Polygon(x, y, {{cx - 9, cy}, {cx, cy - 20}, {cx + 9, cy}}));
                };
                break;
            case 4:  // warp web
                g = [=](float x, float y) {
                    float d = std::fabs(Circle(x, y, cx, cy, 8)) - 1.5f;
                    d = std::min(d, std::fabs(Circle(x, y, cx, cy, 17)) - 1.5f);
                    // Six spokes, 1.047 radians or about 60 degrees apart, drawn over the two
                    // rings.
                    for (int a = 0; a < 6; ++a)
                        d = std::min(d, Segment(x, y, cx, cy, cx + 22 * std::cos(float(a) * 1.047f),
                                                cy + 22 * std::sin(float(a) * 1.047f), 1.5f));
                    return d;
                };
                break;
            case 5:  // stealth: eye, struck through
                g = [=](float x, float y) {
                    return std::min({std::fabs(Ellipse(x, y, cx, cy, 18, 9)) - 2,
                                     Circle(x, y, cx, cy, 4.5f),
                                     Segment(x, y, cx - 18, cy + 14, cx + 18, cy - 14, 2)});
                };
                break;
            case 6:  // ion: atom
                g = [=](float x, float y) {
                    return std::min({std::fabs(Ellipse(x, y, cx, cy, 20, 7)) - 1.6f,
                                     std::fabs(Ellipse(x, y, cx, cy, 7, 20)) - 1.6f,
                                     Circle(x, y, cx, cy, 4)});
                };
                break;
            case 7:  // hardened: shield
                g = [=](float x, float y) {
                    return Polygon(x, y,
                                   {{cx - 15, cy - 16},
                                    {cx + 15, cy - 16},
                                    {cx + 13, cy + 3},
                                    {cx, cy + 19},
                                    {cx - 13, cy + 3}});
                };
                break;
            case 8:  // EMP: burst
                g = [=](float x, float y) {
                    float d = Circle(x, y, cx, cy, 6);
                    for (int a = 0; a < 8; ++a) {
                        // 0.785 radians is about 45 degrees, so the eight rays go all the way
                        // round. They start 9 pixels out, leaving a gap around the central dot.
                        float t = float(a) * 0.785f;
                        d = std::min(d, Segment(x, y, cx + 9 * std::cos(t), cy + 9 * std::sin(t),
                                                cx + 21 * std::cos(t), cy + 21 * std::sin(t), 2));
                    }
                    return d;
                };
                break;
            // Handles kind 9 and any number without a case of its own, so g is set before Fill
            // uses it.
            default:  // mind-guard: brain-like rings
                g = [=](float x, float y) {
                    return std::min({std::fabs(Circle(x, y, cx - 6, cy - 3, 9)) - 2,
                                     std::fabs(Circle(x, y, cx + 6, cy - 3, 9)) - 2,
                                     Box(x, y, cx, cy + 13, 8, 3)});
                };
        }
        Fill(img, g, e, 1.2f);
    }
    img.Clamp();
    return img;
}

// Returns the number of files that could not be written, 0 when all succeeded. A failure does not
// stop the rest.
int WriteModelTextures(const std::string& d) {
    int fail = 0;
    auto chk = [&](bool ok) { fail += ok ? 0 : 1; };
    chk(PanelTexture(301, Hex(0x9aa0a8), 1.0f, 0.5f, true).WriteBmp(d + "/hullpanel.bmp"));
    chk(PanelTexture(302, Hex(0x50565e), 1.4f, 0.7f, false).WriteBmp(d + "/hulldark.bmp"));
    chk(PanelTexture(303, Hex(0x8a7a5a), 1.2f, 0.8f, true).WriteBmp(d + "/hullrust.bmp"));
    chk(PanelTexture(304, Hex(0x6a6078), 1.0f, 0.5f, true).WriteBmp(d + "/hullalien.bmp"));
    chk(RockTexture(311, Hex(0x4a4038), Hex(0x8a7a68), 1.0f).WriteBmp(d + "/rock1.bmp"));
    chk(RockTexture(312, Hex(0x3a2a22), Hex(0x8a5a40), 1.4f).WriteBmp(d + "/rock2.bmp"));
    chk(IceTexture(313).WriteBmp(d + "/ice.bmp"));
    chk(Swirl(Hex(0x3080ff), 321, false).WriteBmp(d + "/gravwell.bmp"));
    chk(Swirl(Hex(0xff4020), 322, true).WriteBmp(d + "/repel.bmp"));
    // The two coloured skies are saved as JPEG at quality 90, while the nebula with the black base
    // goes out as a bitmap.
    chk(SkyTexture(331, Hex(0x2a4898), Hex(0x8a3470), 1.2f, false).WriteJpg(d + "/sky02.jpg", 90));
    chk(SkyTexture(332, Hex(0x8a4820), Hex(0x207868), 1.1f, false).WriteJpg(d + "/sky03.jpg", 90));
    chk(SkyTexture(333, Hex(0x204070), Hex(0x503070), 0.6f, true).WriteBmp(d + "/nebula.bmp"));
    chk(Galaxy().WriteBmp(d + "/galaxy1.bmp"));
    chk(SmokeSteel().WriteBmp(d + "/steelship.bmp"));
    chk(GlowTexture(Hex(0x3a90ff)).WriteBmp(d + "/glowblue.bmp"));
    chk(GlowTexture(Hex(0xff5020)).WriteBmp(d + "/glowred.bmp"));
    chk(GlowTexture(Hex(0x40ff80)).WriteBmp(d + "/glowgreen.bmp"));
    chk(MissileTexture().WriteBmp(d + "/missile.bmp"));
    chk(CrystalTexture(Hex(0x60e0ff)).WriteBmp(d + "/crystal.bmp"));
    chk(CrystalTexture(Hex(0xff4060)).WriteBmp(d + "/crystalred.bmp"));
    chk(LetterTexture().WriteBmp(d + "/letters.bmp"));
    chk(ShipDetail().WriteBmp(d + "/shipdetail.bmp"));
    // The position in this list is the kind passed to PickupTexture, so the names must stay in the
    // order of its cases: index 2, the bolt, goes to pubolt.bmp.
    const char* pu[10] = {"puwrench",  "pumissile", "pubolt",     "puleech", "puwarpweb",
                          "pustealth", "puion",     "puhardened", "puemp",   "pumindguard"};
    for (int k = 0; k < 10; ++k) chk(PickupTexture(k).WriteBmp(d + "/" + pu[k] + ".bmp"));
    return fail;
}
