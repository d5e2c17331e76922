#pragma once

#include "render/Image2D.h"
#include "render/TextString.h"
#include "ui/TextBox.h"

// The Game's own 2D items: the title image in the corner, the loading, galaxy and
// end-screen images, the pause text, the debug read-outs and the chat entry line.
struct GameScreenItems {
    Image2D titleImage;
    Image2D loadingImage;
    Image2D galaxyImage;
    Image2D endBanner;
    TextString pausedText;
    // Debug read-out of the own position or the laser hit ratio.
    TextBox statusBox;
    // Debug read-out of the title-match camera.
    TextBox cameraLabelBox;
    // The chat line being typed, under the chat box, and its backdrop.
    TextBox chatEntryBox;
    Image2D chatEntryBackdrop;
    // Laser shots that ended and that hit, for the hit-ratio read-out.
    float laserShotsEnded = 0.0f;
    float laserShotsHit = 0.0f;
};
