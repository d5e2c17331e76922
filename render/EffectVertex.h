#pragma once

#include <cstdint>

#include "platform/gfx/GfxTypes.h"

// The vertex of every textured effect quad: position, ARGB colour and one texture
// coordinate pair (Fvf::XyzDiffuseTex1, 24 bytes).
struct EffectVertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(EffectVertex) == 24);

// The vertex of the untextured point and line effects (Fvf::XyzDiffuse, 16 bytes).
struct EffectPointVertex {
    float x, y, z;
    std::uint32_t colour;
};
static_assert(sizeof(EffectPointVertex) == 16);
