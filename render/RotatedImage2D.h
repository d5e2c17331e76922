#pragma once

#include "render/Image2D.h"

// An Image2D turned about its centre: x and y are the centre, angle in radians (pi/2 draws
// it upright). The HUD's hull bar uses it.
class RotatedImage2D : public Image2D {
public:
    void Draw() override;

    float angle = 0.0f;
};
