/*
 * Checks every device call against the rules of the API, keeps the resulting state in state_, and
 * passes only valid work to the backend's Do... hooks. Setters record into state_, and a later
 * draw gathers it, checks buffers, strides and locks, then hands a DrawCall to DoDraw. Created
 * resources are entered in live_ and hold the shared link_, through which they can tell whether
 * the device still exists. Draws and Clear differ in one rule: a draw must lie between BeginScene
 * and EndScene, while Present and Reset must lie outside. The last Release frees the backend
 * objects first, then shuts the backend down.
 */
#include "platform/gfx/DeviceCore.h"

#include "platform/gfx/DeviceFont.h"
#include "platform/gfx/MemoryIndexBuffer.h"
#include "platform/gfx/MemoryTexture.h"
#include "platform/gfx/MemoryVertexBuffer.h"

namespace platform {

namespace {

// These overloads step from the public interface through the concrete class to the common base.
// The casts are unchecked, so they rely on the object being of the Memory class that the Create
// methods here make. Null stays null, which lets callers pass an unbound slot.
MemoryResource* AsResource(GfxTexture* t) {
    return t ? static_cast<MemoryTexture*>(t) : nullptr;
}
MemoryResource* AsResource(GfxVertexBuffer* b) {
    return b ? static_cast<MemoryVertexBuffer*>(b) : nullptr;
}
MemoryResource* AsResource(GfxIndexBuffer* b) {
    return b ? static_cast<MemoryIndexBuffer*>(b) : nullptr;
}

bool ValidTextureFormat(GfxFormat f) {
    return f == GfxFormat::A8R8G8B8 || f == GfxFormat::X8R8G8B8 || f == GfxFormat::R5G6B5;
}

// The enum value may come from a caller's cast, so it is tested as a plain number: 1 to 6 pass, 0
// and 7 do not.
bool ValidPrimitive(PrimitiveType t) {
    const auto v = static_cast<std::uint32_t>(t);
    return v >= 1 && v <= 6;
}

}  // namespace

// Viewport and other defaults are derived from the back buffer size, so state_ and params_ start
// out in agreement, as they do again after a successful Reset. The reference count starts at 1,
// which belongs to the creator.
DeviceCore::DeviceCore(const PresentParameters& params)
    : state_(DeviceState::Defaults(params.backBufferWidth, params.backBufferHeight)),
      params_(params),
      link_(std::make_shared<DeviceLink>()) {
    link_->device = this;
}

DeviceCore::~DeviceCore() {
    // Covers a device destroyed without a final Release. The body runs before the members are
    // destroyed, so resources in graveyard_ are deleted when the link already reads null.
    link_->device = nullptr;
}

// Callers return this result directly, so an override must still answer a failure code or the
// refused call would look successful. Some callers pass the text of a temporary string, so an
// override that keeps the message has to copy it.
GfxResult DeviceCore::Violation(const char* /*what*/) {
    return kGfxInvalidCall;
}

GfxResult DeviceCore::CheckAlive(const char* call) {
    // Noted before the check, so a call on a released device is reported to the backend too.
    Note(call);
    if (destroyed_) {
        std::string what = "device used after release: ";
        what += call;
        return Violation(what.c_str());
    }
    return kGfxOk;
}

// Null counts as usable because it is how a caller unbinds a texture or buffer; callers that need
// a real object test for null themselves. The release check comes before the device comparison, so
// a released resource is reported as such whatever device it names.
GfxResult DeviceCore::CheckUsable(const MemoryResource* r, const char* what) {
    if (r == nullptr) {
        return kGfxOk;
    }
    if (r->Released()) {
        return Violation((std::string(what) + ": resource used after release").c_str());
    }
    if (r->Device() != this) {
        return Violation((std::string(what) + ": resource of another device").c_str());
    }
    return kGfxOk;
}

GfxResult DeviceCore::TestCooperativeLevel() {
    if (GfxResult r = CheckAlive("TestCooperativeLevel"); GfxFailed(r)) return r;
    return DoTestCooperativeLevel();
}

GfxResult DeviceCore::Reset(const PresentParameters& params) {
    if (GfxResult r = CheckAlive("Reset"); GfxFailed(r)) return r;
    if (inScene_) {
        return Violation("Reset inside a scene");
    }
    // Default-pool textures must be released by the caller before a reset. Textures of other pools
    // do not block it. The cast is valid because the kind is tested first.
    for (MemoryResource* res : live_) {
        if (res->ResourceKind() == MemoryResource::Kind::Texture &&
            static_cast<MemoryTexture*>(res)->Pool() == GfxPool::Default) {
            return Violation("Reset while a default-pool texture is alive");
        }
    }
    // params_ and state_ change only after the backend succeeds, so a failed reset leaves the
    // earlier size, bindings and render states in force. After success the whole state is
    // replaced, and callers must set again whatever differs from the defaults.
    const GfxResult r = DoReset(params);
    if (GfxFailed(r)) {
        return r;
    }
    params_ = params;
    state_ = DeviceState::Defaults(params.backBufferWidth, params.backBufferHeight);
    return kGfxOk;
}

GfxResult DeviceCore::Present() {
    if (GfxResult r = CheckAlive("Present"); GfxFailed(r)) return r;
    if (inScene_) {
        return Violation("Present inside a scene");
    }
    return DoPresent();
}

GfxResult DeviceCore::BeginScene() {
    if (GfxResult r = CheckAlive("BeginScene"); GfxFailed(r)) return r;
    if (inScene_) {
        return Violation("BeginScene inside a scene");
    }
    inScene_ = true;
    return kGfxOk;
}

GfxResult DeviceCore::EndScene() {
    if (GfxResult r = CheckAlive("EndScene"); GfxFailed(r)) return r;
    if (!inScene_) {
        return Violation("EndScene outside a scene");
    }
    inScene_ = false;
    return kGfxOk;
}

GfxResult DeviceCore::Clear(std::uint32_t flags, std::uint32_t colour, float z,
                            std::uint32_t stencil) {
    if (GfxResult r = CheckAlive("Clear"); GfxFailed(r)) return r;
    // At least one known flag is needed. Other bits are not refused when they accompany a known
    // one, and reach DoClear unchanged.
    if ((flags & (GfxClear::Target | GfxClear::ZBuffer | GfxClear::Stencil)) == 0) {
        return Violation("Clear without flags");
    }
    if ((flags & GfxClear::ZBuffer) && !params_.enableAutoDepthStencil) {
        return Violation("Clear of a depth buffer the device does not have");
    }
    return DoClear(flags, colour, z, stencil);
}

GfxResult DeviceCore::SetTransform(TransformType type, const Matrix4& m) {
    if (GfxResult r = CheckAlive("SetTransform"); GfxFailed(r)) return r;
    // The value is used as an index into the state, so Count and anything above it must be refused
    // before At is reached. The unsigned cast also turns a negative value into a large one.
    if (static_cast<std::uint32_t>(type) >= static_cast<std::uint32_t>(TransformType::Count)) {
        return Violation("SetTransform of an unknown transform");
    }
    state_.At(type) = m;
    return kGfxOk;
}

// The getters read the shadow state without asking the backend. Being const, they neither note the
// call nor report a violation; they just answer kGfxInvalidCall and leave out untouched.
GfxResult DeviceCore::GetTransform(TransformType type, Matrix4& out) const {
    if (destroyed_ ||
        static_cast<std::uint32_t>(type) >= static_cast<std::uint32_t>(TransformType::Count)) {
        return kGfxInvalidCall;
    }
    out = state_.Get(type);
    return kGfxOk;
}

GfxResult DeviceCore::SetRenderState(RenderState state, std::uint32_t value) {
    if (GfxResult r = CheckAlive("SetRenderState"); GfxFailed(r)) return r;
    if (static_cast<std::uint32_t>(state) >= static_cast<std::uint32_t>(RenderState::Count)) {
        return Violation("SetRenderState of an unknown state");
    }
    state_.At(state) = value;
    return kGfxOk;
}

GfxResult DeviceCore::GetRenderState(RenderState state, std::uint32_t& out) const {
    if (destroyed_ ||
        static_cast<std::uint32_t>(state) >= static_cast<std::uint32_t>(RenderState::Count)) {
        return kGfxInvalidCall;
    }
    out = state_.Get(state);
    return kGfxOk;
}

GfxResult DeviceCore::SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                           std::uint32_t value) {
    if (GfxResult r = CheckAlive("SetTextureStageState"); GfxFailed(r)) return r;
    // Both indices are checked because the state is addressed by the pair: a valid state on stage
    // kGfxMaxTextureStages is still out of range.
    if (stage >= kGfxMaxTextureStages ||
        static_cast<std::uint32_t>(state) >= static_cast<std::uint32_t>(TextureStageState::Count)) {
        return Violation("SetTextureStageState out of range");
    }
    state_.At(stage, state) = value;
    return kGfxOk;
}

