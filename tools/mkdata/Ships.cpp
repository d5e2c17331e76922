/*
 * Turns a table of hull designs into model files and painted skins, with the nose toward +z.
 * BuildShipMesh assembles a ship in table units, FitScale says how far it must shrink, and
 * BuildShip applies that and writes the files. The part functions use the group, texture mapping
 * and transform currently set on the mesh, so these are set before each part and the transform is
 * reset after it. PrintShipMounts repeats the scale calculation to print gun and engine positions,
 * so moving a nozzle means changing both places.
 */
#include "Ships.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Mesh.h"
#include "Shapes.h"
#include "Textures.h"

namespace {
// One hull design; several classes may fly the same hull with other skins.
struct Design {
    // Names the output: the model is written under it, and the hull texture is hull_ plus this
    // name, spelled the same way in BuildShipMesh and BuildShip.
    const char* model;
    bool skinFirst;  // the hull skin is texture 0 (the model of class 1), else texture 1
    float length, width, height;
    int profile;  // 0 dart, 1 chunky, 2 needle, 3 saucer, 4 drone
    // wings: span (tip x), root chord, tip chord, sweep (tip trailing edge behind the root's), z of
    // root centre, y, dihedral degrees
    float span, rootChord, tipChord, sweep, wingZ, wingY, dihedral;
    int fins;  // 0, 1 centre, 2 canted pair
    float finHeight, finCant;
    int nacelles;  // 0 or 2
    // Centre of the nacelle on the +x side; the other one mirrors nacX. The body reaches half of
    // nacLen ahead of and behind nacZ.
    float nacX, nacY, nacZ, nacR, nacLen;
    // A canopySize of 0 leaves the canopy out.
    float canopyZ, canopySize;
    int canards;
    // Muzzle positions in table units, before the ship is scaled. Only the first gunCount entries
    // are used, and it may be at most 4.
    V3 guns[4];
    int gunCount;
    SkinStyle skin;
};

// Values are matched to Design by position, so a new member in the middle shifts all that follow.
// Width and height act as half-extents: the hull reaches about that far from its axis, whereas
// length is the full length. Oversized designs are allowed, because BuildShip shrinks them.
const Design Designs[] = {
    // model            first  L     W     H    prof span  rc   tc   sweep wz    wy    dih fins fh
    // cant nac nx   ny    nz    nr   nl   cz   cs   can guns n  skin
    {"tigershark",
     false,
     13.0f,
     1.5f,
     1.1f,
     0,
     6.0f,
     5.0f,
     1.4f,
     3.0f,
     -2.0f,
     -0.2f,
     -4,
     2,
     2.2f,
     18,
     0,
     0,
     0,
     0,
     0,
     0,
     2.2f,
     1.0f,
     0,
     {{-1.6f, -0.3f, 3.0f}, {1.6f, -0.3f, 3.0f}},
     2,
     {0xc8ccd0, 0xa0a4aa, 0xe07020, 0x202428, 4, 0.5f, 401}},
    {"tempest", true,
     14.0f,     1.9f,
     1.5f,      1,
     6.5f,      4.2f,
     2.4f,      0.8f,
     -1.5f,     0.0f,
     0,         1,
     2.6f,      0,
     2,         3.0f,
     -0.2f,     -3.2f,
     0.8f,      6.0f,
     2.6f,      1.2f,
     0,         {{-3.0f, -0.2f, 0.6f}, {3.0f, -0.2f, 0.6f}},
     2,         {0xe8e8e4, 0xb8bcc0, 0x2a60c0, 0xd0a020, 0, 0.4f, 402}},
    {"cyclone", false,
     13.0f,     1.6f,
     1.2f,      1,
     5.5f,      3.6f,
     3.0f,      0.4f,
     -1.0f,     0.0f,
     0,         2,
     2.0f,      8,
     2,         5.2f,
     0.0f,      -1.6f,
     0.7f,      7.0f,
     2.8f,      1.0f,
     0,         {{-5.2f, 0.0f, 2.2f}, {5.2f, 0.0f, 2.2f}},
     2,         {0x8a9098, 0x6a7078, 0x30b0a0, 0xe0e0e0, 1, 0.6f, 403}},
    {"firebolt",
     false,
     14.0f,
     1.3f,
     1.0f,
     2,
     4.8f,
     4.5f,
     1.0f,
     3.4f,
     -3.0f,
     -0.1f,
     -2,
     1,
     2.4f,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     3.2f,
     0.9f,
     1,
     {{-1.0f, -0.3f, 5.0f}, {1.0f, -0.3f, 5.0f}, {-2.6f, -0.2f, -2.2f}, {2.6f, -0.2f, -2.2f}},
     4,
     {0xb03028, 0x802820, 0xf0d040, 0x181818, 2, 0.5f, 404}},
    {"claw", false,
     13.0f,  1.6f,
     1.2f,   0,
     6.2f,   4.0f,
     1.6f,   -2.6f,
     -2.4f,  0.0f,
     6,      2,
     2.0f,   24,
     0,      0,
     0,      0,
     0,      0,
     2.4f,   1.0f,
     0,      {{-6.0f, 0.3f, 0.8f}, {6.0f, 0.3f, 0.8f}},
     2,      {0x3a3e44, 0x2a2e34, 0xd02828, 0xb0b0b0, 2, 0.7f, 405}},
    {"solaris", false,
     15.0f,     1.2f,
     1.0f,      2,
     5.0f,      3.0f,
     1.2f,      1.0f,
     -4.0f,     0.0f,
     10,        1,
     1.8f,      0,
     2,         2.2f,
     -0.4f,     -4.5f,
     0.6f,      5.0f,
     3.8f,      0.9f,
     1,         {{0.0f, -0.4f, 7.4f}},
     1,         {0xe8dcb0, 0xc8b880, 0xf09020, 0x503010, 0, 0.3f, 406}},
    {"renown", false,
     12.0f,    1.7f,
     1.2f,     1,
     7.0f,     6.0f,
     1.0f,     4.0f,
     -1.0f,    0.1f,
     -8,       0,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     2.0f,     1.1f,
     0,        {{-2.0f, -0.3f, 3.0f}, {2.0f, -0.3f, 3.0f}},
     2,        {0x4a2a52, 0x3a2242, 0xa040d0, 0xd8d8e0, 3, 0.5f, 407}},
    {"intrepid", false,
     14.0f,      2.1f,
     1.6f,       1,
     5.8f,       4.0f,
     2.2f,       1.0f,
     -1.8f,      0.3f,
     0,          2,
     2.4f,       12,
     2,          2.6f,
     -1.1f,      -2.0f,
     0.9f,       7.5f,
     2.0f,       1.3f,
     0,          {{-2.4f, -1.4f, 2.4f}, {2.4f, -1.4f, 2.4f}},
     2,          {0x6a7a52, 0x5a6844, 0xe0c040, 0x202020, 1, 0.7f, 408}},
    {"osprey", false,
     16.0f,    2.2f,
     1.8f,     1,
     7.0f,     4.0f,
     2.0f,     1.2f,
     0.0f,     0.9f,
     -3,       1,
     2.6f,     0,
     2,        4.0f,
     0.7f,     -1.0f,
     0.9f,     6.0f,
     4.0f,     1.3f,
     0,        {{-1.2f, -0.8f, 6.0f}, {1.2f, -0.8f, 6.0f}},
     2,        {0xd8d4c8, 0xb0aca0, 0x208040, 0x202020, 0, 0.4f, 409}},
    {"saucer", false,
     7.0f,     7.0f,
     1.4f,     3,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     0,        0,
     0.0f,     2.0f,
     0,        {{0.0f, -0.6f, 6.5f}},
     1,        {0x7a8a90, 0x5a6870, 0x40ff90, 0x203040, 3, 0.3f, 410}},
    {"fireboltdrone",
     false,
     10.0f,
     1.1f,
     0.9f,
     4,
     4.2f,
     3.4f,
     1.0f,
     2.4f,
     -2.0f,
     0.0f,
     -6,
     1,
     1.6f,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0.0f,
     0.0f,
     1,
     {{0.0f, -0.4f, 4.6f}},
     1,
     {0x585c60, 0x484c50, 0xff3020, 0x101010, 2, 0.8f, 411}},
    {"marauder", false,
     14.0f,      1.9f,
     1.4f,       1,
     6.4f,       4.6f,
     2.6f,       1.4f,
     -1.2f,      -0.2f,
     -10,        2,
     2.4f,       30,
     2,          2.8f,
     0.6f,       -3.6f,
     0.8f,       5.0f,
     2.4f,       1.1f,
     0,          {{-6.0f, -0.4f, -0.4f}, {6.0f, -0.4f, -0.4f}},
     2,          {0x7a5a40, 0x5a4030, 0x202020, 0xd08020, 4, 0.9f, 412}},
    {"dominator",
     false,
     17.0f,
     2.6f,
     1.9f,
     1,
     7.6f,
     6.0f,
     2.0f,
     3.0f,
     -2.0f,
     0.0f,
     4,
     2,
     3.0f,
     20,
     2,
     3.4f,
     0.2f,
     -5.0f,
     1.1f,
     7.0f,
     3.0f,
     1.4f,
     1,
     {{-1.6f, -0.6f, 7.0f}, {1.6f, -0.6f, 7.0f}, {-6.6f, 0.3f, -3.2f}, {6.6f, 0.3f, -3.2f}},
     4,
     {0x2a2430, 0x3a3040, 0xc02030, 0xe0a030, 4, 0.6f, 413}},
    {"kestrel", false,
     12.0f,     1.3f,
     1.0f,      0,
     5.6f,      4.6f,
     1.2f,      3.6f,
     -1.8f,     0.0f,
     0,         1,
     2.0f,      0,
     0,         0,
     0,         0,
     0,         0,
     2.4f,      0.9f,
     1,         {{-5.5f, 0.0f, -4.4f}, {5.5f, 0.0f, -4.4f}},
     2,         {0xf0f0f0, 0xd0d4d8, 0x20a0e0, 0x303030, 0, 0.3f, 414}},
    {"bulwark",
     false,
     15.0f,
     2.4f,
     1.8f,
     1,
     6.0f,
     5.0f,
     3.6f,
     0.6f,
     -1.6f,
     0.0f,
     0,
     2,
     2.2f,
     6,
     2,
     3.2f,
     -0.4f,
     -4.0f,
     1.0f,
     6.5f,
     3.0f,
     1.3f,
     0,
     {{-1.8f, -0.8f, 6.6f}, {1.8f, -0.8f, 6.6f}, {-5.4f, -0.2f, 0.6f}, {5.4f, -0.2f, 0.6f}},
     4,
     {0x5a6470, 0x485260, 0xe06020, 0xe0e0e0, 1, 0.6f, 415}},
};

// Skins of the classes: file name and paint; classes name them in their Texture key.
struct ClassSkin {
    const char* file;
    SkinStyle style;
};
// These bitmaps are written in addition to the hull_ skins and are not tied to rows of Designs:
// the vanguard skin, for one, has no hull of that name.
const ClassSkin ClassSkins[] = {
    {"skin_tigershark.bmp", {0xd0d0d0, 0xa8a8a8, 0xe87818, 0x181818, 4, 0.4f, 501}},
    {"skin_tempest.bmp", {0xeeeeea, 0xc0c4c8, 0x2858c8, 0xd8a818, 0, 0.3f, 502}},
    {"skin_cyclone.bmp", {0x909aa4, 0x707a84, 0x28b8a8, 0xf0f0f0, 1, 0.5f, 503}},
    {"skin_firebolt.bmp", {0xb82c24, 0x88241c, 0xf8d840, 0x141414, 2, 0.4f, 504}},
    {"skin_claw.bmp", {0x34383e, 0x24282e, 0xd82424, 0xb8b8b8, 2, 0.6f, 505}},
    {"skin_solaris.bmp", {0xece0b4, 0xccbc84, 0xf89420, 0x583414, 0, 0.3f, 506}},
    {"skin_renown.bmp", {0x4c2c56, 0x3c2446, 0xa848d8, 0xdcdce4, 3, 0.4f, 507}},
    {"skin_intrepid.bmp", {0x6c7c54, 0x5c6a46, 0xe4c444, 0x1c1c1c, 1, 0.6f, 508}},
    {"skin_osprey.bmp", {0xdcd8cc, 0xb4b0a4, 0x248848, 0x1c1c1c, 0, 0.3f, 509}},
    {"skin_saucer.bmp", {0x7c8c94, 0x5c6a74, 0x44ff98, 0x1c2c3c, 3, 0.2f, 510}},
    {"skin_drone.bmp", {0x5c6064, 0x4c5054, 0xff3424, 0x0c0c0c, 2, 0.7f, 511}},
    {"skin_marauder.bmp", {0x7c5c42, 0x5c4232, 0x1c1c1c, 0xd48424, 4, 0.9f, 512}},
    {"skin_vanguard.bmp", {0x586878, 0x485868, 0xf0f0f0, 0xc03030, 1, 0.4f, 513}},
    {"skin_dominator.bmp", {0x2c2632, 0x3c3242, 0xc42434, 0xe4a434, 4, 0.5f, 514}},
    {"skin_kestrel.bmp", {0xf2f2f2, 0xd4d8dc, 0x24a4e4, 0x2c2c2c, 0, 0.2f, 515}},
    {"skin_bulwark.bmp", {0x5c6674, 0x4a5462, 0xe46424, 0xe4e4e4, 1, 0.5f, 516}},
};

// One eight-point cross-section at depth z. The first point is turned by 22.5 degrees, so flat
// facets rather than corners face up, down and sideways. The exponent box shapes it: 1 keeps the
// points on an ellipse, and smaller values push them outward toward a rectangle. At 0.6 the first
// point moves from (0.92, 0.38) to about (0.95, 0.56) of the half-extents.
std::vector<V3> Section(float w, float h, float y, float z, float box) {
    std::vector<V3> r;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 6.2831853f / 8 + 0.3927f;
        float c = std::cos(a), s = std::sin(a);
        float k = box;
        // The power is taken of the magnitude and the sign put back, because pow of a negative
        // base with a fractional exponent gives NaN.
        float cx = std::copysign(std::pow(std::fabs(c), k), c),
              sy = std::copysign(std::pow(std::fabs(s), k), s);
        r.push_back({w * cx, y + h * sy, z});
    }
    return r;
}

