/*
 * Tests model instances: the pool that hands them out, their placement in the world, the draws
 * they issue and the release of what they hold. A template is loaded from script text or Milkshape
 * bytes, SetTemplate gives an instance its own buffers and borrowed textures, and Draw is then
 * judged by what the recording device noted. The device and the texture source reach the instances
 * through the global SetModelGraphics, which DeviceFixture sets before and clears after each of
 * its tests. Templates are declared before the instances that point to them, so they are destroyed
 * after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "DeviceFixture.h"
#include "ModelTestSupport.h"
#include "Ms3dWriter.h"
#include "models/ModelGraphics.h"
#include "models/ModelInstance.h"
#include "models/ModelInstancePool.h"
#include "models/ModelTemplate.h"
#include "models/ModelTrace.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/MemoryIndexBuffer.h"

using platform::GfxFormat;
using platform::Matrix4;
using platform::TextureStageState;
using platform::Vec3;

namespace {

// One triangle as a one-patch strip, without textures or materials.
const char* const OneTriangle =
    "num_verts: 3\nnum_patches: 1\n"
    "0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n"
    "2: 1, 0, 0, 0,0,0, 0, 0, 0\n"
    "BEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\nEND PRIMS\n"
    "END PATCH\n";

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The pool is global, so it is reset on entry and again at the end. Freed numbers are handed out
// again: after 5 is freed it is the one gap, and the next call returns it. Numbers outside 0 to
// 255 are ignored by FreeModelInstance and give null from GetModelInstance.
TEST(InstancePool, AllocatesFirstFreeAndRefusesThe257th) {
    ResetModelInstancePool();
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        ASSERT_EQ(AllocModelInstance(), i);
    }
    EXPECT_EQ(AllocModelInstance(), -1);
    EXPECT_STREQ(LastModelTrace(), "Error! Model count exceeded 256\n");
    FreeModelInstance(5);
    EXPECT_EQ(AllocModelInstance(), 5);
    FreeModelInstance(-1);
    FreeModelInstance(ModelInstancePoolSize);
    EXPECT_EQ(GetModelInstance(-1), nullptr);
    EXPECT_EQ(GetModelInstance(ModelInstancePoolSize), nullptr);
    EXPECT_NE(GetModelInstance(255), nullptr);
    ReleaseAllModelInstances();
    EXPECT_EQ(AllocModelInstance(), 0);
    ResetModelInstancePool();
    // With no instance in use there is nothing to test the point against, so the answer is false.
    EXPECT_FALSE(IsPointInStaticModel({0, 0, 0}));
}

// SetRotation takes the angles about x, y and z in that order. Each expected point is the turned
// vector plus the position: a pitch of 90 takes (0, 0, 1) to (0, -1, 0), and adding (5, 0, 0)
// gives (5, -1, 0).
TEST(Instance, RotationIsYawPitchRollInDegrees) {
    ModelInstance m;
    EXPECT_EQ(m.ownerType, -1);
    EXPECT_EQ(m.ownerIndex, -1);
    EXPECT_FALSE(m.collidable);
    m.SetPosition(5, 0, 0);
    m.SetRotation(90, 0, 0);  // about x: +z turns to -y
    ExpectNear(platform::TransformCoord({0, 0, 1}, m.World()), {5, -1, 0}, "pitch");
    m.SetRotation(0, 90, 0);  // about y: +z turns to +x
    ExpectNear(platform::TransformCoord({0, 0, 1}, m.World()), {6, 0, 0}, "yaw");
    m.SetRotation(0, 0, 90);  // about z: +y turns to -x
    ExpectNear(platform::TransformCoord({0, 1, 0}, m.World()), {4, 0, 0}, "roll");
    // A pure rotation is undone by its transpose, so the two must match exactly, with no general
    // matrix inversion in between.
    EXPECT_EQ(m.InverseRotation(), Matrix4::Transpose(m.Rotation()));
    // Moving keeps the roll of 90 set before: +y still turns to -x, and 7 is added to y
    // afterwards.
    m.SetPosition(0, 7, 0);
    ExpectNear(platform::TransformCoord({0, 1, 0}, m.World()), {-1, 7, 0}, "moved");
}

// SetTemplate fails without a device, yet the instance keeps the template, and queries need
// nothing more. In model space the sphere's centre is (0.2, 0.2, 0.3), which is 0.3 from the
// triangle's plane, so q is 0.09.
TEST(Instance, WithoutADeviceNothingIsCreatedButCollisionStillWorks) {
    SetModelGraphics({});
    ModelTemplate t;
    ASSERT_TRUE(LoadText(OneTriangle, t));
    t.collision.Build(t.patches, t.patchCount, t.vertices, t.vertexCount);
    ModelInstance m;
    EXPECT_FALSE(m.SetTemplate(&t, nullptr));
    EXPECT_FALSE(m.IsInitialised());
    m.SetPosition(0, 0, 10);
    Vec3 normal;
    float q = 0;
    EXPECT_TRUE(m.SphereHit({0.2f, 0.2f, 10.3f}, 0.5f, normal, q));
    EXPECT_NEAR(q, 0.09f, 1e-5f);
}

// A new instance has neither template nor device objects. Draw and Release must accept that state,
// and a null template is refused.
TEST(Instance, DrawingWithoutATemplateDoesNothing) {
    ModelInstance m;
    m.Draw(nullptr);
    m.Release();
    EXPECT_FALSE(m.IsInitialised());
    EXPECT_FALSE(m.SetTemplate(nullptr, nullptr));
}

// A ship of two groups: a double-sided hull with an alpha map (two coordinate sets) and an
// additive, sphere-mapped canopy.
Ms3dWriter Ship() {
    Ms3dWriter w = Ms3dWriter::Cube(2.0f);
    Ms3dWriter::Group canopy;
    canopy.name = "canopy";
    // Triangles 6 to 11 go to the canopy and the hull is cut to its first six, so that no triangle
    // belongs to both groups and each group has 18 indices.
    for (uint16_t t = 6; t < 12; ++t) canopy.triangles.push_back(t);
    canopy.material = 1;
    w.groups[0].triangles.resize(6);
    w.materials[0].name = "dblHull";
    w.materials[0].texture = "hull.bmp";
    w.materials[0].alphaMap = "glow.tga";
    Ms3dWriter::Material glass;
    glass.name = "glass";
    glass.transparency = 0.5f;
    // The value does not fit a signed byte as a positive number; the cast keeps its bits and
    // stores -128.
    glass.mode = static_cast<int8_t>(0x80);
    glass.texture = "glass.bmp";
    glass.diffuse[0] = 0.25f;
    w.materials.push_back(glass);
    w.groups.push_back(canopy);
    return w;
}

using InstanceDraw = DeviceFixture;

// Follows a two-group model from its texture names to the recorded draws. Textures are requested
// in material order with the hull's alpha map between the two, which is why the canopy's texture
// is number 2. Names ending in .tga are requested with an alpha channel, the others as R5G6B5.
TEST_F(InstanceDraw, MilkshapeModelDrawsEachGroupWithItsStates) {
    Ms3dWriter w = Ship();
    ModelTemplate t;
    ModelTemplate::TextureNames names = {};
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t, &names, "ship.ms3d"));
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, &names));
    ASSERT_EQ(textures.loads.size(), 3u);
    EXPECT_EQ(textures.loads[0],
              std::make_pair(std::string("MS_Models/hull.bmp"), GfxFormat::R5G6B5));
    EXPECT_EQ(textures.loads[1],
              std::make_pair(std::string("MS_Models/glow.tga"), GfxFormat::A8R8G8B8));
    EXPECT_EQ(textures.loads[2],
              std::make_pair(std::string("MS_Models/glass.bmp"), GfxFormat::R5G6B5));
    // The cube reaches from -2 to 2 on each axis, so its corners are sqrt(4 + 4 + 4) from the
    // centre.
    EXPECT_FLOAT_EQ(m.BoundingRadius(), std::sqrt(12.0f));

    m.SetPosition(1, 2, 3);
    m.SetRotation(0, 90, 0);
    ASSERT_EQ(device->BeginScene(), platform::kGfxOk);
    m.Draw(nullptr);
    ASSERT_EQ(device->EndScene(), platform::kGfxOk);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(rec->Violations().empty()) << rec->Violations().front();

    const auto& draws = rec->Draws();
    ASSERT_EQ(draws.size(), 2u);
    // Rotation first, translation second, because points multiply from the left. The other order
    // would swing the position around the y axis as well.
    const Matrix4 world =
        Matrix4::RotationYawPitchRoll(90 * 0.017453292f, 0, 0) * Matrix4::Translation(1, 2, 3);
    for (const auto& d : draws) {
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleList);
        EXPECT_TRUE(d.call.indexed);
        EXPECT_EQ(d.call.minIndex, 0u);
        EXPECT_EQ(d.call.numVertices, static_cast<uint32_t>(t.vertexCount));
        EXPECT_EQ(d.call.primCount, 6u);
        EXPECT_EQ(d.state.fvf, platform::Fvf::XyzNormalDiffuseTex2);
        // Position 12, normal 12, colour 4 and two coordinate sets of 8 bytes each make 44. The
        // groups share one vertex buffer, so the canopy is drawn with this layout too although it
        // has a single texture.
        EXPECT_EQ(d.state.streamStride, 44u);
        EXPECT_EQ(d.state.Get(0, TextureStageState::ColorArg1), platform::TexArg::Texture);
        EXPECT_EQ(d.state.Get(0, TextureStageState::ColorArg2), platform::TexArg::Diffuse);
        EXPECT_EQ(d.state.Get(1, TextureStageState::ColorArg1), platform::TexArg::Texture);
        EXPECT_EQ(d.state.Get(1, TextureStageState::ColorArg2), platform::TexArg::Current);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(d.state.Get(platform::TransformType::World).m[r][c], world.m[r][c],
                            1e-6f);
    }
    EXPECT_EQ(draws[0].call.startIndex, 0u);
    // The hull's six triangles fill the first 18 indices.
    EXPECT_EQ(draws[1].call.startIndex, 18u);
    // Hull: two textures added smoothly, its own material.
    EXPECT_EQ(draws[0].state.textures[0], m.TextureHandle(0));
    EXPECT_EQ(draws[0].state.textures[1], m.TextureHandle(1));
    EXPECT_EQ(draws[0].state.Get(0, TextureStageState::ColorOp), platform::TexOp::AddSmooth);
    EXPECT_EQ(draws[0].state.Get(1, TextureStageState::ColorOp), platform::TexOp::Modulate2x);
    // Canopy: one texture, modulated; the material's alpha is its transparency.
    EXPECT_EQ(draws[1].state.textures[0], m.TextureHandle(2));
    // The hull's draw just before bound a texture in stage 1. The canopy's draw has to clear it
    // and disable the stage, or the hull's second texture would carry over.
    EXPECT_EQ(draws[1].state.textures[1], nullptr);
    EXPECT_EQ(draws[1].state.Get(0, TextureStageState::ColorOp), platform::TexOp::Modulate);
    EXPECT_EQ(draws[1].state.Get(1, TextureStageState::ColorOp), platform::TexOp::Disable);
    EXPECT_FLOAT_EQ(draws[1].state.material.diffuse.r, 0.25f);
    EXPECT_FLOAT_EQ(draws[1].state.material.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(draws[1].state.material.ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(draws[1].state.material.power, 64.0f);
    EXPECT_FLOAT_EQ(draws[0].state.material.diffuse.a, 1.0f);

    // One entry for each patch, in drawing order: the hull first, then the canopy.
    const std::vector<int> expected = {ModelRenderFlags::Lighting | ModelRenderFlags::NoCull,
                                       ModelRenderFlags::SphereMap | ModelRenderFlags::Additive};
    EXPECT_EQ(RecordedRenderFlags(), expected);

    // The index buffer holds the patches' indices in patch order.
    auto* ib = dynamic_cast<platform::MemoryIndexBuffer*>(draws[0].state.indices);
    ASSERT_NE(ib, nullptr);
    ASSERT_EQ(ib->Count(), 36u);
    // Patches follow each other in the buffer without gaps, so a patch starts where the index
    // counts before it add up to: 0 and 18 here.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(ib->Indices()[i], t.patches[0].indices[i]);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(ib->Indices()[18 + i], t.patches[1].indices[i]);
}

// Patch 1 has two primitives and gives two draws, patch 2 is invisible and gives none, and patch 3
// gives one. An invisible patch still occupies its place in the index buffer: 4 strip, 4 fan and 3
// hidden indices put patch 3 at 11.
TEST_F(InstanceDraw, ScriptModelDrawsStripsAndFansAndSkipsInvisiblePatches) {
    ModelTemplate t;
    ASSERT_TRUE(
        LoadText("num_verts: 6\nnum_patches: 3\nnum_materials: 1\nnum_textures: 1\n"
                 "0: 0, 0, 0, 0,0,0, FFFF0000, 0, 0\n1: 0, 1, 0, 0,0,0, FFFF0000, 0, 1\n"
                 "2: 1, 0, 0, 0,0,0, FFFF0000, 1, 0\n3: 1, 1, 0, 0,0,0, FFFF0000, 1, 1\n"
                 "4: 2, 0, 0, 0,0,0, FFFF0000, 0, 0\n5: 2, 1, 0, 0,0,0, FFFF0000, 0, 0\n"
                 "BEGIN PATCH 1\nTexture_Number: 0\nnum_prims: 2\nBEGIN PRIMS\n"
                 "STRIP 0, 1, 2, 3\nFAN 2, 3, 5, 4\nEND PRIMS\nEND PATCH\n"
                 "BEGIN PATCH 2\nInvisible\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\n"
                 "END PRIMS\nEND PATCH\n"
                 "BEGIN PATCH 3\nLit: 0\nCutout\nDoublesided: 1\nnum_prims: 1\nBEGIN PRIMS\n"
                 "STRIP 3, 4, 5\nEND PRIMS\nEND PATCH\n",
                 t));
    ModelTemplate::TextureNames names = {};
    std::strcpy(names[0], "planettex1.bmp");
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, &names));
    ASSERT_EQ(device->BeginScene(), platform::kGfxOk);
    m.Draw(nullptr);
    device->EndScene();
    EXPECT_TRUE(rec->Violations().empty());
    const auto& draws = rec->Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].call.type, platform::PrimitiveType::TriangleStrip);
    EXPECT_EQ(draws[0].call.startIndex, 0u);
    EXPECT_EQ(draws[0].call.primCount, 2u);
    EXPECT_EQ(draws[1].call.type, platform::PrimitiveType::TriangleFan);
    EXPECT_EQ(draws[1].call.startIndex, 4u);
    EXPECT_EQ(draws[1].call.primCount, 2u);
    EXPECT_EQ(draws[2].call.type, platform::PrimitiveType::TriangleStrip);
    EXPECT_EQ(draws[2].call.startIndex, 11u);  // after the invisible patch's 3 indices
    EXPECT_EQ(draws[2].call.primCount, 1u);
    for (const auto& d : draws) {
        EXPECT_EQ(d.state.fvf, platform::Fvf::XyzNormalDiffuseTex1);
        // One coordinate set instead of two: 12 + 12 + 4 + 8 = 36 bytes.
        EXPECT_EQ(d.state.streamStride, 36u);
        EXPECT_EQ(d.state.Get(0, TextureStageState::AlphaOp), platform::TexOp::Disable);
        EXPECT_EQ(d.call.numVertices, 6u);
        // A script declares materials but holds none: white.
        EXPECT_EQ(d.state.material.diffuse, (platform::ColourValue{1, 1, 1, 1}));
        EXPECT_EQ(d.state.material.specular, (platform::ColourValue{0, 0, 0, 0}));
    }
    EXPECT_EQ(draws[0].state.textures[0], m.TextureHandle(0));
    EXPECT_NE(m.TextureHandle(0), nullptr);
    // Patch 3 names no texture, so the one left bound by patch 1 must be taken off before it is
    // drawn.
    EXPECT_EQ(draws[2].state.textures[0], nullptr);
    // Flags are requested once for a patch, not for each primitive, so three draws leave two
    // entries. Patch 3 is unlit, so Lighting is missing from its flags.
    const std::vector<int> expected = {ModelRenderFlags::Lighting,
                                       ModelRenderFlags::NoCull | ModelRenderFlags::AlphaBlend};
    EXPECT_EQ(RecordedRenderFlags(), expected);

    // The instance's vertices are the template's, in the 36-byte layout.
    auto* vb = draws[0].state.stream;
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(&data), platform::kGfxOk);
    platform::VertexXyzNormalDiffuseTex1 v;
    // Vertex 3 starts at byte 108. Its x, y, colour and u all differ from zero, so a wrong stride
    // or field order would show.
    std::memcpy(&v, static_cast<char*>(data) + 3 * 36, sizeof v);
    vb->Unlock();
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(v.diffuse, 0xFFFF0000u);
    EXPECT_EQ(v.u, 1.0f);
}

// The number 7 is set after loading, so the loader cannot catch it and Draw has to compare it with
// the texture count. The script declares no materials either, and then SetMaterial is not called
// at all, unlike the script above, which declares one and is drawn in white.
TEST_F(InstanceDraw, ScriptWithoutMaterialsAndMaterialNumbersPastTheArraysDrawSafely) {
    ModelTemplate t;
    ASSERT_TRUE(LoadText(OneTriangle, t));
    t.patches[0].texture = 7;  // no texture of that number
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, nullptr));
    device->BeginScene();
    m.Draw(nullptr);
    device->EndScene();
    ASSERT_EQ(rec->Draws().size(), 1u);
    EXPECT_TRUE(rec->CallsNamed("SetMaterial").empty());
    EXPECT_EQ(rec->Draws()[0].state.textures[0], nullptr);
}

TEST_F(InstanceDraw, TexturesBindUpToTwelveAndAFailedLoadReleasesTheInstance) {
    Ms3dWriter w = Ms3dWriter::Cube();
    w.materials.clear();
    for (int i = 0; i < 14; ++i) {
        Ms3dWriter::Material mat;
        mat.texture = "t" + std::to_string(i) + (i == 3 ? ".TGA" : ".tga");
        w.materials.push_back(mat);
    }
    ModelTemplate t;
    ModelTemplate::TextureNames names = {};
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t, &names, "ship.ms3d"));
    ASSERT_EQ(t.textureCount, 14);
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, &names));
    ASSERT_EQ(textures.loads.size(), 12u);
    // The count remains the template's 14 although 12 textures were bound. Handles past the bound
    // ones must read as null, so the count alone does not say which are usable.
    EXPECT_EQ(m.TextureCount(), 14);
    EXPECT_EQ(m.TextureHandle(12), nullptr);
    EXPECT_EQ(textures.loads[0].second, GfxFormat::A8R8G8B8);
    EXPECT_EQ(textures.loads[3].second, GfxFormat::R5G6B5);  // ".TGA" is not ".tga"

    // Taken while the first instance is alive and the fake cache holds its textures. The second
    // instance asks for the same names and creates no new ones, so the figure must come back
    // exactly.
    const size_t before = rec->LiveResourceCount();
    textures.missing = {"MS_Models/t5.tga"};
    ModelInstance n;
    EXPECT_FALSE(n.SetTemplate(&t, &names));
    EXPECT_STREQ(
        LastModelTrace(),
        "Unable to load texture 'MS_Models/t5.tga' for model template 'ship.ms3d'.... aborting\n");
    EXPECT_FALSE(n.IsInitialised());
    EXPECT_EQ(rec->LiveResourceCount(), before);  // its buffer and textures went back
    // Textures 0 to 4 were borrowed before number 5 failed, and those five are returned.
    EXPECT_EQ(textures.releases.size(), 5u);
    device->BeginScene();
    n.Draw(nullptr);
    device->EndScene();
    EXPECT_TRUE(rec->Draws().empty());
}

// Counts what an instance takes and gives back over two bindings. Textures go back to their
// source, which keeps them alive, so the live count falls by just the two buffers.
TEST_F(InstanceDraw, ReleaseGivesBackEachDeviceObjectOnce) {
    Ms3dWriter w = Ship();
    ModelTemplate t;
    ModelTemplate::TextureNames names = {};
    ASSERT_TRUE(LoadMilkshapeBytes(w.Bytes(), t, &names, "ship.ms3d"));
    const size_t before = rec->LiveResourceCount();
    {
        ModelInstance m;
        ASSERT_TRUE(m.SetTemplate(&t, &names));
        // Set so that the check below can see ReleaseDeviceObjects clear it. The template pointer,
        // in contrast, survives that call.
        m.collidable = true;
        // Three textures (the fake cache keeps them) and the vertex and index buffers.
        EXPECT_EQ(rec->LiveResourceCount(), before + 5);
        m.ReleaseDeviceObjects();
        EXPECT_FALSE(m.collidable);
        EXPECT_EQ(m.Template(), &t);
        EXPECT_EQ(rec->LiveResourceCount(), before + 3);
        EXPECT_EQ(textures.releases.size(), 3u);
        // The textures have gone back already, so this second release must not return them again.
        // The instance's destructor then returns the three from the new binding, which makes six
        // in all and not nine.
        m.Release();
        ASSERT_TRUE(m.SetTemplate(&t, &names));  // bound again
    }
    EXPECT_EQ(textures.releases.size(), 6u);
    EXPECT_EQ(rec->LiveResourceCount(), before + 3);
    EXPECT_TRUE(rec->Violations().empty());
}

// Written without the fixture because the device has to be gone before the instance is released.
// The instance sits in the global pool, which outlives the inner block; the pool must be empty on
// entry for number 0 to be handed out.
TEST(InstanceLifetime, InstancesOutlivingTheDeviceAndCacheReleaseSafely) {
    ModelTemplate t;
    ASSERT_TRUE(
        LoadText("num_verts: 3\nnum_patches: 1\nnum_textures: 1\n"
                 "0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n"
                 "2: 1, 0, 0, 0,0,0, 0, 0, 0\n"
                 "BEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\nEND PRIMS\n"
                 "END PATCH\n",
                 t));
    ModelTemplate::TextureNames names = {};
    std::strcpy(names[0], "a.bmp");
    ModelInstance* m = nullptr;
    {
        platform::RecordingSystem system;
        platform::GfxDevice* device = nullptr;
        ASSERT_EQ(CreateWindowedDevice(system, 16, &device), platform::kGfxOk);
        FakeTextureSource source;
        source.device = device;
        // The callback for render flags may be null; nothing is drawn here.
        SetModelGraphics({device, &source, nullptr});
        ASSERT_EQ(AllocModelInstance(), 0);
        m = GetModelInstance(0);
        ASSERT_TRUE(m->SetTemplate(&t, &names));
        // The renderer goes first at shutdown: the cache and the device are gone.
        SetModelGraphics({});
        for (auto& [n, tex] : source.textures) {
            (void)n;
            tex->Release();
        }
        device->Release();
    }
    // The instance was bound to a texture source and a device that no longer exist. Since
    // SetModelGraphics was cleared before they went, the release must not return textures to that
    // source. The extra Release afterwards finds nothing left to do.
    ReleaseAllModelInstances();
    EXPECT_FALSE(m->IsInitialised());
    m->Release();
}

// The bone covers one vertex, number 0 at (0, 0, 1). A yaw of 90 turns it to (1, 0, 0), and the
// translation, applied after the rotation, lifts it to (1, 5, 0).
TEST_F(InstanceDraw, BonesMoveTheirVertices) {
    ModelTemplate t;
    ASSERT_TRUE(
        LoadText("num_verts: 3\nnum_patches: 1\nnum_matrices: 1\n"
                 "0: 0, 0, 1, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n"
                 "2: 1, 0, 0, 0,0,0, 0, 0, 0\n"
                 "BEGIN MATRIX: 0\nVertex Range: 0, 1\nEND MATRIX\n"
                 "BEGIN PATCH 1\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2\nEND PRIMS\n"
                 "END PATCH\n",
                 t));
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, nullptr));
    ASSERT_EQ(m.Bones().size(), 1u);
    EXPECT_EQ(m.Bones()[0].vertexCount, 1);
    m.SetBoneRotation(0, 0, 90, 0);
    m.SetBoneTranslation(0, 0, 5, 0);
    // A bone number past the end is ignored, so the rotation given to bone 0 stands.
    m.SetBoneRotation(3, 10, 10, 10);  // no such bone
    // Setting a bone only stores its values; this call applies them to the vertices, so it has to
    // come before the buffer is read.
    ASSERT_TRUE(m.InternalRots());
    // Read the vertex buffer back through the stream of a draw.
    device->BeginScene();
    m.Draw(nullptr);
    device->EndScene();
    ASSERT_EQ(rec->Draws().size(), 1u);
    void* data = nullptr;
    auto* vb = rec->Draws()[0].state.stream;
    ASSERT_EQ(vb->Lock(&data), platform::kGfxOk);
    float xyz[3];
    std::memcpy(xyz, data, sizeof xyz);
    vb->Unlock();
    EXPECT_NEAR(xyz[0], 1.0f, 1e-5f);
    EXPECT_NEAR(xyz[1], 5.0f, 1e-5f);
    EXPECT_NEAR(xyz[2], 0.0f, 1e-5f);
}

TEST_F(InstanceDraw, CollisionQueriesWorkInWorldSpace) {
    ModelTemplate t;
    // A 2 x 2 square in the model's xy plane.
    ASSERT_TRUE(
        LoadText("num_verts: 4\nnum_patches: 1\n"
                 "0: -1, -1, 0, 0,0,0, 0, 0, 0\n1: -1, 1, 0, 0,0,0, 0, 0, 0\n"
                 "2: 1, -1, 0, 0,0,0, 0, 0, 0\n3: 1, 1, 0, 0,0,0, 0, 0, 0\n"
                 "BEGIN PATCH 1\nInvisible\nnum_prims: 1\nBEGIN PRIMS\nSTRIP 0, 1, 2, 3\n"
                 "END PRIMS\nEND PATCH\n",
                 t));
    t.collision.Build(t.patches, t.patchCount, t.vertices, t.vertexCount);
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, nullptr));
    m.SetPosition(10, 0, 0);
    // The yaw turns the model's +x to the world's -z. The square now spans y and z from -1 to 1,
    // so the ray at y = 0.5, z = -0.5 meets it and the one at z = 5 passes by.
    m.SetRotation(0, 90, 0);  // the square now faces along x, at x = 10
    Vec3 point, normal;
    ASSERT_TRUE(m.RayHit({0, 0.5f, -0.5f}, {20, 0.5f, -0.5f}, point, normal));
    ExpectNear(point, {10, 0.5f, -0.5f}, "ray point");
    // Just the size of the component is checked. Strip triangles enter the tree without
    // alternation, so the two halves of the square have opposite normals and the sign depends on
    // which half is hit.
    EXPECT_NEAR(std::fabs(normal.x), 1.0f, 1e-5f);
    EXPECT_FALSE(m.RayHit({0, 0.5f, 5}, {20, 0.5f, 5}, point, normal));

    float q = 0;
    EXPECT_TRUE(m.SphereHit({10.5f, 0, 0}, 1.0f, normal, q));
    EXPECT_NEAR(q, 0.25f, 1e-5f);
    // Outside the bounding radius (sqrt 2) the answer is false, whatever the sphere's size.
    EXPECT_FALSE(m.SphereHit({10 + 1.5f, 0, 0}, 100.0f, normal, q));
    // The invisible patch is not drawn but still collides.
    device->BeginScene();
    m.Draw(nullptr);
    device->EndScene();
    EXPECT_TRUE(rec->Draws().empty());
}

// With vectorOrientation set, the forward and up vectors give the rotation. The model's +z goes to
// forward (1, 0, 0) and its +y to up (0, 0, 1), and the position (0, 3, 0) is added.
TEST_F(InstanceDraw, VectorOrientationFollowsForwardAndUpAndAParentActsFirst) {
    ModelTemplate t;
    ASSERT_TRUE(LoadText(OneTriangle, t));
    ModelInstance m;
    ASSERT_TRUE(m.SetTemplate(&t, nullptr));
    m.vectorOrientation = true;
    m.forward = {1, 0, 0};
    m.up = {0, 0, 1};
    m.SetPosition(0, 3, 0);
    device->BeginScene();
    m.Draw(nullptr);
    const Matrix4 scale = Matrix4::Scaling(2, 2, 2);
    m.Draw(&scale);
    device->EndScene();
    ASSERT_EQ(rec->Draws().size(), 2u);
    const Matrix4& world = rec->Draws()[0].state.Get(platform::TransformType::World);
    ExpectNear(platform::TransformCoord({0, 0, 1}, world), {1, 3, 0}, "+z to forward");
    ExpectNear(platform::TransformCoord({0, 1, 0}, world), {0, 3, 1}, "+y to up");
    const Matrix4& scaled = rec->Draws()[1].state.Get(platform::TransformType::World);
    // The parent acts before the instance's own matrix: (0, 0, 1) is scaled to (0, 0, 2), turned
    // to (2, 0, 0) and moved to (2, 3, 0). Applied last, it would double the position too and give
    // (2, 6, 0).
    ExpectNear(platform::TransformCoord({0, 0, 1}, scaled), {2, 3, 0}, "parent first");
}

}  // namespace