GfxResult DeviceCore::GetTextureStageState(std::uint32_t stage, TextureStageState state,
                                           std::uint32_t& out) const {
    if (destroyed_ || stage >= kGfxMaxTextureStages ||
        static_cast<std::uint32_t>(state) >= static_cast<std::uint32_t>(TextureStageState::Count)) {
        return kGfxInvalidCall;
    }
    out = state_.Get(stage, state);
    return kGfxOk;
}

GfxResult DeviceCore::SetTexture(std::uint32_t stage, GfxTexture* texture) {
    if (GfxResult r = CheckAlive("SetTexture"); GfxFailed(r)) return r;
    if (stage >= kGfxMaxTextureStages) {
        return Violation("SetTexture stage out of range");
    }
    if (GfxResult r = CheckUsable(AsResource(texture), "SetTexture"); GfxFailed(r)) return r;
    // The binding is a plain pointer and takes no reference. It stays valid because
    // OnResourceReleased clears every stage that holds the texture when its last reference goes.
    state_.textures[stage] = texture;
    return kGfxOk;
}

GfxResult DeviceCore::SetLight(std::uint32_t index, const GfxLight& light) {
    if (GfxResult r = CheckAlive("SetLight"); GfxFailed(r)) return r;
    if (index >= kGfxMaxLights) {
        return Violation("SetLight index out of range");
    }
    // Light types run from 1 to 3, so a zero-filled GfxLight is refused. Storing a light does not
    // switch it on; LightEnable keeps that flag separately.
    const auto t = static_cast<std::uint32_t>(light.type);
    if (t < 1 || t > 3) {
        return Violation("SetLight of an unknown light type");
    }
    state_.lights[index] = light;
    return kGfxOk;
}

