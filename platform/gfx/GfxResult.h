#pragma once

#include <cstdint>

namespace platform {

// Result of a device call: 0 success, negative failure. The numbers are those the game's
// traces have always printed.
using GfxResult = std::int32_t;

constexpr GfxResult kGfxOk = 0;
constexpr GfxResult kGfxFail = static_cast<GfxResult>(0x80004005u);
constexpr GfxResult kGfxOutOfMemory = static_cast<GfxResult>(0x8007000Eu);
constexpr GfxResult kGfxDeviceLost = static_cast<GfxResult>(0x88760868u);
constexpr GfxResult kGfxDeviceNotReset = static_cast<GfxResult>(0x88760869u);
constexpr GfxResult kGfxNotAvailable = static_cast<GfxResult>(0x8876086Au);
constexpr GfxResult kGfxInvalidCall = static_cast<GfxResult>(0x8876086Cu);
constexpr GfxResult kGfxOutOfVideoMemory = static_cast<GfxResult>(0x8876017Cu);

constexpr bool GfxFailed(GfxResult r) {
    return r < 0;
}
constexpr bool GfxSucceeded(GfxResult r) {
    return r >= 0;
}

// "OK", "E_FAIL", "D3DERR_DEVICELOST", ...; "unknown" for any other code.
const char* GfxResultName(GfxResult r);

}  // namespace platform
