// Opens every file of the game folder with the game's own readers and checks what the
// code relies on: model limits and texture names, keyed art, image sizes, the font cells,
// sounds, songs, the ship classes, taunts and the default configuration.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "DataPaths.h"
#include "config/GameConfig.h"
#include "core/KeyValueFile.h"
#include "models/ModelTemplate.h"
#include "platform/image/Image.h"
#include "tests/support/ScopedWorkDir.h"

namespace {
// The result of stat is tested first, since st is filled in only when the call succeeds. A folder
// fails the regular-file test, while an empty file passes.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file that cannot be opened gives an empty list, so callers check the size before they index. A
// final line break adds no empty entry, but a blank line in the middle stays as one.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(f, l)) out.push_back(l);
    return out;
}

// The numbers and names mean something only when ok is true; LoadModel returns the zeroed defaults
// when the file does not open or does not load.
struct LoadedModel {
    bool ok = false;
    int triangles = 0;
    int largestGroup = 0;
    float radius = 0;
    int textures = 0;
    // Both ends start at 0, so the range takes in z = 0 even for a model lying wholly on one side
    // of it.
    float minZ = 0, maxZ = 0;
    std::vector<std::string> textureNames;
};

// Measures one model of MS_Models/ for the tests below. The false passed to the loader differs
// from the collision test, which passes true and needs a scratch folder for the cached trees.
LoadedModel LoadModel(const std::string& name) {
    LoadedModel m;
    FILE* f = std::fopen(DataPath("MS_Models/" + name).c_str(), "rb");
    if (!f) return m;
    ModelTemplate t;
    ModelTemplate::TextureNames names = {};
    m.ok = t.LoadMilkshape(f, &names, name.c_str(), false);
    std::fclose(f);
    if (!m.ok) return m;
    for (int p = 0; p < t.patchCount; ++p) {
        // Three indices make one triangle, so a patch of 36 indices adds 12. The largest patch is
        // kept apart from the sum because the two have separate limits.
        m.triangles += t.patches[p].indexCount / 3;
        m.largestGroup = std::max(m.largestGroup, t.patches[p].indexCount / 3);
    }
    m.radius = t.GetRadius();
    for (int i = 0; i < t.vertexCount; ++i) {
        m.minZ = std::min(m.minZ, t.vertices[i].z);
        m.maxZ = std::max(m.maxZ, t.vertices[i].z);
    }
    // This is the model's full count, while the name list below stops at MaxTextureNames to stay
    // inside the names array. The two can therefore differ.
    m.textures = t.textureCount;
    for (int i = 0; i < std::min(t.textureCount, ModelTemplate::MaxTextureNames); ++i)
        m.textureNames.push_back(names[i]);
    return m;
}

// An ASSERT here leaves only this helper, so the calling test still goes on to its next model. The
// trace adds the model name to each failure message.
void ExpectModel(const std::string& name, float minRadius, float maxRadius) {
    SCOPED_TRACE(name);
    LoadedModel m = LoadModel(name);
    ASSERT_TRUE(m.ok);
    EXPECT_LE(m.triangles, 2000);
    EXPECT_LT(m.largestGroup, 21845);
    EXPECT_GE(m.radius, minRadius);
    EXPECT_LE(m.radius, maxRadius);
    for (const std::string& t : m.textureNames) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The prefix is 10 characters long, so the search for another slash below
        // starts right after it.
        ASSERT_EQ(t.rfind("MS_Models/", 0), 0u) << t;
        EXPECT_EQ(t.find('/', 10), std::string::npos)
            << "texture names are plain file names: " << t;
        EXPECT_TRUE(Exists(DataPath(t))) << "missing texture " << t;
    }
}

// The load is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value. After a failed load the test goes on with whatever img holds.
platform::Image Picture(const std::string& name) {
    platform::Image img;
    std::string error;
    EXPECT_TRUE(platform::Image::Load(DataPath(name), img, &error)) << name << ": " << error;
    return img;
}

// Texels are laid out as 0xAARRGGBB, with alpha in the top byte, so this is fully opaque black.
constexpr uint32_t kBlack = 0xFF000000u;
}  // namespace