GfxResult DeviceCore::GetLight(std::uint32_t index, GfxLight& out) const {
    if (destroyed_ || index >= kGfxMaxLights) {
        return kGfxInvalidCall;
    }
    out = state_.lights[index];
    return kGfxOk;
}

GfxResult DeviceCore::LightEnable(std::uint32_t index, bool enable) {
    if (GfxResult r = CheckAlive("LightEnable"); GfxFailed(r)) return r;
    if (index >= kGfxMaxLights) {
        return Violation("LightEnable index out of range");
    }
    state_.lightEnabled[index] = enable;
    return kGfxOk;
}

GfxResult DeviceCore::GetLightEnable(std::uint32_t index, bool& out) const {
    if (destroyed_ || index >= kGfxMaxLights) {
        return kGfxInvalidCall;
    }
    out = state_.lightEnabled[index];
    return kGfxOk;
}

GfxResult DeviceCore::SetMaterial(const GfxMaterial& material) {
    if (GfxResult r = CheckAlive("SetMaterial"); GfxFailed(r)) return r;
    state_.material = material;
    return kGfxOk;
}

GfxResult DeviceCore::GetMaterial(GfxMaterial& out) const {
    if (destroyed_) return kGfxInvalidCall;
    out = state_.material;
    return kGfxOk;
}

GfxResult DeviceCore::SetViewport(const GfxViewport& viewport) {
    if (GfxResult r = CheckAlive("SetViewport"); GfxFailed(r)) return r;
    // The rectangle must not be empty and may touch the far edge but not cross it. On a back
    // buffer 640 wide, x 600 with width 40 ends at 640 and passes, while width 41 is refused. The
    // limits are those of the last successful Reset.
    if (viewport.width == 0 || viewport.height == 0 ||
        viewport.x + viewport.width > params_.backBufferWidth ||
        viewport.y + viewport.height > params_.backBufferHeight) {
        return Violation("SetViewport outside the back buffer");
    }
    state_.viewport = viewport;
    return kGfxOk;
}

GfxResult DeviceCore::GetViewport(GfxViewport& out) const {
    if (destroyed_) return kGfxInvalidCall;
    out = state_.viewport;
    return kGfxOk;
}

