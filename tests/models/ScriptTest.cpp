/*
 * Feeds model scripts held in memory to ModelTemplate and checks the loaded fields, the messages
 * of refused scripts, the vertex-line parser, the computed normals and radius, and the patch
 * switches. Scripts go through LoadText, which returns the loader's answer, while LastModelTrace
 * gives the latest message without naming a template, so it is read before the next load runs. The
 * tables of cases use a fresh template for each entry, so a count set by one script cannot trip
 * the set-twice errors in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModelTestSupport.h"
#include "models/ModelTemplate.h"
#include "models/ModelTrace.h"

namespace {

// A square of four vertices drawn as one strip and one fan, with a bone.
const char* const Square =
    "; a square\n"
    "model_name:square\n"
    "num_verts: 5\n"
    "num_patches: 2\n"
    "num_matrices: 1\n"
    "num_textures: 2\n"
    "num_materials: 3\n"
    "BEGIN VERTICES\n"
    "0: -1, -1, 0, 0, 0, 0, 0xFFFFFFFF, 0, 1\n"
    "1: -1, 1, 0, 0, 0, 0, 0xFF808080, 0, 0\n"
    "2: 1, -1, 0, 0, 0, 0, FFFFFFFF, 1, 1\n"
    "3: 1, 1, 0, 0, 0, 0, 0xFFFFFFFF, 1, 0\n"
    "4: 0, 0, 2, 0, 0, 0, 0xFFFFFFFF, 0.5, 0.5\n"
    "END VERTICES\n"
    "BEGIN PATCH 1\n"
    "Material_Type: 2\n"
    "Texture_Number: 1\n"
    "Doublesided: 1\n"
    "Invisible\n"
    "num_prims: 1\n"
    "BEGIN PRIMS\n"
    "STRIP 0, 1, 2, 3\n"
    "END PRIMS\n"
    "END PATCH\n"
    "begin patch: 2\n"
    "Lit: 0\n"
    "Portal: 7\n"
    "Cutout\n"
    "Translucent\n"
    "num_prims: 2\n"
    "BEGIN PRIMS\n"
    "FAN 4; 0; 1; 3; 2\n"
    "STRIP -1, 2, 3\n"
    "END PRIMS\n"
    "END PATCH\n"
    "BEGIN MATRIX: 0\n"
    "Vertex Range: 1, 3\n"
    "Offset: 0, 0, 0\n"
    "END MATRIX\n"
    "EnvMap\n"
    "END MODEL\n"
    "this line is never read\n";

// Covers one whole script from header to END MODEL. It mixes spellings on purpose: BEGIN PATCH 1
// beside begin patch: 2, commas beside semicolons, and a colour with and without 0x.
TEST(Script, SquareLoadsWithPatchesPrimitivesAndBones) {
    ModelTemplate t;
    ASSERT_TRUE(LoadText(Square, t)) << LastModelTrace();
    EXPECT_STREQ(t.name, "square");
    EXPECT_EQ(t.vertexCount, 5);
    EXPECT_EQ(t.patchCount, 2);
    EXPECT_EQ(t.textureCount, 2);
    EXPECT_EQ(t.materialCount, 3);
    // The script only states how many materials there are; loading it creates no material array.
    EXPECT_EQ(t.materials, nullptr);
    EXPECT_EQ(t.vertices[1].colour, 0xFF808080u);
    // This vertex line writes its colour as FFFFFFFF without 0x, and it is still read as
    // hexadecimal.
    EXPECT_EQ(t.vertices[2].colour, 0xFFFFFFFFu);
    EXPECT_EQ(t.vertices[4].u, 0.5f);

    // Scripts number patches from 1 and the array starts at 0, so BEGIN PATCH 1 fills patches[0].
    const TemplatePatch& a = t.patches[0];
    EXPECT_EQ(a.material, 2);
    EXPECT_EQ(a.texture, 1);
    // The script does not mention a second texture, so this is the default for none.
    EXPECT_EQ(a.secondTexture, -1);
    EXPECT_EQ(a.doubleSided, 1);
    // The Doublesided line sets both its own field and a flag bit, and the flags are compared
    // whole, so a stray bit fails too.
    EXPECT_EQ(a.flags, DoubleSided | Invisible);
    // No Lit line appears in this patch; lit is the default.
    EXPECT_EQ(a.lit, 1);
    EXPECT_EQ(a.firstIndex, 0);
    ASSERT_EQ(a.indexCount, 4);
    ASSERT_EQ(a.primitiveCount, 1);
    EXPECT_EQ(a.primitives[0].type, PrimStrip);
    EXPECT_EQ(a.primitives[0].indexCount, 4u);

    const TemplatePatch& b = t.patches[1];
    EXPECT_EQ(b.lit, 0);
    EXPECT_EQ(b.portal, 7);
    // Unlit comes from the line Lit: 0, the other two from their bare keywords.
    EXPECT_EQ(b.flags, Unlit | Cutout | Translucent);
    // Counts on across patches: the first patch used 4 indices, so this one starts at 4.
    EXPECT_EQ(b.firstIndex, 4);
    // The fan brings 5 indices and the strip 3.
    ASSERT_EQ(b.indexCount, 8);
    EXPECT_EQ(b.primitives[0].type, PrimFan);
    EXPECT_EQ(b.primitives[0].first, 0u);
    EXPECT_EQ(b.primitives[1].type, PrimStrip);
    // Counted within the patch, not the model: the fan takes places 0 to 4, so the strip starts at
    // 5.
    EXPECT_EQ(b.primitives[1].first, 5u);
    // The strip was written as -1, 2, 3, but the minus sign is skipped like a separator, which
    // leaves 1, 2, 3.
    const int expected[8] = {4, 0, 1, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.indices[i], expected[i]) << i;

    EXPECT_EQ(t.matrixCount, 1);
    // Vertex Range gives a first vertex and a count, not a first and a last: 1, 3 covers vertices
    // 1, 2 and 3.
    EXPECT_EQ(t.matrices[0].firstVertex, 1);
    EXPECT_EQ(t.matrices[0].vertexCount, 3);

    // Normals come from the primitives, not from the vertex lines.
    EXPECT_FLOAT_EQ(t.vertices[0].nx * t.vertices[0].nx + t.vertices[0].ny * t.vertices[0].ny +
                        t.vertices[0].nz * t.vertices[0].nz,
                    1.0f);
    // The farthest vertex is number 4 at (0, 0, 2), at distance 2 from the origin; the corners are
    // only at about 1.41.
    EXPECT_FLOAT_EQ(t.boundingRadius, 2.0f);
}

// Pins down how single lines are recognised. A keyword must start in the first column: the
// indented BEGIN PATCH is passed over, so the END PATCH after it closes nothing and the load
// fails. In the case without END MODEL the script ends in END PATCH with no newline; handling that
// last line twice would raise the same error. A num_verts line is passed over inside a patch,
// although inside a vertex list it is an error.
TEST(Script, LineRulesOfTheReader) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        // Compared only when the load succeeds, so the entry of a refused script is not looked at.
        const char* name;
        int patch;  // patch that Lit: 0 reached (-1: none checked)
    } cases[] = {
        {"blank after the colon ends the name", "model_name: planet\n", true, "", -1},
        {"name up to a slash", "model_name=planet/x\n", true, "planet", -1},
        {"name cut at 19", "MODEL_NAME:abcdefghijklmnopqrstuvwxyz\n", true, "abcdefghijklmnopqrs",
         -1},
        {"leading blanks are ignored", "num_patches: 2\n  BEGIN PATCH: 1\nEND PATCH\n", false, "",
         -1},
        {"begin patch: 2 selects the second patch",
         "num_patches: 2\nbegin patch: 2\nLit: 0\nEND PATCH\n", true, "", 1},
        {"BEGIN PATCH 2 too", "num_patches: 2\nBEGIN PATCH 2\nLit: 0\nEND PATCH\n", true, "", 1},
        {"num_verts inside a patch is ignored",
         "num_patches: 1\nBEGIN PATCH 1\nnum_verts: 4\nLit: 0\nEND PATCH\n", true, "", 0},
        {"no END MODEL reads to the end, last line once",
         "num_patches: 1\nBEGIN PATCH 1\nLit: 0\nEND PATCH", true, "", 0},
        {"comments and unknown lines", "; c\n# c\n* c\n\nwhatever\n", true, "", -1},
    };
    for (const Case& c : cases) {
        ModelTemplate t;
        EXPECT_EQ(LoadText(c.text, t), c.ok) << c.what << ": " << LastModelTrace();
        if (c.ok) {
            EXPECT_STREQ(t.name, c.name) << c.what;
        }
        if (c.patch >= 0) {
            ASSERT_NE(t.patches, nullptr) << c.what;
            for (int i = 0; i < t.patchCount; ++i) {
                // Checks the other patches as well: Lit: 0 must reach the chosen patch and leave
                // the rest at 1.
                EXPECT_EQ(t.patches[i].lit, i == c.patch ? 0 : 1) << c.what << " patch " << i;
            }
        }
    }
}

// Checks how a STRIP or FAN line is split into indices. Characters that are not digits separate
// numbers, so 7;8;x;9 gives 7, 8, 9. A line without a number is refused, and so is one with more
// than 100.
TEST(Script, PrimitiveLines) {
    const std::string head =
        "num_verts: 200\nnum_patches: 1\nBEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\n";
    // One index over the limit; the list below it has exactly 100 and must load. The values repeat
    // 0 to 9, so only the number of indices can cause the failure.
    std::string many = "STRIP";
    for (int i = 0; i < 101; ++i) many += " " + std::to_string(i % 10);
    std::string hundred = "STRIP";
    for (int i = 0; i < 100; ++i) hundred += " " + std::to_string(i % 10);
    struct Case {
        std::string line;
        bool ok;
        // Left empty when the load should fail or when the contents do not matter, as for the line
        // of 100.
        std::vector<int> indices;
    } cases[] = {
        {"STRIP 0, 1, 2, 3\n", true, {0, 1, 2, 3}},
        {"STRIP -1, 2, 3\n", true, {1, 2, 3}},
        {"FAN 7;8;x;9\r\n", true, {7, 8, 9}},
        {hundred + "\n", true, {}},
        {many + "\n", false, {}},
        {"STRIP\n", false, {}},
        {"STRIP a, b\n", false, {}},
    };
    for (const Case& c : cases) {
        ModelTemplate t;
        const bool ok = LoadText(head + c.line + "END PRIMS\nEND PATCH\n", t);
        EXPECT_EQ(ok, c.ok) << c.line << LastModelTrace();
        if (ok && !c.indices.empty()) {
            ASSERT_EQ(t.patches[0].indexCount, static_cast<int>(c.indices.size())) << c.line;
            for (size_t i = 0; i < c.indices.size(); ++i) {
                EXPECT_EQ(t.patches[0].indices[i], c.indices[i]) << c.line;
            }
        }
        if (!ok) {
            // The unmatched bracket is part of the message, and the compare covers the whole text.
            EXPECT_STREQ(LastModelTrace(),
                         "Illegal vertex list (too many verts / syntax error) on line 6)\n");
        }
    }
}

// Every error of the reader: the script, and the trace its first error leaves.
TEST(Script, EveryErrorStopsTheLoadWithItsTrace) {
    const std::string patch =
        "num_verts: 4\nnum_patches: 1\nnum_textures: 2\nnum_materials: 2\n"
        "num_matrices: 1\nBEGIN PATCH 1\n";
    // Line numbers in the messages start at 1. Range errors for a patch use the script's own
    // numbering from 1, while the set-twice error of num_prims counts from 0, so the first patch
    // appears there as patch 0. A primitive or a Vertex Range as the last line without a newline
    // is refused, even though its numbers are complete. A vertex range must hold at least one
    // vertex and end within the vertex count: 2, 3 needs 5 vertices where 4 exist. The range with
    // two huge values would overflow a 64-bit sum of first and count, and must still be refused.
    struct Case {
        std::string text;
        const char* trace;
    } cases[] = {
        {"num_verts: 1\nBEGIN VERTICES\n0: 1, 2, 3, 0, 0, 1, 0, 0\n",
         "Parse error reading vertex data on line 3\n"},
        {"num_verts: 1\n1: 1, 2, 3, 0, 0, 1, 0, 0, 0\n",
         "Parse error reading vertex data on line 2\n"},
        {"num_verts: 1\n0: 1, 2, 3, 0, 0, 1, 0, 0, 0\n1: 1, 2, 3, 0, 0, 1, 0, 0, 0\n",
         "Parse error reading vertex data on line 3\n"},
        {"0: 1, 2, 3, 0, 0, 1, 0, 0, 0\n", "Parse error reading vertex data on line 1\n"},
        {"num_verts: 1\nnum_verts: 1\n", "Error! Numverts is set twice(line 2)\n"},
        {"BEGIN VERTICES\nnum_verts: 1\n",
         "Error! Numverts is called in an illegal mode (line 2)\n"},
        {"num_patches: 1\nBEGIN PATCH 1\nnum_patches: 1\n",
         "Error! Numpatches is called in an illegal mode (line 3)\n"},
        {"num_patches: 1\nnum_patches: 1\n", "Error! Numpatches is set twice(line 2)\n"},
        {"BEGIN MATRIX: 0\n", "Illegal Matrix number - exceeds count (line 1)\n"},
        {"BEGIN COMPLEX\nnum_matrices: 1\n",
         "Error! Nummatrices is called in an illegal mode (line 2)\n"},
        {"num_matrices: 1\nnum_matrices: 2\n", "Error! Nummatrices is set twice(line 2)\n"},
        {"BEGIN VERTICES\nnum_textures: 1\n",
         "Error! Num_Textures is called in an illegal mode (line 2)\n"},
        {"num_textures: 1\nnum_textures: 1\n", "Error! Num_Textures is set twice(line 2)\n"},
        {"BEGIN VERTICES\nnum_materials: 1\n",
         "Error! Num_Materials is called in an illegal mode (line 2)\n"},
        {"num_materials: 1\nnum_materials: 1\n", "Error! Num_Materials is set twice(line 2)\n"},
        {"BEGIN VERTICES\nnum_complex_verts: 1\n",
         "Error! num_complex_verts is called in an illegal mode (line 2)\n"},
        {"num_complex_verts: 1\nnum_complex_verts: 1\n",
         "Error! num_complex_verts is set twice(line 2)\n"},
        {patch + "BEGIN PATCH 1\n", "Patch begun inside illegal structure (line 7)\n"},
        {"Material_Type: 0\n", "Error! Material_Type set outside of patch (line 1)\n"},
        {patch + "Material_Type: 2\n", "Error! Material_Type value is out of range (line 7)\n"},
        {patch + "Material_Type: -1\n", "Error! Material_Type value is out of range (line 7)\n"},
        {"Texture_Number: 0\n", "Error! Texture_Number set outside of patch (line 1)\n"},
        {patch + "Texture_Number: 2\n", "Error! Texture_Number value is out of range (line 7)\n"},
        {"num_prims: 1\n", "Error! Num_Prims set outside of patch (line 1)\n"},
        {patch + "num_prims: 1\nnum_prims: 1\n",
         "Error! numPrims set twice for patch 0 (line 8)\n"},
        {patch + "BEGIN VERTICES\n", "Vertex list begun inside illegal structure (line 7)\n"},
        {"END VERTICES\n", "End Vertices found without preceeding Begin Vertices (line 1)\n"},
        {"BEGIN PRIMS\n", "Primitive list begun inside illegal structure (line 1)\n"},
        {patch + "END PRIMS\n", "End Prim found without preceeding Begin Prim (line 7)\n"},
        {patch + "BEGIN COMPLEX\n", "Complex lists begun inside illegal structure (line 7)\n"},
        {"END COMPLEX\n", "End Complex found without preceeding Begin Complex (line 1)\n"},
        {patch + "STRIP 0, 1, 2\n",
         "Error - primitive created outside of primitive list (line 7)\n"},
        {patch + "num_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2",
         "Illegal vertex list (too many verts / syntax error) on line 9)\n"},
        {"END MATRIX\n", "End Matrix found without preceeding Begin Matrix (line 1)\n"},
        {patch + "BEGIN MATRIX: 0\n", "Begin Matrix started inside another structure (line 7)\n"},
        {"num_matrices: 2\nBEGIN MATRIX: -1\n", "Illegal Matrix number - exceeds count (line 2)\n"},
        {"num_matrices: 2\nBEGIN MATRIX: 2\n", "Illegal Matrix number - exceeds count (line 2)\n"},
        {"Vertex Range: 0, 1\n", "Vertex Range set outside of a Matrix (line 1)\n"},
        {"num_verts: 4\nnum_matrices: 1\nBEGIN MATRIX: 0\nVertex Range: 0, 0\n",
         "Vertex Range Value Unreadable (line 4)\n"},
        {"num_verts: 4\nnum_matrices: 1\nBEGIN MATRIX: 0\nVertex Range: 0 1\n",
         "Vertex Range Value Unreadable (line 4)\n"},
        {"num_verts: 4\nnum_matrices: 1\nBEGIN MATRIX: 0\nVertex Range: 0, 1",
         "Vertex Range Value Unreadable (line 4)\n"},
        {"Offset: 1\n", "Matrix Offset set outside of a Matrix (line 1)\n"},
        {"NoCollide\n", "Error! No-collide flag set outside of a patch (line 1)\n"},
        {"Invisible\n", "Error! Invisible flag set outside of a patch (line 1)\n"},
        {"Floor\n", "Error! Floor flag set outside of a patch (line 1)\n"},
        {"Cutout\n", "Error! Cutout flag set outside of a patch (line 1)\n"},
        {"Translucent\n", "Error! Translucent flag set outside of a patch (line 1)\n"},
        // Checks a damaged script meets before it could write outside its arrays.
        {patch + "num_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 4\n",
         "Error! Vertex index 4 is not below the vertex count 4 (line 9)\n"},
        {"num_patches: 2\nBEGIN PATCH 3\n", "Error! Patch number 3 is outside 1..2 (line 2)\n"},
        {"num_patches: 2\nBEGIN PATCH 0\n", "Error! Patch number 0 is outside 1..2 (line 2)\n"},
        {"BEGIN PATCH 1\n", "Error! Patch number 1 is outside 1..0 (line 1)\n"},
        {"END PATCH\n", "End Patch found without preceeding Begin Patch (line 1)\n"},
        {"Lit: 1\n", "Error! Patch setting used before any patch (line 1)\n"},
        {"Doublesided: 1\n", "Error! Patch setting used before any patch (line 1)\n"},
        {"Portal: 1\n", "Error! Patch setting used before any patch (line 1)\n"},
        {patch + "num_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\nFAN 0, 1, 2\n",
         "Error! Exceeded primitive count of 1 for this patch (line 10)\n"},
        {patch + "BEGIN PRIMS\nSTRIP 0, 1, 2\n",
         "Error! Exceeded primitive count of 0 for this patch (line 8)\n"},
        {"num_verts: -5\n", "Error! num_verts value -5 is out of range (line 1)\n"},
        {"num_verts: 99999999999\n",
         "Error! num_verts value 99999999999 is out of range (line 1)\n"},
        {"num_patches: -1\n", "Error! num_patches value -1 is out of range (line 1)\n"},
        {"num_matrices: -1\n", "Error! num_matrices value -1 is out of range (line 1)\n"},
        {"num_textures: -1\n", "Error! num_textures value -1 is out of range (line 1)\n"},
        {"num_materials: 256\n", "Error! num_materials value 256 is out of range (line 1)\n"},
        {"num_complex_verts: -1\n", "Error! num_complex_verts value -1 is out of range (line 1)\n"},
        {patch + "num_prims: -2\n", "Error! num_prims value -2 is out of range (line 7)\n"},
        {"num_verts: 4\nnum_matrices: 1\nBEGIN MATRIX: 0\nVertex Range: 2, 3\n",
         "Vertex Range Value Unreadable (line 4)\n"},
        {"num_verts: 4\nnum_matrices: 1\nBEGIN MATRIX: 0\n"
         "Vertex Range: 9223372036854775807, 9223372036854775807\n",
         "Vertex Range Value Unreadable (line 4)\n"},
    };
    for (const Case& c : cases) {
        ModelTemplate t;
        EXPECT_FALSE(LoadText(c.text, t)) << c.text;
        // The full text is compared with its line number and newline, so the right message on the
        // wrong line also fails.
        EXPECT_STREQ(LastModelTrace(), c.trace) << c.text;
    }
}

// Reaches the limit on the indices of a patch without breaking the limit of 100 per line, by using
// many full strips.
TEST(Script, MoreThan8192IndicesInOnePatchIsAnError) {
    std::string text =
        "num_verts: 100\nnum_patches: 1\nBEGIN PATCH 1\nnum_prims: 83\nBEGIN PRIMS\n";
    for (int p = 0; p < 83; ++p) {
        text += "STRIP";
        for (int i = 0; i < 100; ++i) text += " " + std::to_string(i % 10);
        text += "\n";
    }
    ModelTemplate t;
    EXPECT_FALSE(LoadText(text, t));
    EXPECT_STREQ(LastModelTrace(), "Error! More than 8192 indices in one patch (line 87)\n");
}

// Once a patch has been opened, its settings may still follow END PATCH and go to the patch opened
// last. Before the first patch the same lines are errors, since there is no patch to receive them.
TEST(Script, WarningsOutsideAPatchApplyToTheLastPatch) {
    ModelTemplate t;
    ASSERT_TRUE(
        LoadText("num_patches: 2\nBEGIN PATCH 2\nEND PATCH\nLit: 0\nDoublesided: 1\n"
                 "Portal: 3\n",
                 t));
    EXPECT_EQ(t.patches[1].lit, 0);
    EXPECT_EQ(t.patches[1].doubleSided, 1);
    EXPECT_EQ(t.patches[1].portal, 3);
    // Patch 1 was never opened, so it keeps its default and shows that the settings did not go to
    // the first patch.
    EXPECT_EQ(t.patches[0].lit, 1);
    // A successful load can leave a message too, so a filled trace alone does not mean failure;
    // the returned answer decides.
    EXPECT_STREQ(LastModelTrace(), "`Portal' keyword used outside of a patch structure (line 6)\n");
}

// Calls the line parser directly, without a template. Its second argument is the vertex number the
// line has to carry.
TEST(Template, ParseVertexLine) {
    const char* line = "3: 1.0, 2.0, 3.0, 0, 0, 1, 0xFF808080, 0.5, 0.25";
    TemplateVertex v;
    ASSERT_TRUE(ModelTemplate::ParseVertexLine(line, 3, v));
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(v.nz, 1.0f);
    EXPECT_EQ(v.colour, 0xFF808080u);
    EXPECT_EQ(v.u, 0.5f);
    EXPECT_EQ(v.v, 0.25f);

    TemplateVertex w;
    // A marker value that shows whether a failed parse writes to its target.
    w.x = 42;
    // The line is well formed but carries number 3 where 4 is expected, so vertices cannot be
    // skipped or swapped.
    EXPECT_FALSE(ModelTemplate::ParseVertexLine(line, 4, w));
    // A tab in place of the first comma is refused. The number 1.0 before it is readable, so the
    // marker also shows that x is not stored before the whole line is accepted.
    EXPECT_FALSE(
        ModelTemplate::ParseVertexLine("3: 1.0\t2.0, 3.0, 0, 0, 1, 0xFF808080, 0.5, 0.25", 3, w));
    // The colon after the vertex number is missing.
    EXPECT_FALSE(ModelTemplate::ParseVertexLine("3 1.0, 2.0, 3.0, 0, 0, 1, 0, 0.5, 0.25", 3, w));
    EXPECT_EQ(w.x, 42.0f);  // a refused line changes nothing
}

// Checks ComputeNormals on flat shapes where the right answer is known, first through loaded
// scripts and then by a direct call.
TEST(Template, NormalsFromStripsAndFansOnly) {
    ModelTemplate t;
    // Five vertices on the plane z = 0, so every face normal is +z or -z.
    ASSERT_TRUE(
        LoadText("num_verts: 5\nnum_patches: 2\n"
                 "0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n"
                 "2: 1, 0, 0, 0,0,0, 0, 0, 0\n3: 1, 1, 0, 0,0,0, 0, 0, 0\n"
                 "4: 2, 0, 0, 0,0,0, 0, 0, 0\n"
                 "BEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2, 3, 4\nEND PRIMS\n"
                 "END PATCH\n",
                 t));
    // The strip alternates its order, so all three faces agree (-z in this left-handed set).
    for (int i = 0; i < 5; ++i) {
        // The first face, 0, 1, 2, has the edges (0, 1) and (1, 0), whose cross product is -1 in
        // z. The second, taken as 1, 2, 3 without swapping, would give +1 and cancel the first at
        // vertex 1.
        EXPECT_FLOAT_EQ(t.vertices[i].nz, -1.0f) << i;
    }
    // A fan of 5 indices: 3 triangles around index 0.
    ModelTemplate fan;
    ASSERT_TRUE(
        LoadText("num_verts: 5\nnum_patches: 1\n"
                 "0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 1, 0, 0, 0,0,0, 0, 0, 0\n"
                 "2: 1, 1, 0, 0,0,0, 0, 0, 0\n3: 0, 1, 0, 0,0,0, 0, 0, 0\n"
                 "4: -1, 1, 0, 0,0,0, 0, 0, 0\n"
                 "BEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\nFAN 0, 1, 2, 3, 4\nEND PRIMS\n"
                 "END PATCH\n",
                 fan));
    // Either direction is accepted, but the five vertices must agree, so a fan triangle with its
    // order reversed is noticed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(std::fabs(fan.vertices[i].nz), 1.0f) << i;
        EXPECT_EQ(fan.vertices[i].nz, fan.vertices[0].nz) << i;
    }

    // Triangle lists add nothing: all normals zero (and not NaN).
    TemplateVertex vertices[3];
    // Gives the triangle a real area, so the zero normals below come from the primitive type and
    // not from a degenerate face.
    vertices[1].x = 1;
    vertices[2].y = 1;
    int32_t indices[3] = {0, 1, 2};
    TemplatePrimitive prim;
    prim.type = PrimTriList;
    prim.indexCount = 3;
    ModelTemplate list;
    list.vertexCount = 3;
    // The arrays are made with new[] and this test does not delete them; they belong to the
    // template from here on. The counts are set by hand and have to match them.
    list.vertices = new TemplateVertex[3]{vertices[0], vertices[1], vertices[2]};
    list.patchCount = 1;
    list.patches = new TemplatePatch[1];
    list.patches[0].primitiveCount = 1;
    list.patches[0].primitives = new TemplatePrimitive[1]{prim};
    list.patches[0].indexCount = 3;
    list.patches[0].indices = new int32_t[3]{indices[0], indices[1], indices[2]};
    list.ComputeNormals();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.vertices[i].nx, 0.0f);
        EXPECT_EQ(list.vertices[i].ny, 0.0f);
        EXPECT_EQ(list.vertices[i].nz, 0.0f);
    }
}

// Covers the caching in GetRadius, where a stored radius of 0 means that it still has to be
// computed.
TEST(Template, RadiusIsComputedOnceAndZeroWhenEmpty) {
    ModelTemplate empty;
    EXPECT_EQ(empty.GetRadius(), 0.0f);
    // A template without vertices must store a usable number as well, not just return one.
    EXPECT_FALSE(std::isnan(empty.boundingRadius));

    ModelTemplate t;
    ASSERT_TRUE(
        LoadText("num_verts: 2\n0: 3, 4, 0, 0,0,0, 0, 0, 0\n1: 1, 0, 0, 0,0,0, 0, 0, 0\n", t));
    // Loading already fills in the radius, so it is set back to 0 to make GetRadius work it out
    // again.
    t.boundingRadius = 0;
    // Vertex 0 at (3, 4, 0) is the farther one: the root of 9 + 16 is 5.
    EXPECT_FLOAT_EQ(t.GetRadius(), 5.0f);
    t.vertices[0].x = 100;  // the stored value is answered without looking again
    EXPECT_FLOAT_EQ(t.GetRadius(), 5.0f);
}

// Patch numbers here start at 0, unlike in scripts, so with two patches 0 and 1 are valid.
TEST(Template, PatchSwitchesIgnoreNumbersOutsideTheRange) {
    ModelTemplate t;
    ASSERT_TRUE(LoadText("num_patches: 2\n", t));
    t.SetPatchAdditive(1, true);
    t.SetPatchLit(1, false);
    // The first number past the end; together with -1 below it tests both sides of the range.
    t.SetPatchAdditive(2, true);
    t.SetPatchLit(-1, false);
    // Additive drawing is kept as the Translucent bit. Switching light off sets the Unlit bit and
    // clears lit, so the two stay in step.
    EXPECT_EQ(t.patches[1].flags, Translucent | Unlit);
    EXPECT_EQ(t.patches[1].lit, 0);
    EXPECT_EQ(t.patches[0].flags, 0);
    t.SetPatchAdditive(1, false);
    t.SetPatchLit(1, true);
    // Switching back clears exactly the bits set before, and the two switches do not disturb each
    // other.
    EXPECT_EQ(t.patches[1].flags, 0);
    EXPECT_EQ(t.patches[1].lit, 1);
    t.Release();
    // A second release must do no harm, which needs the first to reset the pointers and counts it
    // leaves behind.
    t.Release();
    EXPECT_EQ(t.patchCount, 0);
    EXPECT_EQ(t.patches, nullptr);
}

}  // namespace
