// contactsheet <game folder> <out.png> [columns] [name filter] [cell size]
// Draws every image of the folder and a lit, textured software rendering of every
// MilkShape model into one labelled sheet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "models/MilkshapeData.h"
#include "platform/fs/FileSystem.h"
#include "platform/image/Image.h"
#include "platform/text/BitmapFont.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
// Components run from 0 to 1 when read from a picture, but lighting and glow may push them higher;
// Sheet::Set clamps them at the end.
struct Rgba {
    float r, g, b, a;
};
// Pixels are stored row by row from the top left corner. In Render's cache a width of 0 marks a
// texture that could not be loaded.
struct Pic {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    // Takes the nearest texel and repeats the picture outside 0..1. The remainder of a negative
    // number is negative in C++, hence the corrections: u = -0.25 at width 64 gives -16, then 48.
    // The picture must not be empty, or the remainder divides by zero.
    Rgba Sample(float u, float v) const {
        int x = int(std::floor(u * float(w))) % w, y = int(std::floor(v * float(h))) % h;
        if (x < 0) x += w;
        if (y < 0) y += h;
        return At(x, y);
    }
};

// Reads the picture with the game's own decoder.
bool LoadPic(const std::string& path, Pic& p) {
    platform::Image image;
    if (!platform::Image::Load(path, image)) return false;
    p.w = int(image.Width());
    p.h = int(image.Height());
    p.px.resize(image.Texels().size());
    for (size_t i = 0; i < p.px.size(); ++i) {
        // Each texel packs alpha in the top byte, then red, green and blue.
        const uint32_t t = image.Texels()[i];
        p.px[i] = {float((t >> 16) & 255) / 255.0f, float((t >> 8) & 255) / 255.0f,
                   float(t & 255) / 255.0f, float(t >> 24) / 255.0f};
    }
    return true;
}

// Three bytes per pixel with no padding between rows. px must be sized to w * h * 3 before the
// first Set.
struct Sheet {
    int w, h;
    std::vector<unsigned char> px;
    void Set(int x, int y, float r, float g, float b) {
        // Clipping here lets Text run over the sheet's edge without checks of its own.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
        // Clamped before narrowing, because 1.3 would become 331 and wrap around in a byte.
        p[0] = (unsigned char)std::clamp(int(r * 255), 0, 255);
        p[1] = (unsigned char)std::clamp(int(g * 255), 0, 255);
        p[2] = (unsigned char)std::clamp(int(b * 255), 0, 255);
    }
    // Draws the text in the game's built-in bitmap font.
    void Text(int x, int y, const std::string& s) {
        const platform::BitmapFont& font = platform::BitmapFont::Builtin();
        for (char c : s) {
            const platform::BitmapFont::Glyph& g = font.GlyphFor(c);
            // Atlas texels with any alpha are painted in one light grey; the others leave the
            // sheet as it was.
            for (int yy = 0; yy < g.height; ++yy)
                for (int xx = 0; xx < g.width; ++xx)
                    if (font.Atlas()[size_t(g.y + yy) * font.AtlasWidth() + size_t(g.x + xx)] >> 24)
                        Set(x + xx, y + yy, 0.9f, 0.9f, 0.9f);
            x += g.advance;
        }
    }
};