GfxResult DeviceCore::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage,
                                         std::uint32_t fvf, GfxPool pool, GfxVertexBuffer** out) {
    // Cleared before any check, so the caller sees null after every failure, even on a released
    // device.
    if (out) *out = nullptr;
    if (GfxResult r = CheckAlive("CreateVertexBuffer"); GfxFailed(r)) return r;
    // The buffer must hold at least one whole vertex of its format. FvfSupported is tested first,
    // so the stride is asked only of a supported format.
    if (out == nullptr || length == 0 || !FvfSupported(fvf) || length < FvfStride(fvf)) {
        return Violation("CreateVertexBuffer with bad arguments");
    }
    // Asked only once the arguments are valid, so a backend that counts or limits creations does
    // not see malformed requests.
    if (GfxResult r = AllowCreate(MemoryResource::Kind::VertexBuffer); GfxFailed(r)) return r;
    auto* vb = new MemoryVertexBuffer(link_, length, usage, fvf, pool);
    // Entered in live_ so that the final Release can free its backend object even if the caller
    // still holds the buffer.
    live_.insert(vb);
    *out = vb;
    return kGfxOk;
}

GfxResult DeviceCore::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, GfxFormat format,
                                        GfxPool pool, GfxIndexBuffer** out) {
    if (out) *out = nullptr;
    if (GfxResult r = CheckAlive("CreateIndexBuffer"); GfxFailed(r)) return r;
    // Two bytes is the least that holds one 16-bit index, the only index format accepted.
    if (out == nullptr || length < 2 || format != GfxFormat::Index16) {
        return Violation("CreateIndexBuffer with bad arguments");
    }
    if (GfxResult r = AllowCreate(MemoryResource::Kind::IndexBuffer); GfxFailed(r)) return r;
    auto* ib = new MemoryIndexBuffer(link_, length, usage, format, pool);
    live_.insert(ib);
    *out = ib;
    return kGfxOk;
}

GfxResult DeviceCore::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                    std::uint32_t usage, GfxFormat format, GfxPool pool,
                                    GfxTexture** out) {
    if (out) *out = nullptr;
    if (GfxResult r = CheckAlive("CreateTexture"); GfxFailed(r)) return r;
    // Each side may be 1 to 4096 texels. The levels, usage and pool values are passed on to
    // MemoryTexture without a check here.
    if (out == nullptr || width == 0 || height == 0 || width > 4096 || height > 4096 ||
        !ValidTextureFormat(format)) {
        return Violation("CreateTexture with bad arguments");
    }
    if (GfxResult r = AllowCreate(MemoryResource::Kind::Texture); GfxFailed(r)) return r;
    auto* tex = new MemoryTexture(link_, width, height, levels, usage, format, pool);
    live_.insert(tex);
    *out = tex;
    return kGfxOk;
}

GfxResult DeviceCore::UpdateTexture(GfxTexture* source, GfxTexture* destination) {
    if (GfxResult r = CheckAlive("UpdateTexture"); GfxFailed(r)) return r;
    if (source == nullptr || destination == nullptr) {
        return Violation("UpdateTexture without textures");
    }
    if (GfxResult r = CheckUsable(AsResource(source), "UpdateTexture"); GfxFailed(r)) return r;
    if (GfxResult r = CheckUsable(AsResource(destination), "UpdateTexture"); GfxFailed(r)) return r;
    auto* src = static_cast<MemoryTexture*>(source);
    auto* dst = static_cast<MemoryTexture*>(destination);
    // The copy goes one way, from system memory to the default pool, and nothing is scaled or
    // converted, so size and format must match. Neither side may be locked, since its texels could
    // be changing under a caller's pointer.
    if (src->Pool() != GfxPool::SystemMem || dst->Pool() != GfxPool::Default ||
        src->Width() != dst->Width() || src->Height() != dst->Height() ||
        src->Format() != dst->Format() || src->Locked() || dst->Locked()) {
        return Violation(
            "UpdateTexture needs a system-memory source and a default-pool "
            "destination of the same size and format");
    }
    dst->CopyFrom(*src);
    return kGfxOk;
}

