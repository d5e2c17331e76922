/*
 * Draws each axis from -256 to 255 and keeps x off zero, so Normalise never gets a zero-length
 * vector.
 */
#include "render/RandomDirection.h"

#include "platform/rand/Random.h"

platform::Vec3 RandomDirection() {
    platform::Vec3 v;
    v.x = static_cast<float>((platform::Random() & 0x1FF) - 256);
    v.y = static_cast<float>((platform::Random() & 0x1FF) - 256);
    v.z = static_cast<float>((platform::Random() & 0x1FF) - 256);
    if (v.x == 0.0f) v.x = 3.0f;
    return platform::Normalise(v);
}
