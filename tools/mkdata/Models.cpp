/*
 * Builds the game's world models procedurally and writes them as .ms3d files. WriteWorldModels
 * sets the output folder and clears the failure count, then calls one builder after another; a
 * builder fills its own Mesh and hands it to Save, while HullChunk and Dreadnought add to a mesh
 * their caller owns and saves. Mesh works as a state machine: the current group, texture map and
 * transform apply to the geometry that follows, so the order of UseGroup, SetUv, SetXform and the
 * shape calls decides the result. Shapes with random parts draw from an Rng started from a fixed
 * or passed seed, so adding or reordering draws changes the shapes that follow in that sequence.
 */
#include "Models.h"

#include <cmath>
#include <cstdio>

#include "Mesh.h"
#include "Rng.h"
#include "Shapes.h"

namespace {
// Output folder without a trailing slash, because Save adds one. WriteWorldModels must set it
// before a builder runs.
std::string Dir;
// Models that could not be written in the current run. Keeping the count here lets the builders
// return void.
int Failures = 0;

// Joins folder, name and extension, so "pylon2" with the folder "out" goes to "out/pylon2.ms3d". A
// failed write is reported and counted but does not stop the run, so one bad file still leaves the
// other models written.
void Save(const Mesh& m, const std::string& name) {
    if (!m.WriteMs3d(Dir + "/" + name + ".ms3d")) {
        std::fprintf(stderr, "mkdata: cannot write model %s\n", name.c_str());
        ++Failures;
    }
}

// The texture scale follows the radius, so big and small rocks show about the same share of the
// texture: radius 140 gives 126 units per repeat, radius 7 gives 6.3. The group and map have to be
// set before Rock adds its triangles.
void RockModel(const std::string& name, float radius, int subdiv, float rough, uint32_t seed,
               const char* tex, float stretch = 1.0f) {
    Mesh m;
    m.UseGroup("rock", m.AddMaterial(Mat("rock", tex)));
    m.SetUv(BoxUv(radius * 0.9f));
    Rock(m, {0, 0, 0}, radius, subdiv, rough, seed, stretch);
    Save(m, name);
}

// A rock shape with five spikes pushed through its surface. The body and the spikes use separate
// generators started from the same seed, so changing the spike code leaves the body as it was.
void IceModel(const std::string& name, float radius, uint32_t seed, int subdiv) {
    Mesh m;
    Material ice = Mat("ice", "ice.bmp", 0.15f, 1.0f, Hex(0xd8f0ff));
    m.UseGroup("ice", m.AddMaterial(ice));
    m.SetUv(BoxUv(radius * 1.2f));
    Rock(m, {0, 0, 0}, radius, subdiv, 0.45f, seed, 1.3f);
    // crystal spikes
    Rng r(seed);
    for (int k = 0; k < 5; ++k) {
        // The draws sit in a braced list, which C++ evaluates left to right, so x, y and z take
        // fixed places in the random sequence. Moving them into plain function arguments would
        // leave their order to the compiler.
        V3 d = Norm({r.Range(-1, 1), r.Range(-1, 1), r.Range(-1, 1)});
        // Spikes start at 0.6 of the radius, inside the body, so their open bases need no caps.
        // For radius 22 a spike runs from 13.2 to somewhere between 26.4 and 33 units from the
        // centre.
        V3 a = d * (radius * 0.6f), b = d * (radius * r.Range(1.2f, 1.5f));
        m.Cylinder(a, b, radius * 0.25f, 0.01f, 5, false);
    }
    Save(m, name);
}

void Pylon() {
    Mesh m;
    int metal = m.AddMaterial(Mat("metal", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("body", metal);
    m.SetUv(BoxUv(12));
    // Three stacked sections share their end radii, 3.0 at y = -4 and y = 4, so the spindle has no
    // steps.
    m.Cylinder({0, -18, 0}, {0, -4, 0}, 0.5f, 3.0f, 8);
    m.Cylinder({0, -4, 0}, {0, 4, 0}, 3.0f, 3.0f, 8);
    m.Cylinder({0, 4, 0}, {0, 18, 0}, 3.0f, 0.5f, 8);
    for (int k = 0; k < 4; ++k) {
        Xform x = Xform::RotY(float(k) * 90.0f);
        m.SetXform(x);
        m.Slab({{0, 0, 2.5f}, {0, 0, -2.5f}, {0, -8, -0.5f}, {0, 8, -0.5f}}, 0.6f, 0.3f);
        m.Box({0, 0, 5}, {0.6f, 6, 2.5f});
    }
    m.SetXform({});
    m.UseGroup("lights", glow);
    m.SetUv(CylUv(-4, 4));
    // At radius 3.3 the eight-sided band stays outside the 3.0 body even at the middle of its flat
    // sides, where it is about 3.05 from the axis.
    m.Cylinder({0, -1.2f, 0}, {0, 1.2f, 0}, 3.3f, 3.3f, 8);
    m.Sphere({0, 18.5f, 0}, 1.2f, 4, 6);
    m.Sphere({0, -18.5f, 0}, 1.2f, 4, 6);
    Save(m, "pylon2");
}

void ComNode() {
    Mesh m;
    int metal = m.AddMaterial(Mat("metal", "hullpanel.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowgreen.bmp", 1.0f));
    m.UseGroup("body", metal);
    m.SetUv(BoxUv(16));
    m.Sphere({0, 0, 0}, 8, 6, 10);
    m.Cylinder({0, -16, 0}, {0, 16, 0}, 1.2f, 1.2f, 6);
    for (int k = 0; k < 3; ++k) {
        // The tilt comes first and the turn about y second, so the three dishes share one
        // elevation and stand 120 degrees apart. In the other order the tilt would act about the
        // fixed x axis and each dish would lean differently.
        Xform x = Xform::RotX(-30.0f).Then(Xform::RotY(float(k) * 120.0f));
        m.SetXform(x);
        // The arm starts at z = 7, inside the sphere of radius 8, so no gap shows. It ends at 13,
        // where the cone of the dish begins.
        m.Cylinder({0, 0, 7}, {0, 0, 13}, 0.8f, 0.8f, 5);
        m.Cylinder({0, 0, 13}, {0, 0, 15}, 1.0f, 6.0f, 10, true);
    }
    // The transform of the last dish stays current until replaced; without this reset the light
    // band and the top lamp would be tilted and turned with it.
    m.SetXform({});
    m.UseGroup("lights", glow);
    m.SetUv(CylUv(-1, 1));
    m.Cylinder({0, -1, 0}, {0, 1, 0}, 8.3f, 8.3f, 10);
    m.Sphere({0, 16.5f, 0}, 1.0f, 4, 6);
    Save(m, "comnode");
}

// Two effects share the materials, the swirl map and the core sphere. With `repel` false it makes
// a double funnel, with `repel` true a burst of spikes and a larger core.
void Well(const std::string& name, bool repel) {
    Mesh m;
    const char* tex = repel ? "repel.bmp" : "gravwell.bmp";
    int fx = m.AddMaterial(Mat("fx", tex, 1.0f, 0.5f));
    int core = m.AddMaterial(Mat("core", tex, 1.0f));
    m.UseGroup("swirl", fx);
    // u is the angle about y, brought from -pi..pi to 0..1, and v is the distance from that axis
    // over the rim radius 45, so the texture runs in circles around the core. A rim point on +x
    // gets u = 0.5, v = 1. The angle jumps from 1 to 0 across the negative x axis, which is why u
    // is marked as wrapping.
    m.SetUv(
        [](V3 p, V3, float& u, float& v) {
            u = std::atan2(p.z, p.x) / 6.2831853f + 0.5f;
            v = std::sqrt(p.x * p.x + p.z * p.z) / 45.0f;
        },
        true);
    if (!repel) {
        // a funnel of rings sinking into the core
        std::vector<std::vector<V3>> rings;
        for (int k = 0; k <= 6; ++k) {
            // The radius shrinks by a constant factor while the depth grows with the square of k,
            // which gives a flat rim and a steep throat. k = 0 gives r = 45, y = 0; k = 3 gives
            // about r = 10.7, y = -6.3; k = 6 gives about r = 2.6, y = -25.2.
            float r = 45.0f * std::pow(0.62f, float(k)), y = -2.0f * float(k) * float(k) * 0.35f;
            std::vector<V3> ring;
            for (int i = 0; i < 24; ++i) {
                float a = float(i) * 6.2831853f / 24;
                ring.push_back({r * std::cos(a), y, r * std::sin(a)});
            }
            rings.push_back(ring);
        }
        m.Loft(rings, false, false);
        m.UseGroup("swirl2", fx);
        // Negating y reuses the same rings for a second funnel that opens the other way. The first
        // ring lies at y = 0, so the two halves meet at the rim.
        m.SetXform(Xform::Scale({1, -1, 1}));
        m.Loft(rings, false, false);
        m.SetXform({});
    } else {
        Rng r(99);
        for (int k = 0; k < 14; ++k) {
            V3 d = Norm({r.Range(-1, 1), r.Range(-1, 1), r.Range(-1, 1)});
            // Spikes start 6 from the centre, within the core's radius of 9, so the uncapped ends
            // are hidden. The tips reach 28 to 40.
            m.Cylinder(d * 6.0f, d * r.Range(28, 40), 3.0f, 0.2f, 4, false);
        }
    }
    m.UseGroup("core", core);
    m.SetUv(SphereUv({0, 0, 0}), true);
    m.Sphere({0, 0, 0}, repel ? 9.0f : 7.0f, 8, 12);
    Save(m, name);
}

// One shape serves for the pickups; the texture on the ball is what tells them apart. Two thin
// glowing rings circle it.
void PickupModel(const std::string& name, const std::string& tex) {
    Mesh m;
    int ball = m.AddMaterial(Mat("ball", tex, 0.7f, 1.0f, Hex(0xd0e8ff)));
    int halo = m.AddMaterial(Mat("halo", "glowblue.bmp", 1.0f, 0.45f));
    m.UseGroup("ball", ball);
    m.SetUv(SphereUv({0, 0, 0}), true);
    m.Sphere({0, 0, 0}, 4.0f, 10, 16);
    m.UseGroup("halo", halo);
    // The map sees final positions, after the ring has been rotated, so v follows height in the
    // finished model. The upright ring reaches y = 4.8 and -4.8, which gives v = 0.9 and 0.1, and
    // so stays inside the texture.
    m.SetUv(
        [](V3 p, V3, float& u, float& v) {
            u = std::atan2(p.z, p.x) / 6.2831853f + 0.5f;
            v = 0.5f + p.y / 12.0f;
        },
        true);
    // two crossed glow rings
    for (int k = 0; k < 2; ++k) {
        // The first ring leans 25 degrees about z and the second stands upright. Both are centred
        // on the ball, so they cross each other.
        m.SetXform(k ? Xform::RotX(90) : Xform::RotZ(25));
        std::vector<V3> a, b;
        for (int i = 0; i < 20; ++i) {
            float t = float(i) * 6.2831853f / 20;
            a.push_back({4.8f * std::cos(t), -0.3f, 4.8f * std::sin(t)});
            b.push_back({4.8f * std::cos(t), 0.3f, 4.8f * std::sin(t)});
        }
        m.Loft({a, b}, false, false);
        // A second band at radius 4.6 lies 0.2 inside the first, still clear of the ball's radius
        // of 4. Neither band has caps, so the ring is two open strips and not a closed tube.
        std::vector<V3> a2, b2;
        for (int i = 0; i < 20; ++i) {
            float t = float(i) * 6.2831853f / 20;
            a2.push_back({4.6f * std::cos(t), -0.3f, 4.6f * std::sin(t)});
            b2.push_back({4.6f * std::cos(t), 0.3f, 4.6f * std::sin(t)});
        }
        m.Loft({a2, b2}, false, false);
    }
    m.SetXform({});
    Save(m, name);
}

// Missiles fly nose first along +z. Their flare and exhaust flame sit 1.05 behind the
// centre, so the nozzle is put there; girth widens a missile without lengthening it.
constexpr float MissileTailZ = -1.05f;

// `girth` scales only x and y, and `pods` adds side tubes around the body. Pods sit 120 degrees
// apart, so at most three have places of their own; a fourth would land on the first. With zero
// pods the last loop does nothing.
void MissileModel(const std::string& name, Colour tip, float girth, int pods) {
    // The factor is 1.05 / 1.8, about 0.583, so the drawn ends at z = -1.8 and 1.8 land on -1.05
    // and 1.05. Parts drawn outside that range would move the tail away from the nozzle position.
    const float len = -MissileTailZ / 1.8f;  // the drawing below runs from z -1.8 to 1.8
    const V3 scale = {len * girth, len * girth, len};
    Mesh m;
    int body = m.AddMaterial(Mat("body", "missile.bmp"));
    int nose = m.AddMaterial(Mat("nose", "glowblue.bmp", 0.8f, 1.0f, tip));
    int fin = m.AddMaterial(Mat("fin", "hulldark.bmp"));
    m.SetXform(Xform::Scale(scale));
    m.UseGroup("body", body);
    // `len` is captured because the map receives scaled positions. v runs along the missile
    // whatever the scale: the nose at z = 1.8 * len gives 0.05 and the tail 0.95.
    m.SetUv(
        [len](V3 p, V3, float& u, float& v) {
            u = std::atan2(p.y, p.x) / 6.2831853f + 0.5f;
            v = 0.5f - p.z / (4.0f * len);
        },
        true);
    // The ends stay open because the nozzle meets this tube at radius 0.28 and the nose meets it
    // at 0.3. Changing one of these radii alone would open a step.
    m.Cylinder({0, 0, -1.6f}, {0, 0, 1.0f}, 0.28f, 0.3f, 8, false);
    m.Cylinder({0, 0, -1.8f}, {0, 0, -1.6f}, 0.22f, 0.28f, 8, true);
    m.UseGroup("nose", nose);
    m.Cylinder({0, 0, 1.0f}, {0, 0, 1.8f}, 0.3f, 0.02f, 8, false);
    m.UseGroup("fins", fin);
    m.SetUv(BoxUv(4));
    for (int k = 0; k < 4; ++k) {
        // Each fin needs its own transform, and the scale is applied again because SetXform
        // replaces the current transform and does not add to it.
        m.SetXform(Xform::RotZ(45.0f + float(k) * 90.0f).Then(Xform::Scale(scale)));
        m.Slab({{0.25f, 0, -0.9f}, {0.25f, 0, -1.7f}, {0.75f, 0, -1.8f}, {0.75f, 0, -1.4f}}, 0.06f,
               0.04f);
    }
    for (int p = 0; p < pods; ++p) {
        // Moving the pod off the axis before turning it is what spreads the pods around the body.
        // If the turn came first, the pods would all sit at the same +x offset. Scaling last
        // widens the offset along with the girth.
        m.SetXform(Xform::Translate({0.55f, 0, 0})
                       .Then(Xform::RotZ(float(p) * 120.0f))
                       .Then(Xform::Scale(scale)));
        m.UseGroup("body", body);
        m.Cylinder({0, 0, -0.8f}, {0, 0, 0.6f}, 0.2f, 0.2f, 6, true);
        m.UseGroup("nose", nose);
        m.Cylinder({0, 0, 0.6f}, {0, 0, 1.0f}, 0.2f, 0.02f, 6, false);
    }
    Save(m, name);
}

void MindGuard() {
    Mesh m;
    int body = m.AddMaterial(Mat("body", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowgreen.bmp", 1.0f));
    m.UseGroup("body", body);
    m.SetUv(BoxUv(3));
    // Squashing y turns the sphere into a disc 1.2 in radius and 0.48 in half height. The
    // transform is reset before the glowing dome, which must stay round.
    m.SetXform(Xform::Scale({1, 0.4f, 1}));
    m.Sphere({0, 0, 0}, 1.2f, 5, 10);
    m.SetXform({});
    m.UseGroup("glow", glow);
    m.SetUv(SphereUv({0, 0, 0}), true);
    m.Sphere({0, 0.45f, 0}, 0.5f, 4, 8);
    for (int k = 0; k < 3; ++k) {
        m.SetXform(Xform::RotY(float(k) * 120.0f));
        // The spikes start at z = 1.0, inside the disc's edge at 1.2, so their open ends do not
        // show.
        m.Cylinder({0, 0, 1.0f}, {0, 0, 1.8f}, 0.12f, 0.02f, 4, false);
    }
    Save(m, "mindguard");
}

// A tapered base below y = 0, a head built from three rectangles above it, and three barrels
// pointing along +z.
void Turret() {
    Mesh m;
    int metal = m.AddMaterial(Mat("metal", "hulldark.bmp"));
    int plate = m.AddMaterial(Mat("plate", "hullpanel.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowred.bmp", 1.0f));
    m.UseGroup("base", metal);
    m.SetUv(BoxUv(60));
    m.Cylinder({0, -12, 0}, {0, 0, 0}, 38, 30, 12);
    m.UseGroup("head", plate);
    m.SetUv(BoxUv(80));
    m.Loft({{{-24, 0, -30}, {24, 0, -30}, {24, 0, 40}, {-24, 0, 40}},
            {{-22, 22, -26}, {22, 22, -26}, {22, 22, 36}, {-22, 22, 36}},
            {{-16, 34, -18}, {16, 34, -18}, {16, 34, 24}, {-16, 34, 24}}},
           true, true);
    m.UseGroup("barrels", metal);
    // The z range covers the barrels, from 30 to just past 132.75, so one texture length spans all
    // three sections of a barrel.
    m.SetUv(CylUv(30, 133));
    // Muzzle positions: two barrels side by side and one above and between them. The loop reads x
    // and y from here, while the z stations are written out in the cylinder calls, so a change of
    // barrel length has to be made in both places.
    const V3 tips[3] = {{7.5f, 17.8f, 132.75f}, {-7.5f, 17.8f, 132.75f}, {0, 27.35f, 132.75f}};
    for (const V3& t : tips) {
        m.Cylinder({t.x, t.y, 30}, {t.x, t.y, 100}, 3.4f, 2.8f, 8, false);
        m.Cylinder({t.x, t.y, 100}, {t.x, t.y, 128}, 2.4f, 2.4f, 8, false);
        // Only the muzzle section is capped, since its front is the end in view. The earlier
        // sections leave small steps in radius at z = 100 and z = 128.
        m.Cylinder({t.x, t.y, 128}, {t.x, t.y, 132.75f}, 3.2f, 3.0f, 8, true);
    }
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    m.Box({0, 30, 36.5f}, {10, 2, 0.6f});
    Save(m, "gun1");
}

void Station() {
    Mesh m;
    int plate = m.AddMaterial(Mat("plate", "hullpanel.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("core", plate);
    m.SetUv(BoxUv(60));
    // central spindle along y
    std::vector<std::vector<V3>> rings;
    // Pairs of height and radius, from the bottom up. Loft joins rings in order, so the heights
    // have to keep rising.
    const float prof[][2] = {{-110, 6}, {-90, 18}, {-60, 26}, {-30, 30},
                             {30, 30},  {60, 26},  {85, 16},  {100, 8}};
    for (auto& p : prof) {
        std::vector<V3> r;
        for (int i = 0; i < 12; ++i) {
            float a = float(i) * 6.2831853f / 12;
            r.push_back({p[1] * std::cos(a), p[0], p[1] * std::sin(a)});
        }
        rings.push_back(r);
    }
    m.Loft(rings, true, true);
    // habitat ring
    m.UseGroup("ring", plate);
    m.SetUv(BoxUv(80));
    const int segs = 16;
    // One short piece of tube per step. Neighbours use the same hexagon at their shared angle, so
    // no caps are needed; the tube spans 106 to 134 from the axis.
    for (int i = 0; i < segs; ++i) {
        float a0 = float(i) * 6.2831853f / segs, a1 = float(i + 1) * 6.2831853f / segs;
        std::vector<V3> s0, s1;
        for (int k = 0; k < 6; ++k) {
            float t = float(k) * 6.2831853f / 6;
            float rr = 120 + 14 * std::cos(t), yy = 10 * std::sin(t);
            s0.push_back({rr * std::cos(a0), yy, rr * std::sin(a0)});
            s1.push_back({rr * std::cos(a1), yy, rr * std::sin(a1)});
        }
        m.Loft({s0, s1}, false, false);
    }
    // the ring's inside faces point to the tube axis: fix by re-running with the tube centre
    m.UseGroup("spokes", dark);
    m.SetUv(BoxUv(40));
    for (int k = 0; k < 4; ++k) {
        // The offset of 0.3927 is 22.5 degrees, one step of the 16-part ring, so the spokes meet
        // the ring at joints between pieces. They run from 28, inside the spindle's 30, to 108,
        // past the ring's inner wall at 106, which hides the open ends.
        float a = float(k) * 1.5708f + 0.3927f;
        m.Cylinder({28 * std::cos(a), 0, 28 * std::sin(a)},
                   {108 * std::cos(a), 0, 108 * std::sin(a)}, 4, 4, 6, false);
    }
    // docking arms along x and z with hangar boxes
    for (int k = 0; k < 4; ++k) {
        m.SetXform(Xform::RotY(float(k) * 90.0f));
        m.UseGroup("arms", dark);
        m.Box({0, 70, 60}, {5, 5, 32});
        m.UseGroup("core", plate);
        m.Box({0, 70, 96}, {14, 10, 6});
        m.UseGroup("glow", glow);
        m.SetUv(BoxUv(30));
        // The lit panel spans z = 101.9 to 103.1 while the hangar box ends at 102, so it is bedded
        // in the box and stands out in front of it.
        m.Box({0, 70, 102.5f}, {9, 5, 0.6f});
        // Brings back the 40-unit map for the next arm. After the last arm, the solar panels use
        // it too.
        m.SetUv(BoxUv(40));
    }
    // solar panels
    m.SetXform({});
    m.UseGroup("panels", dark);
    for (int s = -1; s <= 1; s += 2) {
        m.Box({0, -80, float(s) * 70}, {2, 2, 40});
        m.Box({0, -80, float(s) * 120}, {40, 0.8f, 22});
    }
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    m.Cylinder({0, 100, 0}, {0, 130, 0}, 1.5f, 0.5f, 5, false);
    m.Sphere({0, 131, 0}, 2.5f, 4, 6);
    m.Cylinder({0, -6, 0}, {0, 6, 0}, 31, 31, 12, false);
    Save(m, "station1");
}

// A six-sided deck that narrows downwards, with an upright ring gate standing in it. The gate is
// built from single quads so that each wall can be told which way to face.
void JumpPlatform() {
    Mesh m;
    int plate = m.AddMaterial(Mat("plate", "hullpanel.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("deck", plate);
    m.SetUv(BoxUv(60));
    std::vector<V3> top, bot;
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 6.2831853f / 6;
        top.push_back({40 * std::cos(a), 2, 40 * std::sin(a)});
        bot.push_back({30 * std::cos(a), -8, 30 * std::sin(a)});
    }
    m.Loft({top, bot}, true, true);
    m.UseGroup("gate", dark);
    m.SetUv(BoxUv(40));
    for (int i = 0; i < 12; ++i) {
        float a0 = float(i) * 6.2831853f / 12, a1 = float(i + 1) * 6.2831853f / 12;
        V3 p0 = {28 * std::cos(a0), 30 + 28 * std::sin(a0), 0},
           p1 = {28 * std::cos(a1), 30 + 28 * std::sin(a1), 0};
        V3 c = {0, 30, 0};
        // The outer corners are the inner ones pushed from radius 28 to 33 about the centre at y =
        // 30. The lowest inner point is then at y = 2, level with the deck, and the lowest outer
        // point at -3, sunk into it.
        V3 o0 = c + Norm(p0 - c) * 33, o1 = c + Norm(p1 - c) * 33;
        V3 z = {0, 0, 4};
        // The last argument is a point the face must look away from. A point 100 units behind the
        // gate turns this wall to +z, and the next call does the reverse for the back.
        m.Quad(p0 + z, p1 + z, o1 + z, o0 + z, c + V3{0, 0, -100});
        m.Quad(p0 - z, p1 - z, o1 - z, o0 - z, c + V3{0, 0, 100});
        m.Quad(o0 - z, o1 - z, o1 + z, o0 + z, c);
        // The inner wall has to face the opening, so its reference point lies 100 units outward,
        // beyond the wall. The outer wall above uses the centre itself.
        m.Quad(p0 - z, p1 - z, p1 + z, p0 + z, c + Norm(p0 - c) * 100);
    }
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 6.2831853f / 6;
        m.Box({38 * std::cos(a), 2.5f, 38 * std::sin(a)}, {2, 1, 2});
    }
    m.Box({0, 2.6f, 0}, {14, 0.6f, 2});
    Save(m, "jplatform");
}

void DryDock() {
    Mesh m;
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int plate = m.AddMaterial(Mat("plate", "hullpanel.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("frame", dark);
    m.SetUv(BoxUv(30));
    // Half sizes of the frame. The girders, posts and lamps are all placed from them, but the hull
    // inside has fixed sizes and must be checked by hand if the frame shrinks.
    const float L = 130, W = 60, H = 45;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            Girder(m, {float(sx) * W, float(sy) * H, -L}, {float(sx) * W, float(sy) * H, L}, 10);
    for (int k = -2; k <= 2; ++k) {
        // Frames stand at z = -130, -65, 0, 65 and 130, so the first and last line up with the
        // ends of the long girders.
        float z = float(k) * L / 2;
        m.Box({-W, 0, z}, {3, H, 3});
        m.Box({W, 0, z}, {3, H, 3});
        m.Box({0, -H, z}, {W, 3, 3});
        m.Box({0, H, z}, {W, 2, 2});
    }
    // a hull under construction inside
    m.UseGroup("hull", plate);
    m.SetUv(BoxUv(80));
    std::vector<std::vector<V3>> rings;
    // Each row holds z, half width and half height. The largest section spans x = -30 to 30 and,
    // centred on y = -10, y = -32 to 12, which leaves room within the frame's 60 by 45.
    const float prof[][3] = {{-90, 14, 12}, {-50, 28, 20}, {20, 30, 22}, {70, 18, 14}, {100, 4, 4}};
    for (auto& p : prof) {
        std::vector<V3> r;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 6.2831853f / 8;
            r.push_back({p[1] * std::cos(a), -10 + p[2] * std::sin(a), p[0]});
        }
        rings.push_back(r);
    }
    m.Loft(rings, true, true);
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    for (int k = -2; k <= 2; ++k) m.Box({0, H + 5, float(k) * L / 2}, {W * 0.8f, 1, 1.5f});
    Save(m, "dry-dock");
}

// A chain of girders along z, with a sideways shift at the later joints. `len` is the span along
// z, so a bent beam is somewhat longer than that.
void Beam(const std::string& name, float len, float w, int kinks, uint32_t seed) {
    Mesh m;
    m.UseGroup("girder", m.AddMaterial(Mat("girder", "hullrust.bmp")));
    m.SetUv(BoxUv(30));
    Rng r(seed);
    V3 a = {0, 0, -len / 2};
    for (int k = 0; k < kinks; ++k) {
        // The factor is zero for k = 0, so the first piece stays on the axis, though its two
        // numbers are still drawn. With one kink and length 120 the beam is straight from z = -60
        // to 60; with two and length 160, only the end at z = 80 moves.
        V3 b = {r.Range(-w, w) * float(k > 0), r.Range(-w, w) * float(k > 0),
                -len / 2 + len * float(k + 1) / float(kinks)};
        Girder(m, a, b, w);
        a = b;
    }
    Save(m, name);
}

// A broken hull plate: a curved shell section with ragged edges.
void HullChunk(Mesh& m, float size, uint32_t seed, float curve) {
    Rng r(seed);
    const int nu = 6, nv = 5;
    // Corner points, one more than the cells in each direction: 7 by 6 points for 6 by 5 cells.
    std::vector<std::vector<V3>> grid(nu + 1, std::vector<V3>(nv + 1));
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j <= nv; ++j) {
            float u = float(i) / nu - 0.5f, v = float(j) / nv - 0.5f;
            // `curve` is the full bend in radians. With 2.2 the angle runs from -1.1 to 1.1, so
            // for size 40 the plate is lowest in the middle at y = -20 and its long edges rise to
            // about -9.
            float a = u * curve;
            // Only border points draw a number, so the inside stays smooth while the rim moves in
            // by up to 15 percent or out by up to 10. The choice of points also fixes how many
            // draws come before the holes, so changing the grid changes the holes.
            float jag = (i == 0 || i == nu || j == 0 || j == nv) ? r.Range(-0.15f, 0.1f) : 0.0f;
            grid[size_t(i)][size_t(j)] = {std::sin(a) * size * (1 + jag),
                                          -std::cos(a) * size * 0.5f, v * size * 1.4f * (1 + jag)};
        }
    V3 in = {0, -size * 2, 0};
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            // Skipping here drops both layers of the cell, so a hole goes right through the plate.
            // The draw is made for each cell, whether or not it is kept.
            if (r.Chance(0.08f)) continue;  // holes
            V3 a = grid[size_t(i)][size_t(j)], b = grid[size_t(i + 1)][size_t(j)],
               c = grid[size_t(i + 1)][size_t(j + 1)], d = grid[size_t(i)][size_t(j + 1)];
            V3 t = {0, size * 0.05f, 0};
            m.Quad(a, b, c, d, in);
            m.Quad(a - t, b - t, c - t, d - t, a * 4.0f);
        }
    // internal ribs
    for (int i = 1; i < nu; i += 2) {
        // Ribs follow grid rows 1, 3 and 5. Each is a straight box centred between the two ends of
        // its row, with half their distance as its half length, and set slightly below the plate.
        V3 a = grid[size_t(i)][0], b = grid[size_t(i)][size_t(nv)];
        m.Box((a + b) * 0.5f - V3{0, size * 0.06f, 0},
              {size * 0.03f, size * 0.06f, Len(b - a) * 0.5f});
    }
}

void Chunk(const std::string& name, float size, uint32_t seed, const char* tex) {
    Mesh m;
    m.UseGroup("hull", m.AddMaterial(Mat("hull", tex)));
    m.SetUv(BoxUv(size * 1.2f));
    HullChunk(m, size, seed, 2.2f);
    // A separate generator with a shifted seed keeps the struts from repeating the numbers used
    // for the plate's edge, and keeps them in place if HullChunk changes its draws.
    Rng r(seed + 5);
    m.UseGroup("frame", m.AddMaterial(Mat("frame", "hulldark.bmp")));
    for (int k = 0; k < 3; ++k) {
        // For size 40 a strut starts at y = -12, up to 16 to the side and 20 along z, then runs in
        // a random direction of limited length.
        V3 a = {r.Range(-size, size) * 0.4f, -size * 0.3f, r.Range(-size, size) * 0.5f};
        V3 b = a + V3{r.Range(-1, 1), r.Range(-0.5f, 0.5f), r.Range(-1, 1)} * (size * 0.6f);
        Girder(m, a, b, size * 0.08f);
    }
    Save(m, name);
}

// Capital-ship wreck section: a hull box with a torn end and exposed decks.
void CapitalChunk(const std::string& name, float len, uint32_t seed) {
    Mesh m;
    int hull = m.AddMaterial(Mat("hull", "hullalien.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowred.bmp", 0.8f));
    Rng r(seed);
    m.UseGroup("hull", hull);
    m.SetUv(BoxUv(len * 0.6f));
    std::vector<std::vector<V3>> rings;
    int n = 5;
    // each section keeps its own proportions: wide hangar decks, tall keel pieces
    const float wide = r.Range(0.16f, 0.28f), tall = r.Range(0.10f, 0.2f);
    for (int k = 0; k < n; ++k) {
        float z = -len / 2 + len * float(k) / float(n - 1);
        // Half width sways by up to 0.04 of the length from ring to ring, and every second ring is
        // 10 percent lower, so the sides are not straight.
        float w = len * (wide + 0.04f * std::sin(float(k) + float(seed))),
              h = len * tall * (1.0f - 0.1f * float(k % 2));
        std::vector<V3> ring = {{-w, -h, z}, {-w * 0.7f, h, z},        {w * 0.7f, h, z},
                                {w, -h, z},  {w * 0.5f, -h * 1.4f, z}, {-w * 0.5f, -h * 1.4f, z}};
        // The far end is always torn, the near end only for odd seeds: 61 is ragged at both ends,
        // 62 at one. Points move further into the hull than out of it, and the sign is flipped at
        // the near end to keep that true there. For length 180 the far end moves between -21.6 and
        // 14.4.
        if (k == n - 1 || (k == 0 && seed % 2))
            for (V3& p : ring) p.z += r.Range(-len * 0.12f, len * 0.08f) * (k == 0 ? -1.0f : 1.0f);
        rings.push_back(ring);
    }
    // The far end is left uncapped so that the decks and girders placed there can be seen.
    m.Loft(rings, true, false);
    // one feature per section breaks the silhouette: a fin, a gun tower or an engine
    const float top = len * tall;
    // The remainder picks the feature: seed 63 gets the fin, 61 and 64 the gun tower, 62 and 65
    // the engines.
    switch (seed % 3) {
        case 0:
            // Slab draws in the xz plane, so the quarter turn stands the fin on edge before it is
            // moved to the hull top. With the move first, the turn would swing the fin to the side
            // of the hull. The root starts at 0.9 of the full height, level with the lower rings.
            m.SetXform(Xform::RotZ(90.0f).Then(Xform::Translate({0, top * 0.9f, 0})));
            m.Slab({{0, 0, len * 0.1f},
                    {0, 0, -len * 0.4f},
                    {len * 0.22f, 0, -len * 0.45f},
                    {len * 0.18f, 0, -len * 0.2f}},
                   len * 0.03f, len * 0.015f);
            m.SetXform({});
            break;
        case 1:
            m.Box({0, top + len * 0.03f, -len * 0.1f}, {len * 0.06f, len * 0.04f, len * 0.07f});
            for (int g = -1; g <= 1; g += 2)
                m.Cylinder({float(g) * len * 0.025f, top + len * 0.04f, -len * 0.05f},
                           {float(g) * len * 0.025f, top + len * 0.04f, len * 0.15f}, len * 0.008f,
                           len * 0.008f, 5, true);
            break;
        default:
            for (int g = -1; g <= 1; g += 2)
                m.Cylinder({float(g) * len * 0.1f, 0, -len * 0.62f},
                           {float(g) * len * 0.1f, 0, -len * 0.48f}, len * 0.06f, len * 0.07f, 8,
                           true);
    }
    m.UseGroup("decks", dark);
    m.SetUv(BoxUv(len * 0.3f));
    for (int k = 0; k < 3; ++k) {
        float y = len * (-0.08f + 0.07f * float(k));
        // The decks run from 0.37 to 0.53 of the length, so they begin inside and stick out past
        // the open end at 0.5.
        m.Box({0, y, len * 0.45f}, {len * 0.18f, len * 0.008f, len * 0.08f});
    }
    for (int k = 0; k < 4; ++k) {
        V3 a = {r.Range(-0.15f, 0.15f) * len, r.Range(-0.1f, 0.1f) * len, len * 0.45f};
        // Girders start inside at 0.45 of the length and reach 0.1 to 0.25 further, so they end
        // beyond the torn edge.
        Girder(m, a, a + V3{r.Range(-0.1f, 0.1f), r.Range(-0.1f, 0.1f), r.Range(0.1f, 0.25f)} * len,
               len * 0.03f);
    }
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    for (int k = 0; k < 6; ++k)
        m.Box({r.Range(-0.15f, 0.15f) * len, len * 0.142f, r.Range(-0.4f, 0.3f) * len},
              {len * 0.01f, len * 0.002f, len * 0.03f});
    Save(m, name);
}

void SpaceMine() {
    Mesh m;
    int rock = m.AddMaterial(Mat("rock", "rock2.bmp"));
    int plate = m.AddMaterial(Mat("plate", "hullrust.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("rock", rock);
    m.SetUv(BoxUv(180));
    Rock(m, {0, 0, 0}, 260, 3, 0.35f, 4242, 1.2f);
    Rng r(4243);
    for (int k = 0; k < 5; ++k) {
        // The lower limit of -0.6 for y makes the studs favour the upper half of the rock.
        V3 d = Norm({r.Range(-1, 1), r.Range(-0.6f, 1), r.Range(-1, 1)});
        m.UseGroup("plate", plate);
        m.SetUv(BoxUv(60));
        // The plug starts at 230, below the rock's base radius of 260, and ends at 330, where the
        // stem begins. The stem ends at 400, inside the lamp that covers 398 to 410.
        m.Cylinder(d * 230.0f, d * 330.0f, 34, 24, 6, true);
        m.UseGroup("dark", dark);
        m.SetUv(BoxUv(40));
        m.Cylinder(d * 330.0f, d * 400.0f, 5, 3, 5, true);
        m.UseGroup("glow", glow);
        m.SetUv(CylUv(-1, 1));
        m.Sphere(d * 404.0f, 6, 3, 4);
    }
    m.UseGroup("dark", dark);
    m.SetUv(BoxUv(30));
    for (int k = 0; k < 4; ++k) {
        V3 a = Norm({r.Range(-1, 1), r.Range(-1, 1), r.Range(-1, 1)}) * 240.0f;
        // The strut leads 180 units straight out from radius 240, then its end is shifted by up to
        // 60 on each axis, so the boxes do not sit squarely over their roots.
        V3 b = a + Norm(a) * 180.0f + V3{r.Range(-60, 60), r.Range(-60, 60), r.Range(-60, 60)};
        m.Cylinder(a, b, 8, 8, 4, false);
        m.UseGroup("plate", plate);
        m.SetUv(BoxUv(60));
        m.Box(b, {40, 24, 40});
        // The next strut is drawn at the top of the loop, so the group and map have to be switched
        // back here.
        m.UseGroup("dark", dark);
        m.SetUv(BoxUv(30));
    }
    Save(m, "spacemine");
}

// Adds a capital ship to `m` without saving it. Sizes are fractions of the length `L`, so the same
// plan serves for the 140-unit wreck and the 600-unit ship. `broken` switches the lights to red
// and tears holes in the hull.
void Dreadnought(Mesh& m, float L, uint32_t seed, const char* hullTex, bool broken) {
    int hull = m.AddMaterial(Mat("hull", hullTex));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", broken ? "glowred.bmp" : "glowblue.bmp", 1.0f));
    // Only the ten small lights on top use this generator, so the seed moves those lights and
    // nothing else.
    Rng r(seed);
    m.UseGroup("hull", hull);
    m.SetUv(BoxUv(L * 0.35f));
    // Each row holds z, half width and height as fractions of L, from stern to bow. For L = 600
    // the third ring lies at z = -60 with a half width of 108 and a height of 66; the underside
    // goes down only 0.8 of the height.
    const float prof[][3] = {{-0.5f, 0.10f, 0.07f}, {-0.42f, 0.16f, 0.10f}, {-0.1f, 0.18f, 0.11f},
                             {0.2f, 0.14f, 0.09f},  {0.42f, 0.07f, 0.05f},  {0.5f, 0.015f, 0.02f}};
    std::vector<std::vector<V3>> rings;
    for (auto& p : prof) {
        float w = p[1] * L, h = p[2] * L, z = p[0] * L;
        rings.push_back({{-w, 0, z},
                         {-w * 0.6f, h, z},
                         {w * 0.6f, h, z},
                         {w, 0, z},
                         {w * 0.6f, -h * 0.8f, z},
                         {-w * 0.6f, -h * 0.8f, z}});
    }
    m.Loft(rings, true, true);
    // superstructure: stacked decks and a bridge tower
    for (int k = 0; k < 3; ++k)
        m.Box({0, L * (0.11f + 0.03f * float(k)), L * (-0.25f + 0.05f * float(k))},
              {L * (0.09f - 0.02f * float(k)), L * 0.015f, L * (0.14f - 0.03f * float(k))});
    // The tower's foot at 0.18 L is sunk just below the top deck's surface at 0.185 L, so no gap
    // shows.
    m.Box({0, L * 0.22f, -L * 0.2f}, {L * 0.025f, L * 0.04f, L * 0.03f});
    m.UseGroup("dark", dark);
    m.SetUv(BoxUv(L * 0.2f));
    // engine block
    for (int s = -1; s <= 1; ++s)
        m.Cylinder({float(s) * L * 0.1f, 0, -L * 0.56f}, {float(s) * L * 0.1f, 0, -L * 0.44f},
                   L * 0.04f, L * 0.05f, 8, true);
    // turrets along the top
    for (int k = 0; k < 4; ++k) {
        float z = L * (0.05f + 0.08f * float(k));
        m.Box({0, L * 0.1f, z}, {L * 0.025f, L * 0.012f, L * 0.025f});
        // Barrels start at the middle of the turret box and run 0.06 L forward. The box reaches
        // only 0.025 L, so 0.035 L stays in view.
        m.Cylinder({-L * 0.008f, L * 0.105f, z}, {-L * 0.008f, L * 0.105f, z + L * 0.06f},
                   L * 0.004f, L * 0.004f, 4, true);
        m.Cylinder({L * 0.008f, L * 0.105f, z}, {L * 0.008f, L * 0.105f, z + L * 0.06f}, L * 0.004f,
                   L * 0.004f, 4, true);
    }
    // side sponsons
    for (int s = -1; s <= 1; s += 2) {
        // The coordinates below describe the side with positive x; a scale of -1 mirrors them to
        // the other side.
        m.SetXform(Xform::Scale({float(s), 1, 1}));
        // The turrets left the dark group current. Returning to the hull material matters beyond
        // looks, because the damage step picks triangles by material and so can hole the sponsons
        // too.
        m.UseGroup("hull", hull);
        m.SetUv(BoxUv(L * 0.35f));
        m.Slab({{L * 0.15f, 0, L * 0.1f},
                {L * 0.15f, 0, -L * 0.35f},
                {L * 0.32f, 0, -L * 0.4f},
                {L * 0.3f, 0, -L * 0.15f}},
               L * 0.05f, L * 0.02f);
        m.Box({L * 0.31f, 0, -L * 0.28f}, {L * 0.03f, L * 0.03f, L * 0.12f});
    }
    m.SetXform({});
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    for (int s = -1; s <= 1; ++s)
        m.Cylinder({float(s) * L * 0.1f, 0, -L * 0.565f}, {float(s) * L * 0.1f, 0, -L * 0.56f},
                   L * 0.035f, L * 0.035f, 8, true);
    for (int k = 0; k < 10; ++k)
        m.Box({r.Range(-0.12f, 0.12f) * L, L * 0.112f, r.Range(-0.35f, 0.3f) * L},
              {L * 0.006f, L * 0.001f, L * 0.015f});
    if (broken) {
        // torn open: holes through the plating where blasts struck, ribs showing inside
        V3 blasts[3] = {{L * 0.12f, L * 0.05f, L * 0.1f},
                        {-L * 0.15f, -L * 0.03f, -L * 0.25f},
                        {0, L * 0.1f, L * 0.3f}};
        // A triangle goes when its centre is closer than 0.11 L to a blast, 15.4 units for L =
        // 140. Whole triangles are dropped, so the holes follow the mesh and large faces vanish in
        // one piece. This must run after the hull parts are added, since later triangles would not
        // be tested.
        m.Erode(hull, [&](V3 c) {
            for (V3 b : blasts)
                if (Len(c - b) < L * 0.11f) return false;
            return true;
        });
        m.UseGroup("dark", dark);
        m.SetUv(BoxUv(L * 0.2f));
        // Three bars cross each hole, centred on the blast point drawn in to 0.8 of its distance
        // from the origin, so they lie behind the plating.
        for (V3 b : blasts)
            for (int k = -1; k <= 1; ++k)
                m.Box(b * 0.8f + V3{0, 0, float(k) * L * 0.03f},
                      {L * 0.09f, L * 0.004f, L * 0.004f});
    }
}

void Korvane() {
    // The title centrepiece: a great ring gate around a crystalline spire.
    Mesh m;
    int plate = m.AddMaterial(Mat("plate", "hullpanel.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    int crystal = m.AddMaterial(Mat("crystal", "crystal.bmp", 0.6f));
    int glow = m.AddMaterial(Mat("glow", "glowblue.bmp", 1.0f));
    m.UseGroup("ring", plate);
    m.SetUv(BoxUv(120));
    const int segs = 24;
    for (int i = 0; i < segs; ++i) {
        float a0 = float(i) * 6.2831853f / segs, a1 = float(i + 1) * 6.2831853f / segs;
        float R = 320;
        std::vector<V3> s0, s1;
        // Six corners of the tube's cross section as radial offset and z, so the ring spans 294 to
        // 346 from the centre.
        const float sec[][2] = {{-18, -30}, {18, -30}, {26, 0}, {18, 30}, {-18, 30}, {-26, 0}};
        for (auto& q : sec) {
            s0.push_back({(R + q[0]) * std::cos(a0), (R + q[0]) * std::sin(a0), q[1]});
            s1.push_back({(R + q[0]) * std::cos(a1), (R + q[0]) * std::sin(a1), q[1]});
        }
        // orient against the tube centre line
        V3 c = {R * std::cos((a0 + a1) / 2), R * std::sin((a0 + a1) / 2), 0};
        for (size_t k = 0; k < 6; ++k) {
            size_t j = (k + 1) % 6;
            m.Quad(s0[k], s0[j], s1[j], s1[k], c);
        }
        // Every third step carries a clamp outside and a lamp inside, eight pairs in total. The
        // block must end by restoring the ring's group and map, or the next pieces would be drawn
        // as lamps.
        if (i % 3 == 0) {
            m.UseGroup("dark", dark);
            m.SetUv(BoxUv(60));
            V3 p = {(R + 30) * std::cos(a0), (R + 30) * std::sin(a0), 0};
            m.Box(p, {14, 14, 40});
            m.UseGroup("glow", glow);
            m.SetUv(CylUv(-1, 1));
            m.Box({(R - 27) * std::cos(a0), (R - 27) * std::sin(a0), 0}, {4, 4, 34});
            m.UseGroup("ring", plate);
            m.SetUv(BoxUv(120));
        }
    }
    m.UseGroup("dark", dark);
    m.SetUv(BoxUv(60));
    for (int k = 0; k < 4; ++k) {
        float a = float(k) * 1.5708f + 0.785f;
        // The girders stand on the diagonals and end at 295, just inside the gate's inner wall at
        // 294.
        Girder(m, {78 * std::cos(a), 78 * std::sin(a), 0},
               {295 * std::cos(a), 295 * std::sin(a), 0}, 16);
    }
    // hub ring: the centre stays open, so the opening camera flies through the gate
    m.UseGroup("ring", plate);
    m.SetUv(BoxUv(120));
    for (int i = 0; i < 12; ++i) {
        float a0 = float(i) * 6.2831853f / 12, a1 = float(i + 1) * 6.2831853f / 12;
        const float R = 70;
        std::vector<V3> s0, s1;
        for (int k = 0; k < 5; ++k) {
            float t = float(k) * 6.2831853f / 5;
            float rr = R + 10 * std::cos(t), zz = 14 * std::sin(t);
            s0.push_back({rr * std::cos(a0), rr * std::sin(a0), zz});
            s1.push_back({rr * std::cos(a1), rr * std::sin(a1), zz});
        }
        m.Loft({s0, s1}, false, false);
    }
    // crystal shards between hub and gate
    m.UseGroup("crystal", crystal);
    m.SetUv(BoxUv(80));
    for (int k = 0; k < 4; ++k) {
        float a = float(k) * 1.5708f;
        V3 dir = {std::cos(a), std::sin(a), 0}, side = {-std::sin(a), std::cos(a), 0};
        V3 base = dir * 95.0f, tip = dir * 230.0f, mid = dir * 130.0f;
        // Four corners around the widest point; with `base` and `tip` they make a stretched
        // eight-sided shard. The first one runs from x = 95 to 230 and is widest at 130, between
        // the hub and the gate.
        V3 ring[4] = {mid + side * 26.0f, mid + V3{0, 0, 34}, mid - side * 26.0f,
                      mid - V3{0, 0, 34}};
        for (int i = 0; i < 4; ++i) {
            m.Tri3(tip, ring[i], ring[(i + 1) % 4], mid);
            m.Tri3(base, ring[i], ring[(i + 1) % 4], mid);
        }
    }
    Save(m, "korvane");
}

void Debris(const std::string& name, uint32_t seed) {
    Mesh m;
    int hull = m.AddMaterial(Mat("hull", "hullpanel.bmp"));
    int dark = m.AddMaterial(Mat("dark", "hulldark.bmp"));
    m.UseGroup("hull", hull);
    m.SetUv(BoxUv(6));
    HullChunk(m, 2.5f, seed, 1.6f);
    m.UseGroup("dark", dark);
    // HullChunk has a generator of its own, so this one starts the seed's sequence again and the
    // two rods do not depend on how many numbers the plate used.
    Rng r(seed);
    for (int k = 0; k < 2; ++k) {
        V3 a = {r.Range(-1, 1), -0.6f, r.Range(-1, 1)};
        m.Cylinder(a, a + V3{r.Range(-1.5f, 1.5f), r.Range(-1, 0.5f), r.Range(-1.5f, 1.5f)}, 0.15f,
                   0.1f, 4, true);
    }
    Save(m, name);
}

void MineModel() {
    Mesh m;
    int body = m.AddMaterial(Mat("body", "hulldark.bmp"));
    int glow = m.AddMaterial(Mat("glow", "glowred.bmp", 1.0f));
    m.UseGroup("body", body);
    m.SetUv(BoxUv(4));
    m.Sphere({0, 0, 0}, 1.6f, 6, 10);
    const V3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Spikes start at 1.3, inside the body's radius of 1.6, and taper to a near point at 2.8.
    for (V3 d : dirs) m.Cylinder(d * 1.3f, d * 2.8f, 0.35f, 0.05f, 5, false);
    m.UseGroup("glow", glow);
    m.SetUv(CylUv(-1, 1));
    m.Cylinder({0, -0.25f, 0}, {0, 0.25f, 0}, 1.7f, 1.7f, 10, false);
    Save(m, "mine2");
}

// A cut gem with a long and a short point on an eight-sided girdle. For s = 2 the girdle has a
// radius of 1.4 and the points lie at z = 2.8 and -1.6.
void DiamondModel(const std::string& name, float s, const char* tex) {
    Mesh m;
    m.UseGroup("crystal", m.AddMaterial(Mat("crystal", tex, 0.5f)));
    m.SetUv(BoxUv(s * 2));
    std::vector<V3> mid;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398f;
        mid.push_back({s * 0.7f * std::cos(a), s * 0.7f * std::sin(a), 0});
    }
    for (int i = 0; i < 8; ++i) {
        // The origin lies inside the gem, so it serves as the point to look away from for both
        // halves. The remainder joins the last corner to the first.
        m.Tri3({0, 0, s * 1.4f}, mid[size_t(i)], mid[size_t((i + 1) % 8)], {0, 0, 0});
        m.Tri3({0, 0, -s * 0.8f}, mid[size_t(i)], mid[size_t((i + 1) % 8)], {0, 0, 0});
    }
    Save(m, name);
}

void Bubble(const std::string& name, float r, const char* tex) {
    Mesh m;
    m.UseGroup("bubble", m.AddMaterial(Mat("bubble", tex, 1.0f, 0.4f)));
    m.SetUv(SphereUv({0, 0, 0}), true);
    m.Sphere({0, 0, 0}, r, 10, 16);
    Save(m, name);
}

void TextModel(const std::string& name, const std::string& text) {
    Mesh m;
    m.UseGroup("letters", m.AddMaterial(Mat("letters", "letters.bmp", 0.6f)));
    // u is constant, so the letters take their colour from one column of the texture as a vertical
    // gradient: y = 4 gives the top, y = 0 the middle and y = -4 the bottom. Clamping keeps taller
    // text from wrapping round.
    m.SetUv([](V3 p, V3, float& u, float& v) {
        u = 0.5f;
        v = std::clamp(0.5f - p.y / 8.0f, 0.0f, 1.0f);
    });
    BlockText(m, text, 0.5f, 0.8f);
    Save(m, name);
}

void Sky(const std::string& name, const char* tex, float radius, bool additive) {
    Mesh m;
    Material mat = Mat("sky", tex, 1.0f);
    // Black diffuse and ambient leave scene lights nothing to brighten through those two terms.
    // Both have to be changed before AddMaterial is given the material.
    mat.diffuse = {0, 0, 0, 1};
    mat.ambient = {0, 0, 0, 1};
    (void)additive;
    m.UseGroup("sky", m.AddMaterial(mat));
    SkySphere(m, radius, 16, 24);
    Save(m, name);
}
}  // namespace

// Returns how many models failed, with 0 meaning success. Each call starts the count again, but
// the folder and count are shared by the whole file, so calls must not overlap. Builders do not
// use each other's meshes, so their order here is free.
int WriteWorldModels(const std::string& dir) {
    Dir = dir;
    Failures = 0;
    Pylon();
    RockModel("asteroid1", 140, 3, 0.45f, 11, "rock1.bmp", 1.3f);
    RockModel("asteroid2", 24, 2, 0.5f, 12, "rock1.bmp", 1.2f);
    RockModel("asteroid3", 13, 2, 0.55f, 13, "rock2.bmp", 1.1f);
    RockModel("asteroid4", 7, 1, 0.6f, 14, "rock2.bmp", 1.25f);
    IceModel("ice1", 22, 21, 2);
    IceModel("ice2", 12, 22, 2);
    IceModel("ice3", 6.5f, 23, 1);
    ComNode();
    Well("gravwell", false);
    Well("repel", true);
    // Pairs of model name and texture. The row count must match the list: an extra row does not
    // compile, and a missing one would leave null pointers to be turned into strings.
    const char* pu[10][2] = {{"wrench2", "puwrench.bmp"},    {"missilepu", "pumissile.bmp"},
                             {"bolt", "pubolt.bmp"},         {"leechpu", "puleech.bmp"},
                             {"warpwebpu", "puwarpweb.bmp"}, {"stealthpu", "pustealth.bmp"},
                             {"ionpu", "puion.bmp"},         {"hardenedpu", "puhardened.bmp"},
                             {"emppu", "puemp.bmp"},         {"mindguardpu", "pumindguard.bmp"}};
    for (auto& p : pu) PickupModel(p[0], p[1]);
    MissileModel("missile1", Hex(0xff6040), 1.0f, 0);
    MissileModel("missileleech", Hex(0x40ff60), 1.0f, 0);
    MissileModel("missileemp", Hex(0xffff40), 1.0f, 0);
    MissileModel("missilewarp", Hex(0x40ffe0), 1.0f, 0);
    MissileModel("missileion", Hex(0xc060ff), 1.0f, 0);
    // The only missile with pods; the greater girth widens it by 1.4 and moves its three pods out
    // by the same factor.
    MissileModel("mirvmissile", Hex(0xff9020), 1.4f, 3);
    MindGuard();
    Turret();
    Station();
    JumpPlatform();
    DryDock();
    Beam("beam1", 120, 10, 1, 31);
    Beam("beam2", 160, 10, 2, 32);
    Beam("beam3", 200, 12, 3, 33);
    Chunk("chunk1", 40, 41, "hullpanel.bmp");
    Chunk("chunk2", 30, 42, "hullrust.bmp");
    {
        Mesh m;
        Dreadnought(m, 140, 51, "hullrust.bmp", true);
        Save(m, "deadship");
    }
    CapitalChunk("cschunk1", 180, 61);
    CapitalChunk("cschunk2", 140, 62);
    CapitalChunk("cschunk3", 200, 63);
    CapitalChunk("cschunk4", 120, 64);
    CapitalChunk("cschunk5", 160, 65);
    SpaceMine();
    {
        Mesh m;
        Dreadnought(m, 600, 71, "hullalien.bmp", false);
        Save(m, "Finalboss");
    }
    Korvane();
    Debris("debris1", 81);
    Debris("debris2", 82);
    Debris("debris3", 83);
    MineModel();
    DiamondModel("diamond1", 2.0f, "crystal.bmp");
    DiamondModel("diamond2", 3.2f, "crystal.bmp");
    DiamondModel("diamond3", 4.6f, "crystalred.bmp");
    // drawn scaled up to 25 times: at full growth the bubble meets the 250-unit push radius
    Bubble("repulsor", 10, "gravwell.bmp");
    Bubble("shield", 9, "shieldhex.bmp");
    TextModel("leveldone", "MISSION COMPLETE");
    TextModel("gameover", "GAME OVER");
    Sky("bfsky02", "sky02.jpg", 15000, false);
    Sky("bfsky03", "sky03.jpg", 15000, false);
    Sky("basesky1", "nebula.bmp", 12000, true);
    return Failures;
}
