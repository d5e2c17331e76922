#pragma once

#include "render/AnimKeyframe.h"

// A timed list of sprite keyframes played one after the other (the ships' muzzle sparks).
class AnimSequence {
public:
    // n keyframes without textures (none for n <= 0).
    explicit AnimSequence(int n);
    // Every keyframe gives its texture back.
    ~AnimSequence();
    AnimSequence(const AnimSequence&) = delete;
    AnimSequence& operator=(const AnimSequence&) = delete;

    int Count() const { return count_; }
    // Keyframe i, or null outside 0..n - 1. Changing a duration calls for
    // ComputeStartTimes.
    AnimKeyframe* Frame(int i);
    // Each keyframe starts where the ones before it end.
    void ComputeStartTimes();
    // The keyframe playing at time t: the last whose start is not after t (the first
    // before 0, the last after the end); null for an empty sequence.
    AnimKeyframe* FrameAt(float t);
    // Start plus duration of the last keyframe; 0 for an empty sequence.
    float TotalLength();

private:
    AnimKeyframe* keyframes_ = nullptr;
    int count_ = 0;
    bool startTimesValid_ = false;
};
