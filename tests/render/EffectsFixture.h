#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/rand/Random.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

// An 800 x 600 recording device inside an open scene, a scratch folder as the current
// folder (texture files are written there), FrameTime 0.1 and the generator seeded 1.
struct EffectsFixture : ::testing::Test {
    platform::RecordingSystem system;
    std::unique_ptr<ScopedWorkDir> folder;
    static inline int exitCode = 0;

    void SetUp() override {
        folder = std::make_unique<ScopedWorkDir>("effects");
        exitCode = 0;
        Graphics::UseSystem(&system);
        Graphics::SetExitHook([](int code) { exitCode = code; });
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
        Device().BeginScene();
        FrameTime = 0.1f;
        platform::SeedRandom(1);
        GetScene().SetCameraPosition({0, 0, 0});
        GetScene().SetCameraDirection({0, 0, 1});
        GetScene().SetCameraUp({0, 1, 0});
    }
    void TearDown() override {
        if (Device().InScene()) Device().EndScene();
        GetScene().ClearLists();
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        Graphics::SetExitHook(nullptr);
        folder.reset();
    }

    platform::RecordingDevice& Device() { return *system.LastDevice(); }
    TexManager& Textures() { return GetScene().Textures(); }
    std::size_t Live() { return Device().LiveResourceCount(); }

    // A w x h picture of one colour (BMP bytes; the loader decodes by content, so any
    // name serves).
    static void WriteImage(const std::string& name, int w, int h, std::uint32_t rgb) {
        WritePixels(name, w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), rgb));
    }
    // A w x h picture of 0xRRGGBB texels, rows from the top.
    static void WritePixels(const std::string& name, int w, int h,
                            const std::vector<std::uint32_t>& rgb) {
        const int row = (w * 3 + 3) & ~3;
        const int size = 54 + row * h;
        std::string b(static_cast<std::size_t>(size), '\0');
        auto put = [&b](int at, std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        b[0] = 'B';
        b[1] = 'M';
        put(2, size, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, w, 4);
        put(22, h, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        // BMP rows run from the bottom.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(54 + (h - 1 - y) * row + x * 3,
                    rgb[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF, 3);
        const std::filesystem::path path(name);
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, b);
    }

    // The vertices of a locked buffer.
    template <typename V>
    static std::vector<V> Vertices(platform::GfxVertexBuffer* buffer, std::size_t count) {
        std::vector<V> out;
        void* data = nullptr;
        if (buffer == nullptr || platform::GfxFailed(buffer->Lock(&data))) return out;
        const V* v = static_cast<const V*>(data);
        out.assign(v, v + count);
        buffer->Unlock();
        return out;
    }
};