// Lofts six cross-sections from tail to nose. Each station scales the design's length, width and
// height, so a dart 13 long runs from z = -6.5 to 6.5 and is widest at -1.3. Profiles 0 and 4
// share the dart table.
void Fuselage(Mesh& m, const Design& d) {
    const float L = d.length;
    // stations: z fraction (of length from the tail), width and height fractions, y offset
    static const float dart[][4] = {{-0.5f, 0.55f, 0.6f, 0},    {-0.42f, 0.85f, 0.85f, 0},
                                    {-0.1f, 1.0f, 1.0f, 0.05f}, {0.15f, 0.8f, 0.85f, 0.05f},
                                    {0.35f, 0.45f, 0.5f, 0},    {0.5f, 0.04f, 0.06f, -0.1f}};
    static const float chunky[][4] = {{-0.5f, 0.7f, 0.7f, 0},    {-0.4f, 1.0f, 0.95f, 0},
                                      {0.0f, 1.0f, 1.0f, 0.05f}, {0.25f, 0.85f, 0.85f, 0.05f},
                                      {0.42f, 0.55f, 0.5f, 0},   {0.5f, 0.2f, 0.18f, -0.1f}};
    static const float needle[][4] = {{-0.5f, 0.6f, 0.6f, 0},      {-0.38f, 1.0f, 0.9f, 0},
                                      {-0.05f, 0.9f, 0.9f, 0.05f}, {0.25f, 0.55f, 0.6f, 0},
                                      {0.42f, 0.25f, 0.3f, 0},     {0.5f, 0.02f, 0.03f, 0}};
    const float(*prof)[4] = d.profile == 1 ? chunky : d.profile == 2 ? needle : dart;
    std::vector<std::vector<V3>> rings;
    // The pointer to the chosen table carries no row count, so each of the three tables must have
    // six rows.
    for (int k = 0; k < 6; ++k)
        rings.push_back(Section(d.width * prof[k][1], d.height * prof[k][2], d.height * prof[k][3],
                                L * prof[k][0], d.profile == 1 ? 0.6f : 0.85f));
    m.Loft(rings, true, true);
}

