#pragma once

#include "platform/gfx/DeviceState.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MemoryResource.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

class MemoryIndexBuffer;
class MemoryTexture;
class MemoryVertexBuffer;

// One draw as validated by DeviceCore and handed to the backend.
struct DrawCall {
    PrimitiveType type = PrimitiveType::TriangleList;
    bool indexed = false;
    bool fromUser = false;  // vertices (and indices) from the caller's memory
    std::uint32_t primCount = 0;
    std::uint32_t elementCount = 0;  // vertices (plain) or indices (indexed) read
    std::uint32_t startVertex = 0;   // plain draws from the stream
    std::uint32_t minIndex = 0;      // indexed draws
    std::uint32_t numVertices = 0;
    std::uint32_t startIndex = 0;
    const void* userVertices = nullptr;
    std::uint32_t userStride = 0;
    const std::uint16_t* userIndices = nullptr;
};

// The part of a device that does not depend on the backend: the state shadow, the rules
// of the scene bracket, argument checks, resource bookkeeping and the device's lifetime.
// Backends (GlDevice, RecordingDevice) supply clearing, drawing, presenting and resetting.
class DeviceCore : public GfxDevice {
public:
    GfxResult TestCooperativeLevel() override;
    GfxResult Reset(const PresentParameters& params) override;
    GfxResult Present() override;
    const PresentParameters& Parameters() const override { return params_; }
    GfxResult BeginScene() override;
    GfxResult EndScene() override;
    GfxResult Clear(std::uint32_t flags, std::uint32_t colour, float z,
                    std::uint32_t stencil) override;
    GfxResult SetTransform(TransformType type, const Matrix4& m) override;
    GfxResult GetTransform(TransformType type, Matrix4& out) const override;
    GfxResult SetRenderState(RenderState state, std::uint32_t value) override;
    GfxResult GetRenderState(RenderState state, std::uint32_t& out) const override;
    GfxResult SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                   std::uint32_t value) override;
    GfxResult GetTextureStageState(std::uint32_t stage, TextureStageState state,
                                   std::uint32_t& out) const override;
    GfxResult SetTexture(std::uint32_t stage, GfxTexture* texture) override;
    GfxResult SetLight(std::uint32_t index, const GfxLight& light) override;
    GfxResult GetLight(std::uint32_t index, GfxLight& out) const override;
    GfxResult LightEnable(std::uint32_t index, bool enable) override;
    GfxResult GetLightEnable(std::uint32_t index, bool& out) const override;
    GfxResult SetMaterial(const GfxMaterial& material) override;
    GfxResult GetMaterial(GfxMaterial& out) const override;
    GfxResult SetViewport(const GfxViewport& viewport) override;
    GfxResult GetViewport(GfxViewport& out) const override;
    GfxResult CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                 GfxPool pool, GfxVertexBuffer** out) override;
    GfxResult CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, GfxFormat format,
                                GfxPool pool, GfxIndexBuffer** out) override;
    GfxResult CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                            std::uint32_t usage, GfxFormat format, GfxPool pool,
                            GfxTexture** out) override;
    GfxResult UpdateTexture(GfxTexture* source, GfxTexture* destination) override;
    GfxResult CreateDeviceFont(int height, GfxFont** out) override;
    GfxResult SetVertexFormat(std::uint32_t fvf) override;
    GfxResult SetStreamSource(std::uint32_t stream, GfxVertexBuffer* buffer,
                              std::uint32_t stride) override;
    GfxResult SetIndices(GfxIndexBuffer* buffer, std::uint32_t baseVertex) override;
    GfxResult DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                            std::uint32_t primCount) override;
    GfxResult DrawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex,
                                   std::uint32_t numVertices, std::uint32_t startIndex,
                                   std::uint32_t primCount) override;
    GfxResult DrawPrimitiveUP(PrimitiveType type, std::uint32_t primCount, const void* vertices,
                              std::uint32_t stride) override;
    GfxResult DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                     std::uint32_t numVertices, std::uint32_t primCount,
                                     const std::uint16_t* indices, const void* vertices,
                                     std::uint32_t stride) override;
    GfxResult ReadBackBuffer(std::vector<std::uint32_t>& argb, std::uint32_t& width,
                             std::uint32_t& height) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // Called by a resource whose last reference went. Answers true when the device keeps
    // the object (to catch later use); otherwise the resource deletes itself.
    bool OnResourceReleased(MemoryResource& resource);
    // A resource's own rule broken (locked twice, unlocked when not locked).
    void ReportMisuse(const char* what) { Violation(what); }
    // Called by a resource being deleted while the device lives.
    void OnResourceDeleted(MemoryResource& resource);

    // The state every later draw sees.
    const DeviceState& State() const { return state_; }
    bool InScene() const { return inScene_; }
    bool Destroyed() const { return destroyed_; }

protected:
    explicit DeviceCore(const PresentParameters& params);
    ~DeviceCore() override;

    virtual GfxResult DoTestCooperativeLevel() { return kGfxOk; }
    virtual GfxResult DoReset(const PresentParameters& params) = 0;
    virtual GfxResult DoPresent() = 0;
    virtual GfxResult DoClear(std::uint32_t flags, std::uint32_t colour, float z,
                              std::uint32_t stencil) = 0;
    virtual GfxResult DoDraw(const DrawCall& call) = 0;
    virtual GfxResult DoReadBackBuffer(std::vector<std::uint32_t>& argb) = 0;
    // Fault injection and limits before a resource is made (kGfxOk to go on).
    virtual GfxResult AllowCreate(MemoryResource::Kind) { return kGfxOk; }
    virtual GfxResult AllowFont() { return kGfxOk; }
    // The backend frees its own object of a resource (the device still lives).
    virtual void DoFreeBackendObject(MemoryResource&) {}
    // Keep released resources (recording device) instead of deleting them.
    virtual bool KeepsReleasedResources() const { return false; }
    // Everything else the backend owns goes (after every resource object was freed).
    virtual void DoShutdown() {}
    // The last Release: the default deletes the device.
    virtual void OnDestroyed() { delete this; }
    // A broken rule of the device: answers kGfxInvalidCall (the recording device logs it).
    virtual GfxResult Violation(const char* what);
    // A call the recording device logs.
    virtual void Note(const char* /*call*/) {}

    // Resources alive on this device (for the backend to walk at shutdown or reset).
    const std::unordered_set<MemoryResource*>& LiveResources() const { return live_; }

    DeviceState state_;
    PresentParameters params_;

private:
    GfxResult CheckAlive(const char* call);
    GfxResult ValidateDraw(PrimitiveType type, std::uint32_t primCount);
    GfxResult CheckUsable(const MemoryResource* r, const char* what);

    std::shared_ptr<DeviceLink> link_;
    std::unordered_set<MemoryResource*> live_;
    // Released resources the device keeps to catch later use (KeepsReleasedResources).
    std::vector<std::unique_ptr<MemoryResource>> graveyard_;
    std::uint32_t refs_ = 1;
    bool inScene_ = false;
    bool destroyed_ = false;

    // The last indexed draw whose indices were checked against the vertex buffer; the
    // same draw from unchanged buffers is not checked again.
    struct CheckedIndices {
        const MemoryResource* indices = nullptr;
        std::uint64_t indicesVersion = 0;
        const MemoryResource* vertices = nullptr;
        std::uint32_t vertexBytes = 0;
        std::uint32_t stride = 0;
        std::uint32_t baseVertex = 0;
        std::uint32_t startIndex = 0;
        std::uint32_t count = 0;
        bool operator==(const CheckedIndices&) const = default;
    };
    CheckedIndices checked_;
};

}  // namespace platform
