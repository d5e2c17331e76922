/*
 * Holds the one graphics device with everything that must survive its loss, and wraps frame, state
 * and text calls round it. InitD3D comes first and Cleanup last; in between, each frame is drawn
 * between BeginFrame and EndFrame. Render flags and Z writes are cached so that only changes reach
 * the device, which means code that sets those states directly must put them back itself. When
 * EndFrame finds the device lost, TryRestoreDevice polls until it can be reset and then sends the
 * remembered states again.
 */
#include "render/Graphics.h"

#include <cstdlib>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/Timer.h"
#include "models/ModelGraphics.h"
#include "platform/clock/SystemClock.h"
#include "platform/gfx/FlipChainParameters.h"
#include "platform/gfx/GlSystem.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"

using namespace platform;

int ScreenWidth = 800;
int ScreenHeight = 600;

namespace {

constexpr std::uint32_t kStartClearColour = 0xFF000008u;

// The module's whole state. The ambient colour, lights and present parameters are kept as copies
// because a device reset wipes them from the device. The injected system belongs to the caller and
// is never released here.
struct State {
    Graphics::Hooks hooks;
    GfxSystem* injected = nullptr;
    GfxSystem* system = nullptr;
    GfxDevice* device = nullptr;
    GfxFont* font = nullptr;
    PresentParameters present;
    void* window = nullptr;
    std::uint32_t clearColour = kStartClearColour;
    int ambient[3] = {255, 255, 255};
    std::uint32_t debugTextColour = 0;
    bool fontBegun = false;
    bool deviceLost = false;
    bool zWriteRequestOff = false;  // SetZWriteDisabled(true) in force
    bool zWritesOn = true;          // what the device holds
    int renderFlags = 0;
    GfxMaterial defaultMaterial;
    Matrix4 sphereMap;
    GfxLight lights[kGfxMaxLights];
    bool lightOn[kGfxMaxLights] = {};
};

// Built at first use, so it exists even when the first call comes from another static's
// constructor.
State& S() {
    static State s;
    return s;
}

// Packs opaque ARGB. Each channel keeps its low eight bits and is not clamped: 300 becomes 44, and
// Rgb(0, 0, 8) gives 0xFF000008.
std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | ((static_cast<std::uint32_t>(r) & 0xFF) << 16) |
           ((static_cast<std::uint32_t>(g) & 0xFF) << 8) | (static_cast<std::uint32_t>(b) & 0xFF);
}

// Needs a device; callers check for one first.
void Rs(RenderState state, std::uint32_t value) {
    S().device->SetRenderState(state, value);
}

void Tss(TextureStageState state, std::uint32_t value) {
    S().device->SetTextureStageState(0, state, value);
}

void SleepMs(int ms) {
    if (S().hooks.sleepMilliseconds) {
        S().hooks.sleepMilliseconds(ms);
        return;
    }
    SleepMilliseconds(ms);
}

// A hook may return, so code after a call to this must still leave things in order.
void ExitProgram(int code) {
    if (S().hooks.exitProgram) {
        S().hooks.exitProgram(code);
        return;
    }
    std::exit(code);
}

// The one rule for Z writes: on unless a disable is in force or Additive is set.
void ApplyZWrites() {
    State& s = S();
    const bool want = !s.zWriteRequestOff && (s.renderFlags & RenderFlags::Additive) == 0;
    // Sent only on a change. Without a device only the wish is remembered, and InitD3D starts
    // again with writes on.
    if (want != s.zWritesOn && s.device) {
        Rs(RenderState::ZWriteEnable, want ? 1 : 0);
    }
    s.zWritesOn = want;
}

// The default states of a fresh (or freshly reset) device as the game wants them.
void ApplyStartStates() {
    Rs(RenderState::CullMode, Cull::CounterClockwise);
    Rs(RenderState::Lighting, 0);
    Rs(RenderState::ZEnable, 1);
    Tss(TextureStageState::MagFilter, TexFilter::Anisotropic);
    Tss(TextureStageState::MinFilter, TexFilter::Anisotropic);
}

