/*
 * Plays the graphics system with configurable answers: display mode, caps and refused depth
 * formats come from public fields, and CreateDevice logs the request, checks it and hands out a
 * RecordingDevice. Devices stay in devices_ until the system is destroyed, so the pointers given
 * out are borrowed.
 */
#include "platform/gfx/RecordingSystem.h"

#include <algorithm>

namespace platform {

RecordingSystem::RecordingSystem() = default;
RecordingSystem::~RecordingSystem() = default;

RecordingDevice* RecordingSystem::LastDevice() const {
    return devices_.empty() ? nullptr : devices_.back().get();
}

bool RecordingSystem::Refused(GfxFormat f) const {
    return std::find(refusedDepthFormats.begin(), refusedDepthFormats.end(), f) !=
           refusedDepthFormats.end();
}

GfxResult RecordingSystem::GetDisplayMode(DisplayMode& out) {
    if (failDisplayMode) {
        return kGfxFail;
    }
    out = displayMode;
    return kGfxOk;
}

GfxResult RecordingSystem::GetDeviceCaps(GfxCaps& out) {
    if (failCaps) {
        return kGfxFail;
    }
    out = caps;
    return kGfxOk;
}

GfxResult RecordingSystem::CheckDepthFormat(GfxFormat /*displayFormat*/, GfxFormat depthFormat) {
    return Refused(depthFormat) ? kGfxNotAvailable : kGfxOk;
}

GfxResult RecordingSystem::CreateDevice(std::uint32_t createFlags, const PresentParameters& params,
                                        GfxDevice** out) {
    // Logged before any check, so refused requests show up in CreateCalls() too.
    createCalls_.push_back({createFlags, params});
    if (out == nullptr) {
        return kGfxInvalidCall;
    }
    *out = nullptr;
    if (GfxFailed(createResult)) {
        return createResult;
    }
    // A zero size is refused, not replaced by the desktop's.
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0) {
        return kGfxInvalidCall;
    }
    if (params.enableAutoDepthStencil && Refused(params.autoDepthStencilFormat)) {
        return kGfxNotAvailable;
    }
    auto device = std::make_unique<RecordingDevice>(*this, params, createFlags);
    // A copy: later changes to deviceFaults do not reach this device, whose own faults field must
    // be changed instead.
    device->faults = deviceFaults;
    *out = device.get();
    devices_.push_back(std::move(device));
    return kGfxOk;
}

}  // namespace platform
