/*
 * Thin helpers between the effects and the graphics layer: textures are borrowed from the scene's
 * shared cache, while vertex buffers come straight from the device and belong to whoever asked for
 * them. The release helpers null the holder's pointer, so a second release does nothing.
 */
#include "render/EffectResources.h"

#include "core/DebugTrace.h"
#include "platform/gfx/GfxDevice.h"
#include "render/Graphics.h"
#include "render/Scene.h"

using namespace platform;

GfxTexture* LoadEffectTexture(const char* name, bool permanent, bool colourKeyed,
                              std::uint32_t colourKey, GfxFormat format) {
    if (name == nullptr) return nullptr;
    GfxTexture* texture =
        GetScene().Textures().Load(name, permanent, colourKeyed, colourKey, format);
    if (texture == nullptr) DebugTrace("** Failed to load texture %s\n", name);
    return texture;
}

void ReleaseEffectTexture(GfxTexture*& texture) {
    if (texture == nullptr) return;
    GetScene().Textures().Release(texture, false);
    texture = nullptr;
}

GfxTexture* DrawnTexture(GfxTexture* texture) {
    return GetScene().Textures().Current(texture);
}

GfxVertexBuffer* CreateEffectBuffer(std::uint32_t bytes, std::uint32_t fvf) {
    // Null before Graphics::InitD3D has made a device and after Graphics::Cleanup, so a holder
    // must cope with having no buffer.
    GfxDevice* device = Graphics::Device();
    if (device == nullptr) return nullptr;
    GfxVertexBuffer* buffer = nullptr;
    if (GfxFailed(device->CreateVertexBuffer(bytes, 0, fvf, GfxPool::Managed, &buffer))) {
        return nullptr;
    }
    return buffer;
}

void ReleaseEffectBuffer(GfxVertexBuffer*& buffer) {
    if (buffer == nullptr) return;
    buffer->Release();
    buffer = nullptr;
}
