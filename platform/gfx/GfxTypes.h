#pragma once

#include <cstdint>

namespace platform {

// Surface and buffer formats, numbered as the game's traces and settings know them.
enum class GfxFormat : std::uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    D32 = 71,
    D16 = 80,
    Index16 = 101,
};

// Bytes per texel of a texture format (0 for formats that are not texture formats).
constexpr std::uint32_t GfxFormatBytes(GfxFormat f) {
    switch (f) {
        case GfxFormat::A8R8G8B8:
        case GfxFormat::X8R8G8B8:
            return 4;
        case GfxFormat::R5G6B5:
            return 2;
        default:
            return 0;
    }
}

// Where a resource lives. Managed and system-memory resources keep a copy in memory and
// survive a reset; default-pool resources must be released before a reset.
enum class GfxPool : std::uint32_t {
    Default = 0,
    Managed = 1,
    SystemMem = 2,
};

// Usage bits of buffers and textures.
namespace GfxUsage {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t WriteOnly = 0x8;
// A default-pool texture with this bit can be locked.
constexpr std::uint32_t Dynamic = 0x200;
}  // namespace GfxUsage

// Flexible vertex format bits. Vertex fields come in this order: position (3 floats, or 4
// with rhw), normal (3 floats), diffuse colour (u32 ARGB), texture coordinates (2 floats
// per set).
namespace Fvf {
constexpr std::uint32_t Xyz = 0x002;
constexpr std::uint32_t XyzRhw = 0x004;
constexpr std::uint32_t Normal = 0x010;
constexpr std::uint32_t Diffuse = 0x040;
constexpr std::uint32_t Tex1 = 0x100;
constexpr std::uint32_t Tex2 = 0x200;

// The formats the game draws with.
constexpr std::uint32_t XyzDiffuse = Xyz | Diffuse;                            // 0x042
constexpr std::uint32_t RhwDiffuse = XyzRhw | Diffuse;                         // 0x044
constexpr std::uint32_t XyzDiffuseTex1 = Xyz | Diffuse | Tex1;                 // 0x142
constexpr std::uint32_t RhwDiffuseTex1 = XyzRhw | Diffuse | Tex1;              // 0x144
constexpr std::uint32_t XyzNormalDiffuseTex1 = Xyz | Normal | Diffuse | Tex1;  // 0x152
constexpr std::uint32_t XyzNormalDiffuseTex2 = Xyz | Normal | Diffuse | Tex2;  // 0x252
}  // namespace Fvf

// True for the six formats above; the devices refuse any other format.
constexpr bool FvfSupported(std::uint32_t fvf) {
    return fvf == Fvf::XyzDiffuse || fvf == Fvf::RhwDiffuse || fvf == Fvf::XyzDiffuseTex1 ||
           fvf == Fvf::RhwDiffuseTex1 || fvf == Fvf::XyzNormalDiffuseTex1 ||
           fvf == Fvf::XyzNormalDiffuseTex2;
}

// Bytes per vertex of a format.
constexpr std::uint32_t FvfStride(std::uint32_t fvf) {
    std::uint32_t n = 0;
    if (fvf & Fvf::Xyz) n += 12;
    if (fvf & Fvf::XyzRhw) n += 16;
    if (fvf & Fvf::Normal) n += 12;
    if (fvf & Fvf::Diffuse) n += 4;
    if (fvf & Fvf::Tex2)
        n += 16;
    else if (fvf & Fvf::Tex1)
        n += 8;
    return n;
}

enum class PrimitiveType : std::uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Vertices (or indices) a draw of primCount primitives reads.
constexpr std::uint32_t PrimitiveVertexCount(PrimitiveType t, std::uint32_t primCount) {
    switch (t) {
        case PrimitiveType::PointList:
            return primCount;
        case PrimitiveType::LineList:
            return primCount * 2;
        case PrimitiveType::LineStrip:
            return primCount + 1;
        case PrimitiveType::TriangleList:
            return primCount * 3;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan:
            return primCount + 2;
    }
    return 0;
}

enum class TransformType : std::uint32_t {
    World = 0,
    View = 1,
    Projection = 2,
    Texture0 = 3,
    Texture1 = 4,
    Count = 5,
};

// Clear flags.
namespace GfxClear {
constexpr std::uint32_t Target = 1;
constexpr std::uint32_t ZBuffer = 2;
constexpr std::uint32_t Stencil = 4;
}  // namespace GfxClear

// Device creation flags (vertex processing).
namespace GfxCreate {
constexpr std::uint32_t SoftwareVertexProcessing = 0x20;
constexpr std::uint32_t HardwareVertexProcessing = 0x40;
}  // namespace GfxCreate

enum class SwapEffect : std::uint32_t {
    None = 0,
    Discard = 1,
    Flip = 2,
    Copy = 3,
};

namespace PresentInterval {
constexpr std::uint32_t Default = 0;
constexpr std::uint32_t One = 1;
constexpr std::uint32_t Immediate = 0x80000000u;
}  // namespace PresentInterval

// What the device is asked to be; kept by its user for every later reset.
struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    GfxFormat backBufferFormat = GfxFormat::Unknown;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multiSampleType = 0;
    SwapEffect swapEffect = SwapEffect::None;
    void* deviceWindow = nullptr;  // the window's native handle (an SDL_Window*)
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    GfxFormat autoDepthStencilFormat = GfxFormat::Unknown;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRate = 0;
    std::uint32_t presentationInterval = PresentInterval::Default;

    bool operator==(const PresentParameters&) const = default;
};

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    GfxFormat format = GfxFormat::Unknown;
};

struct GfxCaps {
    // Non-zero when the device transforms and lights vertices itself.
    std::uint32_t vertexProcessingCaps = 0;
    std::uint32_t maxTextureWidth = 0;
    std::uint32_t maxTextureHeight = 0;
    std::uint32_t maxActiveLights = 0;
    std::uint32_t maxTextureStages = 0;
};

// Pixel rectangle: left/top inclusive, right/bottom exclusive.
struct GfxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GfxRect&) const = default;
};

struct GfxViewport {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
    bool operator==(const GfxViewport&) const = default;
};

// Level 0 of a locked texture: rows from the top, pitch bytes apart.
struct GfxLockedRect {
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

}  // namespace platform
