/*
 * Maps result codes to string literals, so the returned pointer stays valid for the whole run and
 * must not be freed.
 */
#include "platform/gfx/GfxResult.h"

namespace platform {

const char* GfxResultName(GfxResult r) {
    switch (r) {
        case kGfxOk:
            return "OK";
        case kGfxFail:
            return "E_FAIL";
        case kGfxOutOfMemory:
            return "E_OUTOFMEMORY";
        case kGfxDeviceLost:
            return "D3DERR_DEVICELOST";
        case kGfxDeviceNotReset:
            return "D3DERR_DEVICENOTRESET";
        case kGfxNotAvailable:
            return "D3DERR_NOTAVAILABLE";
        case kGfxInvalidCall:
            return "D3DERR_INVALIDCALL";
        case kGfxOutOfVideoMemory:
            return "D3DERR_OUTOFVIDEOMEMORY";
        // Unlisted success codes land here too: 1 passes GfxSucceeded but is named unknown.
        default:
            return "unknown";
    }
}

}  // namespace platform
