#pragma once

#include "platform/math/Vec3.h"

#include <cstdint>

namespace platform {

// Colour with float channels 0..1.
struct ColourValue {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const ColourValue&) const = default;
};

enum class LightType : std::uint32_t {
    Point = 1,
    Spot = 2,
    Directional = 3,
};

// A light in world space. Directional lights ignore position, range and attenuation.
struct GfxLight {
    LightType type = LightType::Directional;
    ColourValue diffuse;
    ColourValue specular;
    ColourValue ambient;
    Vec3 position;
    Vec3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
    bool operator==(const GfxLight&) const = default;
};

// Number of light indices the devices accept (0..kGfxMaxLights-1).
constexpr std::uint32_t kGfxMaxLights = 8;

struct GfxMaterial {
    ColourValue diffuse;
    ColourValue ambient;
    ColourValue specular;
    ColourValue emissive;
    float power = 0.0f;
    bool operator==(const GfxMaterial&) const = default;
};

}  // namespace platform
