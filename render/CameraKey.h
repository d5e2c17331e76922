#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

// One key of a scripted camera path; a path is an array of keys owned by the caller, and
// its last key has target -2.
struct CameraKey {
    float time = 0.0f;   // seconds from the start of the path
    int32_t target = 0;  // target value while moving to the next key; -2 marks the last key
    platform::Vec3 position;
    platform::Vec3 forward;
    platform::Vec3 up;
};
