#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "models/ModelGraphics.h"
#include "platform/gfx/RecordingSystem.h"

// A recording device wired into the model instances, with a texture source that lends out
// one small texture per name and a recorder of the render flags the draws ask for.
struct FakeTextureSource final : ModelTextureSource {
    platform::GfxDevice* device = nullptr;
    std::map<std::string, platform::GfxTexture*> textures;
    std::vector<std::pair<std::string, platform::GfxFormat>> loads;
    std::vector<platform::GfxTexture*> releases;
    std::vector<std::string> missing;  // names that fail to load

    platform::GfxTexture* LoadModelTexture(const char* name, platform::GfxFormat format) override {
        loads.emplace_back(name, format);
        for (const std::string& m : missing) {
            if (m == name) return nullptr;
        }
        platform::GfxTexture*& t = textures[name];
        // Like the real cache: one texture per name, held by the cache, lent to its users.
        if (!t) {
            device->CreateTexture(2, 2, 1, 0, format, platform::GfxPool::Managed, &t);
        }
        return t;
    }
    void ReleaseModelTexture(platform::GfxTexture* texture) override {
        releases.push_back(texture);
    }
};

// A recording device presenting windowed into a size x size back buffer, every other
// parameter left at its default; the system's answer.
inline platform::GfxResult CreateWindowedDevice(platform::RecordingSystem& system,
                                                std::uint32_t size, platform::GfxDevice** device) {
    platform::PresentParameters p;
    p.backBufferWidth = size;
    p.backBufferHeight = size;
    p.windowed = true;
    return system.CreateDevice(0, p, device);
}

inline std::vector<int>& RecordedRenderFlags() {
    static std::vector<int> flags;
    return flags;
}

struct DeviceFixture : ::testing::Test {
    platform::RecordingSystem system;
    platform::GfxDevice* device = nullptr;
    platform::RecordingDevice* rec = nullptr;
    FakeTextureSource textures;

    void SetUp() override {
        platform::PresentParameters p;
        p.backBufferWidth = 64;
        p.backBufferHeight = 64;
        p.backBufferFormat = platform::GfxFormat::X8R8G8B8;
        p.backBufferCount = 1;
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = platform::GfxFormat::D16;
        ASSERT_EQ(system.CreateDevice(platform::GfxCreate::HardwareVertexProcessing, p, &device),
                  platform::kGfxOk);
        rec = system.LastDevice();
        textures.device = device;
        RecordedRenderFlags().clear();
        SetModelGraphics(
            {device, &textures, [](int flags) { RecordedRenderFlags().push_back(flags); }});
    }
    void TearDown() override {
        SetModelGraphics({});
        for (auto& [name, t] : textures.textures) {
            (void)name;
            if (t) t->Release();
        }
        if (device && !rec->Destroyed()) device->Release();
    }
};
