#pragma once

#include "platform/gfx/GfxFont.h"
#include "platform/gfx/GfxIndexBuffer.h"
#include "platform/gfx/GfxLight.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/gfx/RenderState.h"
#include "platform/gfx/TextureStageState.h"
#include "platform/math/Matrix4.h"

#include <cstdint>
#include <vector>

namespace platform {

// The one fixed-function 3D device of the game, created by a GfxSystem on the game
// window. Two backends implement it: OpenGL (GlDevice) and the recording device for tests
// and headless runs (RecordingDevice). Main thread only.
//
// Rules every backend keeps:
// - Draw calls are valid only between BeginScene and EndScene (else kGfxInvalidCall);
//   BeginScene inside a scene and EndScene outside one are invalid too.
// - States are remembered whatever their value; a state changes only what later draws
//   see. Every state starts at the defaults named in RenderState.h and
//   TextureStageState.h; transforms start as identity, no light is enabled, and the
//   viewport is the whole back buffer with depth 0..1.
// - Matrices are row-vector matrices (p x M); the world, view and projection matrices
//   combine as world x view x projection, and the projection maps depth to 0..1.
// - Lights are in world space.
// - Vertices with Fvf::XyzRhw are already in pixels: they skip the transforms and
//   lighting (z and rhw are ignored); the depth test still follows ZEnable.
// - A texture stage that reads Texture with no texture set samples opaque white.
// - Colours are u32 0xAARRGGBB.
class GfxDevice {
public:
    // kGfxOk while usable; kGfxDeviceLost while lost and not yet resettable;
    // kGfxDeviceNotReset when Reset may be tried.
    virtual GfxResult TestCooperativeLevel() = 0;
    // Recreates the back buffer with new parameters. Every state returns to its default;
    // managed and system-memory resources survive, default-pool textures must have been
    // released by their owners before. In windowed mode the window's client area is sized
    // to the back buffer.
    virtual GfxResult Reset(const PresentParameters& params) = 0;
    // Shows the back buffer; kGfxDeviceLost when the device has been lost.
    virtual GfxResult Present() = 0;
    virtual const PresentParameters& Parameters() const = 0;

    virtual GfxResult BeginScene() = 0;
    virtual GfxResult EndScene() = 0;
    // Clears the whole viewport: flags are GfxClear bits; colour ARGB, z 0..1. Clearing
    // ignores the ZWriteEnable and ColorWriteEnable states.
    virtual GfxResult Clear(std::uint32_t flags, std::uint32_t colour, float z,
                            std::uint32_t stencil) = 0;

    virtual GfxResult SetTransform(TransformType type, const Matrix4& m) = 0;
    virtual GfxResult GetTransform(TransformType type, Matrix4& out) const = 0;
    virtual GfxResult SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual GfxResult GetRenderState(RenderState state, std::uint32_t& out) const = 0;
    virtual GfxResult SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                           std::uint32_t value) = 0;
    virtual GfxResult GetTextureStageState(std::uint32_t stage, TextureStageState state,
                                           std::uint32_t& out) const = 0;
    // A null texture unbinds the stage (it then samples opaque white). The device holds
    // no reference: a texture must stay alive while it is set.
    virtual GfxResult SetTexture(std::uint32_t stage, GfxTexture* texture) = 0;
    virtual GfxResult SetLight(std::uint32_t index, const GfxLight& light) = 0;
    virtual GfxResult GetLight(std::uint32_t index, GfxLight& out) const = 0;
    // Enabling a light index that was never set enables the default white directional
    // light pointing along +z.
    virtual GfxResult LightEnable(std::uint32_t index, bool enable) = 0;
    virtual GfxResult GetLightEnable(std::uint32_t index, bool& out) const = 0;
    virtual GfxResult SetMaterial(const GfxMaterial& material) = 0;
    virtual GfxResult GetMaterial(GfxMaterial& out) const = 0;
    virtual GfxResult SetViewport(const GfxViewport& viewport) = 0;
    virtual GfxResult GetViewport(GfxViewport& out) const = 0;

    // length in bytes; fvf one of the formats of FvfSupported.
    virtual GfxResult CreateVertexBuffer(std::uint32_t length, std::uint32_t usage,
                                         std::uint32_t fvf, GfxPool pool,
                                         GfxVertexBuffer** out) = 0;
    // length in bytes; format GfxFormat::Index16.
    virtual GfxResult CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, GfxFormat format,
                                        GfxPool pool, GfxIndexBuffer** out) = 0;
    // format A8R8G8B8, X8R8G8B8 or R5G6B5; levels 0 means a full chain (only level 0 is
    // kept either way).
    virtual GfxResult CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                    std::uint32_t usage, GfxFormat format, GfxPool pool,
                                    GfxTexture** out) = 0;
    // Copies a system-memory texture into a default-pool texture of the same size and
    // format.
    virtual GfxResult UpdateTexture(GfxTexture* source, GfxTexture* destination) = 0;
    // The device text font (the built-in bitmap font), height in pixels.
    virtual GfxResult CreateDeviceFont(int height, GfxFont** out) = 0;

    // The vertex format of the following draws (one of FvfSupported).
    virtual GfxResult SetVertexFormat(std::uint32_t fvf) = 0;
    // Stream 0 only; stride in bytes. The device holds no reference.
    virtual GfxResult SetStreamSource(std::uint32_t stream, GfxVertexBuffer* buffer,
                                      std::uint32_t stride) = 0;
    // Indexed draws read this buffer; every index has baseVertex added.
    virtual GfxResult SetIndices(GfxIndexBuffer* buffer, std::uint32_t baseVertex) = 0;
    virtual GfxResult DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                                    std::uint32_t primCount) = 0;
    virtual GfxResult DrawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex,
                                           std::uint32_t numVertices, std::uint32_t startIndex,
                                           std::uint32_t primCount) = 0;
    // Draws from the caller's memory; afterwards stream 0 is unset.
    virtual GfxResult DrawPrimitiveUP(PrimitiveType type, std::uint32_t primCount,
                                      const void* vertices, std::uint32_t stride) = 0;
    // 16-bit indices from the caller's memory.
    virtual GfxResult DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                             std::uint32_t numVertices, std::uint32_t primCount,
                                             const std::uint16_t* indices, const void* vertices,
                                             std::uint32_t stride) = 0;

    // The back buffer's pixels as ARGB, rows from the top (screenshots and tests). The
    // recording device answers its last clear colour everywhere.
    virtual GfxResult ReadBackBuffer(std::vector<std::uint32_t>& argb, std::uint32_t& width,
                                     std::uint32_t& height) = 0;

    virtual std::uint32_t AddRef() = 0;
    // The last release destroys the device; resources still alive become inert.
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~GfxDevice() = default;
};

}  // namespace platform
