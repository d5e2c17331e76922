/*
 * Builds triangle meshes from simple shapes and writes them as MS3D models, with affine transforms
 * and texture mapping functions alongside. The shape builders all come down to Tri3, which applies
 * transform, winding, normals and mapping before RawTri stores the corners under the current
 * group. The settings in force when a shape is added are therefore baked into it, and changing
 * them affects later triangles only. FlipAll, Erode, Translate and ScaleAll rework triangles
 * already stored, and equal positions are merged only in WriteMs3d.
 */
#include "Mesh.h"

#include "Bytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>

// The result applies this transform first and o second. The axis images go through Dir and the
// offset through Point, so swapping the operands generally gives a different transform.
Xform Xform::Then(const Xform& o) const {
    Xform r;
    r.rx = o.Dir(rx);
    r.ry = o.Dir(ry);
    r.rz = o.Dir(rz);
    r.t = o.Point(t);
    return r;
}
Xform Xform::Translate(V3 t) {
    Xform x;
    x.t = t;
    return x;
}
Xform Xform::Scale(V3 s) {
    Xform x;
    x.rx = {s.x, 0, 0};
    x.ry = {0, s.y, 0};
    x.rz = {0, 0, s.z};
    return x;
}
// A turn of +90 sends y to z, as ry becomes {0, 0, 1}. In the same sense RotY sends z to x and
// RotZ sends x to y.
Xform Xform::RotX(float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    Xform x;
    x.ry = {0, c, s};
    x.rz = {0, -s, c};
    return x;
}
Xform Xform::RotY(float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    Xform x;
    x.rx = {c, 0, -s};
    x.rz = {s, 0, c};
    return x;
}
Xform Xform::RotZ(float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    Xform x;
    x.rx = {c, s, 0};
    x.ry = {-s, c, 0};
    return x;
}

// The returned index is what UseGroup and Erode take as the material.
int Mesh::AddMaterial(const Material& m) {
    mats_.push_back(m);
    return int(mats_.size()) - 1;
}

void Mesh::UseGroup(const std::string& name, int mat) {
    // Name and material must both match, so one name used with two materials makes two groups.
    // Selecting an existing pair continues that group.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name && groups_[i].material == mat) {
            group_ = int(i);
            return;
        }
    groups_.push_back({name, mat});
    group_ = int(groups_.size()) - 1;
}

void Mesh::RawTri(const Corner& a, const Corner& b, const Corner& c) {
    if (group_ < 0) UseGroup("default", -1);
    Tri t;
    t.c[0] = a;
    t.c[1] = b;
    t.c[2] = c;
    t.group = group_;
    tris_.push_back(t);
}

// inside is a point on the inner side of the surface. Winding is derived from it, so callers may
// pass the corners in either direction.
void Mesh::Tri3(V3 a, V3 b, V3 c, V3 inside) {
    V3 pa = xf_.Point(a), pb = xf_.Point(b), pc = xf_.Point(c), pi = xf_.Point(inside);
    V3 n = Cross(pb - pa, pc - pa);
    // Drops triangles with practically no area, which have no usable normal. Cones and tapered
    // shapes rely on this where edges collapse to a point.
    if (Len(n) < 1e-9f) return;
    V3 centre = (pa + pb + pc) * (1.0f / 3.0f);
    // A normal that points towards inside gives a negative dot product; swapping two corners
    // reverses the winding, and n is negated to match.
    if (Dot(n, centre - pi) < 0) {
        std::swap(pb, pc);
        n = n * -1.0f;
    }
    n = Norm(n);
    Corner cs[3] = {{pa, n}, {pb, n}, {pc, n}};
    for (Corner& k : cs) {
        if (smooth_) k.n = Norm(k.p - xf_.Point(smoothCentre_));
        // The mapping receives the transformed position and the flat face normal, even with
        // smoothing on, so BoxUv picks one projection for the whole triangle.
        if (uv_) uv_(k.p, n, k.u, k.v);
    }
    if (wrapU_) {
        float lo = std::min({cs[0].u, cs[1].u, cs[2].u}),
              hi = std::max({cs[0].u, cs[1].u, cs[2].u});
        // A spread above half means the triangle crosses the seam. With u of 0.95, 0.98 and 0.02
        // the last becomes 1.02, so the texture does not run backwards across the face.
        if (hi - lo > 0.5f)
            for (Corner& k : cs)
                if (k.u < 0.5f) k.u += 1.0f;
    }
    RawTri(cs[0], cs[1], cs[2]);
}

// Corners must follow the outline, because the split runs along a-c.
void Mesh::Quad(V3 a, V3 b, V3 c, V3 d, V3 inside) {
    Tri3(a, b, c, inside);
    Tri3(a, c, d, inside);
}