// Here width is the disc's radius, and length plays no part in the shape. Rings run from the top
// over the rim to the belly: for height 1.4, from y = 1.54 down to -1.12.
void Saucer(Mesh& m, const Design& d) {
    const float R = d.width;
    const float prof[][2] = {{0.15f, 0.55f}, {0.55f, 0.45f}, {0.85f, 0.2f}, {1.0f, 0.0f},
                             {0.85f, -0.2f}, {0.5f, -0.35f}, {0.15f, -0.4f}};
    std::vector<std::vector<V3>> rings;
    for (auto& p : prof) {
        std::vector<V3> r;
        for (int i = 0; i < 16; ++i) {
            float a = float(i) * 6.2831853f / 16;
            r.push_back({R * p[0] * std::cos(a), d.height * p[1] * 2.0f, R * p[0] * std::sin(a)});
        }
        rings.push_back(r);
    }
    m.Loft(rings, true, true);
}

// Adds one wing; side is 1 or -1. The root starts at 0.6 of the hull's half-width, so it is buried
// in the body and leaves no gap.
void Wing(Mesh& m, const Design& d, float side) {
    float rootX = d.width * 0.6f;
    // Leading and trailing edge at the root. For wingZ -2, root chord 5, sweep 3 and tip chord
    // 1.4, the root spans z = 0.5 to -4.5 and the tip -6.1 to -7.5. A negative sweep moves the tip
    // toward the nose.
    float rl = d.wingZ + d.rootChord / 2, rt = d.wingZ - d.rootChord / 2;
    float tt = rt - d.sweep + (d.sweep < 0 ? 0 : 0), tl = tt + d.tipChord;
    if (d.sweep < 0) {  // forward sweep: tip ahead of the root
        tt = rt - d.sweep;
        tl = tt + d.tipChord;
    }
    // The order matters: tilt about the ship's axis, lift, then mirror. With the mirror last both
    // wings get the same dihedral; tilting after it would raise one tip and lower the other.
    Xform x = Xform::RotZ(d.dihedral)
                  .Then(Xform::Translate({0, d.wingY, 0}))
                  .Then(Xform::Scale({side, 1, 1}));
    m.SetXform(x);
    m.Slab({{rootX, 0, rl}, {rootX, 0, rt}, {d.span, 0, tt}, {d.span, 0, tl}}, 0.45f, 0.15f);
    m.SetXform({});
}

