/*
 * Projects ships to the screen and prepares the lines and bars around them, all held in one static
 * state. Update drives a frame: it resets the counters, drops a selection that no longer holds,
 * has MarkShip mark the ships, places labels at the anchor MarkShip left behind, and hands the
 * prepared shapes to the overlay. The anchor is overwritten by the next ship marked, so it must be
 * used before then. Lines and bars are set up on first need, and again after a Release.
 */
#include "ui/TargetMarkers.h"

#include <cmath>
#include <cstdio>

#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "net/PlayerTable.h"
#include "platform/math/MathConstants.h"
#include "platform/math/Matrix4.h"
#include "render/Graphics.h"
#include "render/HudLine.h"
#include "render/Image2D.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "sound/SoundId.h"
#include "ui/ShipLabels.h"

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kBracketLines = 7;
constexpr int kMarkerLines = 4;
constexpr int kShown = 10;

struct State {
    HudLine brackets[4];
    HudLine markers[TargetMarkers::kMaxMarkers];
    // Tells which pool entries have had their Init, so that it runs once for each and Release
    // frees just those.
    bool markerReady[TargetMarkers::kMaxMarkers] = {};
    Image2D hullBack, hullBar, shieldBack, shieldBar;
    bool setUp = false;
    bool enabled = false;
    int markersUsed = 0;
    // kShown while the selected target is on screen, else 0. Update compares it with the frame
    // before to notice the target coming into view.
    int selectionShown = 0;
    float bracketTimer = TargetMarkers::kBracketSeconds;
    int ownShip = -1;
    int selected = -1;
    Vec2 anchor;
    bool anchorOnScreen = false;
    int shieldWidth = 0;
    int hullWidth = 0;
};

// Built at the first call and not at program start, and shared by every function here.
State& S() {
    static State state;
    return state;
}

void MakeBar(Image2D& image, int width, int height, int r, int g, int b) {
    image.Load(nullptr, false, 0);
    image.width = width;
    image.height = height;
    image.SetColour(r, g, b, 255);
}

void SetUp(State& s) {
    if (s.setUp) return;
    // The 30 by 4 bar lies one pixel inside the 32 by 6 back, which leaves a border all round.
    // BarWidth scales by the same 30, so the two must change together.
    MakeBar(s.hullBack, 32, 6, 16, 16, 32);
    MakeBar(s.hullBar, 30, 4, 16, 255, 16);
    MakeBar(s.shieldBack, 32, 6, 16, 16, 32);
    MakeBar(s.shieldBar, 30, 4, 16, 255, 16);
    for (HudLine& bracket : s.brackets) bracket.Init(kBracketLines);
    s.setUp = true;
}

Vec3 P(float x, float y) {
    return Vec3(x, y, 0.0f);
}

// A bar's share of its width; nothing for a maximum of 0 or less.
int BarWidth(int value, int maximum) {
    if (maximum <= 0) return 0;
    float share = static_cast<float>(value) / static_cast<float>(maximum);
    if (!(share > 0.0f)) share = 0.0f;
    if (share > 1.0f) share = 1.0f;
    // Hull 45 of 60 gives 0.75 x 30 = 22.5, cut to 22 pixels; a value above the maximum stays at
    // 30.
    return platform::TruncateToInt(share * 30.0f);
}

void DrawSelectedBrackets(State& s, float x, float y, float scale) {
    for (int corner = 0; corner < 4; ++corner) {
        Vec2 p[8];
        TargetMarkers::BuildBracket(p, x, y, scale, corner);
        // The last of the eight points repeats the first, so seven lines close the outline.
        for (int k = 0; k < kBracketLines; ++k)
            s.brackets[corner].SetLine(k, P(p[k + 1].x, p[k + 1].y), P(p[k].x, p[k].y), 255, 0,
                                       200);
    }
}

}  // namespace

