#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "ImageFiles.h"
#include "ModelTestSupport.h"
#include "models/ModelGraphics.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/TexManager.h"

using platform::GfxFormat;
using platform::GfxTexture;

namespace {

struct Registry final : ProceduralTextureRegistry {
    struct Entry {
        int size;
        std::string name;
        int slot;
        GfxTexture* system;
    };
    std::vector<Entry> registered;
    std::vector<std::string> unregistered;
    int restores = 0;
    void RegisterProceduralTexture(int size, const char* name, int slot, GfxTexture* s) override {
        registered.push_back({size, name, slot, s});
    }
    void UnregisterProceduralTexture(const char* name) override { unregistered.push_back(name); }
    void RestoreAll() override { ++restores; }
};

struct TexManagerFixture : ::testing::Test {
    ModelWorkDir dir{"texmanager"};
    platform::RecordingSystem system;
    platform::GfxDevice* device = nullptr;
    platform::RecordingDevice* rec = nullptr;
    TexManager cache;
    Registry registry;

    void SetUp() override {
        ASSERT_EQ(CreateWindowedDevice(system, 32, &device), platform::kGfxOk);
        rec = system.LastDevice();
        cache.SetDevice(device);
        cache.SetProceduralRegistry(&registry);
        WriteBytes("stone.bmp", BmpFile(2, 1, {0xFF102030, 0xFF000000}));
        WriteBytes("glass.tga", TgaFile(2, 1, {0x80FF0000, 0x00000000}));
    }
    void TearDown() override {
        // Every system-memory texture handed to the registry is the registry's to release.
        for (auto& e : registry.registered) e.system->Release();
        cache.ReleaseAll();
        device->Release();
    }
    uint32_t Texel(GfxTexture* t, uint32_t x) {
        platform::GfxLockedRect r;
        EXPECT_EQ(t->LockRect(r), platform::kGfxOk);
        uint32_t v = 0;
        if (t->Format() == GfxFormat::R5G6B5) {
            v = static_cast<const uint16_t*>(r.bits)[x];
        } else {
            v = static_cast<const uint32_t*>(r.bits)[x];
        }
        t->UnlockRect();
        return v;
    }
};

TEST_F(TexManagerFixture, EqualNamesShareOneTextureByReferenceCount) {
    GfxTexture* a = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5), a);
    EXPECT_EQ(cache.CountOf("stone.bmp"), 2);
    EXPECT_TRUE(cache.Release(a, false));
    EXPECT_EQ(cache.SlotsInUse(), 1);
    EXPECT_EQ(cache.FindTexture(0, "stone.bmp"), a);
    EXPECT_TRUE(cache.Release(a, false));
    EXPECT_EQ(cache.SlotsInUse(), 0);
    EXPECT_EQ(cache.FindTexture(0, "stone.bmp"), nullptr);
    EXPECT_FALSE(cache.Release(a, false));
    EXPECT_EQ(rec->LiveResourceCount(), 0u);

    // Names are compared with regard to case: a second slot, although the file is the same.
    GfxTexture* b = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    GfxTexture* c = cache.Load("STONE.bmp", false, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(b, c);
    EXPECT_EQ(cache.SlotsInUse(), 2);
}

TEST_F(TexManagerFixture, PermanentTexturesSurvivePlainReleases) {
    GfxTexture* t = cache.Load("stone.bmp", true, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.CountOf("stone.bmp"), 12001);
    cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    EXPECT_EQ(cache.CountOf("stone.bmp"), 12002);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(cache.Release(t, false));
    EXPECT_EQ(cache.CountOf("stone.bmp"), 12002);
    EXPECT_EQ(cache.SlotsInUse(), 1);
    EXPECT_TRUE(cache.Release(t, true));
    EXPECT_EQ(cache.SlotsInUse(), 0);

    // A plain texture loaded permanently later becomes permanent.
    GfxTexture* p = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    cache.Load("stone.bmp", true, false, 0, GfxFormat::R5G6B5);
    EXPECT_EQ(cache.CountOf("stone.bmp"), 12001);
    EXPECT_TRUE(cache.Release(p, false));
    EXPECT_EQ(cache.SlotsInUse(), 1);
}

TEST_F(TexManagerFixture, CountSaturatesAndNullIsNeverHeld) {
    GfxTexture* t = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    for (int i = 0; i < 70000; ++i) cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    EXPECT_EQ(cache.CountOf("stone.bmp"), 65535);
    EXPECT_TRUE(cache.Release(t, false));
    EXPECT_EQ(cache.SlotsInUse(), 1);
    // Free slots hold null: releasing null must not free anything or report success.
    EXPECT_FALSE(cache.Release(nullptr, false));
    EXPECT_FALSE(cache.Release(nullptr, true));
    EXPECT_EQ(cache.SlotsInUse(), 1);
}

