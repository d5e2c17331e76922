#pragma once

#include "platform/gfx/DeviceCore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class RecordingSystem;

// One draw as the recording device saw it, with the whole state in force.
struct RecordedDraw {
    DrawCall call;
    DeviceState state;
    std::uint32_t frame = 0;  // presents before this draw
};

// Faults the recording device injects.
struct RecordingFaults {
    // The present that ends this frame (0 = the first present) reports a lost device.
    int loseDeviceOnFrame = -1;
    // After a loss TestCooperativeLevel answers "lost" this many times, then "not reset".
    int lostPolls = 0;
    // Reset fails with this result (kGfxOk: it succeeds).
    GfxResult resetResult = kGfxOk;
    // The n-th buffer creation (0 = the next) and every later one fail with
    // kGfxOutOfVideoMemory; -1 never.
    int failBufferCreationAfter = -1;
    bool failTextureCreation = false;
    bool failFontCreation = false;
};

// A device that draws nothing: it records every call by name, keeps a state snapshot per
// draw, enforces the device's rules (draws outside a scene, use after release, double
// locks, resets with default-pool textures alive) as violations, and injects the faults
// above. Owned by its RecordingSystem, which outlives it.
class RecordingDevice final : public DeviceCore {
public:
    RecordingDevice(RecordingSystem& system, const PresentParameters& params,
                    std::uint32_t createFlags);

    RecordingFaults faults;
    // The logs keep at most this many calls and draws; past it the older half goes, so a
    // long headless run does not grow without end.
    std::size_t recordLimit = 1u << 20;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Calls whose name starts with prefix ("SetRenderState", "Draw").
    std::vector<std::string> CallsNamed(const std::string& prefix) const;
    void ClearCalls() { calls_.clear(); }
    // Adds "Mark <text>" to the call log, so a test can see where its own code ran.
    void Mark(const std::string& text) { Log("Mark " + text); }
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    void ClearDraws() { draws_.clear(); }
    const std::vector<std::string>& Violations() const { return violations_; }
    std::uint32_t Frames() const { return frames_; }
    std::uint32_t ResetCount() const { return resets_; }
    std::uint32_t LastClearColour() const { return clearColour_; }
    std::uint32_t CreateFlags() const { return createFlags_; }
    bool Lost() const { return lost_; }
    // Resources alive now (not yet released).
    std::size_t LiveResourceCount() const { return LiveResources().size(); }

    // Each SetRenderState, SetTextureStageState, SetTexture, SetTransform, SetLight,
    // LightEnable and SetMaterial appears in Calls() with its arguments, e.g.
    // "SetRenderState Lighting 1" or "SetTextureStageState 0 ColorOp 4".
    GfxResult SetRenderState(RenderState state, std::uint32_t value) override;
    GfxResult SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                   std::uint32_t value) override;
    GfxResult SetTexture(std::uint32_t stage, GfxTexture* texture) override;
    GfxResult SetTransform(TransformType type, const Matrix4& m) override;
    GfxResult SetLight(std::uint32_t index, const GfxLight& light) override;
    GfxResult LightEnable(std::uint32_t index, bool enable) override;
    GfxResult Clear(std::uint32_t flags, std::uint32_t colour, float z,
                    std::uint32_t stencil) override;

    static const char* RenderStateName(RenderState s);
    static const char* StageStateName(TextureStageState s);

protected:
    GfxResult DoTestCooperativeLevel() override;
    GfxResult DoReset(const PresentParameters& params) override;
    GfxResult DoPresent() override;
    GfxResult DoClear(std::uint32_t flags, std::uint32_t colour, float z,
                      std::uint32_t stencil) override;
    GfxResult DoDraw(const DrawCall& call) override;
    GfxResult DoReadBackBuffer(std::vector<std::uint32_t>& argb) override;
    GfxResult AllowCreate(MemoryResource::Kind kind) override;
    GfxResult AllowFont() override;
    bool KeepsReleasedResources() const override { return true; }
    void OnDestroyed() override {}
    GfxResult Violation(const char* what) override;
    void Note(const char* call) override;

private:
    void Log(std::string line);

    RecordingSystem& system_;
    std::uint32_t createFlags_;
    std::vector<std::string> calls_;
    std::vector<RecordedDraw> draws_;
    std::vector<std::string> violations_;
    std::uint32_t frames_ = 0;
    std::uint32_t resets_ = 0;
    std::uint32_t clearColour_ = 0;
    int buffersCreated_ = 0;
    int pollsLeft_ = 0;
    bool lost_ = false;
    bool detailed_ = false;  // the current call was logged with its arguments
};

}  // namespace platform