// Undoes one flag's states. Blend groups also reset states that the other blend group uses, which
// SetRenderFlags makes up for.
void GroupOff(int bit) {
    switch (bit) {
        case RenderFlags::Lighting:
            Rs(RenderState::Lighting, 0);
            break;
        case RenderFlags::NoCull:
            Rs(RenderState::CullMode, Cull::CounterClockwise);
            break;
        case RenderFlags::SphereMap:
            Tss(TextureStageState::TexCoordIndex, 0);
            S().device->SetTransform(TransformType::Texture0, Matrix4::Identity());
            break;
        case RenderFlags::AlphaBlend:
            Rs(RenderState::AlphaTestEnable, 0);
            Rs(RenderState::AlphaFunc, Cmp::Always);
            Rs(RenderState::AlphaBlendEnable, 0);
            Rs(RenderState::ZEnable, 1);
            Tss(TextureStageState::ColorOp, TexOp::Modulate);
            Tss(TextureStageState::AlphaOp, TexOp::SelectArg1);
            Tss(TextureStageState::ColorArg1, TexArg::Texture);
            Tss(TextureStageState::ColorArg2, TexArg::Diffuse);
            break;
        case RenderFlags::Additive:
            Rs(RenderState::AlphaBlendEnable, 0);
            Rs(RenderState::DestBlend, Blend::Zero);
            Tss(TextureStageState::AlphaOp, TexOp::SelectArg1);
            Tss(TextureStageState::ColorArg1, TexArg::Texture);
            Tss(TextureStageState::ColorArg2, TexArg::Diffuse);
            break;
    }
}

void GroupOn(int bit) {
    switch (bit) {
        case RenderFlags::Lighting:
            Rs(RenderState::Lighting, 1);
            break;
        case RenderFlags::NoCull:
            Rs(RenderState::CullMode, Cull::None);
            break;
        case RenderFlags::SphereMap:
            // The normal goes through the sky view first, then the sphere map matrix. The product
            // is taken when the group goes on and stays until it is switched off and on again.
            S().device->SetTransform(TransformType::Texture0,
                                     GetScene().SkyViewMatrix() * S().sphereMap);
            Tss(TextureStageState::TextureTransformFlags, TexTransform::Count2);
            Tss(TextureStageState::TexCoordIndex, TexCoord::CameraSpaceNormal);
            break;
        case RenderFlags::AlphaBlend:
            // The alpha test drops the fully transparent texels, so cut-outs also keep the
            // depth buffer clear where they are empty.
            Rs(RenderState::AlphaTestEnable, 1);
            Rs(RenderState::AlphaFunc, Cmp::Greater);
            // With Greater and a reference of 0, alpha 0 fails and alpha 1 of 255 passes.
            Rs(RenderState::AlphaRef, 0);
            Rs(RenderState::AlphaBlendEnable, 1);
            Rs(RenderState::SrcBlend, Blend::SrcAlpha);
            Rs(RenderState::DestBlend, Blend::InvSrcAlpha);
            Tss(TextureStageState::ColorOp, TexOp::Modulate);
            Tss(TextureStageState::AlphaOp, TexOp::Modulate);
            break;
        case RenderFlags::Additive:
            Rs(RenderState::AlphaBlendEnable, 1);
            // Source and destination are simply summed, so black texels leave the picture
            // unchanged and the drawing order of glows does not matter.
            Rs(RenderState::SrcBlend, Blend::One);
            Rs(RenderState::DestBlend, Blend::One);
            Tss(TextureStageState::MinFilter, TexFilter::Linear);
            Tss(TextureStageState::MagFilter, TexFilter::Linear);
            Tss(TextureStageState::ColorOp, TexOp::Modulate);
            break;
    }
}

// The order counts when both blend groups go on in one call: Additive is applied last, so its
// One/One factors win over the alpha factors.
constexpr int kGroups[5] = {RenderFlags::Lighting, RenderFlags::NoCull, RenderFlags::SphereMap,
                            RenderFlags::AlphaBlend, RenderFlags::Additive};

// The standard light 0 that RestoreDeviceObjects sets after a reset: directional, shining down and
// along +z.
GfxLight Light0() {
    GfxLight l;
    l.type = LightType::Directional;
    l.diffuse = {1, 1, 1, 0};
    l.specular = {0.75f, 0.75f, 0.5f, 0};
    l.direction = {0, -3, 3};
    return l;
}

}  // namespace

