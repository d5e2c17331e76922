/*
 * Paints 256 by 256 comm-screen portraits in code and writes each one as a JPEG. A row of the
 * Faces table supplies colours, proportions and style numbers, and Portrait lays shapes over one
 * another from back to front, so the order of its steps is the depth order of the picture. Rounded
 * parts go through Shade, which lights them, and flat details through Fill; both take a lambda
 * giving the signed distance to an edge. WritePortraits runs through the table and counts failed
 * files.
 */
#include "Portraits.h"

#include <cmath>

#include "Noise.h"
#include "Paint.h"

using namespace paint;

namespace {
struct Face {
    const char* file;
    unsigned bgTop, bgBottom, skin, hair, eyes, suit, trim;
    int hairStyle;  // 0 short, 1 long, 2 mohawk, 3 bald, 4 cap, 5 swept, 6 none (alien)
    int extra;      // 0 none, 1 beard, 2 eyepatch, 3 visor, 4 scar, 5 alien
    // Factors around 1: faceW scales the head's half-width of 52 texels, so 0.9 gives 46.8, while
    // jaw scales the neck and the lower-face ellipse. With extra 5 the head has its own shape and
    // jaw reaches only the neck.
    float jaw, faceW, browTilt;
    bool female;
};

// Rows are filled by position, so they must follow the member order of Face. The last row's hair
// and eye colours are never read: extra 5 skips iris and brows, and hair style 6 draws nothing.
const Face Faces[] = {
    {"lance", 0x20344c, 0x08101c, 0xe0b090, 0x5a3a20, 0x3a6aa0, 0x2a4a6a, 0xd0a030, 5, 0, 1.0f,
     1.0f, 0.0f, false},
    {"jackie", 0x4a2030, 0x140810, 0xf0c8a8, 0xb83818, 0x2a8050, 0x3a2a4a, 0x40d0c0, 1, 0, 0.85f,
     0.92f, -0.1f, true},
    {"ethan", 0x303830, 0x0c100c, 0xd8a888, 0xb8b8b0, 0x504030, 0x404848, 0xc0c0c0, 0, 1, 1.05f,
     1.02f, 0.15f, false},
    {"tshark", 0x4a3010, 0x140c04, 0xc08868, 0x181818, 0x303030, 0x5a2a10, 0xff8020, 2, 4, 1.15f,
     1.05f, 0.3f, false},
    {"claw", 0x401010, 0x100404, 0xa87860, 0x202020, 0x802020, 0x2a1a1a, 0xd02020, 3, 2, 1.2f,
     1.08f, 0.35f, false},
    {"solaris", 0x3a2040, 0x0c0610, 0xf4d0b0, 0xe0a838, 0x4080c0, 0x6a5020, 0xffc040, 1, 3, 0.85f,
     0.9f, 0.0f, true},
    {"clay", 0x1c2c3c, 0x060a10, 0x8a5a3a, 0x101010, 0x2a1a10, 0x2a3a2a, 0xd0b040, 4, 0, 1.1f,
     1.05f, 0.1f, false},
    {"alien", 0x102a20, 0x020806, 0x70a878, 0x000000, 0x000000, 0x203a30, 0x60ffa0, 6, 5, 0.7f,
     0.95f, 0.0f, false},
};

// Here cx, cy and r place the light only, not the outline: a smaller r makes the shading fall off
// faster across the same shape. r must not be zero, because the offsets are divided by it.
void Shade(Image& img, const Sdf& s, const Colour& base, float cx, float cy, float r,
           float feather = 1.2f) {
    // a light from the upper left: each texel of the shape darkens away from it
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) {
            float d = s(float(x) + 0.5f, float(y) + 0.5f);
            // Coverage is half at the edge, full from feather/2 inside and zero from feather/2
            // outside. With the default 1.2, a texel 0.3 outside gets 0.5 - 0.25 = 0.25.
            float k = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            if (k <= 0) continue;
            // The brightest point lies 0.45 r left of and 0.5 r above the centre. There l is 1.15;
            // it sinks to its floor of 0.45 about 1.56 r away, so the dark side keeps some colour.
            float lx = (float(x) - cx + r * 0.45f) / r, ly = (float(y) - cy + r * 0.5f) / r;
            float l = std::clamp(1.15f - 0.45f * std::sqrt(lx * lx + ly * ly), 0.45f, 1.15f);
            // Falls from 1 at the edge to 0 at 10 texels inside, which leaves the interior at 0.8
            // of the edge brightness.
            float rim = std::clamp(1.0f + d / 10.0f, 0.0f, 1.0f);
            Colour c = Scale(base, l * (0.8f + 0.2f * rim));
            img.Blend(x, y, c, k);
        }
}