TEST(DataCheck, FixedLibraryAndPrivateModelsLoadWithinLimits) {
    const struct {
        const char* name;
        float minR, maxR;
    } models[] = {
        {"pylon2.ms3d", 5, 60},
        {"asteroid1.ms3d", 60, 400},
        {"asteroid2.ms3d", 12, 60},
        {"asteroid3.ms3d", 6, 30},
        {"asteroid4.ms3d", 3, 15},
        {"ice1.ms3d", 12, 60},
        {"ice2.ms3d", 6, 30},
        {"ice3.ms3d", 3, 15},
        {"comnode.ms3d", 8, 40},
        {"gravwell.ms3d", 10, 80},
        {"repel.ms3d", 10, 80},
        {"wrench2.ms3d", 2, 8},
        {"missilepu.ms3d", 2, 8},
        {"bolt.ms3d", 2, 8},
        {"leechpu.ms3d", 2, 8},
        {"warpwebpu.ms3d", 2, 8},
        {"stealthpu.ms3d", 2, 8},
        {"ionpu.ms3d", 2, 8},
        {"hardenedpu.ms3d", 2, 8},
        {"emppu.ms3d", 2, 8},
        {"mindguardpu.ms3d", 2, 8},
        {"missile1.ms3d", 1, 5},
        {"missileleech.ms3d", 1, 5},
        {"missileemp.ms3d", 1, 5},
        {"missilewarp.ms3d", 1, 5},
        {"missileion.ms3d", 1, 5},
        {"mirvmissile.ms3d", 1, 6},
        {"mindguard.ms3d", 0.5f, 5},
        {"gun1.ms3d", 133, 200},
        {"station1.ms3d", 100, 400},
        {"jplatform.ms3d", 20, 150},
        {"dry-dock.ms3d", 100, 400},
        {"beam1.ms3d", 30, 300},
        {"beam2.ms3d", 30, 300},
        {"beam3.ms3d", 30, 300},
        {"chunk1.ms3d", 10, 150},
        {"chunk2.ms3d", 10, 150},
        {"deadship.ms3d", 40, 300},
        {"cschunk1.ms3d", 30, 400},
        {"cschunk2.ms3d", 30, 400},
        {"cschunk3.ms3d", 30, 400},
        {"cschunk4.ms3d", 30, 400},
        {"cschunk5.ms3d", 30, 400},
        {"spacemine.ms3d", 150, 600},
        {"Finalboss.ms3d", 100, 800},
        {"korvane.ms3d", 100, 800},
        {"debris1.ms3d", 1, 8},
        {"debris2.ms3d", 1, 8},
        {"debris3.ms3d", 1, 8},
        {"mine2.ms3d", 1, 6},
        {"diamond1.ms3d", 1, 10},
        {"diamond2.ms3d", 1, 10},
        {"diamond3.ms3d", 1, 10},
        // the repulsor grows to 25 times its size: 250 units, the reach of its push
        {"repulsor.ms3d", 9.5f, 10.5f},
        {"shield.ms3d", 6, 15},
        {"leveldone.ms3d", 2, 40},
        {"gameover.ms3d", 2, 40},
        {"bfsky02.ms3d", 10000, 20000},
        {"bfsky03.ms3d", 10000, 20000},
        {"basesky1.ms3d", 10000, 20000},
    };
    // The radius bounds are in model units and catch a model exported at the wrong scale. The
    // debris models are loaded a second time below for their texture count, which ExpectModel does
    // not limit.
    for (const auto& m : models) ExpectModel(m.name, m.minR, m.maxR);
    for (const char* d : {"debris1.ms3d", "debris2.ms3d", "debris3.ms3d"})
        EXPECT_LE(LoadModel(d).textures, 3) << d;
}

TEST(DataCheck, MissilesEndWhereTheirFlareAndFlameSit) {
    // A flying missile draws its flare and exhaust flame at (0, 0, -1.05) of its own frame,
    // nose along +z: the nozzle must be there, not buried inside the body.
    for (const char* name : {"missile1.ms3d", "missileleech.ms3d", "missileemp.ms3d",
                             "missilewarp.ms3d", "missileion.ms3d", "mirvmissile.ms3d"}) {
        SCOPED_TRACE(name);
        LoadedModel m = LoadModel(name);
        ASSERT_TRUE(m.ok);
        // The rearmost vertex may lie between z = -1.10 and z = -1.00. The next check wants the
        // nose beyond 0.5, which also catches a model that points backwards.
        EXPECT_NEAR(m.minZ, -1.05f, 0.05f);
        EXPECT_GT(m.maxZ, 0.5f);
    }
}

