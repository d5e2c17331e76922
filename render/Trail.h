#pragma once

#include "platform/math/Vec3.h"
#include "render/BeamQuad.h"

// A ribbon of twelve beam quads in a ring that follows a moving point: a new segment is
// dropped every interval, the head reaches to the current point, the colours step from
// the head colour toward the tail colour, and the whole ribbon moves with the drift.
// The owner calls Update every frame once the trail is started.
class Trail {
public:
    static constexpr int kSegments = 12;

    Trail();
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    void Start(const platform::Vec3& position, float interval, const char* textureName);
    // Moves the ribbon on (dt = FrameTime) and submits its segments to the scene's
    // transparent list; nothing before Start.
    void Update(const platform::Vec3& position);

    bool Started() const { return started_; }
    int Head() const { return head_; }
    int Count() const { return count_; }
    float Fade() const { return fade_; }
    const BeamQuad& Segment(int i) const { return segments_[i]; }

    int colour[3] = {128, 128, 128};
    int tailColour[3] = {0, 0, 0};
    bool fading = false;
    platform::Vec3 drift;

private:
    BeamQuad segments_[kSegments];
    int head_ = 0;
    int count_ = 0;
    bool started_ = false;
    float timer_ = 0.0f;
    float interval_ = 0.0f;
    float fade_ = 0.0f;
};