GfxResult DeviceCore::CreateDeviceFont(int height, GfxFont** out) {
    if (out) *out = nullptr;
    if (GfxResult r = CheckAlive("CreateDeviceFont"); GfxFailed(r)) return r;
    // Only zero is refused; a negative height is passed on to DeviceFont.
    if (out == nullptr || height == 0) {
        return Violation("CreateDeviceFont with bad arguments");
    }
    if (GfxResult r = AllowFont(); GfxFailed(r)) return r;
    return DeviceFont::Create(*this, height, out);
}

GfxResult DeviceCore::SetVertexFormat(std::uint32_t fvf) {
    if (GfxResult r = CheckAlive("SetVertexFormat"); GfxFailed(r)) return r;
    if (!FvfSupported(fvf)) {
        return Violation("SetVertexFormat of an unsupported format");
    }
    state_.fvf = fvf;
    return kGfxOk;
}

GfxResult DeviceCore::SetStreamSource(std::uint32_t stream, GfxVertexBuffer* buffer,
                                      std::uint32_t stride) {
    if (GfxResult r = CheckAlive("SetStreamSource"); GfxFailed(r)) return r;
    if (stream != 0) {
        return Violation("SetStreamSource beyond stream 0");
    }
    if (GfxResult r = CheckUsable(AsResource(buffer), "SetStreamSource"); GfxFailed(r)) return r;
    state_.stream = buffer;
    // The stride is not compared with the vertex format here, because either may still change
    // before the draw; the draw methods compare them. Unbinding sets the stride to 0, so no old
    // value stays behind.
    state_.streamStride = buffer ? stride : 0;
    return kGfxOk;
}

GfxResult DeviceCore::SetIndices(GfxIndexBuffer* buffer, std::uint32_t baseVertex) {
    if (GfxResult r = CheckAlive("SetIndices"); GfxFailed(r)) return r;
    if (GfxResult r = CheckUsable(AsResource(buffer), "SetIndices"); GfxFailed(r)) return r;
    state_.indices = buffer;
    // The base vertex is stored with the buffer and added to each index when an indexed draw is
    // checked.
    state_.baseVertex = baseVertex;
    return kGfxOk;
}

// Holds the checks shared by all four draw methods; each adds its own checks of buffers or caller
// memory afterwards. It changes no state, so a refused draw leaves all bindings as they were.
GfxResult DeviceCore::ValidateDraw(PrimitiveType type, std::uint32_t primCount) {
    if (!inScene_) {
        return Violation("draw outside a scene");
    }
    if (!ValidPrimitive(type) || primCount == 0) {
        return Violation("draw of no primitives or an unknown primitive type");
    }
    if (!FvfSupported(state_.fvf)) {
        return Violation("draw without a vertex format");
    }
    // Locks are checked at draw time because a texture may be locked after SetTexture accepted it.
    // Empty stages pass both tests.
    for (std::uint32_t i = 0; i < kGfxMaxTextureStages; ++i) {
        const MemoryResource* t = AsResource(state_.textures[i]);
        if (GfxResult r = CheckUsable(t, "draw with a texture"); GfxFailed(r)) return r;
        if (t && t->Locked()) {
            return Violation("draw with a locked texture");
        }
    }
    return kGfxOk;
}

GfxResult DeviceCore::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                                    std::uint32_t primCount) {
    if (GfxResult r = CheckAlive("DrawPrimitive"); GfxFailed(r)) return r;
    if (GfxResult r = ValidateDraw(type, primCount); GfxFailed(r)) return r;
    auto* vb = static_cast<MemoryVertexBuffer*>(state_.stream);
    if (vb == nullptr) {
        return Violation("DrawPrimitive without a stream source");
    }
    if (GfxResult r = CheckUsable(vb, "DrawPrimitive"); GfxFailed(r)) return r;
    if (vb->Locked()) {
        return Violation("DrawPrimitive from a locked vertex buffer");
    }
    DrawCall call;
    call.type = type;
    call.primCount = primCount;
    call.elementCount = PrimitiveVertexCount(type, primCount);
    call.startVertex = startVertex;
    // The end is computed in 64 bits so that a large start vertex cannot wrap round and appear to
    // fit. With start 4, 6 elements and stride 20, the draw ends at byte 200: a buffer of 200
    // bytes passes, one of 199 does not.
    const std::uint64_t end =
        (std::uint64_t{startVertex} + call.elementCount) * state_.streamStride;
    if (state_.streamStride < FvfStride(state_.fvf) || end > vb->Length()) {
        return Violation("DrawPrimitive beyond the vertex buffer");
    }
    return DoDraw(call);
}

