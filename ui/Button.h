#pragma once

#include <cstdint>

#include "render/Image2D.h"
#include "render/OverlayItems.h"
#include "render/TextString.h"

// The state of a Button.
enum ButtonState : int {
    ButtonHidden = 0,
    ButtonDisabled = 1,
    ButtonNormal = 2,
    ButtonPressed = 3,
    ButtonHover = 4,
};

// The game's push button: three screen images (normal, pressed, hover) sharing one
// position, a bitmap-font label and a state. The normal image's rectangle is the hit box.
// Drawn in the overlay's two passes: the image, then the label. Main thread only.
class Button : public OverlayButton {
public:
    static constexpr int kLabelLength = 63;

    Button() = default;
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Hidden and disabled buttons answer false and do not change. Inside the hit box
    // (edges included) the button becomes pressed on a click, else hover when it was
    // normal; outside, a hovered button returns to normal.
    bool HitTest(int mouseX, int mouseY, bool clicked);
    // The image of the state: pressed, hover, or normal (for normal and disabled).
    void DrawImage() override;
    // The label in the colour of the state; nothing when hidden.
    void DrawLabel() override;
    // Alignment 0 left, 1 centred, 2 right of x; moves the three images (not the label).
    void Place(int x, int y, int alignment);
    // At most 63 characters, centred on the button at that scale; raised at most 2 pixels
    // above the top when taller than the button.
    void SetLabel(const char* text, float scale);

    int Left() const { return normal.x; }
    int Top() const { return normal.y; }
    int Width() const { return normal.width; }
    int Height() const { return normal.height; }
    const char* LabelText() const { return labelText; }

    char labelText[kLabelLength + 1] = {};
    int state = ButtonNormal;
    Image2D normal;
    Image2D pressed;
    Image2D hover;
    TextString label;
    std::uint32_t disabledColour = 0xFFFFFFFFu;
    std::uint32_t pressedHoverColour = 0xFFFFFFFFu;
    std::uint32_t normalColour = 0xFFFFFFFFu;
    std::uint32_t spareColour = 0xFFFFFFFFu;
};