// The fin is drawn lying along x and then turned upright about z. Cant 0 leaves it vertical, and a
// cant of 18 turns it by just 72 degrees, so it leans outward. The mirrored fin therefore needs
// both x and cant negated. Its foot sits at half the hull height, inside the body.
void Fin(Mesh& m, const Design& d, float x, float cant) {
    float z0 = -d.length * 0.5f + 0.3f;
    float h = d.finHeight;
    Xform xf = Xform::RotZ(90.0f - cant).Then(Xform::Translate({x, d.height * 0.5f, 0}));
    m.SetXform(xf);
    m.Slab({{0, 0, z0 + 3.2f}, {0, 0, z0}, {h, 0, z0 - 0.6f}, {h, 0, z0 + 0.6f}}, 0.3f, 0.12f);
    m.SetXform({});
}

// Adds the pod in the group and mapping the caller has set, then switches both for its glowing
// nozzle. They stay switched on return.
void Nacelle(Mesh& m, const Design& d, float side, int glowMaterial) {
    V3 c = {side * d.nacX, d.nacY, d.nacZ};
    float r = d.nacR, l = d.nacLen;
    std::vector<std::vector<V3>> rings;
    const float prof[][2] = {
        {0.5f, 0.35f}, {0.35f, 0.9f}, {0.0f, 1.0f}, {-0.4f, 1.0f}, {-0.5f, 0.8f}};
    for (auto& p : prof) {
        std::vector<V3> ring;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 6.2831853f / 8;
            ring.push_back(
                {c.x + r * p[1] * std::cos(a), c.y + r * p[1] * std::sin(a), c.z + l * p[0]});
        }
        rings.push_back(ring);
    }
    m.Loft(rings, true, false);
    // glowing nozzle disc
    m.UseGroup("glow", glowMaterial);
    // The offsets cancel the nacelle's position, so the centre of the disc falls on the centre of
    // the glow tile, a quarter of the atlas starting at u = 0.5. The disc is 1.6 r across on a
    // tile of 2.2 r and so stays within it.
    m.SetUv(AtlasUv(BoxUv(r * 2.2f, 0.5f - c.x / (r * 2.2f), 0.5f + c.y / (r * 2.2f)), 0.5f, 0.0f,
                    0.5f, 0.5f));
    std::vector<V3> nozzle;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 6.2831853f / 8;
        nozzle.push_back(
            {c.x + r * 0.8f * std::cos(a), c.y + r * 0.8f * std::sin(a), c.z - l * 0.5f});
    }
    V3 in = {c.x, c.y, c.z};
    for (int i = 0; i < 8; ++i)
        m.Tri3({c.x, c.y, c.z - l * 0.5f - 0.01f}, nozzle[size_t(i)], nozzle[size_t((i + 1) % 8)],
               in);
}

