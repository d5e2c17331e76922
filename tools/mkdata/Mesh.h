#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Image.h"

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Len(V3 a) {
    return std::sqrt(Dot(a, a));
}
inline V3 Norm(V3 a) {
    float l = Len(a);
    return l > 0 ? a * (1.0f / l) : V3{};
}

// Rotation (rows = images of the x, y, z axes) and translation; points are row vectors.
struct Xform {
    V3 rx{1, 0, 0}, ry{0, 1, 0}, rz{0, 0, 1}, t{};
    V3 Point(V3 p) const { return rx * p.x + ry * p.y + rz * p.z + t; }
    V3 Dir(V3 p) const { return rx * p.x + ry * p.y + rz * p.z; }
    Xform Then(const Xform& o) const;  // this first, then o
    static Xform Translate(V3 t);
    static Xform Scale(V3 s);
    static Xform RotX(float deg);
    static Xform RotY(float deg);
    static Xform RotZ(float deg);
};

struct Material {
    std::string name;
    Colour ambient{0.35f, 0.35f, 0.35f, 1}, diffuse{0.9f, 0.9f, 0.9f, 1},
        specular{0.2f, 0.2f, 0.2f, 1}, emissive{0, 0, 0, 1};
    float shininess = 0.2f;
    float transparency = 1.0f;
    std::string texture;
};

struct Corner {
    V3 p, n;
    float u = 0, v = 0;
};

struct Tri {
    Corner c[3];
    int group = 0;
};

// Texture coordinates for a corner from its final position and its face normal.
using UvMap = std::function<void(V3 p, V3 n, float& u, float& v)>;

// Triangle soup with groups and materials, written as a MilkShape file. Front faces wind
// so that (b - a) x (c - a) points out of the surface.
class Mesh {
public:
    int AddMaterial(const Material& m);
    // Starts (or selects) the group of that name drawn with material `mat`.
    void UseGroup(const std::string& name, int mat);
    void SetUv(UvMap map, bool wrapU = false) { uv_ = std::move(map), wrapU_ = wrapU; }
    void SetXform(const Xform& x) { xf_ = x; }
    const Xform& GetXform() const { return xf_; }
    void SetSmooth(bool on, V3 centre = {}) { smooth_ = on, smoothCentre_ = centre; }

    // Points are in local space (the current transform applies). `inside` is a local point
    // that the face must look away from.
    void Tri3(V3 a, V3 b, V3 c, V3 inside);
    void Quad(V3 a, V3 b, V3 c, V3 d, V3 inside);
    // Explicit corners in final space (no transform, no orientation fix, no uv map).
    void RawTri(const Corner& a, const Corner& b, const Corner& c);

    // Rings of equal point counts, joined in order; caps close the ends.
    void Loft(const std::vector<std::vector<V3>>& rings, bool capStart, bool capEnd);
    void Box(V3 centre, V3 half);
    // A prism from a convex polygon in the xz plane, from y = -h0/2 .. h0/2 at the first
    // point's side, tapering to h1 at the far edge (wings and fins).
    void Slab(const std::vector<V3>& poly, float thickRoot, float thickTip);
    void Cylinder(V3 a, V3 b, float ra, float rb, int seg, bool caps = true);
    void Sphere(V3 c, float r, int rings, int seg, bool inward = false);
    void FlipAll();
    // Drops a share of the triangles of one material whose centres lie behind a plane
    // (wreck damage); `keep` decides per triangle from its centre.
    void Erode(int material, const std::function<bool(V3 centre)>& keep);

    int TriCount() const { return int(tris_.size()); }
    float Radius() const;
    void Translate(V3 d);
    void ScaleAll(float k);
    bool WriteMs3d(const std::string& path) const;

    const std::vector<Tri>& Tris() const { return tris_; }
    const std::vector<Material>& Materials() const { return mats_; }
    int GroupCount() const { return int(groups_.size()); }

private:
    struct Group {
        std::string name;
        int material;
    };
    std::vector<Tri> tris_;
    std::vector<Group> groups_;
    std::vector<Material> mats_;
    int group_ = -1;
    UvMap uv_;
    Xform xf_;
    bool smooth_ = false;
    bool wrapU_ = false;
    V3 smoothCentre_{};
};

// Box projection onto the plane facing the dominant normal axis, scale units per texture.
UvMap BoxUv(float scale, float u0 = 0.5f, float v0 = 0.5f);
// The same projection squeezed into the atlas rectangle (x, y, w, h in texture fractions).
UvMap AtlasUv(UvMap inner, float x, float y, float w, float h);
// Cylindrical map about the z axis (u around, v along z).
UvMap CylUv(float zMin, float zMax);
// Spherical map about the y axis.
UvMap SphereUv(V3 centre);
