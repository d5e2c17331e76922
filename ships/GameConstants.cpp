/*
 * Builds the spark animation and the opening camera path and loads the ship list between them.
 * SparkPatterns hands out an object that lives only from InitGameConstants to FreeGameConstants,
 * so callers must not keep the pointer past that. The camera path is a static array, filled by the
 * same start-up call and left in place when the rest is freed.
 */
#include "ships/GameConstants.h"

#include <cstdlib>
#include <memory>

#include "platform/gfx/GfxTypes.h"
#include "render/AnimSequence.h"
#include "ships/ShipData.h"

namespace {

CameraKey g_introPath[4];
std::unique_ptr<AnimSequence> g_sparkPatterns;

constexpr int kSparkFrames = 9;
constexpr float kSparkFrameTime = 0.015f;

void BuildSparkPatterns() {
    g_sparkPatterns = std::make_unique<AnimSequence>(kSparkFrames);
    for (int i = 0; i < kSparkFrames; ++i) {
        AnimKeyframe& frame = *g_sparkPatterns->Frame(i);
        frame.duration = kSparkFrameTime;
        frame.SetTexture("SFX\\sparklen.bmp", 0, platform::GfxFormat::Unknown);
        // Frames run along the rows of the atlas: frame 5 is column 2, row 1, so u runs from about
        // 0.667 to 1 and v from 0.333 to 0.667.
        const float u0 = static_cast<float>(i % 3) * 0.33333f;
        const float u1 = static_cast<float>(i % 3 + 1) * 0.33333f;
        const float v0 = static_cast<float>(i / 3) * 0.3333f;
        const float v1 = static_cast<float>(i / 3 + 1) * 0.3333f;
        const float corners[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (int k = 0; k < 4; ++k) {
            frame.cell[k][0] = corners[k][0];
            frame.cell[k][1] = corners[k][1];
        }
        // Drawn additively: the alpha plays no part, so it is full.
        const float colour[4] = {1.0f, 1.0f, 0.2f, 1.0f};
        for (int k = 0; k < 4; ++k) frame.colourFrom[k] = frame.colourTo[k] = colour[k];
        // Each frame ends at the size the next one starts with, so the flash has no jumps: frame 0
        // goes from 0.5 to 0.75, frame 5 reaches 2.0 and frame 6 starts there.
        frame.sizeFrom = 2.0f - static_cast<float>(std::abs(i - 6)) * 0.25f;
        frame.sizeTo = 2.0f - static_cast<float>(std::abs(i - 5)) * 0.25f;
    }
    g_sparkPatterns->ComputeStartTimes();
}

void BuildIntroCameraPath() {
    using platform::Vec3;
    g_introPath[0] = {0.0f, -1, Vec3(0, 0, 100), Vec3(0, 0, 1), Vec3(0, -1, 0)};
    // The sideways up gives the roll a direction; a straight blend between the opposite ups of its
    // neighbours would pass through the zero vector.
    g_introPath[1] = {6.0f, -1, Vec3(0, 0, -400), Vec3(0, 0, 1), Vec3(1, 0, 0)};
    g_introPath[2] = {12.0f, -1, Vec3(0, 0, -900), Vec3(0, 0, 1), Vec3(0, 1, 0)};
    g_introPath[3] = {18.0f, -2, Vec3(0, 0, -900), Vec3(0, 0, 1), Vec3(0, 1, 0)};
}

}  // namespace

void InitGameConstants() {
    BuildSparkPatterns();
    LoadShipList();
    BuildIntroCameraPath();
}

void FreeGameConstants() {
    g_sparkPatterns.reset();
    ClearShipData();
}

const CameraKey* IntroCameraPath() {
    return g_introPath;
}

AnimSequence* SparkPatterns() {
    return g_sparkPatterns.get();
}