GfxResult DeviceCore::DrawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex,
                                           std::uint32_t numVertices, std::uint32_t startIndex,
                                           std::uint32_t primCount) {
    if (GfxResult r = CheckAlive("DrawIndexedPrimitive"); GfxFailed(r)) return r;
    if (GfxResult r = ValidateDraw(type, primCount); GfxFailed(r)) return r;
    auto* vb = static_cast<MemoryVertexBuffer*>(state_.stream);
    auto* ib = static_cast<MemoryIndexBuffer*>(state_.indices);
    if (vb == nullptr || ib == nullptr) {
        return Violation("DrawIndexedPrimitive without a stream source or indices");
    }
    if (GfxResult r = CheckUsable(vb, "DrawIndexedPrimitive"); GfxFailed(r)) return r;
    if (GfxResult r = CheckUsable(ib, "DrawIndexedPrimitive"); GfxFailed(r)) return r;
    if (vb->Locked() || ib->Locked()) {
        return Violation("DrawIndexedPrimitive from a locked buffer");
    }
    DrawCall call;
    call.type = type;
    call.indexed = true;
    call.primCount = primCount;
    call.elementCount = PrimitiveVertexCount(type, primCount);
    call.minIndex = minIndex;
    call.numVertices = numVertices;
    call.startIndex = startIndex;
    // This test also guards the division below: a stride at least as large as that of a supported
    // format cannot be the 0 left by an unbound stream.
    if (std::uint64_t{startIndex} + call.elementCount > ib->Count() ||
        state_.streamStride < FvfStride(state_.fvf)) {
        return Violation("DrawIndexedPrimitive beyond the index buffer");
    }
    // Every index read must stay inside the vertex buffer.
    const CheckedIndices check{ib,           ib->Version(),       vb,
                               vb->Length(), state_.streamStride, state_.baseVertex,
                               startIndex,   call.elementCount};
    // Scanning every index is costly for a repeated draw, so it is skipped when buffers, index
    // version, stride, base vertex and range all equal the last draw that passed. Any field that
    // affects the outcome must be part of CheckedIndices, or a stale result would be accepted.
    if (!(check == checked_)) {
        // Only whole vertices count: 100 bytes at stride 24 give 4. With base vertex 1, index 2
        // reaches vertex 3 and passes, while index 3 reaches vertex 4 and is refused.
        const std::uint64_t vertices = vb->Length() / state_.streamStride;
        const std::uint16_t* idx = ib->Indices() + startIndex;
        for (std::uint32_t i = 0; i < call.elementCount; ++i) {
            if (std::uint64_t{idx[i]} + state_.baseVertex >= vertices) {
                return Violation("DrawIndexedPrimitive index beyond the vertex buffer");
            }
        }
        // Stored only after the full scan, so a refused draw is scanned again next time.
        checked_ = check;
    }
    return DoDraw(call);
}

GfxResult DeviceCore::DrawPrimitiveUP(PrimitiveType type, std::uint32_t primCount,
                                      const void* vertices, std::uint32_t stride) {
    if (GfxResult r = CheckAlive("DrawPrimitiveUP"); GfxFailed(r)) return r;
    if (GfxResult r = ValidateDraw(type, primCount); GfxFailed(r)) return r;
    if (vertices == nullptr || stride < FvfStride(state_.fvf)) {
        return Violation("DrawPrimitiveUP with bad vertices");
    }
    DrawCall call;
    call.type = type;
    call.fromUser = true;
    call.primCount = primCount;
    call.elementCount = PrimitiveVertexCount(type, primCount);
    call.userVertices = vertices;
    call.userStride = stride;
    // A draw from caller memory unbinds the stream, before DoDraw and whatever it answers. A later
    // DrawPrimitive therefore needs a new SetStreamSource.
    state_.stream = nullptr;
    state_.streamStride = 0;
    return DoDraw(call);
}

