/*
 * Stands in for a real graphics device: calls become text lines, draws become state snapshots, and
 * configurable faults make creation, reset and present fail on cue. The public overrides log their
 * arguments, set detailed_ and pass on to DeviceCore, while the protected Do methods supply the
 * results. A loss is tracked in lost_ and pollsLeft_: DoPresent starts it, DoTestCooperativeLevel
 * counts it down and DoReset ends it.
 */
#include "platform/gfx/RecordingDevice.h"

#include "platform/gfx/RecordingSystem.h"

#include <cstdio>

namespace platform {

namespace {

// Indexed by the enum's value, so the order must follow RenderState exactly. The assert below
// catches a wrong count but not two swapped names.
const char* const kRenderStateNames[] = {"ZEnable",
                                         "ZWriteEnable",
                                         "ZFunc",
                                         "Lighting",
                                         "SpecularEnable",
                                         "ColorVertex",
                                         "DiffuseMaterialSource",
                                         "AmbientMaterialSource",
                                         "EmissiveMaterialSource",
                                         "NormalizeNormals",
                                         "Ambient",
                                         "FogEnable",
                                         "AlphaTestEnable",
                                         "AlphaFunc",
                                         "AlphaRef",
                                         "AlphaBlendEnable",
                                         "SrcBlend",
                                         "DestBlend",
                                         "CullMode",
                                         "DitherEnable",
                                         "PointSize",
                                         "EdgeAntialias",
                                         "ColorWriteEnable",
                                         "TextureFactor"};
static_assert(sizeof kRenderStateNames / sizeof kRenderStateNames[0] ==
              static_cast<std::size_t>(RenderState::Count));

const char* const kStageStateNames[] = {
    "ColorOp",   "ColorArg1",    "ColorArg2",     "AlphaOp",
    "AlphaArg1", "AlphaArg2",    "TexCoordIndex", "TextureTransformFlags",
    "AddressU",  "AddressV",     "MagFilter",     "MinFilter",
    "MipFilter", "MaxAnisotropy"};
static_assert(sizeof kStageStateNames / sizeof kStageStateNames[0] ==
              static_cast<std::size_t>(TextureStageState::Count));

const char* const kTransformNames[] = {"World", "View", "Projection", "Texture0", "Texture1"};
static_assert(sizeof kTransformNames / sizeof kTransformNames[0] ==
              static_cast<std::size_t>(TransformType::Count));

}  // namespace

const char* RecordingDevice::RenderStateName(RenderState s) {
    const auto i = static_cast<std::size_t>(s);
    // An out-of-range value, Count included, gives "?" instead of a read past the table.
    return i < static_cast<std::size_t>(RenderState::Count) ? kRenderStateNames[i] : "?";
}

const char* RecordingDevice::StageStateName(TextureStageState s) {
    const auto i = static_cast<std::size_t>(s);
    return i < static_cast<std::size_t>(TextureStageState::Count) ? kStageStateNames[i] : "?";
}

RecordingDevice::RecordingDevice(RecordingSystem& system, const PresentParameters& params,
                                 std::uint32_t createFlags)
    : DeviceCore(params), system_(system), createFlags_(createFlags) {}

std::vector<std::string> RecordingDevice::CallsNamed(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls_) {
        // A plain match on the first characters, so "SetTexture" also collects the
        // "SetTextureStageState" lines. A line shorter than the prefix compares unequal and is
        // skipped.
        if (c.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

void RecordingDevice::Log(std::string line) {
    // Dropping half at once keeps the costly erase rare. With a limit of 1000, the 1001st line
    // first removes the oldest 500 and then joins the rest, leaving 501.
    if (calls_.size() >= recordLimit) {
        calls_.erase(calls_.begin(),
                     calls_.begin() + static_cast<std::ptrdiff_t>(calls_.size() / 2));
    }
    calls_.push_back(std::move(line));
}

// Logs the bare name of a call unless an override has already logged it with its arguments. The
// flag is used up here, so it silences one Note only.
void RecordingDevice::Note(const char* call) {
    if (detailed_) {
        detailed_ = false;
        return;
    }
    Log(call);
}

GfxResult RecordingDevice::Violation(const char* what) {
    violations_.emplace_back(what);
    return kGfxInvalidCall;
}

GfxResult RecordingDevice::SetRenderState(RenderState state, std::uint32_t value) {
    Log(std::string("SetRenderState ") + RenderStateName(state) + " " + std::to_string(value));
    // Set before the base call, so that a Note made during it adds no second, bare line.
    detailed_ = true;
    return DeviceCore::SetRenderState(state, value);
}

GfxResult RecordingDevice::SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                                std::uint32_t value) {
    Log("SetTextureStageState " + std::to_string(stage) + " " + StageStateName(state) + " " +
        std::to_string(value));
    detailed_ = true;
    return DeviceCore::SetTextureStageState(stage, state, value);
}

GfxResult RecordingDevice::SetTexture(std::uint32_t stage, GfxTexture* texture) {
    Log("SetTexture " + std::to_string(stage) + (texture ? " texture" : " null"));
    detailed_ = true;
    return DeviceCore::SetTexture(stage, texture);
}

GfxResult RecordingDevice::SetTransform(TransformType type, const Matrix4& m) {
    const auto i = static_cast<std::size_t>(type);
    Log(std::string("SetTransform ") +
        (i < static_cast<std::size_t>(TransformType::Count) ? kTransformNames[i] : "?"));
    detailed_ = true;
    return DeviceCore::SetTransform(type, m);
}

GfxResult RecordingDevice::SetLight(std::uint32_t index, const GfxLight& light) {
    Log("SetLight " + std::to_string(index));
    detailed_ = true;
    return DeviceCore::SetLight(index, light);
}

GfxResult RecordingDevice::LightEnable(std::uint32_t index, bool enable) {
    Log("LightEnable " + std::to_string(index) + (enable ? " 1" : " 0"));
    detailed_ = true;
    return DeviceCore::LightEnable(index, enable);
}

GfxResult RecordingDevice::Clear(std::uint32_t flags, std::uint32_t colour, float z,
                                 std::uint32_t stencil) {
    char line[64];
    // Only flags and colour are logged: flags 1 with opaque red give "Clear 1 FFFF0000". z and
    // stencil are just passed on.
    std::snprintf(line, sizeof line, "Clear %u %08X", flags, colour);
    Log(line);
    detailed_ = true;
    return DeviceCore::Clear(flags, colour, z, stencil);
}

GfxResult RecordingDevice::DoTestCooperativeLevel() {
    if (!lost_) {
        return kGfxOk;
    }
    // With lostPolls 2, the first two polls after the loss answer lost, and the third and later
    // ones answer not reset until DoReset succeeds.
    if (pollsLeft_ > 0) {
        --pollsLeft_;
        return kGfxDeviceLost;
    }
    return kGfxDeviceNotReset;
}

GfxResult RecordingDevice::DoReset(const PresentParameters& /*params*/) {
    if (GfxFailed(faults.resetResult)) {
        return faults.resetResult;
    }
    // A lost device refuses to reset until polling has used up pollsLeft_; one that is not lost
    // may reset at any time.
    if (lost_ && pollsLeft_ > 0) {
        return kGfxDeviceLost;
    }
    lost_ = false;
    ++resets_;
    return kGfxOk;
}

GfxResult RecordingDevice::DoPresent() {
    if (lost_) {
        return kGfxDeviceLost;
    }
    // Frames count from 0, and the failing present is counted too: with loseDeviceOnFrame 2 the
    // third present reports the loss and Frames() then gives 3. Presents made while lost return
    // above and do not count.
    const std::uint32_t frame = frames_++;
    if (faults.loseDeviceOnFrame >= 0 &&
        frame == static_cast<std::uint32_t>(faults.loseDeviceOnFrame)) {
        lost_ = true;
        pollsLeft_ = faults.lostPolls;
        return kGfxDeviceLost;
    }
    return kGfxOk;
}

GfxResult RecordingDevice::DoClear(std::uint32_t flags, std::uint32_t colour, float /*z*/,
                                   std::uint32_t /*stencil*/) {
    if (flags & GfxClear::Target) {
        // Kept for DoReadBackBuffer, and stored even when the clear then reports a lost device.
        clearColour_ = colour;
    }
    return lost_ ? kGfxDeviceLost : kGfxOk;
}

GfxResult RecordingDevice::DoDraw(const DrawCall& call) {
    // Each entry copies the whole device state, so draws get a sixteenth of the limit: 65536 at
    // the default of 1 << 20.
    if (draws_.size() >= recordLimit / 16) {
        draws_.erase(draws_.begin(),
                     draws_.begin() + static_cast<std::ptrdiff_t>(draws_.size() / 2));
    }
    draws_.push_back({call, state_, frames_});
    return kGfxOk;
}

GfxResult RecordingDevice::DoReadBackBuffer(std::vector<std::uint32_t>& argb) {
    // The caller sizes argb. Every pixel gets the last target clear colour, since draws produce no
    // pixels here.
    for (std::uint32_t& p : argb) {
        p = clearColour_;
    }
    return kGfxOk;
}

GfxResult RecordingDevice::AllowCreate(MemoryResource::Kind kind) {
    if (kind == MemoryResource::Kind::Texture) {
        return faults.failTextureCreation ? kGfxOutOfVideoMemory : kGfxOk;
    }
    // Vertex and index buffers share this count, and refused ones advance it too. With
    // failBufferCreationAfter 2, creations 0 and 1 succeed and 2 and later fail.
    const int n = buffersCreated_++;
    if (faults.failBufferCreationAfter >= 0 && n >= faults.failBufferCreationAfter) {
        return kGfxOutOfVideoMemory;
    }
    return kGfxOk;
}

GfxResult RecordingDevice::AllowFont() {
    return faults.failFontCreation ? kGfxFail : kGfxOk;
}

}  // namespace platform