struct V {
    float x, y, z;
};
V Sub(V a, V b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The order of the operands sets the sign of the result; the camera axes and the back face test
// both depend on it.
V Crs(V a, V b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dt(V a, V b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Nrm(V a) {
    float l = std::sqrt(Dt(a, a));
    // A zero vector is returned unchanged, which avoids a division by zero for degenerate normals.
    return l > 0 ? V{a.x / l, a.y / l, a.z / l} : a;
}

V At(const float* p) {
    return {p[0], p[1], p[2]};
}

// Reads the model with the game's own MilkShape reader.
bool LoadMs3d(const std::string& path, MilkshapeData& m) {
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return false;
    const bool ok = m.Read(f);
    std::fclose(f);
    return ok;
}

// Renders a model into a size x size tile (pure software: z-buffer, flat + normal lighting).
std::vector<Rgba> Render(const MilkshapeData& m, const std::string& texDir, int size,
                         std::map<std::string, Pic>& cache) {
    std::vector<Rgba> out(size_t(size * size), {0.08f, 0.09f, 0.12f, 1});
    // Starts farther away than model points are expected to be, so the first surface at a pixel
    // passes the depth test.
    std::vector<float> z(size_t(size * size), 1e30f);
    float r = 0;
    V c{0, 0, 0};
    for (const MilkshapeData::Vertex& mv : m.vertices) {
        V p = At(mv.position);
        // The radius is measured from the model's origin, not from the middle of its vertices, so
        // the origin lands in the centre of the tile.
        r = std::max(r, std::sqrt(Dt(p, p)));
    }
    // A model with no vertices, or with all of them at the origin, yields a plain background tile;
    // going on would divide by zero in the scale.
    if (r <= 0) return out;
    V fwd = Nrm({0.55f, -0.45f, -0.7f});  // camera looks along this
    V upw{0, 1, 0};
    V right = Nrm(Crs(upw, fwd));
    // Both operands are unit vectors at right angles, so the result needs no normalising.
    V up = Crs(fwd, right);
    // Points from the surface towards the light, so a positive product with a normal means lit.
    V light = Nrm({-0.4f, 0.8f, -0.45f});
    // The farthest vertex lands at most 46% of the tile from its centre: in a 144 pixel tile about
    // 66 of the 72 available.
    float scale = float(size) * 0.46f / r;
    // Skies are seen from their centre through a wide lens; everything else from outside.
    const bool inside = r > 5000.0f;
    auto project = [&](V p, float& sx, float& sy, float& d) {
        V q = Sub(p, c);
        d = Dt(q, fwd);
        // Inside a sky the scale shrinks with depth, and a point as far sideways as it is deep
        // lands on the tile's edge, a 90 degree view. Depths of 1 or less get 0 to avoid dividing
        // by tiny or negative values; the triangle loop drops such triangles. Outside, the scale
        // is constant, so there is no perspective.
        float k = inside ? (d > 1.0f ? float(size) * 0.5f / d : 0.0f) : scale;
        sx = float(size) / 2 + Dt(q, right) * k;
        // Subtracted because rows are counted downwards.
        sy = float(size) / 2 - Dt(q, up) * k;
    };
    // Solid triangles go first and fill the depth buffer. Additive ones follow, are hidden by
    // solid surfaces in front of them and write no depth, so their own order does not matter.
    for (int pass = 0; pass < 2; ++pass)
        for (const MilkshapeData::Triangle& t : m.triangles) {
            // A group index out of range gives -1, and the triangle is then drawn white and solid.
            int mat = t.group < m.groups.size() ? m.groups[t.group].material : -1;
            const MilkshapeData::Material* mm =
                mat >= 0 && mat < int(m.materials.size()) ? &m.materials[size_t(mat)] : nullptr;
            bool additive = mm && mm->transparency < 0.7f;
            if ((pass == 1) != additive) continue;
            V a = At(m.vertices[t.vertices[0]].position),
              b = At(m.vertices[t.vertices[1]].position),
              cc = At(m.vertices[t.vertices[2]].position);
            // Left unnormalised, as only the sign of its product with the view direction is used.
            V fn = Crs(Sub(b, a), Sub(cc, a));
            // From the centre of a sky the line of sight differs for each triangle, so the
            // triangle's midpoint serves as the direction.
            V view = inside
                         ? V{(a.x + b.x + cc.x) / 3, (a.y + b.y + cc.y) / 3, (a.z + b.z + cc.z) / 3}
                         : fwd;
            // Additive triangles are exempt and show from both sides.
            if (!additive && Dt(fn, view) > 0) continue;  // back face
            const Pic* tex = nullptr;
            if (mm && mm->texture[0] != 0) {
                auto it = cache.find(mm->texture);
                if (it == cache.end()) {
                    Pic p;
                    // A failed load is cached too, with width 0, so a missing texture is tried
                    // only once and its triangles are drawn untextured.
                    if (!LoadPic(texDir + "/" + mm->texture, p)) p.w = 0;
                    it = cache.emplace(mm->texture, std::move(p)).first;
                }
                if (it->second.w > 0) tex = &it->second;
            }
            float x[3], y[3], d[3];
            V pts[3] = {a, b, cc};
            for (int k = 0; k < 3; ++k) project(pts[k], x[k], y[k], d[k]);
            // Nothing is clipped against the near plane: a sky triangle with even one corner too
            // close is left out whole.
            if (inside && (d[0] <= 1.0f || d[1] <= 1.0f || d[2] <= 1.0f)) continue;
            // Twice the signed area. Dividing the weights by it makes them positive inside the
            // triangle for either winding, which triangles seen from behind need.
            float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (std::fabs(area) < 1e-6f) continue;
            // The bounding box is cut to the tile. For a triangle entirely outside, the start
            // passes the end and the loops do not run.
            int x0 = std::max(0, int(std::floor(std::min({x[0], x[1], x[2]})))),
                x1 = std::min(size - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
            int y0 = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]})))),
                y1 = std::min(size - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
            for (int py = y0; py <= y1; ++py)
                for (int px = x0; px <= x1; ++px) {
                    float fx = float(px) + 0.5f, fy = float(py) + 0.5f;
                    // The weights are 1 at their own corner and 0 on the opposite edge, and they
                    // add up to 1. A negative one means that the pixel centre lies outside.
                    float w0 = ((x[1] - fx) * (y[2] - fy) - (x[2] - fx) * (y[1] - fy)) / area;
                    float w1 = ((x[2] - fx) * (y[0] - fy) - (x[0] - fx) * (y[2] - fy)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    float depth = w0 * d[0] + w1 * d[1] + w2 * d[2];
                    size_t i = size_t(py * size + px);
                    // At equal depth the pixel drawn first stays.
                    if (depth >= z[i]) continue;
                    // Blending unit normals shortens them, so the result is normalised again
                    // before lighting.
                    V n = Nrm({w0 * t.normals[0][0] + w1 * t.normals[1][0] + w2 * t.normals[2][0],
                               w0 * t.normals[0][1] + w1 * t.normals[1][1] + w2 * t.normals[2][1],
                               w0 * t.normals[0][2] + w1 * t.normals[1][2] + w2 * t.normals[2][2]});
                    float u = w0 * t.s[0] + w1 * t.s[1] + w2 * t.s[2],
                          v = w0 * t.t[0] + w1 * t.t[1] + w2 * t.t[2];
                    Rgba tc = tex ? tex->Sample(u, v) : Rgba{1, 1, 1, 1};
                    // Surfaces turned away from the light keep 0.35; those facing it reach 1.1.
                    float lit = 0.35f + 0.75f * std::max(0.0f, Dt(n, light));
                    float em = mm ? mm->emissive[0] : 0;
                    float k = std::min(1.3f, lit + em);
                    // A diffuse value of 0.85 leaves the texture's colour unchanged, and 0.425
                    // halves it.
                    float dr = mm ? mm->diffuse[0] / 0.85f : 1,
                          dg = mm ? mm->diffuse[1] / 0.85f : 1,
                          db = mm ? mm->diffuse[2] / 0.85f : 1;
                    // Without this a glowing material with no diffuse red would lose the red of
                    // its texture. Only red is tested, but all three factors are reset.
                    if (mm && mm->diffuse[0] == 0 && em > 0) dr = dg = db = 1;
                    Rgba col = {tc.r * k * dr, tc.g * k * dg, tc.b * k * db, 1};
                    if (additive) {
                        out[i].r += col.r * 0.8f;
                        out[i].g += col.g * 0.8f;
                        out[i].b += col.b * 0.8f;
                    } else {
                        out[i] = col;
                        z[i] = depth;
                    }
                }
        }
    return out;
}

