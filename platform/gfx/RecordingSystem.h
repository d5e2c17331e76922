#pragma once

#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/RecordingDevice.h"

#include <memory>
#include <vector>

namespace platform {

// The graphics system of tests and headless runs: a configurable desktop and device
// creation that records what was asked and can refuse it. It owns the devices it made;
// it must outlive every use of them (their resources may outlive it: they are inert).
class RecordingSystem final : public GfxSystem {
public:
    RecordingSystem();
    ~RecordingSystem() override;

    // What the desktop reports.
    DisplayMode displayMode{1280, 1024, 60, GfxFormat::X8R8G8B8};
    GfxCaps caps{1, 4096, 4096, 8, 4};
    bool failDisplayMode = false;
    bool failCaps = false;
    // Depth formats CreateDevice refuses (kGfxNotAvailable) and CheckDepthFormat denies.
    std::vector<GfxFormat> refusedDepthFormats;
    // Every CreateDevice fails with this result when not kGfxOk.
    GfxResult createResult = kGfxOk;
    // Faults handed to every device created from now on.
    RecordingFaults deviceFaults;

    // Every CreateDevice call in order, with the flags.
    struct CreateCall {
        std::uint32_t flags = 0;
        PresentParameters params;
    };
    const std::vector<CreateCall>& CreateCalls() const { return createCalls_; }
    // The last device created (null before).
    RecordingDevice* LastDevice() const;

    GfxResult GetDisplayMode(DisplayMode& out) override;
    GfxResult GetDeviceCaps(GfxCaps& out) override;
    GfxResult CheckDepthFormat(GfxFormat displayFormat, GfxFormat depthFormat) override;
    GfxResult CreateDevice(std::uint32_t createFlags, const PresentParameters& params,
                           GfxDevice** out) override;
    // Releasing the system object the game holds does not destroy it; its owner does.
    std::uint32_t Release() override { return 0; }

private:
    bool Refused(GfxFormat f) const;

    std::vector<CreateCall> createCalls_;
    std::vector<std::unique_ptr<RecordingDevice>> devices_;
};

}  // namespace platform
