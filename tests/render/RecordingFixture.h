#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"

// An 800 x 600 windowed recording device inside an open scene, gone after the test.
struct RecordingFixture : ::testing::Test {
    platform::RecordingSystem system;

    void SetUp() override {
        Graphics::UseSystem(&system);
        ASSERT_EQ(Graphics::InitD3D(reinterpret_cast<void*>(0x1234), 800, 600, 32, true),
                  platform::kGfxOk);
        Graphics::BeginFrame();
        Device().ClearCalls();
        Device().ClearDraws();
    }
    void TearDown() override {
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
    }
    platform::RecordingDevice& Device() { return *system.LastDevice(); }

    // Index of the first call at or after from that equals text; -1 when none does.
    int CallIndex(const std::string& text, int from = 0) {
        const auto& calls = Device().Calls();
        for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i) {
            if (calls[static_cast<std::size_t>(i)] == text) return i;
        }
        return -1;
    }
};