TEST(DataCheck, CollisionTreesBuildForEveryModel) {
    // The library builds each model's collision tree on first load and caches it under
    // MS_Models/ of the working folder: build them in a scratch folder.
    ScopedWorkDir scratch("col");
    // The path is relative, so the folder is made inside the scratch folder and must exist before
    // the first tree is written.
    ASSERT_EQ(mkdir("MS_Models", 0755), 0);
    // The working folder has already changed here, so this also shows that DataPath still reaches
    // the game data from elsewhere.
    ASSERT_TRUE(std::filesystem::is_directory(DataPath("MS_Models")));
    std::vector<std::string> names;
    // The size test comes first because size() - 5 is unsigned: for a two-letter name it would
    // wrap to a huge offset and compare would throw.
    for (const std::string& n : FilesUnder(DataPath("MS_Models")))
        if (n.size() > 5 && n.compare(n.size() - 5, 5, ".ms3d") == 0) names.push_back(n);
    for (const std::string& n : names) {
        FILE* f = std::fopen(DataPath("MS_Models/" + n).c_str(), "rb");
        ASSERT_NE(f, nullptr) << n;
        ModelTemplate t;
        // Texture names are not needed here, so null is passed for them. The true asks for the
        // collision tree that the rays below are tested against.
        EXPECT_TRUE(t.LoadMilkshape(f, nullptr, n.c_str(), true)) << n;
        std::fclose(f);
        // a ray through the centre meets every closed model
        platform::Vec3 hit, normal;
        // Each segment runs from two radii on one side of the origin to two radii on the other, so
        // with r = 10 it goes from -20 to 20. The three axes are tried in turn and one hit is
        // enough: a ring open along z is missed by the first ray but can be met by the second.
        float r = t.GetRadius();
        EXPECT_TRUE(
            t.RayHit(platform::Vec3{0, 0, -2 * r}, platform::Vec3{0, 0, 2 * r}, hit, normal) ||
            t.RayHit(platform::Vec3{-2 * r, 0, 0}, platform::Vec3{2 * r, 0, 0}, hit, normal) ||
            t.RayHit(platform::Vec3{0, -2 * r, 0}, platform::Vec3{0, 2 * r, 0}, hit, normal))
            << n;
        // The cache name is the full model name plus .col, as in pylon2.ms3d.col. The result is
        // ignored, so a file that is not there fails nothing.
        std::remove(("MS_Models/" + n + ".col").c_str());
    }
    // With an empty or half-filled model folder the loop would check little or nothing and still
    // pass; this count prevents that.
    EXPECT_GT(names.size(), 70u);
}

