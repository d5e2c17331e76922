/*
 * Takes one real model from file to draw calls. BaseModelLib loads the copied fixture into a slot,
 * and the slot's template, texture name and collision tree are checked before a ModelInstance
 * draws the same template to a recording device. Each stage uses the result of the one before, and
 * the releases at the end run from the instance back to the library.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DeviceFixture.h"
#include "ModelTestSupport.h"
#include "models/BaseModelLib.h"
#include "models/ModelGraphics.h"
#include "models/ModelInstance.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/TexManager.h"

namespace {

// A model made with MilkShape 3D itself, with a Windows-style texture name (".\jeep1.jpg").
TEST(RealModel, JeepLoadsResolvesItsTextureBuildsItsTreeAndDraws) {
    const std::filesystem::path fixtures =
        std::filesystem::path(KORVANE_SHARED_DIR) / "fixtures/ms3d";
    ASSERT_TRUE(std::filesystem::exists(fixtures / "jeep1.ms3d")) << fixtures;
    ModelWorkDir dir("jeep");
    std::filesystem::copy_file(fixtures / "jeep1.ms3d", "MS_Models/jeep1.ms3d");
    std::filesystem::copy_file(fixtures / "jeep1.jpg", "MS_Models/jeep1.jpg");
    BaseModelLib::ReleaseAll();

    const int slot = BaseModelLib::FindOrLoad("jeep1.ms3d");
    ASSERT_GE(slot, 0);
    ModelTemplate* t = BaseModelLib::GetTemplate(slot);
    EXPECT_GE(t->vertexCount, 1190);
    EXPECT_GT(t->patchCount, 1);
    int indices = 0;
    for (int p = 0; p < t->patchCount; ++p) indices += t->patches[p].indexCount;
    // Every triangle gives three indices, so the patches together must hold 3 * 2032 = 6096,
    // however the model is divided among them.
    EXPECT_EQ(indices, 3 * 2032);
    EXPECT_EQ(t->materialCount, 1);
    EXPECT_EQ(t->textureCount, 1);
    const char* texture = (*BaseModelLib::GetTextureNames(slot))[0];
    // The directory is put before the stored name as it is, backslash included, so the file layer
    // has to resolve the mixed separators.
    EXPECT_STREQ(texture, "MS_Models/.\\jeep1.jpg");
    EXPECT_TRUE(platform::FileExists(texture));
    EXPECT_GT(t->GetRadius(), 0.0f);

    EXPECT_EQ(t->collision.TriangleCount(), 2032);
    EXPECT_GT(t->collision.CountNodes(), 50);
    EXPECT_EQ(CollisionModel::CountTriangles(&t->collision.Root()), 2032);
    ASSERT_TRUE(std::filesystem::exists("MS_Models/jeep1.ms3d.col"));
    // A ray straight down through the middle of the model hits it.
    platform::Vec3 point, normal;
    const float r = t->GetRadius();
    // Each ray runs from r on one side of the origin to r on the other. A hit along one axis is
    // enough.
    EXPECT_TRUE(t->RayHit({0, r, 0}, {0, -r, 0}, point, normal) ||
                t->RayHit({0, 0, r}, {0, 0, -r}, point, normal) ||
                t->RayHit({r, 0, 0}, {-r, 0, 0}, point, normal));

    platform::RecordingSystem system;
    platform::GfxDevice* device = nullptr;
    ASSERT_EQ(CreateWindowedDevice(system, 64, &device), platform::kGfxOk);
    {
        // This block destroys the instance and then the cache before the device they use is
        // released.
        TexManager cache;
        cache.SetDevice(device);
        SetModelGraphics({device, &cache, nullptr});
        ModelInstance jeep;
        ASSERT_TRUE(jeep.SetTemplate(t, BaseModelLib::GetTextureNames(slot)));
        ASSERT_NE(jeep.TextureHandle(0), nullptr);
        EXPECT_EQ(jeep.TextureHandle(0)->Width(), 512u);
        EXPECT_EQ(jeep.TextureHandle(0)->Format(), platform::GfxFormat::R5G6B5);
        device->BeginScene();
        jeep.Draw(nullptr);
        device->EndScene();
        auto* rec = system.LastDevice();
        EXPECT_TRUE(rec->Violations().empty());
        uint32_t triangles = 0;
        for (const auto& d : rec->Draws()) {
            EXPECT_EQ(d.state.textures[0], jeep.TextureHandle(0));
            triangles += d.call.primCount;
        }
        EXPECT_EQ(rec->Draws().size(), static_cast<size_t>(t->patchCount));
        EXPECT_EQ(triangles, 2032u);
        jeep.Release();
        EXPECT_EQ(cache.SlotsInUse(), 0);
    }
    // The graphics set above still point at the cache that ended with the block, so they are
    // cleared here.
    SetModelGraphics({});
    device->Release();
    BaseModelLib::ReleaseAll();
}

}  // namespace