// Rings need equal point counts in matching order, since r0's indices are used on r1. The midpoint
// between the two centroids serves as the inside point, so sections should surround it.
void Mesh::Loft(const std::vector<std::vector<V3>>& rings, bool capStart, bool capEnd) {
    auto centroid = [](const std::vector<V3>& r) {
        V3 c{};
        for (V3 p : r) c = c + p;
        return c * (1.0f / float(r.size()));
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const auto& r0 = rings[k];
        const auto& r1 = rings[k + 1];
        V3 mid = (centroid(r0) + centroid(r1)) * 0.5f;
        size_t n = r0.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Tri3(r0[i], r0[j], r1[j], mid);
            Tri3(r0[i], r1[j], r1[i], mid);
        }
    }
    auto cap = [&](const std::vector<V3>& r, V3 inside) {
        V3 c = centroid(r);
        for (size_t i = 0; i < r.size(); ++i) Tri3(c, r[i], r[(i + 1) % r.size()], inside);
    };
    if (rings.size() >= 2) {
        // A cap takes the neighbouring ring's centroid as inside, which makes it face away from
        // the body.
        if (capStart) cap(rings.front(), centroid(rings[1]));
        if (capEnd) cap(rings.back(), centroid(rings[rings.size() - 2]));
    }
}

void Mesh::Box(V3 c, V3 h) {
    V3 p[8];
    // The bits of i pick the sides: bit 0 for x, bit 1 for y, bit 2 for z, so p[5] lies at +x, -y,
    // +z. Each Quad below changes one bit per step and so walks round a face.
    for (int i = 0; i < 8; ++i)
        p[i] = {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                c.z + ((i & 4) ? h.z : -h.z)};
    Quad(p[0], p[1], p[3], p[2], c);
    Quad(p[4], p[5], p[7], p[6], c);
    Quad(p[0], p[1], p[5], p[4], c);
    Quad(p[2], p[3], p[7], p[6], c);
    Quad(p[0], p[2], p[6], p[4], c);
    Quad(p[1], p[3], p[7], p[5], c);
}

// Needs at least three points with the first two distinct, as they define the root edge. Thickness
// is added along y, half up and half down.
void Mesh::Slab(const std::vector<V3>& poly, float t0, float t1) {
    // thickness falls off with distance from the first edge (root)
    V3 a = poly[0], b = poly[1];
    V3 e = Norm(b - a);
    float maxd = 0;
    auto dist = [&](V3 p) {
        V3 d = p - a;
        return Len(d - e * Dot(d, e));
    };
    for (V3 p : poly) maxd = std::max(maxd, dist(p));
    std::vector<V3> top, bot;
    V3 c{};
    for (V3 p : poly) {
        float t = maxd > 0 ? dist(p) / maxd : 0;
        // With t0 = 0.4 and t1 = 0.1, a point halfway to the farthest one is 0.25 thick, so h is
        // 0.125.
        float h = (t0 + (t1 - t0) * t) * 0.5f;
        top.push_back({p.x, p.y + h, p.z});
        bot.push_back({p.x, p.y - h, p.z});
        c = c + p;
    }
    c = c * (1.0f / float(poly.size()));
    size_t n = poly.size();
    // Top and bottom are fans from the first point, which suits convex outlines.
    for (size_t i = 1; i + 1 < n; ++i) {
        Tri3(top[0], top[i], top[i + 1], c);
        Tri3(bot[0], bot[i], bot[i + 1], c);
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Quad(top[i], top[j], bot[j], bot[i], c);
    }
}

