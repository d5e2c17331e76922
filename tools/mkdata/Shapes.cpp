/*
 * Builds model parts as geometry: displaced rocks, truss girders, block lettering and a sky
 * sphere, plus a helper that fills in a material. The builders append to the Mesh they are given
 * and pick no material group, so the caller selects that beforehand. In Rock one seed drives both
 * bumps and craters, and BlockText draws its letters from the bitmap table in Glyphs.
 */
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <map>

#include "Noise.h"

// The tint scales the ambient, diffuse and emissive colours, but its alpha is ignored; see-through
// materials use transparency. Specular and shininess keep their defaults, so callers wanting gloss
// set them on the result.
Material Mat(const std::string& name, const std::string& texture, float emissive,
             float transparency, Colour tint) {
    Material m;
    m.name = name;
    m.texture = texture;
    m.diffuse = {0.85f * tint.r, 0.85f * tint.g, 0.85f * tint.b, 1};
    m.ambient = {0.45f * tint.r, 0.45f * tint.g, 0.45f * tint.b, 1};
    m.emissive = {emissive * tint.r, emissive * tint.g, emissive * tint.b, 1};
    m.transparency = transparency;
    return m;
}

// Starts from an icosahedron on the unit sphere, splits it, then moves each vertex along its own
// direction. Each level multiplies the 20 faces by four, so subdiv 3 gives 1280 triangles.
void Rock(Mesh& m, V3 c, float radius, int subdiv, float rough, uint32_t seed, float stretch) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<V3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (V3& p : v) p = Norm(p);
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int s = 0; s < subdiv; ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto half = [&](int a, int b) {
            // The smaller index goes first, so the two triangles sharing an edge find the same
            // midpoint instead of adding it twice.
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(Norm((v[size_t(a)] + v[size_t(b)]) * 0.5f));
            mid[key] = int(v.size()) - 1;
            return int(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> g;
        for (auto& q : f) {
            int a = half(q[0], q[1]), b = half(q[1], q[2]), d = half(q[2], q[0]);
            g.push_back({q[0], a, d});
            g.push_back({q[1], b, a});
            g.push_back({q[2], d, b});
            g.push_back({a, b, d});
        }
        f = g;
    }
    // craters: a few dents on the surface
    std::vector<std::pair<V3, float>> craters;
    for (int k = 0; k < 6; ++k) {
        V3 dir = Norm({noise::Hash3(k, 1, 0, seed) * 2 - 1, noise::Hash3(k, 2, 0, seed) * 2 - 1,
                       noise::Hash3(k, 3, 0, seed) * 2 - 1});
        craters.push_back({dir, 0.25f + 0.3f * noise::Hash3(k, 4, 0, seed)});
    }
    std::vector<V3> p(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        V3 d = v[i];
        float n = noise::Fbm3(d.x * 1.6f + 5, d.y * 1.6f, d.z * 1.6f, 4, seed);
        // Noise of 0.5 leaves the radius alone; with rough 0.4, noise of 1 raises it to 1.32.
        // Sampling by direction makes the shape independent of radius and centre.
        float r = 1.0f + rough * (n - 0.5f) * 1.6f;
        for (auto& cr : craters) {
            // Distance from the crater centre in crater radii. Inside 1 a bowl is cut, deepest in
            // the middle (0.14 for rough 0.4); from 1 to 1.3 a low lip fades out. Overlapping
            // craters add up.
            float a = Len(d - cr.first) / cr.second;
            if (a < 1)
                r -= rough * 0.35f * (1 - a * a);
            else if (a < 1.3f)
                r += rough * 0.08f * (1.3f - a) / 0.3f;
        }
        // Stretch lengthens x and shortens z by the same factor, so it must not be zero: 1.25
        // gives 1.25 and 0.8.
        p[i] = {c.x + d.x * radius * r * stretch, c.y + d.y * radius * r,
                c.z + d.z * radius * r / stretch};
    }
    for (auto& q : f) m.Tri3(p[size_t(q[0])], p[size_t(q[1])], p[size_t(q[2])], c);
}

void Girder(Mesh& m, V3 a, V3 b, float w) {
    V3 ax = Norm(b - a);
    // A girder close to vertical uses the x axis instead, since the cross product with a parallel
    // vector would vanish.
    V3 up = std::fabs(ax.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
    V3 u = Norm(Cross(up, ax)) * (w * 0.5f), v = Norm(Cross(ax, Norm(Cross(up, ax)))) * (w * 0.5f);
    V3 corner[4] = {u + v, u - v, u * -1 - v, u * -1 + v};
    float rod = w * 0.09f;
    for (int k = 0; k < 4; ++k) m.Cylinder(a + corner[k], b + corner[k], rod, rod, 4, false);
    float len = Len(b - a);
    // Bays are about three widths long, at least one: length 20 and width 2 give 3. Diagonals then
    // alternate between the two pairs of opposite faces from bay to bay.
    int n = std::max(1, int(len / (w * 3.0f)));
    for (int i = 0; i < n; ++i) {
        V3 p0 = a + ax * (len * float(i) / float(n)), p1 = a + ax * (len * float(i + 1) / float(n));
        for (int k = 0; k < 4; ++k)
            if ((k + i) % 2 == 0)
                m.Cylinder(p0 + corner[k], p1 + corner[(k + 1) % 4], rod * 0.7f, rod * 0.7f, 3,
                           false);
    }
    // end plates
    m.Box(a, {w * 0.55f, w * 0.55f, w * 0.55f});
    m.Box(b, {w * 0.55f, w * 0.55f, w * 0.55f});
}

namespace {
// 5x7 bitmaps, rows top to bottom, bit 4 = leftmost column.
const std::map<char, std::array<int, 7>>& Glyphs() {
    static const std::map<char, std::array<int, 7>> g = {
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
        {' ', {0, 0, 0, 0, 0, 0, 0}}};
    return g;
}
}  // namespace

void BlockText(Mesh& m, const std::string& text, float cell, float depth) {
    // A letter takes five cells plus one of gap, and the last gap is dropped: three letters of
    // cell 1 are 17 wide and start at -8.5.
    float total = float(text.size()) * 6 * cell - cell;
    float x0 = -total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = Glyphs().find(text[i]);
        // Characters without a bitmap, lower case included, leave a blank of normal width.
        if (it == Glyphs().end()) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                int bits = it->second[size_t(row)];
                // Boxes start only at the left end of a run, so columns 1 to 3 become one box
                // rather than three.
                if (!(bits & (0x10 >> col)) || (col > 0 && (bits & (0x10 >> (col - 1))))) continue;
                int run = 1;
                while (col + run < 5 && (bits & (0x10 >> (col + run)))) ++run;
                float xa = x0 + (float(i) * 6 + float(col)) * cell, xb = xa + float(run) * cell;
                float y = (3 - float(row)) * cell;
                m.Box({(xa + xb) / 2, y, 0}, {(xb - xa) / 2, cell * 0.5f, depth * 0.5f});
            }
    }
}

void SkySphere(Mesh& m, float radius, int rings, int seg) {
    m.SetUv(
        [](V3 p, V3, float& u, float& v) {
            V3 d = Norm(p);
            u = std::atan2(d.z, d.x) / 6.2831853f + 0.5f;
            // The clamp keeps rounding from pushing d.y past 1, where acos gives NaN. v runs from
            // 0 at the top to 1 at the bottom.
            v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / 3.14159265f;
        },
        true);
    m.Sphere({0, 0, 0}, radius, rings, seg, true);
}