TEST(DataCheck, PlanetScriptLoadsAsTexturedSphere) {
    FILE* f = std::fopen(DataPath("Planet10.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    ModelTemplate t;
    EXPECT_TRUE(t.LoadScript(f));
    std::fclose(f);
    EXPECT_GE(t.textureCount, 1);
    ASSERT_GE(t.patchCount, 1);
    EXPECT_EQ(t.patches[0].texture, 0);
    // a sphere: every vertex at the same distance, normals pointing outwards
    float r = t.GetRadius();
    for (int i = 0; i < t.vertexCount; ++i) {
        const TemplateVertex& v = t.vertices[i];
        // The tolerance grows with the model, a thousandth of the radius: 0.1 unit at radius 100.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), r, r * 0.001f);
        // A zero normal has no direction and its dot product would be 0, failing the check below,
        // so such vertices are skipped. For the others a positive dot product means the normal
        // leans away from the centre.
        if (v.nx != 0 || v.ny != 0 || v.nz != 0) {
            EXPECT_GT(v.x * v.nx + v.y * v.ny + v.z * v.nz, 0) << i;
        }
    }
}

// Each line of shiplist.txt names one class file under shipdata/, and the position of the line is
// the class number. Reordering the list therefore breaks the checks tied to an index here and in
// the next test.
TEST(DataCheck, ShipClassesHaveEveryKeyAndTheirModels) {
    std::vector<std::string> list = Lines(DataPath("shipdata/shiplist.txt"));
    ASSERT_GE(list.size(), 14u);
    ASSERT_LE(list.size(), 32u);
    const char* keys[] = {"ShipName",
                          "ShipModelFile",
                          "Texture",
                          "NumGunPorts",
                          "Gunport1Pos",
                          "Gunport2Pos",
                          "Gunport3Pos",
                          "Gunport4Pos",
                          "GunCycle",
                          "GunType",
                          "shieldMax",
                          "HealthMax",
                          "shieldRegen",
                          "NumEngines",
                          "Engine1Pos",
                          "Engine2Pos",
                          "Mass",
                          "MaxThrust",
                          "MaxAB",
                          "ManeuverThrust",
                          "MaxVelocity",
                          "MaxAngular",
                          "spacedrag",
                          "SpaceAngularDrag",
                          "CockpitPosition",
                          "playable",
                          "BossShip",
                          "class",
                          "desc"};
    // Dropping or adding a key above stops the build until this count is changed too.
    static_assert(sizeof keys / sizeof keys[0] == 29);
    std::set<std::string> models, names;
    std::vector<int> bosses;
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i]);
        // Lines drops the line break, so 1 is added back for it: a three-letter name counts as 4
        // and passes, a two-letter one fails.
        ASSERT_GE(list[i].size() + 1, 4u) << "a short line ends the list";
        KeyValueFile kv;
        ASSERT_TRUE(kv.Load(DataPath("shipdata/" + list[i]).c_str()));
        // Every key is required whatever the counts say: a class with one gun port still needs
        // Gunport4Pos, and one without engines still needs Engine2Pos.
        for (const char* k : keys) EXPECT_TRUE(kv.HasKey(k)) << k;
        EXPECT_GT(kv.GetInt("HealthMax"), 0);
        EXPECT_GT(kv.GetInt("shieldMax"), 0);
        EXPECT_GE(kv.GetInt("class"), 0);
        EXPECT_LE(kv.GetInt("class"), 2);
        int ports = kv.GetInt("NumGunPorts"), engines = kv.GetInt("NumEngines");
        EXPECT_GE(ports, 1);
        EXPECT_LE(ports, 4);
        EXPECT_GE(engines, 0);
        EXPECT_LE(engines, 2);
        // The fourth class in the list must use all four ports; the others may have from one to
        // four.
        if (i == 3) {
            EXPECT_EQ(ports, 4);
        }
        // The playable classes are exactly the first six lines, 0 to 5. A new class put among them
        // pushes the last one to index 6, and this check fails.
        EXPECT_EQ(kv.GetBool("playable"), i <= 5);
        // Zero marks an ordinary ship; other values are collected and compared after the loop.
        if (int b = kv.GetInt("BossShip")) bosses.push_back(b);
        // flight constants near the defaults (thrust 40, speed 180, turn 0.4 half-turns/s)
        EXPECT_GE(kv.GetFloat("MaxThrust"), 25.0f);
        EXPECT_LE(kv.GetFloat("MaxThrust"), 70.0f);
        EXPECT_GE(kv.GetFloat("MaxVelocity"), 120.0f);
        EXPECT_LE(kv.GetFloat("MaxVelocity"), 250.0f);
        EXPECT_GE(kv.GetFloat("MaxAngular"), 0.25f);
        EXPECT_LE(kv.GetFloat("MaxAngular"), 0.7f);
        EXPECT_GT(kv.GetFloat("spacedrag"), 0.0f);
        // texts longer than their record fields are cut, and a cut model or skin name is not found
        EXPECT_LT(std::strlen(kv.GetString("ShipModelFile")), 128u);
        EXPECT_LT(std::strlen(kv.GetString("Texture")), 64u);
        // the laser takes its bolt cell (0..7 of laser2.bmp) and fire sound from GunType
        EXPECT_GE(kv.GetInt("GunType"), 0);
        EXPECT_LE(kv.GetInt("GunType"), 7);
        EXPECT_LT(std::strlen(kv.GetString("ShipName")), 64u);
        EXPECT_LT(std::strlen(kv.GetString("desc")), 1024u);
        // insert reports false in second when the same name is already in the set.
        EXPECT_TRUE(names.insert(kv.GetString("ShipName")).second)
            << "names select the special: keep them apart";
        std::string model = kv.GetString("ShipModelFile");
        // A set keeps one entry for classes that share a model, so the limit after the loop counts
        // distinct models.
        models.insert(model);
        std::string skin = kv.GetString("Texture");
        EXPECT_TRUE(Exists(DataPath(skin))) << skin;
        LoadedModel m = LoadModel(model);
        ASSERT_TRUE(m.ok) << model;
        EXPECT_GE(m.textures, 2) << "a class skin replaces texture 0 or 1";
        EXPECT_GE(m.radius, 6.0f) << model;
        EXPECT_LE(m.radius, 9.0f) << model;
        EXPECT_LE(m.triangles, 2000);
        for (const std::string& t : m.textureNames) EXPECT_TRUE(Exists(DataPath(t))) << t;
    }
    // Sorting makes the order of the list irrelevant. The comparison then demands exactly three
    // boss ships, so a repeated number fails as well as a missing one.
    std::sort(bosses.begin(), bosses.end());
    EXPECT_EQ(bosses, (std::vector<int>{1, 6, 7}));
    // 47 fixed names and 28 class models fill the 75 slots exactly.
    EXPECT_LE(models.size(), 28u) << "the 75-slot model library holds 47 fixed names";
    for (const char* special : {"tigershark", "tempest", "cyclone", "firebolt", "claw", "solaris",
                                "renown", "intrepid", "osprey", "saucer", "fireboltdrone"}) {
        bool found = false;
        // Upper and lower case are treated alike, and |= keeps an earlier match when later names
        // differ.
        for (const std::string& n : names) found |= strcasecmp(n.c_str(), special) == 0;
        EXPECT_TRUE(found) << special;
    }
}

