#pragma once

#include "platform/math/Vec3.h"

// A random unit direction of the backdrop effects: three draws (x, y, z) of
// (rand & 0x1FF) - 256, an x of 0 taken as 3, normalised.
platform::Vec3 RandomDirection();
