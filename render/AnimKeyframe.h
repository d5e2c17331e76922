#pragma once

#include <cstdint>

#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"

// One sprite keyframe of an animation sequence: a texture cell and a colour and size that
// change linearly over its duration.
struct AnimKeyframe {
    AnimKeyframe() = default;
    ~AnimKeyframe();
    AnimKeyframe(const AnimKeyframe&) = delete;
    AnimKeyframe& operator=(const AnimKeyframe&) = delete;

    // Gives the old texture back and loads the new one (permanent, colour-keyed); a failed
    // load leaves none.
    void SetTexture(const char* name, std::uint32_t colourKey, platform::GfxFormat format);
    // Gives the texture back.
    void ReleaseTexture();
    // The colour at sequence time t, packed ARGB: the start colour before the keyframe's
    // start, the end colour after its end (and for a keyframe of no duration).
    std::uint32_t ColourAt(float t) const;
    float SizeAt(float t) const;
    // How far t is through the keyframe, 0..1.
    float Fraction(float t) const;

    float duration = 0.0f;
    float start = 0.0f;  // computed by AnimSequence::ComputeStartTimes
    platform::GfxTexture* texture = nullptr;
    // u, v of the top-left, top-right, bottom-left and bottom-right corners.
    float cell[4][2] = {};
    float colourFrom[4] = {};  // r, g, b, a in 0..1
    float colourTo[4] = {};
    float sizeFrom = 0.0f;
    float sizeTo = 0.0f;
};