// Classes 1 and 12 must name the same model file, and that model carries its hull texture at index
// 0, while class 0 carries its own at index 1. Swapping the texture order inside either model
// fails here.
TEST(DataCheck, ClassesOneAndTwelveShareTheModelWhoseSkinIsTextureZero) {
    std::vector<std::string> list = Lines(DataPath("shipdata/shiplist.txt"));
    ASSERT_GE(list.size(), 13u);
    KeyValueFile c0, c1, c12;
    ASSERT_TRUE(c0.Load(DataPath("shipdata/" + list[0]).c_str()));
    ASSERT_TRUE(c1.Load(DataPath("shipdata/" + list[1]).c_str()));
    ASSERT_TRUE(c12.Load(DataPath("shipdata/" + list[12]).c_str()));
    // class 0's model is loaded first, so class 1's lands in library slot 1
    EXPECT_STRNE(c0.GetString("ShipModelFile"), c1.GetString("ShipModelFile"));
    EXPECT_STREQ(c1.GetString("ShipModelFile"), c12.GetString("ShipModelFile"));
    LoadedModel m1 = LoadModel(c1.GetString("ShipModelFile"));
    LoadedModel m0 = LoadModel(c0.GetString("ShipModelFile"));
    ASSERT_TRUE(m1.ok && m0.ok);
    EXPECT_NE(m1.textureNames[0].find("hull_"), std::string::npos);
    EXPECT_NE(m0.textureNames[1].find("hull_"), std::string::npos);
}