// Ships are scaled so that their bounding radius stays inside the 8.5 shield bubble
// (plus a little); mounts scale with them.
constexpr float MaxShipRadius = 8.8f;

// Returns the ship unscaled. BuildShip and PrintShipMounts both derive their factor from this
// mesh, so scaling it here would make the printed mounts disagree with the model.
Mesh BuildShipMesh(const Design& d) {
    Mesh m;
    Material detailM = Mat("detail", "shipdetail.bmp", 0.1f);
    detailM.specular = {0.8f, 0.8f, 0.9f, 1};
    detailM.shininess = 0.6f;
    Material hullM = Mat("hull", std::string("hull_") + d.model + ".bmp");
    hullM.specular = {0.3f, 0.3f, 0.3f, 1};
    hullM.shininess = 0.3f;
    Material trimM = Mat("trim", "hulldark.bmp");
    int detail, hull;
    // The order of adding decides the material index, and with it which texture slot the hull skin
    // occupies. Trim and glow follow in either case.
    if (d.skinFirst) {
        hull = m.AddMaterial(hullM);
        detail = m.AddMaterial(detailM);
    } else {
        detail = m.AddMaterial(detailM);
        hull = m.AddMaterial(hullM);
    }
    int trim = m.AddMaterial(trimM);
    // engine nozzles glow whatever the light
    Material glowM = Mat("glow", "shipdetail.bmp", 1.0f);
    int glow = m.AddMaterial(glowM);
    UvMap skinUv = BoxUv(d.length * 1.05f);

    m.UseGroup("hull", hull);
    m.SetUv(skinUv);
    if (d.profile == 3) {
        Saucer(m, d);
    } else {
        Fuselage(m, d);
        if (d.span > 0) {
            Wing(m, d, 1);
            Wing(m, d, -1);
        }
        // The small foreplanes are built for the +x side and mirrored by a scale of -1 in x.
        if (d.canards)
            for (float s = -1; s <= 1; s += 2) {
                m.SetXform(Xform::Scale({s, 1, 1}));
                m.Slab({{d.width * 0.5f, 0, d.length * 0.28f},
                        {d.width * 0.5f, 0, d.length * 0.18f},
                        {d.width * 0.5f + 1.4f, 0, d.length * 0.14f},
                        {d.width * 0.5f + 1.4f, 0, d.length * 0.18f}},
                       0.2f, 0.08f);
                m.SetXform({});
            }
        if (d.fins == 1) Fin(m, d, 0, 0);
        if (d.fins == 2) {
            Fin(m, d, d.width * 0.55f, d.finCant);
            Fin(m, d, -d.width * 0.55f, -d.finCant);
        }
    }
    // engines: nacelles, or a nozzle in the tail
    if (d.nacelles == 2) {
        for (float s = -1; s <= 1; s += 2) {
            // Needed in each pass: the first Nacelle call leaves the glow group and mapping
            // selected, and the second pod would otherwise be built with them.
            m.UseGroup("hull", hull);
            m.SetUv(skinUv);
            Nacelle(m, d, s, glow);
        }
        if (d.span > 0 && d.nacX > d.span * 0.9f) {
            // wingtip pods connect with pylons
        }
    } else if (d.profile != 3) {
        m.UseGroup("detail", detail);
        float z = -d.length * 0.5f;
        for (float s : {-1.0f, 1.0f}) {
            // Two nozzles at 0.28 of the half-width either side, or a single larger one on the
            // axis for profile 4.
            float ex = d.profile == 4 ? 0.0f : s * d.width * 0.28f;
            float r = d.width * (d.profile == 4 ? 0.4f : 0.26f);
            m.UseGroup("trim", trim);
            m.SetUv(BoxUv(2));
            // The tube starts 0.4 inside the tail and flares to 1.15 r at 0.5 behind it. The glow
            // disc of 1.1 r closes that end from within.
            m.Cylinder({ex, 0, z + 0.4f}, {ex, 0, z - 0.5f}, r, r * 1.15f, 8, false);
            m.UseGroup("glow", glow);
            m.SetUv(AtlasUv(BoxUv(r * 2.4f, 0.5f - ex / (r * 2.4f), 0.5f), 0.5f, 0.0f, 0.5f, 0.5f));
            std::vector<V3> ring;
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 6.2831853f / 8;
                ring.push_back({ex + r * 1.1f * std::cos(a), r * 1.1f * std::sin(a), z - 0.5f});
            }
            for (int i = 0; i < 8; ++i)
                m.Tri3({ex, 0, z - 0.52f}, ring[size_t(i)], ring[size_t((i + 1) % 8)], {ex, 0, z});
            // A second pass would put the same central nozzle in the same place.
            if (d.profile == 4) break;
        }
    } else {
        // saucer: glowing rim and dome
        m.UseGroup("glow", glow);
        m.SetUv(AtlasUv(BoxUv(2), 0.5f, 0.0f, 0.5f, 0.5f));
        std::vector<V3> a, b;
        for (int i = 0; i < 16; ++i) {
            float t = float(i) * 6.2831853f / 16;
            // The band is 1 percent wider than the hull's rim, so it stands just clear of it
            // instead of sharing its surface. Its 16 angles match those in Saucer, which keeps the
            // facets aligned.
            a.push_back({d.width * 1.01f * std::cos(t), -0.12f, d.width * 1.01f * std::sin(t)});
            b.push_back({d.width * 1.01f * std::cos(t), 0.12f, d.width * 1.01f * std::sin(t)});
        }
        m.Loft({a, b}, false, false);
    }
    // canopy
    if (d.canopySize > 0) {
        m.UseGroup("detail", detail);
        m.SetUv(AtlasUv(BoxUv(d.canopySize * 4, 0.5f, 0.5f), 0.0f, 0.0f, 0.5f, 1.0f));
        if (d.profile == 3) {
            m.SetXform(Xform::Scale({1, 0.6f, 1}).Then(Xform::Translate({0, d.height * 1.05f, 0})));
            m.Sphere({0, 0, 0}, d.canopySize, 5, 10);
        } else {
            // Stretches a unit sphere into a long ellipsoid, then moves it; the other order would
            // scale the position too. The centre lies at 0.62 of the hull height, so the lower
            // part is sunk into the body.
            m.SetXform(Xform::Scale({d.canopySize * 0.8f, d.canopySize * 0.6f, d.canopySize * 1.8f})
                           .Then(Xform::Translate({0, d.height * 0.62f, d.canopyZ})));
            m.Sphere({0, 0, 0}, 1.0f, 5, 8);
        }
        m.SetXform({});
    }
    // gun barrels
    m.UseGroup("trim", trim);
    m.SetUv(BoxUv(2));
    for (int g = 0; g < d.gunCount; ++g) {
        V3 p = d.guns[g];
        // The barrel runs back 2.0 from the muzzle, and the box behind it covers 1.8 to 2.8,
        // overlapping the barrel's rear end.
        m.Cylinder(p - V3{0, 0, 2.0f}, p, 0.16f, 0.12f, 5, true);
        m.Box(p - V3{0, 0, 2.3f}, {0.25f, 0.25f, 0.5f});
    }
    return m;
}

