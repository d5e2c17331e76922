#pragma once

#include "platform/math/Vec3.h"

// A place where ships enter the battlefield: facing the centre, with its up vector. Spawning
// counts the ships it placed here while a line-up is built and keeps the last one's team.
struct SpawnPoint {
    platform::Vec3 position;
    platform::Vec3 facing;
    platform::Vec3 up;
    int useCount = 0;
    int team = -1;
};