void Mesh::Cylinder(V3 a, V3 b, float ra, float rb, int seg, bool caps) {
    V3 ax = Norm(b - a);
    // An axis close to y would make the cross product nearly vanish, so x takes over as the helper
    // there.
    V3 up = std::fabs(ax.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
    V3 u = Norm(Cross(up, ax)), v = Cross(ax, u);
    std::vector<V3> r0, r1;
    for (int i = 0; i < seg; ++i) {
        float t = 2.0f * 3.14159265f * float(i) / float(seg);
        V3 d = u * std::cos(t) + v * std::sin(t);
        r0.push_back(a + d * ra);
        r1.push_back(b + d * rb);
    }
    // A radius of 0 at one end gives a cone, because Tri3 discards the collapsed triangles and
    // that cap.
    Loft({r0, r1}, caps, caps);
}

void Mesh::Sphere(V3 c, float r, int rings, int seg, bool inward) {
    // The caller's smoothing state is saved here and restored at the end. The centre is stored
    // untransformed, as Tri3 transforms it itself.
    bool was = smooth_;
    V3 wasC = smoothCentre_;
    smooth_ = true;
    smoothCentre_ = c;
    auto P = [&](int i, int j) {
        float th = 3.14159265f * float(i) / float(rings);
        float ph = 2.0f * 3.14159265f * float(j) / float(seg);
        return V3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::cos(th),
                  c.z + r * std::sin(th) * std::sin(ph)};
    };
    size_t first = tris_.size();
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < seg; ++j) {
            V3 a = P(i, j), b = P(i, j + 1), cc = P(i + 1, j + 1), d = P(i + 1, j);
            // At each pole two corners of the patch coincide, so the first and last rows get one
            // triangle per segment: 8 rings and 12 segments give 168 triangles.
            if (i > 0) Tri3(a, b, cc, c);
            if (i < rings - 1) Tri3(a, cc, d, c);
        }
    // Tri3 has already turned the faces outward, so they are reversed afterwards, starting at
    // first to spare earlier shapes.
    if (inward)
        for (size_t k = first; k < tris_.size(); ++k) {
            std::swap(tris_[k].c[1], tris_[k].c[2]);
            for (Corner& q : tris_[k].c) q.n = q.n * -1.0f;
        }
    smooth_ = was;
    smoothCentre_ = wasC;
}

// Winding and normals are reversed together, so culling and lighting keep agreeing on which side
// is the front.
void Mesh::FlipAll() {
    for (Tri& t : tris_) {
        std::swap(t.c[1], t.c[2]);
        for (Corner& q : t.c) q.n = q.n * -1.0f;
    }
}

// keep sees the centre in stored, already transformed coordinates and is called just for triangles
// of the given material; the others stay. Groups remain even when emptied, so group indices hold.
void Mesh::Erode(int material, const std::function<bool(V3 centre)>& keep) {
    std::vector<Tri> out;
    out.reserve(tris_.size());
    for (const Tri& t : tris_) {
        bool ours = t.group >= 0 && t.group < int(groups_.size()) &&
                    groups_[size_t(t.group)].material == material;
        V3 c = (t.c[0].p + t.c[1].p + t.c[2].p) * (1.0f / 3.0f);
        if (!ours || keep(c)) out.push_back(t);
    }
    tris_ = std::move(out);
}

// Measured from the origin, not from the mesh's own centre, so Translate changes it. An empty mesh
// gives 0.
float Mesh::Radius() const {
    float r = 0;
    for (const Tri& t : tris_)
        for (const Corner& c : t.c) r = std::max(r, Len(c.p));
    return r;
}

void Mesh::Translate(V3 d) {
    for (Tri& t : tris_)
        for (Corner& c : t.c) c.p = c.p + d;
}

void Mesh::ScaleAll(float k) {
    for (Tri& t : tris_)
        for (Corner& c : t.c) c.p = c.p * k;
}

