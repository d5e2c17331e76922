#pragma once

#include "platform/gfx/GfxResource.h"
#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/text/TextFormat.h"

#include <cstdint>

namespace platform {

// The device's text font: the small built-in bitmap font drawn as textured quads in
// screen pixels.
class GfxFont : public GfxResource {
public:
    // Brackets a batch of DrawText calls (DrawText also works outside a batch).
    virtual GfxResult Begin() = 0;
    virtual GfxResult End() = 0;
    // Draws count characters of text (count -1: up to the terminator) inside rect with the
    // given flags and ARGB colour, and answers the height of the text in pixels. With
    // CalcRect nothing is drawn and rect is set to the text's extent (with WordBreak the
    // width stays and the bottom grows).
    virtual int DrawText(const char* text, int count, GfxRect& rect, std::uint32_t format,
                         std::uint32_t colour) = 0;
    // Drops and recreates the font's device objects around a device reset.
    virtual GfxResult OnLostDevice() = 0;
    virtual GfxResult OnResetDevice() = 0;
};

}  // namespace platform