TEST(DataCheck, ImagesHaveTheirSizesAndKeys) {
    const struct {
        const char* name;
        uint32_t w, h;
    } sized[] = {{"font.tga", 256, 256},       {"infltico.bmp", 256, 256},
                 {"radarbg.bmp", 256, 256},    {"buttons.jpg", 256, 256},
                 {"titleflare.tga", 256, 128}, {"pwrframe.tga", 256, 256},
                 {"fxframe.tga", 256, 256},    {"pwrlights.tga", 256, 256}};
    for (const auto& s : sized) {
        platform::Image img = Picture(s.name);
        EXPECT_EQ(img.Width(), s.w) << s.name;
        EXPECT_EQ(img.Height(), s.h) << s.name;
    }
    // These pictures may have any size as long as they are square. The width is also checked
    // against 0, because an empty picture has equal sides too.
    for (const char* square : {"loading.jpg", "chars/lance.jpg", "chars/jackie.jpg",
                               "chars/ethan.jpg", "chars/tshark.jpg", "chars/claw.jpg",
                               "chars/solaris.jpg", "chars/clay.jpg", "chars/alien.jpg"}) {
        platform::Image img = Picture(square);
        EXPECT_EQ(img.Width(), img.Height()) << square;
        EXPECT_GT(img.Width(), 0u) << square;
    }
    // keyed art: exact black where nothing is drawn, and drawn texels that are not black
    const struct {
        const char* name;
        uint32_t x, y;
    } keyed[] = {
        {"infltico.bmp", 250, 250},  {"infltico.bmp", 100, 200}, {"radarbg.bmp", 2, 2},
        {"radarbg.bmp", 250, 120},   {"pwrlights.tga", 2, 2},    {"laser2.bmp", 1, 1},
        {"titleflare.tga", 10, 120}, {"SFX/sparklen.bmp", 0, 0}, {"SFX/lightning0.tga", 0, 0}};
    // Alpha is forced to 255 before comparing, so only the colour counts: 0x00000000 and
    // 0xFF000000 both pass as black.
    for (const auto& k : keyed)
        EXPECT_EQ(Picture(k.name).At(k.x, k.y) | 0xFF000000u, kBlack) << k.name;
    const struct {
        const char* name;
        uint32_t x, y;
    } drawn[] = {{"infltico.bmp", 10, 50},
                 {"infltico.bmp", 215, 150},
                 {"radarbg.bmp", 114, 60},
                 {"pwrlights.tga", 10, 180},
                 {"titleflare.tga", 128, 60}};
    for (const auto& d : drawn) EXPECT_NE(Picture(d.name).At(d.x, d.y), kBlack) << d.name;
    // the loading picture is a JPEG that the game loads keyed with opaque black: any texel
    // decoded as exact black would be a hole
    platform::Image loading = Picture("loading.jpg");
    // ASSERT stops at the first black texel; EXPECT could print a message for each texel of the
    // picture.
    for (uint32_t t : loading.Texels()) ASSERT_NE(t, kBlack) << "loading.jpg";
    platform::Image cursors = Picture("cursors.bmp");
    // The cursor sheet is keyed with opaque red instead of black. The two probes are the bottom
    // right corner and the last column of the left half in the top row.
    EXPECT_EQ(cursors.At(cursors.Width() - 1, cursors.Height() - 1), 0xFFFF0000u);
    EXPECT_EQ(cursors.At(cursors.Width() / 2 - 1, 0), 0xFFFF0000u);
    int painted = 0;
    // Each comparison adds 0 or 1, giving the number of texels that differ from the key. A sheet
    // filled with red would pass both probes above but fails the count.
    for (uint32_t t : cursors.Texels()) painted += t != 0xFFFF0000u;
    EXPECT_GT(painted, 100);
    platform::Image title = Picture("titleflare.tga");
    // Rows 109 to 127 must be black over the full width, 19 rows of 256 texels.
    for (uint32_t y = 109; y < 128; ++y)
        for (uint32_t x = 0; x < 256; ++x) ASSERT_EQ(title.At(x, y), kBlack) << x << "," << y;
}

TEST(DataCheck, FlameGradientIsHotAtVOneAndKeyedAtVZero) {
    // Exhaust cones sample v = 1 at the nozzle and v = 0..0.3 at the flickering tip; the fire
    // ring samples v = 1 at its leading edge. The hot end must therefore be the bottom row.
    platform::Image flame = Picture("flame.bmp");
    ASSERT_GT(flame.Height(), 1u);
    // Sums the three colour bytes and leaves alpha out, so the result runs from 0 to 765.
    auto brightness = [](uint32_t t) {
        return ((t >> 16) & 0xFF) + ((t >> 8) & 0xFF) + (t & 0xFF);
    };
    // Once every row is known to have a single colour, the checks below need to read only column
    // 0.
    for (uint32_t y = 0; y < flame.Height(); ++y)
        for (uint32_t x = 1; x < flame.Width(); ++x)
            ASSERT_EQ(flame.At(x, y), flame.At(0, y)) << "row " << y << " varies across u";
    EXPECT_EQ(flame.At(0, 0), kBlack) << "the cool end fades into the key";
    // The bottom row must reach 720 of the possible 765, an average of 240 per channel.
    EXPECT_GE(brightness(flame.At(0, flame.Height() - 1)), 3u * 240u)
        << "the nozzle end is white hot";
    // The loop starts at 1 because each row is compared with the one above it. Equal neighbours
    // pass, so flat steps are allowed, but no row may be darker than the one before.
    for (uint32_t y = 1; y < flame.Height(); ++y)
        EXPECT_GE(brightness(flame.At(0, y)), brightness(flame.At(0, y - 1))) << "row " << y;
}

