#pragma once

#include <cstdint>

namespace platform {

// The fixed-function render states the game uses. Values are u32; booleans are 0 or 1.
// Each device starts every state at the value in the comment.
enum class RenderState : std::uint32_t {
    ZEnable,                 // 1 (the device has an automatic depth buffer)
    ZWriteEnable,            // 1
    ZFunc,                   // Cmp::LessEqual
    Lighting,                // 1
    SpecularEnable,          // 0
    ColorVertex,             // 1
    DiffuseMaterialSource,   // MaterialSource::Colour1
    AmbientMaterialSource,   // MaterialSource::Material
    EmissiveMaterialSource,  // MaterialSource::Material
    NormalizeNormals,        // 0
    Ambient,                 // 0 (ARGB)
    FogEnable,               // 0
    AlphaTestEnable,         // 0
    AlphaFunc,               // Cmp::Always
    AlphaRef,                // 0 (0..255)
    AlphaBlendEnable,        // 0
    SrcBlend,                // Blend::One
    DestBlend,               // Blend::Zero
    CullMode,                // Cull::CounterClockwise
    DitherEnable,            // 0
    PointSize,               // 1.0f as its bit pattern
    EdgeAntialias,           // 0
    ColorWriteEnable,        // 0xF (red 1, green 2, blue 4, alpha 8)
    TextureFactor,           // 0xFFFFFFFF (ARGB)
    Count
};

namespace Cmp {
enum : std::uint32_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};
}  // namespace Cmp

namespace Blend {
enum : std::uint32_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColor = 9,
    InvDestColor = 10,
};
}  // namespace Blend

// Which winding is culled: CounterClockwise (the default) culls faces whose screen
// winding is counter-clockwise, so clockwise faces are the front.
namespace Cull {
enum : std::uint32_t {
    None = 1,
    Clockwise = 2,
    CounterClockwise = 3,
};
}  // namespace Cull

namespace MaterialSource {
enum : std::uint32_t {
    Material = 0,
    Colour1 = 1,
    Colour2 = 2,
};
}  // namespace MaterialSource

// u32 form of a float state (PointSize).
inline std::uint32_t FloatState(float f) {
    std::uint32_t u;
    static_assert(sizeof u == sizeof f);
    __builtin_memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace platform
