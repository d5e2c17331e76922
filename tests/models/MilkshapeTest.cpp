/*
 * Builds MilkShape files in memory with Ms3dWriter, loads them and compares the resulting template
 * with what was written. The format keeps texture coordinates per triangle corner while a template
 * keeps them per vertex, so much of this is about when a vertex must be copied. Other tests cover
 * material settings, texture numbering, the count limits and damaged input. Most go through
 * LoadMilkshapeBytes; the one for the reader's own messages calls MilkshapeData::Read directly,
 * since the template loader leaves a general message in their place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModelTestSupport.h"
#include "Ms3dWriter.h"
#include "models/MilkshapeData.h"
#include "models/ModelTemplate.h"
#include "models/ModelTrace.h"

namespace {

// Gives the smallest complete model: one triangle in one group that uses material 0. It is
// returned by value, so each test can change or damage its own copy.
Ms3dWriter OneTriangle() {
    Ms3dWriter w;
    w.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Ms3dWriter::Triangle t;
    t.v[0] = 0;
    t.v[1] = 1;
    t.v[2] = 2;
    w.triangles = {t};
    Ms3dWriter::Group g;
    g.triangles = {0};
    g.material = 0;
    w.groups = {g};
    w.materials.push_back({});
    return w;
}

TEST(Milkshape, CubeSplitsVerticesWhoseCornersNeedOtherCoordinates) {
    Ms3dWriter w = Ms3dWriter::Cube();
    ModelTemplate t;
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t));
    // The cube has eight corner positions, but faces that meet at a corner can need different
    // coordinates there, and each mismatch adds a vertex.
    EXPECT_GT(t.vertexCount, 8);
    ASSERT_EQ(t.patchCount, 1);
    const TemplatePatch& p = t.patches[0];
    ASSERT_EQ(p.indexCount, 36);
    ASSERT_EQ(p.primitiveCount, 1);
    EXPECT_EQ(p.primitives[0].type, PrimTriList);
    EXPECT_EQ(p.primitives[0].indexCount, 36u);
    // Every corner ends on a vertex at its own position with its own coordinates.
    for (size_t tri = 0; tri < w.triangles.size(); ++tri) {
        for (int k = 0; k < 3; ++k) {
            // Corner k of triangle tri is at tri * 3 + k, so corner 1 of triangle 2 is index 7.
            // This relies on the patch keeping the triangles in file order.
            const int idx = p.indices[tri * 3 + k];
            // The index is checked with ASSERT, as it is about to be used to read the vertex
            // array.
            ASSERT_GE(idx, 0);
            ASSERT_LT(idx, t.vertexCount);
            const TemplateVertex& v = t.vertices[idx];
            const Ms3dWriter::Vertex& fv = w.vertices[w.triangles[tri].v[k]];
            EXPECT_EQ(v.x, fv.x);
            EXPECT_EQ(v.y, fv.y);
            EXPECT_EQ(v.z, fv.z);
            // Coordinates are copied as they stand, with no flip of the vertical one. The vertex
            // colour is opaque white.
            EXPECT_EQ(v.u, w.triangles[tri].s[k]);
            EXPECT_EQ(v.v, w.triangles[tri].t[k]);
            EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        }
    }
    // No two vertices hold the same position and coordinates twice in this mapping, except
    // where a corner met an earlier split copy (copies are never matched again): at most
    // one vertex per corner visit.
    EXPECT_LE(t.vertexCount, 8 + 36);
    // The square root of 3 is the distance from the centre to a corner of a cube whose half edge
    // is 1.
    EXPECT_FLOAT_EQ(t.boundingRadius, std::sqrt(3.0f));
    EXPECT_EQ(t.textureCount, 1);
    EXPECT_FALSE(t.secondTexture);
}

TEST(Milkshape, SharedCornerWithSameCoordinatesIsNotSplitButDifferentOnesAlwaysAre) {
    Ms3dWriter w;
    w.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    Ms3dWriter::Triangle a, b, c;
    // A vertex takes the coordinates of the first corner that uses it. Here vertex 0 gets (0, 0),
    // vertex 1 gets (1, 0) and vertex 2 gets (0, 1); later corners are compared with these.
    a.v[0] = 0, a.v[1] = 1, a.v[2] = 2;
    a.s[0] = 0, a.s[1] = 1, a.s[2] = 0;
    a.t[0] = 0, a.t[1] = 0, a.t[2] = 1;
    // b shares vertices 1 and 2 with the same coordinates: no split.
    b.v[0] = 1, b.v[1] = 3, b.v[2] = 2;
    b.s[0] = 1, b.s[1] = 1, b.s[2] = 0;
    b.t[0] = 0, b.t[1] = 1, b.t[2] = 1;
    // c uses vertex 0 twice over with coordinates of its own: two splits, although the
    // second meets the first copy's coordinates.
    c.v[0] = 0, c.v[1] = 3, c.v[2] = 0;
    c.s[0] = 0.5f, c.s[1] = 1, c.s[2] = 0.5f;
    c.t[0] = 0.5f, c.t[1] = 1, c.t[2] = 0.5f;
    w.triangles = {a, b};
    Ms3dWriter::Group g;
    g.triangles = {0, 1};
    w.groups = {g};
    ModelTemplate t;
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t));
    EXPECT_EQ(t.vertexCount, 4);

    w.triangles.push_back(c);
    w.groups[0].triangles.push_back(2);
    ModelTemplate t2;
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t2));
    // The first corner of c wants (0.5, 0.5) but vertex 0 holds (0, 0), so copy 4 is made. Vertex
    // 3 already has (1, 1) from b and is reused. The last corner is compared with vertex 0 again
    // and not with copy 4, so copy 5 follows: 4 + 2 = 6 vertices.
    EXPECT_EQ(t2.vertexCount, 6);
    EXPECT_EQ(t2.patches[0].indices[6], 4);
    EXPECT_EQ(t2.patches[0].indices[7], 3);
    EXPECT_EQ(t2.patches[0].indices[8], 5);
    EXPECT_EQ(t2.vertices[4].u, 0.5f);
    EXPECT_EQ(t2.vertices[5].u, 0.5f);
    // A group without a material has no texture and no material byte.
    EXPECT_EQ(t2.patches[0].material, 255);
    EXPECT_EQ(t2.patches[0].texture, -1);
    EXPECT_EQ(t2.materialCount, 0);
}

// A material name that begins with "dbl" in any case makes the patch double-sided; the same
// letters at the end don't. A transparency below 0.7 makes it translucent and turns lighting off,
// while 0.7 itself still counts as opaque. The two rules are independent, as the last case shows
// by meeting both.
TEST(Milkshape, MaterialNamesAndTransparencyDecidePatchStates) {
    struct Case {
        const char* name;
        float transparency;
        uint8_t doubleSided;
        bool additive;
    } cases[] = {
        {"dblWing", 1.0f, 1, false}, {"DBLwing", 1.0f, 1, false}, {"wingdbl", 1.0f, 0, false},
        {"plain", 0.69f, 0, true},   {"plain", 0.7f, 0, false},   {"dbl", 0.5f, 1, true},
    };
    for (const Case& c : cases) {
        Ms3dWriter w = OneTriangle();
        w.materials[0].name = c.name;
        w.materials[0].transparency = c.transparency;
        ModelTemplate t;
        ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t)) << c.name;
        const TemplatePatch& p = t.patches[0];
        EXPECT_EQ(p.doubleSided, c.doubleSided) << c.name << " " << c.transparency;
        EXPECT_EQ((p.flags & Translucent) != 0, c.additive) << c.name << " " << c.transparency;
        EXPECT_EQ(p.lit, c.additive ? 0 : 1) << c.name << " " << c.transparency;
        EXPECT_EQ(p.material, 0);
    }
}

TEST(Milkshape, AlphaMapTakesTheNextTextureNumberAndTwoCoordinateSets) {
    Ms3dWriter w = OneTriangle();
    w.materials[0].texture = "hull.bmp";
    w.materials[0].alphaMap = "glow.tga";
    // The top bit of the mode byte asks for sphere mapping. The field is signed, so 0x80 needs the
    // cast and is stored as -128.
    w.materials[0].mode = static_cast<int8_t>(0x80);
    Ms3dWriter::Material second;
    second.texture = "deck.jpg";
    w.materials.push_back(second);
    ModelTemplate t;
    ModelTemplate::TextureNames names = {};
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t, &names));
    EXPECT_TRUE(t.secondTexture);
    EXPECT_EQ(t.textureCount, 3);
    // Numbers are handed out in one run over all materials, with an alpha map directly after its
    // own texture: hull 0, glow 1, deck 2. The second material therefore starts at 2, and -1 means
    // that it has no second texture.
    EXPECT_EQ(t.materials[0].texture, 0);
    EXPECT_EQ(t.materials[0].secondTexture, 1);
    EXPECT_EQ(t.materials[0].sphereMap, 1);
    EXPECT_EQ(t.materials[1].texture, 2);
    EXPECT_EQ(t.materials[1].secondTexture, -1);
    EXPECT_EQ(t.materials[1].sphereMap, 0);
    EXPECT_STREQ(names[0], "MS_Models/hull.bmp");
    EXPECT_STREQ(names[1], "MS_Models/glow.tga");
    EXPECT_STREQ(names[2], "MS_Models/deck.jpg");
    EXPECT_EQ(t.patches[0].texture, 0);
    EXPECT_EQ(t.patches[0].secondTexture, 1);
    // The vertices of a patch with a second texture are marked as carrying a second coordinate
    // set.
    EXPECT_EQ(t.vertices[t.patches[0].indices[1]].hasSecondCoords, 1);
}

TEST(Milkshape, TextureNamesStayTerminatedAndNumbersPastTheTableAreSkipped) {
    Ms3dWriter w = OneTriangle();
    w.materials.clear();
    for (int i = 0; i < 14; ++i) {
        Ms3dWriter::Material m;
        m.texture = "t" + std::to_string(i) + ".bmp";
        w.materials.push_back(m);
    }
    w.materials[3].texture = std::string(128, 'x');  // fills its field: no terminator in the file
    ModelTemplate t;
    ModelTemplate::TextureNames names;
    // The table is filled with a visible character first, so a name stored without its terminator
    // would run on into the filler and fail the length check.
    std::memset(names, '#', sizeof names);
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t, &names));
    // The count covers all 14 materials, whether or not the table has room for each name.
    EXPECT_EQ(t.textureCount, 14);
    EXPECT_STREQ(names[11], "MS_Models/t11.bmp");
    EXPECT_EQ(std::strlen(names[3]), 128u);
    // The directory takes 10 characters of the 128 that a name may have, so 118 of the 128 x's
    // remain.
    EXPECT_EQ(std::string(names[3]), "MS_Models/" + std::string(118, 'x'));
}

// Both limits are tested on each side: 16384 vertices and 37268 triangles load, one more of either
// is refused, and so is a count of zero. The trace is the loader's general message, which is the
// last one written whatever limit was broken.
TEST(Milkshape, CountLimits) {
    struct Case {
        int vertices;
        int triangles;
        bool loads;
        const char* trace;
    } cases[] = {
        {16384, 1, true, ""},
        {16385, 1, false, "Original Milkshape Data Failure...\n"},
        {3, 37268, true, ""},
        {3, 37269, false, "Original Milkshape Data Failure...\n"},
        {0, 1, false, "Original Milkshape Data Failure...\n"},
        {3, 0, false, "Original Milkshape Data Failure...\n"},
    };
    for (const Case& c : cases) {
        Ms3dWriter w;
        for (int i = 0; i < c.vertices; ++i) {
            w.vertices.push_back({static_cast<float>(i % 7), static_cast<float>(i % 5), 0});
        }
        Ms3dWriter::Triangle tri;
        tri.v[0] = 0, tri.v[1] = 1, tri.v[2] = 2;
        // The same triangle is repeated with the same coordinates, so no vertex is split and only
        // the triangle count is put to the test.
        w.triangles.assign(static_cast<size_t>(c.triangles), tri);
        Ms3dWriter::Group g;
        for (int i = 0; i < c.triangles; ++i) g.triangles.push_back(static_cast<uint16_t>(i));
        w.groups = {g};
        ModelTemplate t;
        EXPECT_EQ(LoadMilkshapeBytes(w.Bytes(), t), c.loads) << c.vertices << " " << c.triangles;
        if (!c.loads) {
            EXPECT_STREQ(LastModelTrace(), c.trace);
            EXPECT_EQ(t.vertexCount, 0);
        } else {
            // One primitive holds all of a group's indices, beyond 16 bits too.
            EXPECT_EQ(t.patches[0].primitives[0].indexCount, 3u * c.triangles);
        }
    }
}

// Each case breaks one limit and keeps the counts read before it valid, so the message can be tied
// to that limit. For groups and materials, 129 is already too many.
TEST(Milkshape, ReaderTracesNameTheLimitThatWasBroken) {
    struct Case {
        int vertices, triangles, groups, materials;
        const char* trace;
    } cases[] = {
        {16385, 1, 0, 0, "Error: Milkshape Model exceeds maximum vertices.\n"},
        {0, 1, 0, 0, "Error: Milkshape Model has no vertices!\n"},
        {3, 37269, 0, 0, "Error: Milkshape Model exceeds maximum triangles.\n"},
        {3, 0, 0, 0, "Error: Milkshape Model has no triangles!\n"},
        {3, 1, 129, 0, "Error: Milkshape Model exceeds maximum groups.\n"},
        {3, 1, 0, 129, "Error: Milkshape Model exceeds maximum materials.\n"},
    };
    for (const Case& c : cases) {
        Ms3dWriter w;
        w.vertices.assign(static_cast<size_t>(c.vertices), {0, 0, 0});
        Ms3dWriter::Triangle tri;
        tri.v[0] = 0, tri.v[1] = 1, tri.v[2] = 2;
        w.triangles.assign(static_cast<size_t>(c.triangles), tri);
        w.groups.assign(static_cast<size_t>(c.groups), {});
        w.materials.assign(static_cast<size_t>(c.materials), {});
        MilkshapeData data;
        FILE* f = MemoryFile(w.Bytes());
        // Read is called without the template loader, so its specific message is still the last
        // trace. It doesn't close the stream, even on failure; the caller does.
        EXPECT_FALSE(data.Read(f));
        std::fclose(f);
        EXPECT_STREQ(LastModelTrace(), c.trace);
    }
}

TEST(Milkshape, DamagedFilesAreRefusedAndLeaveTheTemplateUnchanged) {
    const std::string good = OneTriangle().Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        Ms3dWriter w = OneTriangle();
        // The model has three vertices, so valid numbers are 0 to 2 and 3 is the first one
        // outside.
        w.triangles[0].v[2] = 3;
        cases.push_back({"triangle vertex past the vertices", w.Bytes()});
    }
    {
        Ms3dWriter w = OneTriangle();
        w.groups[0].triangles = {0, 1};
        cases.push_back({"group triangle past the triangles", w.Bytes()});
    }
    {
        Ms3dWriter w = OneTriangle();
        w.groups[0].material = 1;
        cases.push_back({"group material past the materials", w.Bytes()});
    }
    {
        Ms3dWriter w = OneTriangle();
        Ms3dWriter::Group g;
        // Every entry names triangle 0, which exists, so no single index is wrong. The model is
        // refused for the total that its groups list, which is held to the triangle limit as well.
        for (int i = 0; i < 37269; ++i) g.triangles.push_back(0);
        w.groups.push_back(g);
        cases.push_back({"groups listing more triangles than a model holds", w.Bytes()});
    }
    {
        // 16384 corners and 37268 triangles whose every corner needs its own coordinates: far
        // more vertices than 16-bit indices reach.
        Ms3dWriter w;
        for (int i = 0; i < 16384; ++i) w.vertices.push_back({static_cast<float>(i), 0, 0});
        Ms3dWriter::Group g;
        for (int i = 0; i < 37268; ++i) {
            Ms3dWriter::Triangle t;
            for (int k = 0; k < 3; ++k) {
                t.v[k] = static_cast<uint16_t>((i * 3 + k) % 16384);
                // All corners of triangle i get s = i, so a vertex met again in a later triangle
                // never matches. Of 37268 * 3 = 111804 corners, 16384 are first uses and the other
                // 95420 would each need a copy.
                t.s[k] = static_cast<float>(i);
            }
            w.triangles.push_back(t);
            g.triangles.push_back(static_cast<uint16_t>(i));
        }
        w.groups = {g};
        cases.push_back({"more split vertices than 16-bit indices reach", w.Bytes()});
    }
    // Every early end: in the header, the vertices, triangles, groups and materials.
    for (size_t cut : {size_t{5}, size_t{13}, size_t{20}, size_t{40}, size_t{120}, size_t{150},
                       size_t{170}, good.size() - 300, good.size() - 1}) {
        // Cuts at 5 and 13 end inside the 14-byte header. Three vertices of 15 bytes after a
        // two-byte count end at 61, so 20 and 40 fall among them.
        cases.push_back({"file cut short", good.substr(0, cut)});
    }
    for (const Case& c : cases) {
        ModelTemplate t;
        std::strcpy(t.name, "before");
        // Name and flag are set beforehand to show what a failed load touches. The name must
        // survive, but secondTexture must come back false, so it is reset even when the load
        // fails.
        t.secondTexture = true;
        EXPECT_FALSE(LoadMilkshapeBytes(c.bytes, t))
            << c.what << " (" << c.bytes.size() << " bytes)";
        EXPECT_STREQ(t.name, "before") << c.what;
        EXPECT_EQ(t.vertexCount, 0) << c.what;
        EXPECT_EQ(t.patches, nullptr) << c.what;
        EXPECT_FALSE(t.secondTexture) << c.what;
    }
    ModelTemplate ok;
    // The undamaged bytes do load, so the refusals above come from the damage and not from the
    // base model.
    EXPECT_TRUE(LoadMilkshapeBytes(good, ok));
}

TEST(Milkshape, NameIsCutAndDefaultsToXxx) {
    ModelTemplate t;
    FILE* f = MemoryFile(OneTriangle().Bytes());
    ASSERT_TRUE(t.LoadMilkshape(f, nullptr, "a-very-long-model-name.ms3d", false));
    std::fclose(f);
    // A stored name keeps 19 characters, so "a-very-long-model-name.ms3d" is cut after the n.
    EXPECT_STREQ(t.name, "a-very-long-model-n");
    ModelTemplate u;
    f = MemoryFile(OneTriangle().Bytes());
    ASSERT_TRUE(u.LoadMilkshape(f, nullptr, nullptr, false));
    std::fclose(f);
    // A null name is accepted and replaced by a fixed one.
    EXPECT_STREQ(u.name, "xxx");
}

}  // namespace
