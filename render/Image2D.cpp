/*
 * Draws one textured rectangle as a two-triangle strip whose corners are given directly in pixels.
 * Load has to succeed in making the vertex buffer before Draw does anything. Draw then rewrites
 * all four vertices from the public fields on every call, so a change to position, size, cell or
 * colour shows at the next Draw, and DrawStrip binds the buffer and texture and submits them.
 */
#include "render/Image2D.h"

#include <cstring>

#include "core/DebugTrace.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxVertex.h"
#include "render/Graphics.h"
#include "render/Scene.h"

namespace Fvf = platform::Fvf;
using platform::VertexRhwDiffuseTex1;

namespace {
constexpr std::uint32_t kBufferBytes = 4 * sizeof(VertexRhwDiffuseTex1);
}  // namespace

Image2D::~Image2D() {
    if (texture) GetScene().Textures().Release(texture, false);
    if (vertexBuffer) vertexBuffer->Release();
}

bool Image2D::Load(const char* fileName, bool colourKeyed, std::uint32_t colourKey) {
    // The pointer is cleared along with the release because a failed load below returns early, and
    // the destructor would otherwise release the same texture again.
    if (texture) {
        GetScene().Textures().Release(texture, false);
        texture = nullptr;
    }
    if (fileName) {
        platform::GfxFormat format = platform::GfxFormat::R5G6B5;
        if (std::strstr(fileName, ".tga")) {
            DebugTrace("Image2D: '%s' is a .tga file...\n", fileName);
            format = platform::GfxFormat::A8R8G8B8;
        }
        texture = GetScene().Textures().Load(fileName, false, colourKeyed, colourKey, format);
        if (!texture) {
            DebugTrace("** Failed to load texture %s\n", fileName);
            return false;
        }
    }
    if (vertexBuffer) return true;
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return false;
    if (platform::GfxFailed(device->CreateVertexBuffer(
            kBufferBytes, 0, Fvf::RhwDiffuseTex1, platform::GfxPool::Managed, &vertexBuffer))) {
        vertexBuffer = nullptr;
        return false;
    }
    return true;
}

void Image2D::SetColour(int r, int g, int b, int a) {
    // The alpha byte takes just two values, so 254 gives 0x0A, not nearly opaque. The colour
    // channels keep their low 8 bits: 256 becomes 0 and does not saturate.
    const std::uint32_t alpha = a == 255 ? 0xFFu : 0x0Au;
    colour = (alpha << 24) | ((static_cast<std::uint32_t>(r) & 0xFF) << 16) |
             ((static_cast<std::uint32_t>(g) & 0xFF) << 8) | (static_cast<std::uint32_t>(b) & 0xFF);
}

void Image2D::Draw() {
    if (!vertexBuffer) return;
    void* data = nullptr;
    if (platform::GfxFailed(vertexBuffer->Lock(&data)) || !data) return;
    auto* v = static_cast<VertexRhwDiffuseTex1*>(data);
    const float l = static_cast<float>(x);
    const float t = static_cast<float>(y);
    const float r = static_cast<float>(x + width);
    const float b = static_cast<float>(y + height);
    // Strip order; turned, the texture's top edge runs down the left side.
    const float plainX[4] = {l, r, l, r};
    const float plainY[4] = {t, t, b, b};
    // For x 10, y 20, width 30 and height 40 the first vertex, which carries (u0, v0), goes to
    // (10, 60) and the second to (10, 20). Width and height stay the extents on screen; they are
    // not swapped.
    const float turnedX[4] = {l, l, r, r};
    const float turnedY[4] = {b, t, b, t};
    const float* px = rotated ? turnedX : plainX;
    const float* py = rotated ? turnedY : plainY;
    // du and dv are extents, not end coordinates. At their default of 0 the whole rectangle
    // samples a single point of the texture.
    const float tu[4] = {u0, u0 + du, u0, u0 + du};
    const float tv[4] = {v0, v0, v0 + dv, v0 + dv};
    for (int i = 0; i < 4; ++i) {
        v[i] = {px[i], py[i], -2.0f, 1.0f, colour, tu[i], tv[i]};
    }
    vertexBuffer->Unlock();
    DrawStrip();
}

void Image2D::DrawStrip() {
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return;
    device->SetStreamSource(0, vertexBuffer, sizeof(VertexRhwDiffuseTex1));
    device->SetVertexFormat(Fvf::RhwDiffuseTex1);
    device->SetTexture(0, texture);
    device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, 2);
}
