#pragma once

#include <cstdint>

namespace platform {

// Number of texture stages the devices offer.
constexpr std::uint32_t kGfxMaxTextureStages = 4;

// Per-stage states. Defaults: stage 0 ColorOp Modulate, AlphaOp SelectArg1; later stages
// ColorOp and AlphaOp Disable; ColorArg1/AlphaArg1 Texture, ColorArg2/AlphaArg2 Current;
// TexCoordIndex = the stage number; TextureTransformFlags Disable; AddressU/V Wrap;
// MagFilter/MinFilter Point, MipFilter None; MaxAnisotropy 1.
enum class TextureStageState : std::uint32_t {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TexCoordIndex,
    TextureTransformFlags,
    AddressU,
    AddressV,
    MagFilter,
    MinFilter,
    MipFilter,
    MaxAnisotropy,
    Count
};

namespace TexOp {
enum : std::uint32_t {
    Disable = 1,
    SelectArg1 = 2,
    SelectArg2 = 3,
    Modulate = 4,
    Modulate2x = 5,
    Modulate4x = 6,
    Add = 7,
    AddSigned = 8,
    AddSigned2x = 9,
    Subtract = 10,
    AddSmooth = 11,
    BlendDiffuseAlpha = 12,
    BlendTextureAlpha = 13,
};
}  // namespace TexOp

namespace TexArg {
enum : std::uint32_t {
    Diffuse = 0,
    Current = 1,
    Texture = 2,
    TFactor = 3,
    Specular = 4,
    SelectMask = 0xF,
    Complement = 0x10,
    AlphaReplicate = 0x20,
};
}  // namespace TexArg

// TexCoordIndex: the coordinate set number, or one of these generation modes.
namespace TexCoord {
enum : std::uint32_t {
    PassThru = 0,
    CameraSpaceNormal = 0x10000,
    CameraSpacePosition = 0x20000,
};
}  // namespace TexCoord

namespace TexTransform {
enum : std::uint32_t {
    Disable = 0,
    Count1 = 1,
    Count2 = 2,
    Count3 = 3,
    Count4 = 4,
    Projected = 256,
};
}  // namespace TexTransform

// Filters; anisotropic with MaxAnisotropy 1 samples as linear. Only level 0 is sampled.
namespace TexFilter {
enum : std::uint32_t {
    None = 0,
    Point = 1,
    Linear = 2,
    Anisotropic = 3,
};
}  // namespace TexFilter

namespace TexAddress {
enum : std::uint32_t {
    Wrap = 1,
    Mirror = 2,
    Clamp = 3,
    Border = 4,
};
}  // namespace TexAddress

}  // namespace platform