TEST_F(TexManagerFixture, TgaKeepsAlphaOtherFormatsDoNot) {
    GfxTexture* tga = cache.Load("glass.tga", false, false, 0, GfxFormat::A8R8G8B8);
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(tga->Format(), GfxFormat::A8R8G8B8);
    EXPECT_EQ(Texel(tga, 0), 0x80FF0000u);
    EXPECT_EQ(tga->Pool(), platform::GfxPool::Managed);
    GfxTexture* bmp = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Format(), GfxFormat::R5G6B5);
    // The same tga through a 16-bit format loses its alpha.
    GfxTexture* flat = cache.Load("GLASS.tga", false, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->Format(), GfxFormat::R5G6B5);
    EXPECT_EQ(Texel(flat, 0), 0xF800u);
}

TEST_F(TexManagerFixture, ColourKeyedLoadsAreArgbWithTheKeyTransparent) {
    GfxTexture* t = cache.Load("stone.bmp", false, true, 0xFF000000u, GfxFormat::R5G6B5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Format(), GfxFormat::A8R8G8B8);
    EXPECT_EQ(Texel(t, 0), 0xFF102030u);
    EXPECT_EQ(Texel(t, 1), 0x00000000u);
}

TEST_F(TexManagerFixture, MissingFilesAndAFullCacheAnswerNull) {
    EXPECT_EQ(cache.Load("nothing.bmp", false, false, 0, GfxFormat::R5G6B5), nullptr);
    EXPECT_EQ(cache.SlotsInUse(), 0);
    EXPECT_EQ(cache.CountOf("nothing.bmp"), 0);
    // 512 distinct names of one file: its name in different letter cases.
    const std::string base = "stonestonestone.bmp";
    WriteBytes(base, BmpFile(1, 1, {0xFFFFFFFF}));
    for (int i = 0; i < TexManager::SlotCount; ++i) {
        std::string name = base;
        for (int bit = 0; bit < 15; ++bit) {
            if (i & (1 << bit))
                name[static_cast<size_t>(bit)] =
                    static_cast<char>(std::toupper(name[static_cast<size_t>(bit)]));
        }
        ASSERT_NE(cache.Load(name.c_str(), false, false, 0, GfxFormat::R5G6B5), nullptr) << i;
    }
    EXPECT_EQ(cache.SlotsInUse(), 512);
    EXPECT_EQ(cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5), nullptr);
    EXPECT_TRUE(cache.ReleaseAll());
    EXPECT_EQ(cache.SlotsInUse(), 0);
    EXPECT_EQ(rec->LiveResourceCount(), 0u);
}

TEST_F(TexManagerFixture, ProceduralNamesMakeDynamicTexturesWithoutAFile) {
    GfxTexture* t = cache.Load("lightning.pt128", false, false, 0, GfxFormat::R5G6B5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 128u);
    EXPECT_EQ(t->Height(), 128u);
    EXPECT_EQ(t->Levels(), 1u);
    EXPECT_EQ(t->Pool(), platform::GfxPool::Default);
    EXPECT_EQ(t->Format(), GfxFormat::A8R8G8B8);
    ASSERT_EQ(registry.registered.size(), 1u);
    EXPECT_EQ(registry.registered[0].size, 128);
    EXPECT_EQ(registry.registered[0].name, "lightning.pt128");
    EXPECT_EQ(registry.registered[0].slot, 0);
    EXPECT_EQ(registry.registered[0].system->Pool(), platform::GfxPool::SystemMem);
    EXPECT_EQ(TexManager::ProceduralSize("flame.pt512x.pt64"), 512);
    EXPECT_EQ(TexManager::ProceduralSize("a.pt64"), 64);
    EXPECT_EQ(TexManager::ProceduralSize("a.pt32"), 0);

    // Device lost: the slot keeps its name and count; a new load does not take it.
    cache.ReleaseSlotTexture(0);
    EXPECT_EQ(cache.FindTexture(0, "lightning.pt128"), nullptr);
    EXPECT_EQ(cache.Load("lightning.pt128", false, false, 0, GfxFormat::R5G6B5), nullptr);
    EXPECT_EQ(cache.CountOf("lightning.pt128"), 2);
    GfxTexture* other = cache.Load("stone.bmp", false, false, 0, GfxFormat::R5G6B5);
    EXPECT_EQ(cache.FindTexture(1, "stone.bmp"), other);
    EXPECT_EQ(cache.RecreateDynamicTexture(0, 128), platform::kGfxOk);
    GfxTexture* again = cache.FindTexture(0, "lightning.pt128");
    ASSERT_NE(again, nullptr);
    cache.RestoreProceduralTextures();
    EXPECT_EQ(registry.restores, 1);
    EXPECT_TRUE(cache.Release(again, true));
    ASSERT_EQ(registry.unregistered.size(), 1u);
    EXPECT_EQ(registry.unregistered[0], "lightning.pt128");
}

TEST(TexManagerHook, TheCacheUnhooksItselfFromTheModelsWhenDestroyed) {
    {
        TexManager cache;
        SetModelGraphics({nullptr, &cache, nullptr});
        EXPECT_EQ(GetModelGraphics().textures, &cache);
    }
    EXPECT_EQ(GetModelGraphics().textures, nullptr);
}

}  // namespace