GfxResult DeviceCore::DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                             std::uint32_t numVertices, std::uint32_t primCount,
                                             const std::uint16_t* indices, const void* vertices,
                                             std::uint32_t stride) {
    if (GfxResult r = CheckAlive("DrawIndexedPrimitiveUP"); GfxFailed(r)) return r;
    if (GfxResult r = ValidateDraw(type, primCount); GfxFailed(r)) return r;
    if (vertices == nullptr || indices == nullptr || stride < FvfStride(state_.fvf)) {
        return Violation("DrawIndexedPrimitiveUP with bad vertices or indices");
    }
    DrawCall call;
    call.type = type;
    call.indexed = true;
    call.fromUser = true;
    call.primCount = primCount;
    call.elementCount = PrimitiveVertexCount(type, primCount);
    call.minIndex = minIndex;
    call.numVertices = numVertices;
    call.userVertices = vertices;
    call.userStride = stride;
    call.userIndices = indices;
    // Checked on every call, since caller memory has no version to show whether it changed. With
    // minIndex 4 and numVertices 10, the highest index accepted is 13.
    for (std::uint32_t i = 0; i < call.elementCount; ++i) {
        if (indices[i] >= minIndex + numVertices) {
            return Violation("DrawIndexedPrimitiveUP index beyond the vertices");
        }
    }
    state_.stream = nullptr;
    state_.streamStride = 0;
    return DoDraw(call);
}

GfxResult DeviceCore::ReadBackBuffer(std::vector<std::uint32_t>& argb, std::uint32_t& width,
                                     std::uint32_t& height) {
    if (GfxResult r = CheckAlive("ReadBackBuffer"); GfxFailed(r)) return r;
    width = params_.backBufferWidth;
    height = params_.backBufferHeight;
    // The buffer is sized and zeroed first, so the backend can write width times height pixels
    // without resizing it. The width is widened before the multiplication so that the product is
    // formed in std::size_t.
    argb.assign(static_cast<std::size_t>(width) * height, 0);
    return DoReadBackBuffer(argb);
}

std::uint32_t DeviceCore::AddRef() {
    if (destroyed_) {
        Violation("device used after release: AddRef");
        return 0;
    }
    return ++refs_;
}

std::uint32_t DeviceCore::Release() {
    if (destroyed_ || refs_ == 0) {
        Violation("device used after release: Release");
        return 0;
    }
    if (--refs_ > 0) {
        return refs_;
    }
    // Backend objects go while the backend is still running, before DoShutdown. The resource
    // objects themselves are not deleted here, because callers may still hold references; the name
    // is zeroed so that none refers to a freed object.
    for (MemoryResource* res : live_) {
        DoFreeBackendObject(*res);
        res->backendName = 0;
    }
    live_.clear();
    DoShutdown();
    // Resources share the link, so those that outlive the device find null here instead of a
    // dangling pointer.
    link_->device = nullptr;
    destroyed_ = true;
    inScene_ = false;
    // Drops the raw pointers to bound textures and buffers, which matters when an override of
    // OnDestroyed keeps the device object.
    state_ = DeviceState::Defaults(params_.backBufferWidth, params_.backBufferHeight);
    // Must come last: the default deletes this object, so no member may be touched afterwards and
    // the result is a constant.
    OnDestroyed();
    return 0;
}

bool DeviceCore::OnResourceReleased(MemoryResource& resource) {
    // A released resource leaves every binding it had.
    for (auto& t : state_.textures) {
        if (AsResource(t) == &resource) t = nullptr;
    }
    if (AsResource(state_.stream) == &resource) {
        state_.stream = nullptr;
        state_.streamStride = 0;
    }
    if (AsResource(state_.indices) == &resource) {
        state_.indices = nullptr;
    }
    // The backend object is freed in both outcomes, even when the resource object is kept, so a
    // kept resource holds no backend storage.
    DoFreeBackendObject(resource);
    resource.backendName = 0;
    live_.erase(&resource);
    // The remembered check compares addresses. A new buffer could be allocated where this one was
    // and match it by chance, which would skip the index scan.
    if (checked_.indices == &resource || checked_.vertices == &resource) {
        checked_ = {};
    }
    if (!KeepsReleasedResources()) {
        return false;
    }
    // The device now owns the object, so the resource must not delete itself once true is
    // returned.
    graveyard_.emplace_back(&resource);
    return true;
}

// Erasing by address does nothing if the resource has already left live_, so this may follow
// OnResourceReleased.
void DeviceCore::OnResourceDeleted(MemoryResource& resource) {
    live_.erase(&resource);
}

}  // namespace platform
