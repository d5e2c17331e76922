#pragma once

#include "platform/math/Vec2.h"

class Overlay;

// The name labels over the ships of a free-for-all or team game: one per ship index,
// rebuilt only when a ship's name changes, placed and shown in the frames its ship is seen.
namespace ShipLabels {

constexpr int kLabels = 40;
constexpr int kNameSize = 32;  // 31 characters

// A label whose text differs from the stored name (in its first 31 characters) is rebuilt
// at scale 0.5 in a box as wide as the text.
void SetText(int ship, const char* text);
// The label centred on the point's x with its top at the point's y, shown and handed to the
// overlay in white this frame.
void Place(int ship, const platform::Vec2& point, Overlay& overlay);
// A label not placed since the last call is no longer drawn; the shown marks are cleared.
void ClearShown();
const char* Name(int ship);
bool Shown(int ship);
bool Submitted(int ship);
void Release();

}  // namespace ShipLabels