// Only ever shrinks: a radius of 11 gives 0.8, and one of 8.8 or less gives 1, so small ships keep
// their table size.
float FitScale(const Mesh& m) {
    float r = m.Radius();
    return r > MaxShipRadius ? MaxShipRadius / r : 1.0f;
}

// Writes the model and its hull skin. Each failed file adds one to failures, and the skin is
// attempted even if the model could not be written.
void BuildShip(const Design& d, const std::string& dir, int& failures) {
    Mesh m = BuildShipMesh(d);
    m.ScaleAll(FitScale(m));
    if (!m.WriteMs3d(dir + "/" + d.model + ".ms3d")) ++failures;
    if (!ShipSkin(d.skin).WriteBmp(dir + "/hull_" + d.model + ".bmp")) ++failures;
}
}  // namespace

// Returns the number of files that failed, 0 for success. The materials also refer to
// shipdetail.bmp and hulldark.bmp, which are not written here.
int WriteShips(const std::string& dir) {
    int failures = 0;
    for (const Design& d : Designs) BuildShip(d, dir, failures);
    for (const ClassSkin& s : ClassSkins)
        if (!ShipSkin(s.style).WriteBmp(dir + "/" + s.file)) ++failures;
    return failures;
}

// Prints one line per design: its name, then gun muzzles and engine exits in the units of the
// written model. Each mesh is rebuilt just to find its scale. A saucer gets no eng entry.
void PrintShipMounts() {
    for (const Design& d : Designs) {
        const float k = FitScale(BuildShipMesh(d));
        // Adding 0.0 turns a negative zero, as from mirroring or scaling a 0 coordinate, into
        // plain zero, so it does not print as -0.00.
        auto put = [k](const char* what, float x, float y, float z) {
            std::printf(" %s %.2f,%.2f,%.2f", what, double(x * k) + 0.0, double(y * k) + 0.0,
                        double(z * k) + 0.0);
        };
        std::printf("%s", d.model);
        for (int g = 0; g < d.gunCount; ++g) put("gun", d.guns[g].x, d.guns[g].y, d.guns[g].z);
        if (d.nacelles == 2) {
            // The exit is the rear end of the nacelle, where Nacelle puts the nozzle disc; the
            // tail engines below likewise use the depth of their glow ring.
            put("eng", d.nacX, d.nacY, d.nacZ - d.nacLen * 0.5f);
            put("eng", -d.nacX, d.nacY, d.nacZ - d.nacLen * 0.5f);
        } else if (d.profile == 4) {
            put("eng", 0, 0, -d.length * 0.5f - 0.5f);
        } else if (d.profile != 3) {
            put("eng", d.width * 0.28f, 0, -d.length * 0.5f - 0.5f);
            put("eng", -d.width * 0.28f, 0, -d.length * 0.5f - 0.5f);
        }
        std::printf("\n");
    }
}