// Builds one finished portrait. Rows grow downward, and facial features are offsets from the face
// centre (cx, cy), while shoulders, collar and neck sit on fixed rows. Later shapes hide earlier
// ones, so moving a block changes what covers what.
Image Portrait(const Face& f) {
    Image img(256, 256);
    VGradient(img, 0, 0, 256, 256, Hex(f.bgTop), Hex(f.bgBottom));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float n = noise::Fbm2(float(x) / 50, float(y) / 50, 4, 900);
            img.At(x, y) = Scale(img.At(x, y), 0.8f + 0.4f * n);
        }
    Blob(img, 128, 110, 150, Scale(Hex(f.trim), 0.25f), 0.6f, 1.5f);
    const float cx = 128, cy = 112;
    const float fw = 52 * f.faceW, fh = 66;
    // shoulders and suit with collar
    Shade(
        img, [&](float x, float y) { return Ellipse(x, y, cx, 280, 120, 90); }, Hex(f.suit), cx,
        230, 120);
    Fill(
        img,
        [&](float x, float y) {
            return Polygon(x, y, {{cx - 40, 200}, {cx + 40, 200}, {cx + 60, 256}, {cx - 60, 256}});
        },
        Scale(Hex(f.suit), 0.7f), 1.5f);
    Fill(
        img, [&](float x, float y) { return Segment(x, y, cx - 70, 236, cx + 70, 236, 3); },
        Hex(f.trim), 1.5f);
    Fill(
        img, [&](float x, float y) { return Circle(x, y, cx + 55, 222, 7); }, Hex(f.trim), 1.2f);
    // neck
    Shade(
        img, [&](float x, float y) { return Box(x, y, cx, 180, 22 * f.jaw, 30, 8); },
        Scale(Hex(f.skin), 0.85f), cx, 170, 40);
    // long hair behind the head
    if (f.hairStyle == 1)
        Shade(
            img,
            [&](float x, float y) {
                return std::min(Ellipse(x, y, cx, cy + 5, fw + 16, fh + 22),
                                Box(x, y, cx, cy + 45, fw + 12, 40, 18));
            },
            Hex(f.hair), cx, cy, 90);
    // ears
    if (f.extra != 5 && f.hairStyle != 1)
        for (int s = -1; s <= 1; s += 2)
            Shade(
                img,
                [&](float x, float y) {
                    return Ellipse(x, y, cx + float(s) * fw * 0.98f, cy + 5, 8, 14);
                },
                Scale(Hex(f.skin), 0.9f), cx, cy, 60);
    // head: egg shape with the jaw
    auto head = [&](float x, float y) {
        float top = Ellipse(x, y, cx, cy, fw, fh);
        float jaw = Ellipse(x, y, cx, cy + 18, fw * 0.8f * f.jaw, fh * 0.78f);
        // Above cy the outline is the skull ellipse alone. Below it, a penalty of 0.25 per row
        // pulls the skull in while min lets the jaw ellipse take over. The penalty is zero at cy,
        // and even the table's widest jaw, 1.2, is narrower than the skull there, so the join
        // shows no step.
        return y > cy ? std::min(top + std::max(0.0f, (y - cy) * 0.25f), jaw) : top;
    };
    if (f.extra == 5) {
        Shade(
            img,
            [&](float x, float y) {
                return std::min(Ellipse(x, y, cx, cy - 12, fw * 1.15f, fh * 1.05f),
                                Ellipse(x, y, cx, cy + 30, fw * 0.5f, fh * 0.6f));
            },
            Hex(f.skin), cx, cy, 80);
    } else {
        Shade(img, head, Hex(f.skin), cx, cy, 70);
    }
    // cheeks and nose shadow
    if (f.extra != 5) {
        Fill(
            img,
            [&](float x, float y) {
                return Polygon(x, y, {{cx - 2, cy - 5}, {cx + 6, cy + 24}, {cx - 6, cy + 24}});
            },
            Scale(Hex(f.skin), 0.78f), 3.0f);
        Fill(
            img, [&](float x, float y) { return Ellipse(x, y, cx, cy + 26, 9, 4); },
            Scale(Hex(f.skin), 0.7f), 2.0f);
        for (int s = -1; s <= 1; s += 2)
            Fill(
                img,
                [&](float x, float y) { return Ellipse(x, y, cx + float(s) * 30, cy + 22, 12, 8); },
                Mix(Hex(f.skin), Hex(0xd06060), f.female ? 0.35f : 0.15f), 8.0f);
    }
    // eyes
    for (int s = -1; s <= 1; s += 2) {
        float ex = cx + float(s) * 22, ey = cy + 2;
        if (f.extra == 5) {
            Fill(
                img,
                [&](float x, float y) { return Ellipse(x, y, ex + float(s) * 4, ey - 4, 17, 11); },
                Hex(0x040806), 1.5f);
            Fill(
                img,
                [&](float x, float y) { return Circle(x, y, ex + float(s) * 4 - 5, ey - 8, 3); },
                Hex(0x60ffa0), 1.5f);
            continue;
        }
        // The patch replaces the right-hand eye and its brow. Its strap crosses the whole face and
        // is drawn in the second pass, so it lies over the finished left side.
        if (f.extra == 2 && s == 1) {
            Fill(
                img, [&](float x, float y) { return Ellipse(x, y, ex, ey, 13, 10); }, Hex(0x101010),
                1.2f);
            Fill(
                img,
                [&](float x, float y) {
                    return Segment(x, y, cx - fw, cy - 30, cx + fw, cy + 14, 2);
                },
                Hex(0x101010), 1.2f);
            continue;
        }
        Fill(
            img, [&](float x, float y) { return Ellipse(x, y, ex, ey, 11, 6); }, Hex(0xf4f0ec),
            1.2f);
        Fill(
            img, [&](float x, float y) { return Circle(x, y, ex, ey, 5); }, Hex(f.eyes), 1.0f);
        Fill(
            img, [&](float x, float y) { return Circle(x, y, ex, ey, 2.4f); }, Hex(0x080808), 1.0f);
        Fill(
            img, [&](float x, float y) { return Circle(x, y, ex - 1.5f, ey - 1.8f, 1.2f); },
            Hex(0xffffff), 1.0f);
        // The absolute distance less 0.6 turns the filled ellipse into a line about 1.2 texels
        // wide along its edge.
        Fill(
            img, [&](float x, float y) { return std::fabs(Ellipse(x, y, ex, ey, 11, 6)) - 0.6f; },
            Scale(Hex(f.skin), 0.5f), 1.0f);
        if (f.female)
            Fill(
                img,
                [&](float x, float y) {
                    return Segment(x, y, ex - 11, ey - 3, ex + 12 * float(s) * 0 + 11, ey - 4,
                                   1.3f);
                },
                Hex(0x201010), 1.0f);
        // brows
        float t = f.browTilt * float(s);
        Fill(
            img,
            [&](float x, float y) {
                return Segment(x, y, ex - 12, ey - 13 - t * 6 * float(s), ex + 12,
                               ey - 13 + t * 6 * float(s), f.female ? 1.6f : 2.8f);
            },
            f.hairStyle == 3 ? Hex(0x403020) : Scale(Hex(f.hair), 0.8f), 1.2f);
    }
    // mouth
    if (f.extra == 5) {
        Fill(
            img,
            [&](float x, float y) { return Segment(x, y, cx - 6, cy + 48, cx + 6, cy + 48, 1.2f); },
            Hex(0x203020), 1.0f);
    } else {
        // Bend of the mouth. A positive value lowers the middle: with 2.0 the centre is at cy + 42
        // and the corners at cy + 40, a smile. Patch and scar faces get -2.0, which turns the
        // corners down.
        float smile = f.female ? 2.0f : (f.extra == 2 || f.extra == 4 ? -2.0f : 1.0f);
        Fill(
            img,
            [&](float x, float y) {
                float dx = (x - cx) / 16;
                // Vertical distance to a parabola, less a half thickness of 1.6. The last term
                // grows beyond 16 texels from the middle and ends the line, since the curve itself
                // runs on.
                return std::fabs(y - (cy + 40 + smile * (1 - dx * dx))) - 1.6f +
                       std::max(0.0f, std::fabs(x - cx) - 16);
            },
            f.female ? Hex(0xb04050) : Hex(0x703030), 1.2f);
    }
    // hair on top
    switch (f.hairStyle) {
        case 0:
            Shade(
                img,
                [&](float x, float y) {
                    // max keeps what two shapes share, here the part of the ellipse above the
                    // hairline. That line is at cy - 26 in the middle and drops 0.1 per column
                    // outward, so 5 rows at 50 columns.
                    return std::max(Ellipse(x, y, cx, cy - 22, fw + 4, fh * 0.72f),
                                    y - (cy - 26) - std::fabs(x - cx) * 0.1f);
                },
                Hex(f.hair), cx, cy - 40, 60);
            break;
        case 1:
            Shade(
                img,
                [&](float x, float y) {
                    return std::max(Ellipse(x, y, cx, cy - 20, fw + 10, fh * 0.8f),
                                    y - (cy - 30) - (x - cx) * 0.5f);
                },
                Hex(f.hair), cx, cy - 40, 60);
            break;
        case 2:
            Shade(
                img,
                [&](float x, float y) {
                    return std::max(Ellipse(x, y, cx, cy - 36, 13, fh * 0.7f), y - (cy - 40));
                },
                Hex(f.hair), cx, cy - 60, 30);
            break;
        case 4:
            Shade(
                img,
                [&](float x, float y) {
                    return std::max(Ellipse(x, y, cx, cy - 30, fw + 8, fh * 0.62f), y - (cy - 32));
                },
                Hex(0x3a4a30), cx, cy - 50, 60);
            Fill(
                img, [&](float x, float y) { return Ellipse(x, y, cx + 10, cy - 32, fw + 18, 7); },
                Hex(0x2a3a22), 1.2f);
            Fill(
                img, [&](float x, float y) { return Circle(x, y, cx, cy - 52, 6); }, Hex(f.trim),
                1.2f);
            break;
        case 5:
            Shade(
                img,
                [&](float x, float y) {
                    float d = std::max(Ellipse(x, y, cx, cy - 24, fw + 5, fh * 0.72f),
                                       y - (cy - 22) + (x - cx) * 0.35f);
                    return std::min(d, Ellipse(x, y, cx + 25, cy - 52, 28, 14));
                },
                Hex(f.hair), cx, cy - 40, 60);
            break;
        default:
            break;
    }
    if (f.extra == 1) {
        Shade(
            img,
            [&](float x, float y) {
                float d = Ellipse(x, y, cx, cy + 40, fw * 0.85f, 36);
                return std::max(d, -(y - (cy + 22)) + std::fabs(x - cx) * 0.0f);
            },
            Hex(f.hair), cx, cy + 40, 50);
        // The beard has just covered the mouth at cy + 40, so a short one is drawn on top.
        Fill(
            img,
            [&](float x, float y) {
                return Segment(x, y, cx - 10, cy + 40, cx + 10, cy + 40, 1.5f);
            },
            Hex(0x603030), 1.0f);
    }
    if (f.extra == 3) {
        Fill(
            img, [&](float x, float y) { return Box(x, y, cx, cy - 1, fw + 6, 11, 10); },
            Hex(0xffb030, 0.75f), 1.2f);
        Fill(
            img,
            [&](float x, float y) {
                return Segment(x, y, cx - fw, cy - 6, cx + fw * 0.3f, cy - 6, 1.5f);
            },
            Hex(0xfff0c0, 0.8f), 1.2f);
    }
    // The scar's midpoint, (cx + 23, cy + 2), is almost the centre of the right-hand eye, so it
    // has to follow the eye to cross it.
    if (f.extra == 4)
        Fill(
            img,
            [&](float x, float y) {
                return Segment(x, y, cx + 12, cy - 22, cx + 34, cy + 26, 1.8f);
            },
            Hex(0x803830), 1.0f);
    // scanlines of the comm screen
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (y % 3 == 0) img.At(x, y) = Scale(img.At(x, y), 0.9f);
    // Shading factors reach 1.15 and the background blob adds light, so channels can exceed 1
    // until this last step.
    img.Clamp();
    return img;
}
}  // namespace

// Returns how many portraits could not be written, 0 when all were. A failure does not stop the
// loop.
int WritePortraits(const std::string& dir) {
    int fail = 0;
    for (const Face& f : Faces)
        if (!Portrait(f).WriteJpg(dir + "/" + f.file + ".jpg", 92)) ++fail;
    return fail;
}
