#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

class Overlay;

// The marks over the 3D view: a pair of chevrons beside every visible ship (green for
// friends, red for enemies), closing corner brackets with shield and hull bars around the
// selected target, an edge pointer toward a selected target off screen, one radar blip per
// ship and the ship labels of free-for-all and team games. Run once a frame for the local
// ship by the Game. Main thread only.
namespace TargetMarkers {

constexpr int kMaxMarkers = 64;
constexpr float kBracketSeconds = 0.5f;

void SetEnabled(bool on);
bool IsEnabled();
// The ship that the markers are drawn for (the local ship) and the selected target (-1
// none). A new selection restarts the brackets' closing.
void SetOwnShip(int ship);
void Select(int ship);
int Selected();

// One frame; with noDraw only the labels are placed (a standalone server).
void Update(bool noDraw, Overlay* overlay);

// What one ship's mark came out as (exposed for tests).
struct Mark {
    platform::Vec2 screen;
    float depth = 0.0f;
    float size = 0.0f;
    bool onScreen = false;
};
Mark MarkShip(const platform::Vec3& position, float radius, bool friendly, bool selected);
// The eight points of one bracket corner (0..3) at a scale, offset by (x, y).
void BuildBracket(platform::Vec2 out[8], float x, float y, float scale, int corner);

// Markers used this frame, and whether the selection was on screen (10) or not (0).
int MarkersUsed();
int SelectionShown();
float BracketTimer();
// The label anchor of the last ship marked.
platform::Vec2 LabelAnchor();
// The shield and hull bar widths of the selected target, in pixels.
int ShieldBarWidth();
int HullBarWidth();

void Release();

}  // namespace TargetMarkers
