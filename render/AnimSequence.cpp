/*
 * Plays an owned array of keyframes by time. The first FrameAt or TotalLength sums the durations
 * into start times, which are then kept until ComputeStartTimes is called again.
 */
#include "render/AnimSequence.h"

#include "core/TrackingAllocator.h"

AnimSequence::AnimSequence(int n) {
    if (n <= 0) return;
    SetAllocOwner("animsequence", __LINE__, "AnimSequence::AnimSequence");
    keyframes_ = new AnimKeyframe[static_cast<unsigned>(n)];
    count_ = n;
}

AnimSequence::~AnimSequence() {
    delete[] keyframes_;
}

AnimKeyframe* AnimSequence::Frame(int i) {
    return i >= 0 && i < count_ ? &keyframes_[i] : nullptr;
}

void AnimSequence::ComputeStartTimes() {
    float t = 0.0f;
    for (int i = 0; i < count_; ++i) {
        keyframes_[i].start = t;
        t += keyframes_[i].duration;
    }
    startTimesValid_ = true;
}

AnimKeyframe* AnimSequence::FrameAt(float t) {
    if (count_ == 0) return nullptr;
    if (!startTimesValid_) ComputeStartTimes();
    // Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5: at t = 0.5 both tests fail and the third
    // keyframe plays, so an inner keyframe of no duration is passed over.
    for (int i = 0; i < count_ - 1; ++i) {
        if (t < keyframes_[i + 1].start) return &keyframes_[i];
    }
    return &keyframes_[count_ - 1];
}

float AnimSequence::TotalLength() {
    if (count_ == 0) return 0.0f;
    if (!startTimesValid_) ComputeStartTimes();
    const AnimKeyframe& last = keyframes_[count_ - 1];
    return last.start + last.duration;
}
