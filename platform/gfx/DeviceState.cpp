/*
 * Produces the state a device starts with, as a plain value with no device calls. Defaults begins
 * with a value-initialised DeviceState and writes the render states, every texture stage, the
 * lights and the viewport over it. What it leaves alone keeps its member initialiser, such as null
 * textures, no stream and a vertex format of 0.
 */
#include "platform/gfx/DeviceState.h"

namespace platform {

GfxLight DeviceState::DefaultLight() {
    GfxLight l;
    l.type = LightType::Directional;
    l.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    l.direction = {0.0f, 0.0f, 1.0f};
    return l;
}

DeviceState DeviceState::Defaults(std::uint32_t width, std::uint32_t height) {
    DeviceState s;
    s.At(RenderState::ZEnable) = 1;
    s.At(RenderState::ZWriteEnable) = 1;
    s.At(RenderState::ZFunc) = Cmp::LessEqual;
    s.At(RenderState::Lighting) = 1;
    s.At(RenderState::SpecularEnable) = 0;
    s.At(RenderState::ColorVertex) = 1;
    s.At(RenderState::DiffuseMaterialSource) = MaterialSource::Colour1;
    s.At(RenderState::AmbientMaterialSource) = MaterialSource::Material;
    s.At(RenderState::EmissiveMaterialSource) = MaterialSource::Material;
    s.At(RenderState::NormalizeNormals) = 0;
    s.At(RenderState::Ambient) = 0;
    s.At(RenderState::FogEnable) = 0;
    s.At(RenderState::AlphaTestEnable) = 0;
    s.At(RenderState::AlphaFunc) = Cmp::Always;
    s.At(RenderState::AlphaRef) = 0;
    s.At(RenderState::AlphaBlendEnable) = 0;
    s.At(RenderState::SrcBlend) = Blend::One;
    s.At(RenderState::DestBlend) = Blend::Zero;
    s.At(RenderState::CullMode) = Cull::CounterClockwise;
    s.At(RenderState::DitherEnable) = 0;
    // Render states are stored as 32-bit integers, so a float value has to pass through
    // FloatState.
    s.At(RenderState::PointSize) = FloatState(1.0f);
    s.At(RenderState::EdgeAntialias) = 0;
    s.At(RenderState::ColorWriteEnable) = 0xF;
    s.At(RenderState::TextureFactor) = 0xFFFFFFFFu;
    for (std::uint32_t i = 0; i < kGfxMaxTextureStages; ++i) {
        // Only stage 0 starts active. Its colour is modulated, but its alpha comes from the
        // texture argument alone, so vertex alpha has no effect until AlphaOp is changed.
        s.At(i, TextureStageState::ColorOp) = (i == 0) ? TexOp::Modulate : TexOp::Disable;
        s.At(i, TextureStageState::AlphaOp) = (i == 0) ? TexOp::SelectArg1 : TexOp::Disable;
        s.At(i, TextureStageState::ColorArg1) = TexArg::Texture;
        s.At(i, TextureStageState::ColorArg2) = TexArg::Current;
        s.At(i, TextureStageState::AlphaArg1) = TexArg::Texture;
        s.At(i, TextureStageState::AlphaArg2) = TexArg::Current;
        // Each stage starts with the texture coordinate set of its own number.
        s.At(i, TextureStageState::TexCoordIndex) = i;
        s.At(i, TextureStageState::TextureTransformFlags) = TexTransform::Disable;
        s.At(i, TextureStageState::AddressU) = TexAddress::Wrap;
        s.At(i, TextureStageState::AddressV) = TexAddress::Wrap;
        s.At(i, TextureStageState::MagFilter) = TexFilter::Point;
        s.At(i, TextureStageState::MinFilter) = TexFilter::Point;
        s.At(i, TextureStageState::MipFilter) = TexFilter::None;
        s.At(i, TextureStageState::MaxAnisotropy) = 1;
    }
    // A plain GfxLight has black diffuse and a zero direction, so every slot is filled here.
    // lightEnabled stays false, and a slot enabled without being set then holds a usable light.
    for (auto& l : s.lights) {
        l = DefaultLight();
    }
    s.viewport = {0, 0, width, height, 0.0f, 1.0f};
    return s;
}

}  // namespace platform