namespace {
struct Writer {
    std::vector<unsigned char> b;
    void U8(unsigned v) { b.push_back((unsigned char)v); }
    void U16(unsigned v) {
        U8(v & 255);
        U8((v >> 8) & 255);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Copies the bit pattern; U32 then emits it low byte first whatever the host's byte order.
    void F(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        U32(u);
    }
    // Fills exactly n bytes and keeps the last one zero: a 40-character name in a 32-byte field is
    // cut to 31.
    void Text(const std::string& s, size_t n) {
        for (size_t i = 0; i < n; ++i) U8(i < s.size() && i + 1 < n ? (unsigned char)s[i] : 0);
    }
    void Col(const Colour& c) {
        F(c.r);
        F(c.g);
        F(c.b);
        F(c.a);
    }
};
}  // namespace

bool Mesh::WriteMs3d(const std::string& path) const {
    // Positions are shared between triangles when they are bit-identical.
    std::map<std::tuple<float, float, float>, int> index;
    std::vector<V3> verts;
    std::vector<std::array<int, 3>> tv;
    for (const Tri& t : tris_) {
        std::array<int, 3> ids{};
        for (int k = 0; k < 3; ++k) {
            auto key = std::make_tuple(t.c[k].p.x, t.c[k].p.y, t.c[k].p.z);
            auto it = index.find(key);
            // Normals and uvs stay with each triangle corner, so merging by position keeps hard
            // edges: a Box has 36 corners but 8 vertices.
            if (it == index.end()) {
                it = index.emplace(key, int(verts.size())).first;
                verts.push_back(t.c[k].p);
            }
            ids[k] = it->second;
        }
        tv.push_back(ids);
    }
    // Checked before any output, so a mesh that is empty or too large creates no file. The limits
    // also keep the counts and indices within their 16-bit and 8-bit fields.
    if (verts.empty() || verts.size() > 16384 || tris_.size() > 37268 || groups_.size() > 128 ||
        mats_.size() > 128)
        return false;
    std::vector<int> refs(verts.size(), 0);
    for (const auto& ids : tv)
        for (int id : ids) ++refs[size_t(id)];

    Writer w;
    const char id[] = "MS3D000000";
    for (int i = 0; i < 10; ++i) w.U8((unsigned char)id[i]);
    w.U32(4);
    w.U16(unsigned(verts.size()));
    for (size_t i = 0; i < verts.size(); ++i) {
        w.U8(0);
        w.F(verts[i].x);
        w.F(verts[i].y);
        w.F(verts[i].z);
        w.U8(0xFF);  // no bone
        w.U8(unsigned(std::min(refs[i], 255)));
    }
    w.U16(unsigned(tris_.size()));
    for (size_t i = 0; i < tris_.size(); ++i) {
        const Tri& t = tris_[i];
        w.U16(0);
        for (int k = 0; k < 3; ++k) w.U16(unsigned(tv[i][size_t(k)]));
        for (int k = 0; k < 3; ++k) {
            w.F(t.c[k].n.x);
            w.F(t.c[k].n.y);
            w.F(t.c[k].n.z);
        }
        for (int k = 0; k < 3; ++k) w.F(t.c[k].u);
        for (int k = 0; k < 3; ++k) w.F(t.c[k].v);
        w.U8(1);
        w.U8(unsigned(t.group));
    }
    w.U16(unsigned(groups_.size()));
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Membership is stored twice, in each triangle above and as an index list here. Both come
        // from Tri::group and the order of tris_, so neither may be reordered between the two
        // loops.
        std::vector<unsigned> members;
        for (size_t i = 0; i < tris_.size(); ++i)
            if (tris_[i].group == int(g)) members.push_back(unsigned(i));
        w.U8(0);
        w.Text(groups_[g].name, 32);
        w.U16(unsigned(members.size()));
        for (unsigned m : members) w.U16(m);
        w.U8(groups_[g].material < 0 ? 0xFF : unsigned(groups_[g].material));
    }
    w.U16(unsigned(mats_.size()));
    for (const Material& m : mats_) {
        w.Text(m.name, 32);
        w.Col(m.ambient);
        w.Col(m.diffuse);
        w.Col(m.specular);
        w.Col(m.emissive);
        w.F(m.shininess);
        w.F(m.transparency);
        w.U8(1);
        w.Text(m.texture, 128);
        w.Text("", 128);
    }
    // Animation header (no joints): frame rate, current time, frame count, joint count.
    w.F(24.0f);
    w.F(0.0f);
    w.U32(30);
    w.U16(0);

    return WriteAll(path, w.b);
}

// Projects along the strongest axis of the normal; on a tie y wins, then x. scale is the length of
// one texture repeat: with scale 4, p.x = 6 gives u0 + 1.5.
UvMap BoxUv(float scale, float u0, float v0) {
    return [=](V3 p, V3 n, float& u, float& v) {
        float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        if (ay >= ax && ay >= az) {
            u = u0 + p.x / scale;
            v = v0 - p.z / scale;
        } else if (ax >= az) {
            u = u0 + p.z / scale;
            v = v0 - p.y / scale;
        } else {
            u = u0 + p.x / scale;
            v = v0 - p.y / scale;
        }
    };
}

UvMap AtlasUv(UvMap inner, float x, float y, float w, float h) {
    return [=](V3 p, V3 n, float& u, float& v) {
        inner(p, n, u, v);
        // Clamping first keeps the result within its rectangle: with x = 0.25 and w = 0.5, an
        // inner u of 0.5 gives 0.5 and one of 1.3 gives 0.75.
        u = x + w * std::clamp(u, 0.0f, 1.0f);
        v = y + h * std::clamp(v, 0.0f, 1.0f);
    };
}

// Wraps u around the z axis: +x maps to 0.5 and the seam lies at -x, where wrapU_ can mend
// crossing triangles. zMin and zMax must differ, and v is not clamped.
UvMap CylUv(float zMin, float zMax) {
    return [=](V3 p, V3, float& u, float& v) {
        u = std::atan2(p.y, p.x) / (2.0f * 3.14159265f) + 0.5f;
        v = (p.z - zMin) / (zMax - zMin);
    };
}

UvMap SphereUv(V3 c) {
    return [=](V3 p, V3, float& u, float& v) {
        V3 d = Norm(p - c);
        u = std::atan2(d.z, d.x) / (2.0f * 3.14159265f) + 0.5f;
        // v runs from 0 at the +y pole to 1 at the opposite one. The clamp guards acos against a
        // rounded value just past 1, which would yield NaN.
        v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / 3.14159265f;
    };
}