namespace Graphics {

// Replaces the whole set, including hooks given earlier through the single setters below, so it
// has to be called before them.
void SetHooks(const Hooks& hooks) {
    S().hooks = hooks;
}

// Either may be null; each is tested before it is called.
void SetProceduralTextureHooks(void (*update)(), void (*lost)()) {
    S().hooks.updateProceduralTextures = update;
    S().hooks.proceduralTexturesLost = lost;
}

void SetScreenTextFlush(void (*flush)()) {
    S().hooks.flushScreenText = flush;
}
void SetSleepHook(void (*sleepMilliseconds)(int ms)) {
    S().hooks.sleepMilliseconds = sleepMilliseconds;
}
void SetExitHook(void (*exitProgram)(int code)) {
    S().hooks.exitProgram = exitProgram;
}
void ExitProgram(int code) {
    ::ExitProgram(code);
}
// Takes effect at the next InitD3D, so call it before that. The caller keeps ownership.
void UseSystem(GfxSystem* system) {
    S().injected = system;
}

// Picks the mode, creates the device and brings every cache in line with it. On success the
// present parameters that worked are kept for later resets.
GfxResult InitD3D(void* window, int width, int height, int depth, bool windowed) {
    State& s = S();
    s.window = window;
    s.system = s.injected ? s.injected : new GlSystem();
    if (s.system == nullptr) {
        DebugTrace("Graphics::InitD3D error: Couldn't create Direct3D8\n");
        return kGfxFail;
    }
    DisplayMode mode;
    if (GfxFailed(s.system->GetDisplayMode(mode))) {
        DebugTrace("Graphics::InitD3D error: Unable to Get Adapter Display Mode\n");
        return kGfxFail;
    }
    GfxCaps caps;
    if (GfxFailed(s.system->GetDeviceCaps(caps))) {
        DebugTrace("Graphics::InitD3D error: Unable to Get Device Caps\n");
        return kGfxFail;
    }
    const std::uint32_t vertexProcessing = caps.vertexProcessingCaps != 0
                                               ? GfxCreate::HardwareVertexProcessing
                                               : GfxCreate::SoftwareVertexProcessing;
    ScreenWidth = width;
    ScreenHeight = height;
    // Depth 16 or 32 picks a fixed format; any other value takes the desktop's.
    GfxFormat format = depth == 16   ? GfxFormat::R5G6B5
                       : depth == 32 ? GfxFormat::X8R8G8B8
                                     : mode.format;
    // One bad side rejects the whole request: 800 by 400 gives the desktop's width, height and
    // format, not 800 by 480.
    if (width == 0 || height == 0 || width < 640 || height < 480) {
        ScreenWidth = static_cast<int>(mode.width);
        ScreenHeight = static_cast<int>(mode.height);
        format = mode.format;
    }
    if (windowed) {
        // A window shares the desktop's surface, so the requested depth is ignored.
        format = mode.format;
    }

    PresentParameters p =
        FlipChainParameters(static_cast<std::uint32_t>(ScreenWidth),
                            static_cast<std::uint32_t>(ScreenHeight), format, window, windowed);

    // Only traced; whether the depth format works is decided by CreateDevice below.
    if (GfxFailed(s.system->CheckDepthFormat(mode.format, GfxFormat::D16))) {
        DebugTrace("Checking device format = no dice!\n");
    }
    GfxResult r = s.system->CreateDevice(vertexProcessing, p, &s.device);
    if (GfxFailed(r)) {
        // Second try with another depth format. Since p is changed in place, s.present later holds
        // the format that worked.
        p.autoDepthStencilFormat = GfxFormat::D32;
        r = s.system->CreateDevice(vertexProcessing, p, &s.device);
    }
    if (GfxFailed(r)) {
        DebugTrace("Graphics::InitD3D error: Unable to Create Device\n");
        DebugTrace("Display mode: %d\n", static_cast<int>(mode.format));
        if (r == kGfxOutOfVideoMemory || r == kGfxNotAvailable || r == kGfxInvalidCall) {
            DebugTrace("Error Result: %s\n", GfxResultName(r));
        } else {
            DebugTrace("Error Result:\n");
        }
        // Null is what the other functions test to see that there is no device.
        s.device = nullptr;
        if (s.system != s.injected) s.system->Release();
        s.system = nullptr;
        return kGfxFail;
    }
    s.present = p;
    Timer(TimerCommand::Start);

    // The flags are zeroed with the start states so that the first SetRenderFlags compares against
    // what the device really holds.
    ApplyStartStates();
    s.renderFlags = 0;
    Rs(RenderState::EdgeAntialias, 1);
    s.clearColour = kStartClearColour;
    GetScene().Textures().SetDevice(s.device);
    // Model code gets the same SetRenderFlags, so its state changes go through the one cache.
    SetModelGraphics({s.device, &GetScene().Textures(), &Graphics::SetRenderFlags});

    s.font = nullptr;
    s.fontBegun = false;
    if (GfxFailed(s.device->CreateDeviceFont(-8, &s.font))) {
        DebugTrace("Error in creating font with handle 0\n");
        // Not fatal: the text functions skip their work when there is no font.
        s.font = nullptr;
    }

    // Rows for a row vector, with the offset in the last row: u = 0.45x + 0.5 and v = -0.45y -
    // 0.5. An x from -1 to 1 gives u from 0.05 to 0.95, just inside the texture's edges.
    const float sphere[16] = {0.45f, 0, 0, 0, 0, -0.45f, 0, 0, 0, 0, 0, 0, 0.5f, -0.5f, 0, 1};
    s.sphereMap = Matrix4::FromRows(sphere);
    ResetFrameTime();
    s.zWriteRequestOff = false;
    // Matches a fresh device, which starts with Z writes on; a wrong value here would make
    // ApplyZWrites skip a needed change.
    s.zWritesOn = true;
    s.deviceLost = false;
    s.defaultMaterial = GfxMaterial{};
    s.defaultMaterial.diffuse = {1, 1, 1, 1};
    s.defaultMaterial.ambient = {1, 1, 1, 1};
    s.defaultMaterial.specular = {0, 0, 0, 1};
    s.defaultMaterial.emissive = {0, 0, 0, 1};
    s.defaultMaterial.power = 0;
    for (bool& on : s.lightOn) on = false;
    return kGfxOk;
}

GfxResult InitGeometry() {
    return kGfxOk;
}

// Users of the device go before the device, and the device before its system. Each pointer is
// nulled, so a second call finds nothing left to release.
void Cleanup() {
    State& s = S();
    GetScene().ClearLists();
    GetScene().UnloadSkies();
    GetScene().Textures().ReleaseAll();
    // Takes the device pointer away from the model code before the device is released.
    SetModelGraphics({});
    GetScene().Textures().SetDevice(nullptr);
    if (s.font) {
        s.font->Release();
        s.font = nullptr;
    }
    s.fontBegun = false;
    if (s.device) {
        s.device->Release();
        s.device = nullptr;
    }
    if (s.system) {
        if (s.system != s.injected) s.system->Release();
        s.system = nullptr;
    }
    s.deviceLost = false;
}

// Does nothing without a device. The camera is set last, after the procedural textures have been
// updated, so it is in force when drawing starts.
void BeginFrame() {
    State& s = S();
    if (!s.device) return;
    s.device->Clear(GfxClear::Target | GfxClear::ZBuffer, s.clearColour, 1.0f, 0);
    s.device->BeginScene();
    if (s.hooks.updateProceduralTextures) s.hooks.updateProceduralTextures();
    GetScene().SetupCamera(*s.device);
}

void EndFrame() {
    State& s = S();
    if (!s.device) return;
    MeasureFrameTime();
    // A text batch left open by BeginText is reused; otherwise one is opened here, so the flush
    // below runs inside a batch.
    if (!s.fontBegun) {
        if (s.font) s.font->Begin();
        s.fontBegun = true;
    }
    if (s.hooks.flushScreenText) s.hooks.flushScreenText();
    if (s.font) s.font->End();
    s.fontBegun = false;
    s.device->EndScene();
    if (s.device->Present() == kGfxDeviceLost) {
        DebugTrace("ACK! We lost focus! Trying to get it back!\n");
        s.deviceLost = true;
        // The font and the procedural textures let go of their device memory now, because a reset
        // fails while such resources are still held.
        if (s.font) s.font->OnLostDevice();
        if (s.hooks.proceduralTexturesLost) s.hooks.proceduralTexturesLost();
    }
}

// Leaves the colours alone, so whatever is drawn next lies over the picture so far.
void ClearDepth() {
    if (S().device) S().device->Clear(GfxClear::ZBuffer, 0, 1.0f, 0);
}

// Takes the full set of flags wanted, not a change to them. Only groups that differ from the flags
// in force are touched, the off states first.
void SetRenderFlags(int flags) {
    State& s = S();
    if (!s.device) {
        s.renderFlags = flags;
        return;
    }
    // A bit is set for each flag that differs. An equal set returns at once, even if someone
    // changed the device states directly.
    const int changed = flags ^ s.renderFlags;
    if (changed == 0) return;
    // Every group off first: a group switched on later must not be undone by another
    // group's "off" states (AlphaBlend and Additive share the blend states).
    for (int bit : kGroups) {
        if ((changed & bit) && !(flags & bit)) GroupOff(bit);
    }
    // A blend group switched off undoes the blend states of the other one too, so a blend
    // group that stays on is switched on again (AlphaBlend|Additive -> AlphaBlend must
    // still blend).
    constexpr int kBlendGroups = RenderFlags::AlphaBlend | RenderFlags::Additive;
    // From AlphaBlend|Additive to AlphaBlend, changed is Additive, which is going off, so reapply
    // becomes AlphaBlend and its states are sent again. When no blend group goes off, reapply is
    // 0.
    const int reapply = (changed & ~flags & kBlendGroups) ? (flags & ~changed & kBlendGroups) : 0;
    for (int bit : kGroups) {
        if (((changed & bit) && (flags & bit)) || (reapply & bit)) GroupOn(bit);
    }
    s.renderFlags = flags;
    // Has to come after the new flags are stored, since it reads Additive from them.
    ApplyZWrites();
}

// Sends the plain states without comparing flags, for when the device may no longer match the
// cache. Both requests are cleared first because ApplyZWrites works from them.
void ResetRenderStates() {
    State& s = S();
    s.renderFlags = 0;
    s.zWriteRequestOff = false;
    if (!s.device) {
        s.zWritesOn = true;
        return;
    }
    Rs(RenderState::Lighting, 0);
    Rs(RenderState::CullMode, Cull::CounterClockwise);
    Tss(TextureStageState::TexCoordIndex, 0);
    s.device->SetTransform(TransformType::Texture0, Matrix4::Identity());
    ApplyZWrites();
    Rs(RenderState::AlphaTestEnable, 0);
    Rs(RenderState::AlphaFunc, Cmp::Always);
    Rs(RenderState::AlphaBlendEnable, 0);
    Rs(RenderState::ZEnable, 1);
    Tss(TextureStageState::ColorOp, TexOp::Modulate);
    Tss(TextureStageState::ColorArg1, TexArg::Texture);
    Tss(TextureStageState::ColorArg2, TexArg::Diffuse);
    Rs(RenderState::DestBlend, Blend::Zero);
    Tss(TextureStageState::AlphaOp, TexOp::SelectArg1);
    Tss(TextureStageState::AlphaArg1, TexArg::Texture);
}

// The request outlasts flag changes: with it in force, switching Additive off does not bring Z
// writes back.
void SetZWriteDisabled(bool disabled) {
    S().zWriteRequestOff = disabled;
    ApplyZWrites();
}

void SetLight(std::uint32_t index, const GfxLight& light) {
    State& s = S();
    // Remembered for RestoreDeviceObjects. An index past the table still goes to the device but
    // will not return after a reset.
    if (index < kGfxMaxLights) {
        s.lights[index] = light;
        s.lightOn[index] = true;
    }
    if (!s.device) return;
    s.device->SetLight(index, light);
    s.device->LightEnable(index, true);
}

void DisableLight(std::uint32_t index) {
    State& s = S();
    // Forgotten here too, or the next reset would switch the light on again.
    if (index < kGfxMaxLights) s.lightOn[index] = false;
    if (s.device) s.device->LightEnable(index, false);
}

void ApplyDefaultMaterial() {
    if (S().device) S().device->SetMaterial(S().defaultMaterial);
}

void SetClearColour(int r, int g, int b) {
    S().clearColour = Rgb(r, g, b);
}

// Kept even without a device, and sent again after each reset.
void SetAmbient(int r, int g, int b) {
    State& s = S();
    s.ambient[0] = r;
    s.ambient[1] = g;
    s.ambient[2] = b;
    if (s.device) Rs(RenderState::Ambient, Rgb(r, g, b));
}

void SetDebugTextColour(int r, int g, int b) {
    S().debugTextColour = Rgb(r, g, b);
}

void DebugTextAt(int x, int y, const char* text) {
    State& s = S();
    if (!s.font || !text) return;
    GfxRect rect{x, y, x + 32, y + 400};
    // The first call only measures, fitting the rectangle to the text; the second draws into it. A
    // length of -1 means the text ends at its zero.
    s.font->DrawText(text, -1, rect, TextFormat::CalcRect | TextFormat::SingleLine,
                     s.debugTextColour);
    s.font->DrawText(text, -1, rect, TextFormat::SingleLine, s.debugTextColour);
}

void BeginText() {
    State& s = S();
    if (s.font) s.font->Begin();
    // Tells EndFrame not to open a second batch.
    s.fontBegun = true;
}

void EndText() {
    State& s = S();
    if (s.font) s.font->End();
    s.fontBegun = false;
}

bool IsDeviceLost() {
    return S().deviceLost;
}

// Call once per frame while the device is lost. True means drawing can go on; false means skip the
// frame and ask again.
bool TryRestoreDevice() {
    State& s = S();
    if (!s.deviceLost) return true;
    if (!s.device) return false;
    const GfxResult level = s.device->TestCooperativeLevel();
    if (level == kGfxOk) {
        DebugTrace("Everything is okay and focused. Why are we here?\n");
        // Nothing was reset, so the device still has its states and no restore is needed.
        s.deviceLost = false;
        return true;
    }
    if (level == kGfxDeviceNotReset) {
        DebugTrace("We're ready to grab focus again. Resetting.\n");
        // Uses the parameters of the successful creation, so size and formats stay as they were.
        const GfxResult r = s.device->Reset(s.present);
        if (GfxFailed(r)) {
            DebugTrace("Error on d3dDevice->Reset! It no workie!\n");
            if (r == kGfxOutOfMemory || r == kGfxOutOfVideoMemory || r == kGfxInvalidCall) {
                DebugTrace("%s\n", GfxResultName(r));
            } else {
                DebugTrace("Unknown Error Code %d.\n", static_cast<int>(r));
            }
            ExitProgram(3);
            // Reached only when an exit hook returns; the device still counts as lost.
            return false;
        }
        s.deviceLost = false;
        DebugTrace("DONE! All reset, right?\n");
        // The device is back at its own defaults: so are the caches, before the
        // remembered states go back on.
        s.renderFlags = 0;
        // The disable request is deliberately not cleared: if it is in force, ApplyZWrites now
        // sees true against a wanted false and sends the disable again.
        s.zWritesOn = true;
        RestoreDeviceObjects();
        // The first picture after the reset is a cleared one, never stale memory.
        s.device->Clear(GfxClear::Target | GfxClear::ZBuffer, s.clearColour, 1.0f, 0);
        s.device->Present();
        return true;
    }
    DebugTrace("Still lost. Sleeping\n");
    // Keeps a caller that polls in a loop from using the processor at full load.
    SleepMs(100);
    return false;
}

// Sends the remembered states to a device at its defaults. The flag and Z-write caches must
// already be back at those defaults, as TryRestoreDevice leaves them.
void RestoreDeviceObjects() {
    State& s = S();
    if (!s.device) return;
    if (s.font) s.font->OnResetDevice();
    GetScene().Textures().RestoreProceduralTextures();
    ApplyStartStates();
    Rs(RenderState::Ambient, Rgb(s.ambient[0], s.ambient[1], s.ambient[2]));
    // Lights the game had on (the dialogue light among them) come back with light 0.
    for (std::uint32_t i = 1; i < kGfxMaxLights; ++i) {
        if (s.lightOn[i]) {
            s.device->SetLight(i, s.lights[i]);
            s.device->LightEnable(i, true);
        }
    }
    GetScene().EnableLight(0, Light0());
    ApplyDefaultMaterial();
    ApplyZWrites();
}

// Null before InitD3D succeeds and after Cleanup. The pointer is borrowed and must not be released
// by the caller.
GfxDevice* Device() {
    return S().device;
}
GfxFont* TextFont() {
    return S().font;
}
const platform::PresentParameters& PresentParams() {
    return S().present;
}
std::uint32_t ClearColour() {
    return S().clearColour;
}
int RenderFlagsInForce() {
    return S().renderFlags;
}
// Answers from the cache without asking the device.
bool ZWritesOn() {
    return S().zWritesOn;
}
const GfxMaterial& DefaultMaterial() {
    return S().defaultMaterial;
}
const Matrix4& SphereMapMatrix() {
    return S().sphereMap;
}

}  // namespace Graphics
