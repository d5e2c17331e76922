#pragma once

#include <cstdint>

#include "platform/gfx/GfxTypes.h"

namespace platform {

// Vertex layouts of the six formats, packed as the device reads them. Colours are ARGB
// (stored in memory as bytes B, G, R, A).

struct VertexXyzDiffuse {  // Fvf::XyzDiffuse
    float x, y, z;
    std::uint32_t diffuse;
};

struct VertexRhwDiffuse {  // Fvf::RhwDiffuse: x, y in pixels; z and rhw are ignored
    float x, y, z, rhw;
    std::uint32_t diffuse;
};

struct VertexXyzDiffuseTex1 {  // Fvf::XyzDiffuseTex1
    float x, y, z;
    std::uint32_t diffuse;
    float u, v;
};

struct VertexRhwDiffuseTex1 {  // Fvf::RhwDiffuseTex1
    float x, y, z, rhw;
    std::uint32_t diffuse;
    float u, v;
};

struct VertexXyzNormalDiffuseTex1 {  // Fvf::XyzNormalDiffuseTex1
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t diffuse;
    float u, v;
};

struct VertexXyzNormalDiffuseTex2 {  // Fvf::XyzNormalDiffuseTex2
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t diffuse;
    float u, v;
    float u2, v2;
};

static_assert(sizeof(VertexXyzDiffuse) == FvfStride(Fvf::XyzDiffuse));
static_assert(sizeof(VertexRhwDiffuse) == FvfStride(Fvf::RhwDiffuse));
static_assert(sizeof(VertexXyzDiffuseTex1) == FvfStride(Fvf::XyzDiffuseTex1));
static_assert(sizeof(VertexRhwDiffuseTex1) == FvfStride(Fvf::RhwDiffuseTex1));
static_assert(sizeof(VertexXyzNormalDiffuseTex1) == FvfStride(Fvf::XyzNormalDiffuseTex1));
static_assert(sizeof(VertexXyzNormalDiffuseTex2) == FvfStride(Fvf::XyzNormalDiffuseTex2));
static_assert(FvfStride(Fvf::XyzNormalDiffuseTex1) == 36);
static_assert(FvfStride(Fvf::XyzNormalDiffuseTex2) == 44);

}  // namespace platform
