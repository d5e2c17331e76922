/*
 * Keeps four prepared text strings and submits them to the overlay in the frames that need them.
 * Init lays out the fixed texts, while ShowLevel rebuilds the level text with its number and
 * starts its time. UpdateWarnings reads the local ship's warning times, sets the shown flags and
 * repeats a sound while a warning lasts. All of it shares one state object, and the getters at the
 * end only read it.
 */
#include "game/MatchTexts.h"

#include <cstdio>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/TextString.h"

namespace MatchTexts {
namespace {

constexpr float kScale = 2.0f;
// A warning's timer starts here, so its sound belongs to the first frame of the warning.
constexpr float kWarningRest = 8.0f;
// Seconds between two sounds of the missile warning; the danger warning repeats more slowly.
constexpr float kMissileBeep = 1.0f;
constexpr float kDangerBeep = 4.0f;
constexpr int kMissileSound = 24;
constexpr int kDangerSound = 23;

struct State {
    TextString paused;
    TextString level;
    TextString missile;
    TextString danger;
    float levelTime = 0.0f;
    bool missileShown = false;
    bool dangerShown = false;
    float missileTimer = kWarningRest;
    float dangerTimer = kWarningRest;
};

State& S() {
    // Created on first use, so no text string is constructed during program start.
    static State state;
    return state;
}

float CentredX(const char* text) {
    // Half of the width left over goes to the left: a text 200 wide on a screen 800 wide starts at
    // 300. The width must be measured at the same scale the text is drawn with.
    return (static_cast<float>(ScreenWidth) - BitmapFont::TextWidth(text, kScale)) / 2.0f;
}

void SetCentred(TextString& string, const char* text, float y, float boxHeight) {
    string.Set(text, CentredX(text), y, kScale, 0.0f, boxHeight);
}

}  // namespace

void Init() {
    State& s = S();
    SetCentred(s.paused, "PAUSED", static_cast<float>(ScreenHeight / 2 + 16), 0.0f);
    SetCentred(s.danger, "Danger!", static_cast<float>(ScreenHeight / 2 - 64), 0.0f);
    SetCentred(s.missile, "Missile Inbound!", static_cast<float>(ScreenHeight / 2 - 64), 0.0f);
    s.missileTimer = s.dangerTimer = kWarningRest;
    // Running Init again also clears leftovers: no warning counts as shown, and a level text still
    // counting down ends.
    s.missileShown = s.dangerShown = false;
    s.levelTime = 0.0f;
}

void QueuePaused(Overlay& overlay) {
    S().paused.Submit(overlay, 0xFFFFFFFFu);
}

void ShowLevel(int level) {
    // The longest int takes 11 characters, so the text needs at most 32 bytes with its line break
    // and final zero.
    char text[48];
    std::snprintf(text, sizeof(text), "Now entering level %d\n", level);
    SetCentred(S().level, text, static_cast<float>(ScreenHeight / 4 - 8), 100.0f);
    S().levelTime = kLevelTextSeconds;
}

void HideLevel() {
    S().levelTime = 0.0f;
}

void QueueLevel(Overlay* overlay) {
    State& s = S();
    if (s.levelTime <= 0.0f) return;
    // The time runs down even without an overlay, so the text does not reappear later with time
    // left over.
    s.levelTime -= FrameTime;
    if (overlay) s.level.Submit(*overlay, 0xFFFFFFFFu);
}

void UpdateWarnings(Game& game) {
    State& s = S();
    const Ship* ship = game.LocalShip();
    if (!ship) return;
    Overlay* overlay = game.overlay;
    // The ship must be alive too, so a warning time still running on a destroyed ship shows
    // nothing.
    s.missileShown = ship->alive && ship->systems.missileWarningTime > 0.0f;
    if (s.missileShown) {
        if (overlay) s.missile.Submit(*overlay, kWarningColour);
        s.missileTimer += FrameTime;
        // A new warning starts from 8, already past the limit, and sounds at once. The timer then
        // restarts from 0 and sounds about once a second.
        if (s.missileTimer >= kMissileBeep) {
            game.PlaySoundEffect(kMissileSound, nullptr);
            s.missileTimer = 0.0f;
        }
    } else {
        // Going back to the rest value lets the next warning sound in its first frame again.
        s.missileTimer = kWarningRest;
    }
    s.dangerShown = ship->alive && ship->systems.dangerTime > 0.0f;
    if (s.dangerShown) {
        // Relies on missileShown having been set above in this same call. Danger sits 64 above the
        // middle when alone and 128 when the missile text takes that place.
        const int y = ScreenHeight / 2 - (s.missileShown ? 128 : 64);
        // Only the height changes; X keeps the centring from Init.
        s.danger.MoveTo(s.danger.X(), static_cast<float>(y));
        if (overlay) s.danger.Submit(*overlay, kWarningColour);
        s.dangerTimer += FrameTime;
        if (s.dangerTimer > kDangerBeep) {
            game.PlaySoundEffect(kDangerSound, nullptr);
            s.dangerTimer = 0.0f;
        }
    } else {
        s.dangerTimer = kWarningRest;
    }
}

bool MissileWarningShown() {
    return S().missileShown;
}

bool DangerWarningShown() {
    return S().dangerShown;
}

float LevelTextTime() {
    return S().levelTime;
}

const TextString& PausedText() {
    return S().paused;
}

const TextString& MissileText() {
    return S().missile;
}

const TextString& DangerText() {
    return S().danger;
}

const TextString& LevelText() {
    return S().level;
}

}  // namespace MatchTexts
