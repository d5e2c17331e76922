/*
 * Keeps a ring of beam segments behind a moving point and submits them to the scene from newest to
 * oldest. Start resets the ring to one segment; each Update stretches the head, opens a new
 * segment when the timer runs out, then drifts and colours the segments in use.
 */
#include "render/Trail.h"

#include <algorithm>

#include "core/FrameTime.h"
#include "render/Scene.h"

using namespace platform;

Trail::Trail() = default;

void Trail::Start(const Vec3& position, float interval, const char* textureName) {
    started_ = true;
    timer_ = interval_ = interval;
    head_ = 0;
    count_ = 1;
    for (BeamQuad& s : segments_) {
        s.SetTexture(textureName, true);
        s.width = 0.25f;
    }
    segments_[0].start = segments_[0].end = position;
    fading = false;
    fade_ = 0.0f;
}

void Trail::Update(const Vec3& position) {
    if (!started_) return;
    const float dt = FrameTime;
    const Vec3 d = drift * dt;
    // The drift is taken off here because the loop below adds it to every segment; the head thus
    // ends exactly at position.
    segments_[head_].start = position - d;

    timer_ -= dt;
    if (timer_ <= 0.0f) {
        // Once all twelve are in use, the new head overwrites the oldest segment.
        head_ = (head_ + 1) % kSegments;
        timer_ = interval_;
        count_ = std::min(count_ + 1, kSegments);
        segments_[head_].start = segments_[head_].end = position - d;
    }

    int step[3];
    int c[3];
    for (int i = 0; i < 3; ++i) {
        // From 128 to 0 with three segments the step is 128 / 4 = 32, giving 128, 96 and 64.
        step[i] = (colour[i] - tailColour[i]) / (count_ + 1);
        c[i] = colour[i];
    }
    if (fading) {
        fade_ = std::min(fade_ + dt, 1.0f);
        for (int i = 0; i < 3; ++i) c[i] = colour[i] - static_cast<int>(colour[i] * fade_);
    }

    int index = head_;
    for (int n = 0; n < count_; ++n) {
        BeamQuad& s = segments_[index];
        s.SetColour(c[0], c[1], c[2]);
        s.start += d;
        s.end += d;
        GetScene().AddObject(&s, true);
        for (int i = 0; i < 3; ++i) {
            // Each step moves toward the tail colour and stops there.
            int next = c[i] - step[i];
            if (step[i] > 0 && c[i] >= tailColour[i] && next < tailColour[i]) next = tailColour[i];
            if (step[i] < 0 && c[i] <= tailColour[i] && next > tailColour[i]) next = tailColour[i];
            c[i] = std::max(next, 0);
        }
        index = index == 0 ? kSegments - 1 : index - 1;
    }
}
