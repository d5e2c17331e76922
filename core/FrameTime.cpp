/*
 * Smooths the frame time: MeasureFrameTime averages the last four timer readings into the global
 * FrameTime, and ResetFrameTime refills the ring with start values.
 */
#include "core/FrameTime.h"

#include "core/Timer.h"

float FrameTime = 0.0001f;

namespace {

constexpr int kRingSize = 4;
constexpr float kRingStart = 0.025f;
constexpr float kStartFrameTime = 0.0001f;
constexpr float kMaxFrameTime = 0.1f;

float g_ring[kRingSize] = {kRingStart, kRingStart, kRingStart, kRingStart};
int g_index = 0;

}  // namespace

void ResetFrameTime() {
    for (float& entry : g_ring) entry = kRingStart;
    g_index = 0;
    FrameTime = kStartFrameTime;
}

float MeasureFrameTime() {
    const float interval = Timer(TimerCommand::ElapsedTime);
    g_ring[g_index] = interval;
    g_index = (g_index + 1) % kRingSize;
    float sum = 0.0f;
    for (float entry : g_ring) sum += entry;
    // After a reset, a first interval of 0.065 gives (0.065 + 3 * 0.025) / 4 = 0.035. The caller
    // gets the raw interval, neither averaged nor capped.
    FrameTime = sum * 0.25f;
    if (FrameTime > kMaxFrameTime) FrameTime = kMaxFrameTime;
    return interval;
}