TEST(DataCheck, EveryPictureDecodesAndTexturesArePowersOfTwo) {
    const std::vector<std::string> files = FilesUnder(KORVANE_DATA_DIR);
    int pictures = 0;
    for (const std::string& f : files) {
        // The last four characters are compared as they stand, in lower case and with the dot.
        // Names of four characters or fewer get an empty extension and are passed over.
        std::string ext = f.size() > 4 ? f.substr(f.size() - 4) : "";
        if (ext != ".bmp" && ext != ".tga" && ext != ".jpg") continue;
        ++pictures;
        platform::Image img = Picture(f);
        // v & (v - 1) clears the lowest set bit, which leaves 0 only for a power of two: 256 & 255
        // is 0, but 96 & 95 is 64. Zero would pass that step, so it is ruled out first.
        auto pow2 = [](uint32_t v) { return v && !(v & (v - 1)); };
        EXPECT_TRUE(pow2(img.Width()) && pow2(img.Height()))
            << f << " " << img.Width() << "x" << img.Height();
        if (ext == ".bmp") {
            // uncompressed: the pixel data fills the file
            std::ifstream in(DataPath(f), std::ios::binary);
            std::string b((std::istreambuf_iterator<char>(in)), {});
            // A BMP starts with a 14-byte file header and a 40-byte info header. The check also
            // makes the reads of bytes 30 to 33 valid.
            ASSERT_GE(b.size(), 54u) << f;
            // These four bytes are the compression field, and 0 means plain pixels. Joined with
            // OR, one non-zero byte is enough to fail.
            EXPECT_EQ(b[30] | b[31] | b[32] | b[33], 0) << f << " is compressed";
        }
    }
    EXPECT_GT(pictures, 80);
}

// Walks the 94 printable characters from '!' to '~' through the sheet as it is packed: left to
// right, one spare column after each glyph, rows 31 texels apart with cells 30 high. The widths
// must match the picture, as a single wrong one shifts every later cell in its row.
TEST(DataCheck, FontGlyphsFillTheirCellsOnly) {
    static const int widths[94] = {6,  11, 15, 9,  21, 14, 5,  7,  7,  8,  13, 6,  6,  6,  7,  13,
                                   5,  12, 9,  13, 10, 13, 12, 12, 13, 6,  6,  11, 13, 11, 12, 18,
                                   13, 13, 19, 17, 10, 12, 15, 12, 5,  7,  15, 7,  18, 12, 19, 13,
                                   19, 14, 9,  13, 12, 15, 18, 15, 15, 14, 7,  7,  7,  13, 13, 6,
                                   13, 13, 14, 13, 14, 7,  13, 11, 5,  10, 13, 5,  17, 11, 13, 13,
                                   13, 7,  9,  7,  11, 12, 17, 12, 12, 13, 8,  5,  8,  13};
    platform::Image font = Picture("font.tga");
    ASSERT_EQ(font.Width(), 256u);
    ASSERT_TRUE(font.SourceHadAlpha());
    std::vector<bool> inCell(256 * 256, false);
    int x = 0, y = 0;
    const int rowStarts[5] = {'!', '8', 'K', '\\', 'q'};
    int row = 0;
    for (int i = 0; i < 94; ++i) {
        // A glyph that would cross the right edge starts a new row. The first 23 widths add up to
        // 228, plus 23 spare columns gives x = 251; the next glyph is 12 wide and 263 is over 256,
        // so '8' (33 + 23) opens the second row.
        if (x + widths[i] > 256) {
            x = 0;
            y += 31;
            ++row;
            EXPECT_EQ(33 + i, rowStarts[row]);
        }
        int covered = 0;
        for (int j = 0; j < 30; ++j)
            for (int k = 0; k < widths[i]; ++k) {
                // Marks the texel as belonging to a cell, indexed by row times 256 plus column.
                // The final loop uses the marks to find stray texels.
                inCell[size_t((y + j) * 256 + x + k)] = true;
                uint32_t t = font.At(uint32_t(x + k), uint32_t(y + j));
                // Only texels that are more than half opaque count as covered, so a faint smear
                // does not pass for a glyph.
                covered += (t >> 24) > 128;
                if (t >> 24) {
                    EXPECT_EQ(t & 0xFFFFFF, 0xFFFFFFu)
                        << "glyph " << char(33 + i) << " antialiases in alpha only";
                }
            }
        EXPECT_GT(covered, 4) << "glyph " << char(33 + i);
        x += widths[i] + 1;
    }
    EXPECT_EQ(row, 4);
    // Spare columns, gaps between rows and the area below the last row must be fully transparent,
    // or neighbouring glyphs would pick up stray dots at their edges.
    for (int i = 0; i < 256 * 256; ++i)
        if (!inCell[size_t(i)]) {
            ASSERT_EQ(font.Texels()[size_t(i)] >> 24, 0u) << "texel " << i << " outside the cells";
        }
}

