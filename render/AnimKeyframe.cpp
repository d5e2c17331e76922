/*
 * Interpolates one sprite keyframe: ColourAt and SizeAt both take their weight from Fraction, so
 * neither leaves the range between its start and end values. The keyframe holds one texture, given
 * back before another is loaded and on destruction.
 */
#include "render/AnimKeyframe.h"

#include <algorithm>

#include "render/EffectResources.h"

AnimKeyframe::~AnimKeyframe() {
    ReleaseTexture();
}

void AnimKeyframe::SetTexture(const char* name, std::uint32_t colourKey,
                              platform::GfxFormat format) {
    ReleaseTexture();
    texture = LoadEffectTexture(name, true, true, colourKey, format);
}

void AnimKeyframe::ReleaseTexture() {
    ReleaseEffectTexture(texture);
}

float AnimKeyframe::Fraction(float t) const {
    if (t < start) return 0.0f;
    // A keyframe of no duration is over as soon as it starts.
    if (duration <= 0.0f || t - start > duration) return 1.0f;
    return (t - start) / duration;
}

std::uint32_t AnimKeyframe::ColourAt(float t) const {
    const float f = Fraction(t);
    std::uint32_t c[4];
    for (int i = 0; i < 4; ++i) {
        const float v = (colourFrom[i] + f * (colourTo[i] - colourFrom[i])) * 255.0f;
        // The clamp comes before the cast because a negative float has no defined unsigned value.
        // The cast truncates: 0 to 1 at half way gives 127.5, stored as 127.
        c[i] = static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f));
    }
    return c[3] << 24 | c[0] << 16 | c[1] << 8 | c[2];
}

float AnimKeyframe::SizeAt(float t) const {
    return sizeFrom + Fraction(t) * (sizeTo - sizeFrom);
}
