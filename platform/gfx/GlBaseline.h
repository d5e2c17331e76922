#pragma once

#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/math/Matrix4.h"

#include <cstdint>

namespace platform {

// The yardstick of the device layer's cost: the same lit, textured, indexed triangles drawn
// with direct OpenGL calls on a window and context of its own, with none of the layer's
// bookkeeping. Used by the benchmarks only.
class GlBaseline {
public:
    GlBaseline() = default;
    ~GlBaseline();
    GlBaseline(const GlBaseline&) = delete;
    GlBaseline& operator=(const GlBaseline&) = delete;

    // Window width x height; vertices and 16-bit indices of one batch; an ARGB texture.
    bool Create(int width, int height, const VertexXyzNormalDiffuseTex1* vertices,
                std::uint32_t vertexCount, const std::uint16_t* indices, std::uint32_t indexCount,
                const std::uint32_t* texels, std::uint32_t texWidth, std::uint32_t texHeight);
    // One frame: clear, the batch once per world matrix, swap.
    void DrawFrame(const Matrix4& view, const Matrix4& projection, const Matrix4* worlds,
                   int worldCount, const GfxLight& light);
    // Waits until GL has drawn everything asked.
    void Finish();

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::uint32_t vbo_ = 0;
    std::uint32_t ibo_ = 0;
    std::uint32_t texture_ = 0;
    std::uint32_t indexCount_ = 0;
    bool stateSet_ = false;
};

}  // namespace platform