namespace TargetMarkers {

void SetEnabled(bool on) {
    S().enabled = on;
}

bool IsEnabled() {
    return S().enabled;
}

void SetOwnShip(int ship) {
    S().ownShip = ship;
}

// The index is not checked here: Update turns one that is no ship, or a target that cannot be
// shown, into -1.
void Select(int ship) {
    State& s = S();
    s.selected = ship;
    s.bracketTimer = kBracketSeconds;
}

int Selected() {
    return S().selected;
}

// The table describes corner 0 and the signs mirror it: corner 1 flips x, corner 2 both axes,
// corner 3 y. At scale 2 around (100, 100), the point (10, 25) of corner 2 lands on (80, 50).
void BuildBracket(Vec2 out[8], float x, float y, float scale, int corner) {
    static constexpr float kPoints[8][2] = {{10, 25}, {10, 20}, {20, 20}, {20, 10},
                                            {25, 10}, {25, 20}, {20, 25}, {10, 25}};
    const float sx = (corner == 1 || corner == 2) ? -1.0f : 1.0f;
    const float sy = (corner == 2 || corner == 3) ? -1.0f : 1.0f;
    for (int i = 0; i < 8; ++i)
        out[i] = Vec2(kPoints[i][0] * scale * sx + x, kPoints[i][1] * scale * sy + y);
}

// Works out screen position and size, then takes one of three ways: chevrons for an unselected
// ship on screen, brackets and bars for the selected one on screen, the edge pointer for the
// selected one off screen. An unselected ship off screen changes only the anchor. Lines and bars
// are merely prepared; Update hands them over.
Mark MarkShip(const Vec3& position, float radius, bool friendly, bool selected) {
    State& s = S();
    const Scene& scene = GetScene();
    const float w = static_cast<float>(ScreenWidth), h = static_cast<float>(ScreenHeight);
    // Relative to the camera and turned by the rotation alone: the full view matrix would
    // take the camera's position away a second time.
    const Vec3 v =
        platform::TransformCoord(position - scene.CameraPosition(), scene.SkyViewMatrix());
    const Vec3 p = platform::TransformCoord(v, scene.ProjectionMatrix());
    Mark mark;
    // Projected coordinates run from -1 to 1 with y upward, while screen y grows downward, hence
    // the subtraction. On an 800 by 600 screen (0.5, 0.5) becomes (600, 150).
    mark.screen = Vec2(w / 2 * p.x + w / 2, h / 2 - h / 2 * p.y);
    mark.depth = v.z;
    // Radius 5 gives 2.5 at depth 100 and reaches the floor of 0.6 past a depth of about 416. The
    // depth test also keeps zero and negative depths out of the division.
    float size = v.z > 10.0f ? radius * 50.0f / v.z : radius;
    // Written as a negated test so that a NaN ends at 0.6 too.
    if (!(size >= 0.6f)) size = 0.6f;
    if (size > 20.0f) size = 20.0f;
    mark.size = size;
    const float x = mark.screen.x, y = mark.screen.y;
    // Above the fully closed brackets, which reach 25 sizes from the centre.
    s.anchor = Vec2(x, y - 30.0f * size);
    s.anchorOnScreen = false;
    Game* game = GetGame();

    // Depth is tested as well, because a point behind the camera can project to coordinates inside
    // the screen.
    if (v.z > 0.0f && x >= 0.0f && x <= w && y >= 0.0f && y <= h) {
        mark.onScreen = true;
        s.anchorOnScreen = true;
        if (!selected) {
            // With the pool used up the ship still counts as on screen, only without chevrons.
            if (s.markersUsed >= kMaxMarkers) return mark;
            const int i = s.markersUsed++;
            HudLine& lines = s.markers[i];
            if (!s.markerReady[i]) {
                lines.Init(kMarkerLines);
                s.markerReady[i] = true;
            }
            const int r = friendly ? 32 : 255, g = friendly ? 255 : 32, b = 32;
            const float k = size;
            lines.SetLine(0, P(x - 10 * k, y - 10 * k), P(x - 20 * k, y), r, g, b);
            lines.SetLine(1, P(x - 10 * k, y + 10 * k), P(x - 20 * k, y), r, g, b);
            lines.SetLine(2, P(x + 10 * k, y + 10 * k), P(x + 20 * k, y), r, g, b);
            lines.SetLine(3, P(x + 10 * k, y - 10 * k), P(x + 20 * k, y), r, g, b);
            return mark;
        }
        // The timer runs only while the target is on screen, so brackets for a ship selected out
        // of view start closing when it appears. Their scale falls from 0.5 x 8 + 1 = 5 sizes to
        // 1.
        s.bracketTimer -= FrameTime;
        if (s.bracketTimer < 0.0f) s.bracketTimer = 0.0f;
        s.selectionShown = kShown;
        DrawSelectedBrackets(s, x, y, (s.bracketTimer * 8.0f + 1.0f) * size);
        const int bx = platform::TruncateToInt(x);
        const int by = platform::TruncateToInt(y + size);
        s.hullBack.x = s.shieldBack.x = bx - 16;
        s.hullBar.x = s.shieldBar.x = bx - 15;
        // The backs are 6 pixels high and start 7 apart, which leaves one free row between hull
        // and shield.
        s.hullBack.y = by + 10;
        s.hullBar.y = by + 11;
        s.shieldBack.y = by + 17;
        s.shieldBar.y = by + 18;
        if (game) game->SetTargetPointerVisible(false);
        return mark;
    }
    if (!selected) return mark;
    // Off screen: the HUD's pointer 17 pixels inside the edge, toward the target.
    const float angle = std::atan2(v.y, v.x);
    const float c = std::cos(angle), n = std::sin(angle);
    // The shorter of the two distances is where the ray from the centre meets the screen's edge; a
    // zero cosine or sine gets a huge distance so that the other one wins. On 800 by 600 with
    // angle 0, dx is 400 and r is 383, so the pointer stands at (783, 300).
    const float dx = c == 0.0f ? w * 100.0f : std::fabs(w / 2 / c);
    const float dy = n == 0.0f ? h * 100.0f : std::fabs(h / 2 / n);
    const float r = (dx < dy ? dx : dy) - 17.0f;
    s.selectionShown = 0;
    if (game) {
        game->PlaceTargetPointer(platform::TruncateToInt(c * r + w / 2),
                                 platform::TruncateToInt(h / 2 - n * r), angle);
        game->SetTargetPointerVisible(true);
    }
    return mark;
}

void Update(bool noDraw, Overlay* overlay) {
    State& s = S();
    // Comes before the early return, so the shown marks are also cleared while the markers are
    // disabled or a dialogue runs.
    ShipLabels::ClearShown();
    SetUp(s);
    Game* game = GetGame();
    if (!s.enabled || !game || IsDialogueRunning()) return;

    // Must be read before the reset below; the beep at the end sounds only if the target was not
    // on screen before.
    const bool shownBefore = s.selectionShown == kShown;
    s.markersUsed = 0;
    s.selectionShown = 0;

    if (Game::IsShipIndex(s.selected)) {
        const Ship& target = game->ships[s.selected];
        // A target that cloaks is dropped, not just hidden: it has to be selected again once it
        // reappears.
        if (target.systems.hull < 1 || !target.alive || target.IsCloaked()) s.selected = -1;
    } else {
        s.selected = -1;
    }

    const bool labelled = game->IsFreeForAllMatch() || game->IsTeamMatch();
    const int own = s.ownShip;
    const int ownTeam = Game::IsShipIndex(own) ? game->ships[own].team : -1;
    for (int i = 0; i < Game::kShipCount; ++i) {
        const Ship& ship = game->ships[i];
        if (i == own || !ship.alive || ship.IsCloaked()) continue;
        const bool selected = i == s.selected;
        // The selected ship is marked even with a full pool, since it uses the brackets and takes
        // no pool entry.
        if (s.markersUsed < kMaxMarkers || selected)
            MarkShip(ship.position, 5.0f, !game->AreEnemies(i, own), selected);
        if (labelled && s.anchorOnScreen && i < PlayerTable::kSlotCount && overlay) {
            PlayerTable& players = GetPlayerTable();
            // Outside multiplayer a ship with no table entry is given one here, named after its
            // index, such as "Ship #7", so that its label has a text.
            if (!game->IsMultiplayer() && !players.IsInUse(i)) {
                char name[32];
                std::snprintf(name, sizeof(name), "Ship #%d", i);
                players.SetPlayer(name, i, PlayerTable::kOwnConnection, true);
            }
            ShipLabels::SetText(i, players.Name(i));
            ShipLabels::Place(i, s.anchor, *overlay);
        }
        if (selected) {
            s.shieldWidth = BarWidth(ship.systems.shields, ship.systems.maxShields);
            s.hullWidth = BarWidth(ship.systems.hull, ship.systems.maxHull);
            s.shieldBar.width = s.shieldWidth;
            s.hullBar.width = s.hullWidth;
        }
        // Without the test for a team of 0 or more, a ship of team -1 would match an own team of
        // -1 and be shown as a friend.
        if (!noDraw)
            game->AddRadarBlip(ship.position, ship.team >= 0 && ship.team == ownTeam, selected);
    }

    if (noDraw || !overlay) return;
    for (int i = 0; i < s.markersUsed; ++i) overlay->AddHudLines(&s.markers[i]);
    if (s.selectionShown == kShown) {
        for (Image2D* bar : {&s.shieldBack, &s.shieldBar, &s.hullBack, &s.hullBar})
            overlay->AddImage(bar);
        for (HudLine& bracket : s.brackets) overlay->AddHudLines(&bracket);
        if (!shownBefore) game->PlaySoundEffect(SoundMissileBeep, nullptr);
    }
}

int MarkersUsed() {
    return S().markersUsed;
}

int SelectionShown() {
    return S().selectionShown;
}

float BracketTimer() {
    return S().bracketTimer;
}

Vec2 LabelAnchor() {
    return S().anchor;
}

int ShieldBarWidth() {
    return S().shieldWidth;
}

int HullBarWidth() {
    return S().hullWidth;
}

// Frees the drawing resources but keeps the enabled flag, own ship and selection, so a later
// Update sets up again and carries on with them.
void Release() {
    State& s = S();
    for (HudLine& line : s.brackets) line.Free();
    for (int i = 0; i < kMaxMarkers; ++i) {
        if (s.markerReady[i]) s.markers[i].Free();
        s.markerReady[i] = false;
    }
    for (Image2D* bar : {&s.hullBack, &s.hullBar, &s.shieldBack, &s.shieldBar}) {
        // Untextured: only the buffer to give back.
        if (bar->vertexBuffer) bar->vertexBuffer->Release();
        // Cleared so that a second Release does not give the same buffer back twice.
        bar->vertexBuffer = nullptr;
    }
    s.setUp = false;
    ShipLabels::Release();
}

}  // namespace TargetMarkers
