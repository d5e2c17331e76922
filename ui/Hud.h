#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "models/ModelTemplate.h"
#include "platform/math/Vec3.h"
#include "render/Image2D.h"
#include "render/RotatedImage2D.h"
#include "render/TextString.h"
#include "ui/HudArrow.h"

class Ship;

// The heads-up display of the local ship: power rows and hull bar, missile and special
// indicators, status icons, reticle, score, counter and speed numbers, two radar discs with
// blips, a centred message, the velocity and target arrows and the animated "level done"
// and "game over" models. Laid out once against a 1024 x 768 reference screen (x W/1024,
// y H/768, integer arithmetic) on its first update; its images go to the overlay and its
// 3D items to the scene's overlay list every frame. One object (GetHud); main thread only.
class Hud {
public:
    static constexpr int kMaxBlips = 16;
    static constexpr int kMissileIcons = 6;
    static constexpr int kPips = 3;
    static constexpr int kScoreDigits = 10;
    static constexpr int kCounterDigits = 5;
    static constexpr int kSpeedDigits = 3;
    static constexpr float kMessageSeconds = 6.0f;
    // Texel columns of the digits 0..9 and the minus sign in the HUD atlas's digit row.
    static constexpr int kDigitColumns[12] = {0, 15, 26, 39, 52, 66, 81, 95, 108, 121, 135, 141};
    static constexpr float kDigitRowV = 0.5078125f;
    static constexpr float kDigitRowHeight = 0.0625f;

    // Status models of SetMissionStatus.
    enum MissionStatus : int { StatusNone = 0, StatusLevelDone = 1, StatusGameOver = 2 };

    Hud() = default;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Lays everything out and loads the two status models; sets the laid-out flag.
    void Init();
    void SetVisible(bool on) { visible_ = on; }
    // Laid out: this frame's blips start again. Answers the laid-out flag.
    bool BeginRadarFrame();
    void DrawRadarBlips();
    // Once a frame while a local ship exists; ends with Draw.
    void Update();
    void Draw();

    void SetMissionStatus(int status, float t);
    void ShowMessage(const char* text);
    void DrawNumber(int n);
    void DrawCounter(int n);
    void DrawSmallNumber(int n);
    void SetTargetPointerVisible(bool on) { pointerVisible_ = on; }
    void PlaceTargetPointer(int x, int y, float angle);
    void SetTargetArrow(const platform::Vec3& direction);
    void AddRadarBlip(const platform::Vec3& position, bool friendly, bool selected);
    void DrawThrustLight(bool on);
    void PlaceReticle();

    // The fill colour of an engine or shield row at a fraction (clamped to 0..1).
    static std::uint32_t RowColour(float fraction);
    // value / maximum clamped to 0..1; 0 for a maximum of 0 or less.
    static float Fraction(float value, float maximum);

    bool LaidOut() const { return laidOut_; }
    bool Visible() const { return visible_; }
    int MissionStatusNow() const { return missionStatus_; }
    int BlipCount() const { return blipCount_; }
    float MessageTime() const { return messageTime_; }
    int BlinkPhase() const { return blinkPhase_; }
    bool PointerVisible() const { return pointerVisible_; }
    int ScoreDigitCount() const { return scoreDigitCount_; }

    // The elements, for the tests and the e2e sampling of the layout.
    Image2D rowIcons[3];  // 0 engine, 1 shields, 2 weapons
    Image2D hullIcon;
    Image2D barBacks[3];
    Image2D barFills[3];
    Image2D pips[kPips];
    Image2D reticle;
    Image2D missileIcons[kMissileIcons];
    Image2D statusIcons[6];  // cells 0 leech, 1 ion, 2 EMP, 3 warp-web, 4 hardened, 5 stealth
    Image2D hullBar;
    Image2D reloadBar;
    Image2D cooldownBar;
    // Centred on its place, turned by the angle less a quarter turn.
    RotatedImage2D targetPointer;
    Image2D targetCaption;
    Image2D speedCaption;
    Image2D thrustIndicator;
    Image2D scoreCaption;
    Image2D scoreDigits[kScoreDigits];
    Image2D counterCaption;
    Image2D counterDigits[kCounterDigits];
    Image2D speedDigits[kSpeedDigits];
    Image2D frontDisc, frontCaption, rearDisc, rearCaption;
    Image2D blips[kMaxBlips];
    TextString missileLabels[6];
    TextString message;
    HudArrow targetArrow;
    HudArrow velocityArrow;
    ModelTemplate levelDoneModel;
    ModelTemplate gameOverModel;
    ModelInstance levelDone;
    ModelInstance gameOver;
    bool levelDoneLoaded = false;
    bool gameOverLoaded = false;
    static Image2D powerFrame;
    static Image2D effectsFrame;
    static Image2D centreMarker;

    // Counts of this frame's submitted missile icons and pips (after Update).
    int MissilesShown() const { return missilesShown_; }
    int PipsShown() const { return pipsShown_; }
    bool ReloadShown() const { return reloadShown_; }
    bool CooldownShown() const { return cooldownShown_; }
    // The missile-kind label index of this frame, -1 none.
    int KindLabelShown() const { return kindLabelShown_; }
    int StatusIconsShown() const { return statusShown_; }
    int StatusIconShown(int n) const { return statusOrder_[n]; }

private:
    void UpdatePowerRows(const Ship& ship);
    void UpdateHull(const Ship& ship);
    void UpdateMissiles(const Ship& ship);
    void UpdateSpecial(const Ship& ship);
    void DrawStatusIcons(const Ship& ship);
    bool LoadStatusModel(ModelTemplate& model, ModelInstance& instance, const char* file,
                         const char* name);

    int missilesShown_ = 0;
    int pipsShown_ = 0;
    bool reloadShown_ = false;
    bool cooldownShown_ = false;
    int kindLabelShown_ = -1;
    int statusShown_ = 0;
    int statusOrder_[6] = {};
    bool pointerVisible_ = false;
    float blinkTimer_ = 0.0f;
    int blinkPhase_ = 0;
    int missionStatus_ = StatusNone;
    int scoreDigitCount_ = 0;
    int scoreImages_ = 0;
    int blipCount_ = 0;
    float messageTime_ = -1.0f;
    bool laidOut_ = false;
    bool visible_ = false;
};

// The program's one HUD.
Hud& GetHud();
