/*
 * Turns a cursor position and a click into a button state, then draws the picture and label colour
 * that state selects. A pressed button stays pressed until other code resets it, as ButtonPanel
 * does in PollPressed. Place must run before SetLabel, because the label is centred on the normal
 * image's rectangle.
 */
#include "ui/Button.h"

#include <algorithm>
#include <cstring>

#include "render/BitmapFont.h"

bool Button::HitTest(int mouseX, int mouseY, bool clicked) {
    if (state == ButtonHidden || state == ButtonDisabled) return false;
    const bool inside = mouseX >= normal.x && mouseX <= normal.x + normal.width &&
                        mouseY >= normal.y && mouseY <= normal.y + normal.height;
    if (inside) {
        if (clicked) {
            state = ButtonPressed;
        } else if (state == ButtonNormal) {
            state = ButtonHover;
        }
        return true;
    }
    // Only hover falls back here, so a pressed button keeps its look when the cursor leaves it.
    if (state == ButtonHover) state = ButtonNormal;
    return false;
}

void Button::DrawImage() {
    switch (state) {
        case ButtonPressed:
            pressed.Draw();
            break;
        case ButtonHover:
            hover.Draw();
            break;
        case ButtonDisabled:
        case ButtonNormal:
            normal.Draw();
            break;
        default:
            break;
    }
}

void Button::DrawLabel() {
    if (state == ButtonHidden) return;
    std::uint32_t colour = normalColour;
    if (state == ButtonDisabled) {
        colour = disabledColour;
    } else if (state == ButtonPressed || state == ButtonHover) {
        colour = pressedHoverColour;
    }
    label.SetColour(colour);
    label.Draw();
}

void Button::Place(int x, int y, int alignment) {
    int left = x;
    if (alignment == 1) {
        left = x - (normal.width >> 1);
    } else if (alignment == 2) {
        left = x - normal.width;
    }
    for (Image2D* image : {&normal, &pressed, &hover}) {
        image->x = left;
        image->y = y;
    }
}

void Button::SetLabel(const char* text, float scale) {
    if (!text) text = "";
    // strncpy writes no terminator when the text has 63 or more characters, so the next line sets
    // one in the last byte.
    std::strncpy(labelText, text, kLabelLength);
    labelText[kLabelLength] = '\0';
    const float x = static_cast<float>(normal.x + normal.width / 2) -
                    BitmapFont::TextWidth(labelText, scale) / 2.0f;
    // Height 40 at scale 1 gives (42 - 30) / 2 = 6 pixels down; height 20 gives -4, which the max
    // below limits to -2.
    const int raise =
        static_cast<int>((static_cast<float>(normal.height + 2) - 30.0f * scale) / 2.0f);
    const float y = static_cast<float>(normal.y + std::max(-2, raise));
    label.Set(labelText, x, y, scale, 0.0f, 0.0f);
}
