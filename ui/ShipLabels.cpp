/*
 * Keeps one name label per ship index in a static array and hands the placed ones to the overlay.
 * Within a frame ClearShown comes first, then SetText and Place for each ship in view. SetText
 * must precede Place, because it works out the half width that Place centres with.
 */
#include "ui/ShipLabels.h"

#include <cstdio>
#include <cstring>

#include "render/BitmapFont.h"
#include "render/Overlay.h"
#include "render/TextString.h"

namespace {

constexpr float kScale = 0.5f;

struct Label {
    TextString text;
    char name[ShipLabels::kNameSize] = {};
    float halfWidth = 0.0f;
    bool shown = false;
    bool submitted = false;
};

Label g_labels[ShipLabels::kLabels];

bool Valid(int ship) {
    return ship >= 0 && ship < ShipLabels::kLabels;
}

}  // namespace

namespace ShipLabels {

void SetText(int ship, const char* text) {
    if (!Valid(ship) || !text) return;
    Label& label = g_labels[ship];
    // Only the characters the buffer can hold are compared; compared whole, a longer name would
    // differ from its cut copy and be rebuilt at every call.
    if (std::strncmp(label.name, text, kNameSize - 1) == 0) return;
    std::snprintf(label.name, sizeof(label.name), "%s", text);
    const float width = BitmapFont::TextWidth(label.name, kScale);
    label.text.Set(label.name, 0.0f, 0.0f, kScale, width + 1.0f, 32.0f);
    label.halfWidth = width * 0.5f;
}

void Place(int ship, const platform::Vec2& point, Overlay& overlay) {
    if (!Valid(ship)) return;
    Label& label = g_labels[ship];
    label.text.MoveTo(point.x - label.halfWidth, point.y);
    label.shown = true;
    // The overlay's lists last one frame: a placed label goes in again every frame.
    label.submitted = label.text.Submit(overlay, 0xffffffffu) >= 0;
}

void ClearShown() {
    for (Label& label : g_labels) {
        // After a Place the first call clears only the shown mark; submitted falls at the second,
        // if no Place came between.
        if (!label.shown) label.submitted = false;
        label.shown = false;
    }
}

const char* Name(int ship) {
    return Valid(ship) ? g_labels[ship].name : "";
}

bool Shown(int ship) {
    return Valid(ship) && g_labels[ship].shown;
}

bool Submitted(int ship) {
    return Valid(ship) && g_labels[ship].submitted;
}

void Release() {
    for (Label& label : g_labels) {
        label.text.Release();
        // The emptied name makes the next SetText differ and so rebuild the released text.
        label.name[0] = '\0';
        label.submitted = label.shown = false;
    }
}

}  // namespace ShipLabels
