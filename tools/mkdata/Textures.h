#pragma once
#include <string>

#include "Image.h"

// Painted textures of the models (all under MS_Models/).
struct SkinStyle {
    unsigned base, panel, accent, trim;
    int stripe;  // 0 centre stripe, 1 twin stripes, 2 chevrons, 3 split two-tone, 4 tiger bands
    float grime;
    uint32_t seed;
};

Image PanelTexture(uint32_t seed, const Colour& base, float density, float grime, bool lights);
Image ShipSkin(const SkinStyle& s);
Image ShipDetail();
Image PickupTexture(int kind);
int WriteModelTextures(const std::string& modelsDir);
