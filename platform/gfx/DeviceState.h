#pragma once

#include "platform/gfx/GfxIndexBuffer.h"
#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/gfx/RenderState.h"
#include "platform/gfx/TextureStageState.h"
#include "platform/math/Matrix4.h"

#include <array>
#include <cstdint>

namespace platform {

// Everything a draw depends on: the shadow that both backends keep and the snapshot the
// recording device stores with each draw.
struct DeviceState {
    std::array<std::uint32_t, static_cast<std::size_t>(RenderState::Count)> renderStates{};
    std::array<std::array<std::uint32_t, static_cast<std::size_t>(TextureStageState::Count)>,
               kGfxMaxTextureStages>
        stageStates{};
    std::array<GfxTexture*, kGfxMaxTextureStages> textures{};
    std::array<Matrix4, static_cast<std::size_t>(TransformType::Count)> transforms{};
    std::array<GfxLight, kGfxMaxLights> lights{};
    std::array<bool, kGfxMaxLights> lightEnabled{};
    GfxMaterial material;
    GfxViewport viewport;
    std::uint32_t fvf = 0;
    GfxVertexBuffer* stream = nullptr;
    std::uint32_t streamStride = 0;
    GfxIndexBuffer* indices = nullptr;
    std::uint32_t baseVertex = 0;

    // The device's start-up state for a back buffer of the given size.
    static DeviceState Defaults(std::uint32_t width, std::uint32_t height);
    // The light a never-set index holds: white, directional along +z.
    static GfxLight DefaultLight();

    std::uint32_t Get(RenderState s) const { return renderStates[static_cast<std::size_t>(s)]; }
    std::uint32_t& At(RenderState s) { return renderStates[static_cast<std::size_t>(s)]; }
    std::uint32_t Get(std::uint32_t stage, TextureStageState s) const {
        return stageStates[stage][static_cast<std::size_t>(s)];
    }
    std::uint32_t& At(std::uint32_t stage, TextureStageState s) {
        return stageStates[stage][static_cast<std::size_t>(s)];
    }
    const Matrix4& Get(TransformType t) const { return transforms[static_cast<std::size_t>(t)]; }
    Matrix4& At(TransformType t) { return transforms[static_cast<std::size_t>(t)]; }
};

}  // namespace platform
