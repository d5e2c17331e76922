/*
 * Checks how BaseModelLib maps names to slots, chooses a reader and behaves when a load fails or
 * the slots run out. The library is shared static state, so the fixture empties it around each
 * test; that is why the tests can expect exact slot numbers counted from 0. Model files are
 * written afresh into a work directory, and the text of the last trace shows which path a failed
 * load took.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ModelTestSupport.h"
#include "Ms3dWriter.h"
#include "models/BaseModelLib.h"
#include "models/ModelTrace.h"

namespace {

// The smallest text model used here: three vertices and one patch whose only strip, 0, 1, 2, makes
// a single triangle.
const char* const Planet =
    "num_verts: 3\nnum_patches: 1\nnum_textures: 1\n"
    "0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n2: 1, 0, 0, 0,0,0, 0, 0, 0\n"
    "BEGIN PATCH 1\nTexture_Number: 0\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\nEND PRIMS\n"
    "END PATCH\nEND MODEL\n";

struct Library : ::testing::Test {
    ModelWorkDir dir{"library"};
    // The library is emptied before the files are written, so models left by other tests can't
    // take the low slots.
    void SetUp() override {
        BaseModelLib::ReleaseAll();
        Ms3dWriter w = Ms3dWriter::Cube();
        w.materials[0].texture = "station.bmp";
        WriteBytes("MS_Models/station1.ms3d", w.Bytes());
        WriteBytes("MS_Models/box.ms3d", Ms3dWriter::Cube(3).Bytes());
        WriteBytes("Planet10.txt", Planet);
        WriteBytes("broken.txt", "END PATCH\n");
        // The file ends right after its signature, so it opens but can't be read as a model.
        WriteBytes("MS_Models/broken.ms3d", "MS3D000000");
    }
    void TearDown() override { BaseModelLib::ReleaseAll(); }
};

TEST_F(Library, FindsOrLoadsByExactName) {
    const int a = BaseModelLib::FindOrLoad("station1.ms3d");
    ASSERT_EQ(a, 0);
    EXPECT_EQ(BaseModelLib::FindOrLoad("station1.ms3d"), 0);
    EXPECT_EQ(BaseModelLib::Find("station1.ms3d"), 0);
    // Another spelling is another model, although the file layer finds the same file.
    EXPECT_EQ(BaseModelLib::FindOrLoad("Station1.ms3d"), 1);
    // Find only looks up names already held. It doesn't load, so a spelling not asked for before
    // gives -1.
    EXPECT_EQ(BaseModelLib::Find("STATION1.ms3d"), -1);

    ModelTemplate* t = BaseModelLib::GetTemplate(0);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name, "station1.ms3d");
    EXPECT_EQ(t->patchCount, 1);
    EXPECT_STREQ((*BaseModelLib::GetTextureNames(0))[0], "MS_Models/station.bmp");
    // The collision cache of a library model is MS_Models\<name>.col.
    EXPECT_TRUE(std::filesystem::exists("MS_Models/station1.ms3d.col"));
    EXPECT_EQ(t->collision.TriangleCount(), 12);
    // Slots run from 0 to SlotCount - 1; a number outside that range gives null.
    EXPECT_EQ(BaseModelLib::GetTemplate(-1), nullptr);
    EXPECT_EQ(BaseModelLib::GetTemplate(BaseModelLib::SlotCount), nullptr);
    EXPECT_EQ(BaseModelLib::GetTextureNames(BaseModelLib::SlotCount), nullptr);
}

TEST_F(Library, ExtensionDecidesTheReader) {
    // The extension is matched without regard to case, so this name still goes to the MilkShape
    // reader.
    const int box = BaseModelLib::FindOrLoad("box.MS3D");
    ASSERT_GE(box, 0);
    EXPECT_EQ(BaseModelLib::GetTemplate(box)->collision.TriangleCount(), 12);
    const int planet = BaseModelLib::FindOrLoad("Planet10.txt");
    ASSERT_GE(planet, 0);
    const ModelTemplate* p = BaseModelLib::GetTemplate(planet);
    EXPECT_EQ(p->vertexCount, 3);
    EXPECT_EQ(p->materials, nullptr);
    EXPECT_STREQ((*BaseModelLib::GetTextureNames(planet))[0], "");
    EXPECT_EQ(BaseModelLib::FindOrLoad("ms3d"), -1);  // too short to be a MilkShape name
    // The trace names the bare file without MS_Models/, which shows that the name was handled as a
    // text model.
    EXPECT_STREQ(LastModelTrace(), "Failed to open file 'ms3d'. Aborting.\n");
}

TEST_F(Library, FailedLoadsLeaveTheirSlotFree) {
    ASSERT_EQ(BaseModelLib::FindOrLoad("Planet10.txt"), 0);
    EXPECT_EQ(BaseModelLib::FindOrLoad("missing.ms3d"), -1);
    EXPECT_STREQ(LastModelTrace(), "Failed to open file 'MS_Models/missing.ms3d'. Aborting.\n");
    EXPECT_EQ(BaseModelLib::FindOrLoad("missing.txt"), -1);
    EXPECT_STREQ(LastModelTrace(), "Failed to open file 'missing.txt'. Aborting.\n");
    EXPECT_EQ(BaseModelLib::FindOrLoad("broken.txt"), -1);
    EXPECT_EQ(BaseModelLib::FindOrLoad("broken.ms3d"), -1);
    EXPECT_EQ(BaseModelLib::Find("broken.ms3d"), -1);
    // Slot 0 is taken and four loads have failed since; the next good one still gets slot 1, so
    // failures use up no slots.
    EXPECT_EQ(BaseModelLib::FindOrLoad("box.ms3d"), 1);
    EXPECT_EQ(BaseModelLib::FindOrLoad(""), -1);
    EXPECT_EQ(BaseModelLib::FindOrLoad(nullptr), -1);
    EXPECT_EQ(BaseModelLib::FindOrLoad(std::string(128, 'a').c_str()), -1);
    EXPECT_EQ(BaseModelLib::FindOrLoad("Planet10.txt"), 0);
}

TEST_F(Library, HoldsAtMost75Models) {
    for (int i = 0; i < BaseModelLib::SlotCount; ++i) {
        const std::string name = "p" + std::to_string(i) + ".txt";
        WriteBytes(name, Planet);
        ASSERT_EQ(BaseModelLib::FindOrLoad(name.c_str()), i);
    }
    WriteBytes("one-more.txt", Planet);
    EXPECT_EQ(BaseModelLib::FindOrLoad("one-more.txt"), -1);
    EXPECT_STREQ(LastModelTrace(), "BaseModelLib Error: No more model space!!!\n");
    // A full library still answers for the names it holds, because the lookup comes before the
    // search for a free slot.
    EXPECT_EQ(BaseModelLib::FindOrLoad("p74.txt"), 74);
    EXPECT_EQ(BaseModelLib::FindOrLoad("p0.txt"), 0);

    // ClearNames frees the names only; ReleaseAll also empties the templates.
    BaseModelLib::ClearNames();
    EXPECT_EQ(BaseModelLib::Find("p0.txt"), -1);
    // GetTemplate goes by the slot number and not by the name, so the old template can still be
    // reached here.
    EXPECT_EQ(BaseModelLib::GetTemplate(0)->vertexCount, 3);
    // Loading into a slot whose template still holds a model replaces it (nothing leaks).
    EXPECT_EQ(BaseModelLib::FindOrLoad("p5.txt"), 0);
    EXPECT_EQ(BaseModelLib::GetTemplate(0)->vertexCount, 3);
    BaseModelLib::ReleaseAll();
    EXPECT_EQ(BaseModelLib::GetTemplate(0)->vertexCount, 0);
}

}  // namespace