TEST(DataCheck, SoundsAreMono16BitPcm) {
    const char* names[] = {
        "shot0",      "shot1",      "shot2",    "shot3",    "shot4",   "shot5",      "hit1",
        "hit2",       "explode1",   "explode2", "explode3", "biggun1", "biggun2",    "rocket1",
        "misslebeep", "thrust",     "pickup",   "button",   "vampire", "hyperspace", "alert",
        "missilein",  "specshield", "minedrop", "repulsor", "leech",   "warpweb",    "emp",
        "ion",        "mirv",       "warpin",   "warpout"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        std::ifstream f(DataPath(std::string("sounds/") + n + ".wav"), std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(f)), {});
        ASSERT_GE(b.size(), 44u);
        // WAV numbers are little-endian. The cast to unsigned char keeps a byte such as 0x88 from
        // turning negative and spreading sign bits; bytes 22 56 in hex give 0x5622, which is
        // 22050.
        auto u16 = [&](size_t o) {
            return unsigned((unsigned char)b[o]) | unsigned((unsigned char)b[o + 1]) << 8;
        };
        auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
        EXPECT_EQ(b.compare(0, 4, "RIFF"), 0);
        // Matching both tags at once requires the format chunk to come first.
        EXPECT_EQ(b.compare(8, 8, "WAVEfmt "), 0);
        EXPECT_EQ(u16(20), 1u) << "PCM";
        EXPECT_EQ(u16(22), 1u) << "mono";
        EXPECT_TRUE(u32(24) == 22050 || u32(24) == 44100);
        EXPECT_EQ(u16(34), 16u);
        // The data chunk starts at 36 only when the format chunk has its plain 16 bytes and
        // nothing lies between them. The samples then begin at byte 44 and, by the next check, run
        // to the end of the file.
        EXPECT_EQ(b.compare(36, 4, "data"), 0);
        EXPECT_EQ(u32(40), b.size() - 44);
        EXPECT_GT(u32(40), 1000u);
    }
}

TEST(DataCheck, SongsAreLongEnoughOggVorbis) {
    std::vector<std::string> list = Lines(DataPath("music/music.txt"));
    ASSERT_EQ(list.size(), 8u);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i]);
        EXPECT_GE(list[i].size(), 3u);
        EXPECT_LE(list[i].size(), 56u);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(DataPath("music/" + list[i]).c_str(), &vf), 0);
        // The -1 asks for the whole stream instead of one link. An error comes back as a negative
        // number and so fails the length check below.
        double seconds = ov_time_total(&vf, -1);
        vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr);
        EXPECT_LE(info->channels, 2);
        // The first song of the list must last over two minutes, the others over 20 seconds.
        EXPECT_GT(seconds, i == 0 ? 120.0 : 20.0);
        // ov_clear also closes the file. It has to come last, because info points into data owned
        // by vf.
        ov_clear(&vf);
    }
}

TEST(DataCheck, TauntsAndDefaultConfiguration) {
    std::vector<std::string> taunts = Lines(DataPath("taunts.txt"));
    ASSERT_EQ(taunts.size(), 8u);
    for (const std::string& t : taunts) {
        EXPECT_LE(t.size(), 84u) << t;
        EXPECT_NE(t[0], '#');
        // A taunt may hold one %s and no other percent sign, so both "100% sure" and "%%" fail. A
        // lone percent at the very end fails too, as compare then sees one character instead of
        // two.
        size_t first = t.find('%');
        if (first != std::string::npos) {
            EXPECT_EQ(t.compare(first, 2, "%s"), 0) << t;
            EXPECT_EQ(t.find('%', first + 1), std::string::npos) << t;
        }
    }
    // Opened in binary so that the comparison is byte for byte, line endings included. Whoever
    // changes the built-in default document must change this file with it.
    std::ifstream f(DataPath("KRConfig.xml"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(text, std::string(GameConfig::DefaultDocument()));
}