// The files below root/rel, folder by folder in name order.
void ListFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
    // With the error code a folder that cannot be opened counts as empty instead of throwing.
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root + "/" + rel, ec))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the sheet's layout the same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        // Paths stay relative to the root, which is the form the filter and the labels use.
        std::string p = rel.empty() ? n : rel + "/" + n;
        if (std::filesystem::is_directory(root + "/" + p, ec))
            ListFiles(root, p, out);
        else
            out.push_back(p);
    }
}

// Only s is lowered, so e must be given in lower case.
bool EndsWith(const std::string& s, const std::string& e) {
    if (s.size() < e.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - e.size() + i]) != e[i]) return false;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: contactsheet <game folder> <out.png> [columns] [name filter] [cell size]\n");
        return 2;
    }
    std::string root = argv[1];
    int cols = argc > 3 ? std::atoi(argv[3]) : 12;
    std::string filter = argc > 4 ? argv[4] : "";
    // The minimum of 64 keeps the picture area positive after the margin is taken off. Each cell
    // has a further 14 pixel strip below it for the name.
    const int cell = argc > 5 ? std::max(64, std::atoi(argv[5])) : 150, label = 14;
    std::vector<std::string> files, images, models;
    ListFiles(root, "", files);
    for (const std::string& f : files) {
        // The filter is a case-sensitive substring of the relative path, so it can match a folder
        // name too.
        if (!filter.empty() && f.find(filter) == std::string::npos) continue;
        if (EndsWith(f, ".bmp") || EndsWith(f, ".tga") || EndsWith(f, ".jpg")) images.push_back(f);
        if (EndsWith(f, ".ms3d")) models.push_back(f);
    }
    int count = int(images.size() + models.size());
    // Rounds up: 25 pictures in 12 columns give 36 / 12 = 3 rows.
    int rows = (count + cols - 1) / cols;
    Sheet s{cols * cell, rows * (cell + label), {}};
    s.px.assign(size_t(s.w) * size_t(s.h) * 3, 20);
    int idx = 0;
    auto place = [&](const std::vector<Rgba>& px, int w, int h, const std::string& name) {
        int cx = (idx % cols) * cell, cy = (idx / cols) * (cell + label);
        int ox = cx + (cell - w) / 2, oy = cy + (cell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba p = px[size_t(y * w + x)];
                s.Set(ox + x, oy + y, p.r, p.g, p.b);
            }
        // Keeps the last 24 characters, since the end of a path holds the file name.
        std::string n = name.size() > 24 ? name.substr(name.size() - 24) : name;
        s.Text(cx + 2, cy + cell + 2, n);
        // Moves on only after something was placed. Files that cannot be read leave no gap, and
        // the cells counted for them stay empty at the end of the sheet.
        ++idx;
    };
    for (const std::string& f : images) {
        Pic p;
        if (!LoadPic(root + "/" + f, p)) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", f.c_str());
            continue;
        }
        int maxs = cell - 6;
        // The smaller ratio keeps the proportions, and small pictures are enlarged: 300 x 150 in a
        // 150 pixel cell is scaled by 144 / 300 = 0.48.
        float k = std::min(float(maxs) / float(p.w), float(maxs) / float(p.h));
        // A very long, thin picture could shrink to zero pixels one way, so each side keeps at
        // least one.
        int w = std::max(1, int(float(p.w) * k)), h = std::max(1, int(float(p.h) * k));
        std::vector<Rgba> px(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The limits catch rounding that would step past the last column or row, which At
                // does not check.
                Rgba c = p.At(std::min(p.w - 1, int(float(x) / k)),
                              std::min(p.h - 1, int(float(y) / k)));
                // alpha shown over a checkerboard
                float chk = ((x / 8 + y / 8) % 2) ? 0.35f : 0.25f;
                px[size_t(y * w + x)] = {c.r * c.a + chk * (1 - c.a), c.g * c.a + chk * (1 - c.a),
                                         c.b * c.a + chk * (1 - c.a), 1};
            }
        place(px, w, h, f);
    }
    // Shared by all models, so a texture used again is not decoded again.
    std::map<std::string, Pic> cache;
    for (const std::string& f : models) {
        MilkshapeData m;
        if (!LoadMs3d(root + "/" + f, m)) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", f.c_str());
            continue;
        }
        // Textures are looked up in the model's own folder.
        std::string dir = root + "/" + f.substr(0, f.rfind('/'));
        place(Render(m, dir, cell - 6, cache), cell - 6, cell - 6, f);
    }
    // Unreadable inputs only produce messages; the exit code turns to 1 only if the sheet itself
    // cannot be written.
    if (!stbi_write_png(argv[2], s.w, s.h, 3, s.px.data(), s.w * 3)) return 1;
    return 0;
}
