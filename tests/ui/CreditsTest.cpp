/*
 * Checks the credits: which lines are headings, roles or empty, and where their labels stand at
 * three screen sizes. Layout builds the labels on the current device, Draw hands them to an
 * overlay, and Release drops them before the device goes.
 */
#include "ui/Credits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/TextString.h"

namespace {

TEST(Credits, FifteenLinesInTheirKinds) {
    ASSERT_STREQ(Credits::Line(0), "Credits:");
    int roles = 0;
    for (int i = 1; i < Credits::kLineCount; ++i) {
        const std::string line = Credits::Line(i);
        const bool role = line.find(": ") != std::string::npos;
        EXPECT_EQ(role, i >= 3 && i <= 11) << i;
        roles += role ? 1 : 0;
        EXPECT_EQ(line.empty(), i == 12) << i;
    }
    EXPECT_EQ(roles, 9);
    EXPECT_EQ(Credits::Line(15), nullptr);
    EXPECT_EQ(Credits::Line(-1), nullptr);
}

TEST(Credits, LinesStandOnTheirRowsAtEverySize) {
    const struct { int width, height; } sizes[] = {{800, 600}, {1024, 768}, {1280, 1024}};
    for (const auto& size : sizes) {
        platform::RecordingSystem system;
        Graphics::UseSystem(&system);
        ASSERT_EQ(Graphics::InitD3D(nullptr, size.width, size.height, 32, true), platform::kGfxOk);
        Credits::Layout();
        const float s = static_cast<float>(size.height) / 768.0f;
        for (int i = 0; i < Credits::kLineCount; ++i) {
            const TextString& label = Credits::Label(i);
            EXPECT_EQ(label.Ready(), i != 12) << i;
            if (!label.Ready()) continue;
            EXPECT_FLOAT_EQ(label.X(), 16.0f) << i;
            EXPECT_FLOAT_EQ(label.Y(), (static_cast<float>(i) * s + 1.0f) * 32.0f) << i;
        }
        Overlay overlay;
        Credits::Draw(overlay);
        // Every line is handed over; the empty one has nothing to draw.
        EXPECT_EQ(overlay.TextCount(), Credits::kLineCount);
        for (int i = 0; i < Credits::kLineCount; ++i) {
            if (Credits::Label(i).Ready()) {
                EXPECT_EQ(Credits::Label(i).Colour(), 0xffffffffu);
            }
        }
        // The overlay lets go of the labels before Release. The system is detached last, because
        // it is local to this turn of the loop.
        overlay.Shutdown();
        Credits::Release();
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
    }
}

}  // namespace
