/*
 * Lays out the images, labels, arrows and status models of the in-flight display, then refreshes
 * and submits them each frame. Init fixes the places and texture cells; the Update helpers turn
 * the local ship's state into sizes, colours and counts, which Draw then submits. Radar blips,
 * numbers, the target pointer and the thrust light come in through separate calls. Radar blips
 * share the blink phase that Update advances, and need BeginRadarFrame before the frame's first
 * AddRadarBlip.
 */
#include "ui/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/GfxDevice.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"
#include "ships/Ship.h"

using platform::Matrix4;
using platform::Vec3;

Image2D Hud::powerFrame;
Image2D Hud::effectsFrame;
Image2D Hud::centreMarker;

namespace {

constexpr const char* kAtlas = "infltico.bmp";
constexpr const char* kRadar = "radarbg.bmp";
constexpr std::uint32_t kKey = 0xff000000u;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kLabelColour = 0xf050d050u;
constexpr std::uint32_t kMessageColour = 0xffffff00u;
constexpr float kBlinkStep = 0.25f;
constexpr const char* kMissileLabels[6] = {"Explosive", "Leech",         "EMP Burst",
                                           "WarpWeb",   "Ion Disruptor", "Mind-Guard"};

// Multiplies before dividing, since v / 1024 would truncate to 0 for most layout values. At width
// 1280, Sx(30) is 38400 / 1024 = 37.
int Sx(int v) {
    return v * ScreenWidth / 1024;
}

int Sy(int v) {
    return v * ScreenHeight / 768;
}

// Packs an opaque ARGB colour. The masks keep a channel outside 0..255 from spilling into its
// neighbour.
std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
           (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}

void Cell(Image2D& image, float u, float v, float du, float dv) {
    image.u0 = u;
    image.v0 = v;
    image.du = du;
    image.dv = dv;
}

void Rect(Image2D& image, int x, int y, int w, int h) {
    image.x = x;
    image.y = y;
    image.width = w;
    image.height = h;
}

void LoadImage(Image2D& image, const char* file, bool keyed) {
    // A buffer left from an earlier device is dropped so that the image draws on this one.
    if (image.vertexBuffer) {
        image.vertexBuffer->Release();
        image.vertexBuffer = nullptr;
    }
    // A failed load is only logged; the layout carries on with the other elements.
    if (!image.Load(file, keyed, kKey)) DebugTrace("HUD: could not load '%s'\n", file);
}

// The cell stops one texel short of the next digit's column, so the neighbour does not show. Digit
// 0 covers 0 to 14 of 256, and index 10 is the minus sign, from 135 with width 5.
void DigitCell(Image2D& image, int d) {
    const int* c = Hud::kDigitColumns;
    Cell(image, static_cast<float>(c[d]) / 256.0f, Hud::kDigitRowV,
         static_cast<float>(c[d + 1] - c[d] - 1) / 256.0f, Hud::kDigitRowHeight);
}

int DigitSpan(int d) {
    return Hud::kDigitColumns[d + 1] - Hud::kDigitColumns[d];
}

Overlay* TheOverlay() {
    Game* game = GetGame();
    return game ? game->overlay : nullptr;
}

Ship* TheLocalShip() {
    Game* game = GetGame();
    return game ? game->LocalShip() : nullptr;
}

// Does nothing without a game or an overlay, so callers need no check of their own.
void Submit(Image2D& image) {
    if (Overlay* overlay = TheOverlay()) overlay->AddImage(&image);
}

// Digits of n, most significant first; at most `most`, the lowest ones.
int DigitsOf(unsigned n, int most, int* out) {
    int digits[10];
    int count = 0;
    // The body runs at least once, so 0 still gives one digit. For 1234 with room for 3 it
    // collects 4, 3, 2 and hands back 2, 3, 4.
    do {
        digits[count++] = static_cast<int>(n % 10);
        n /= 10;
    } while (n > 0 && count < most);
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

}  // namespace

Hud& GetHud() {
    static Hud hud;
    return hud;
}

float Hud::Fraction(float value, float maximum) {
    // Written as a negated comparison so that a NaN maximum also gives 0; the test on f below does
    // the same for a NaN value.
    if (!(maximum > 0.0f)) return 0.0f;
    const float f = value / maximum;
    return f > 0.0f ? std::min(f, 1.0f) : 0.0f;
}

std::uint32_t Hud::RowColour(float f) {
    f = f > 0.0f ? std::min(f, 1.0f) : 0.0f;  // also a NaN packs as empty
    if (f >= 1.0f) return Rgb(64, 255, 64);
    // Fades from red to green: 0 gives (255, 16, 16) and 0.5 gives (135, 135, 16), as both casts
    // drop the half of 119.5. A full row has left above with its own brighter green.
    const int red = 16 - static_cast<int>(239.0f * f - 239.0f);
    const int green = 16 - static_cast<int>(-239.0f * f);
    return Rgb(red, green, 16);
}

bool Hud::LoadStatusModel(ModelTemplate& model, ModelInstance& instance, const char* file,
                          const char* name) {
    FILE* in = platform::OpenFile(file, "rb");
    if (!in) {
        DebugTrace("HUD: no status model '%s'\n", file);
        return false;
    }
    // Static, so the names outlive this call, which hands their address to the instance. The entry
    // is picked by the model's address; anything but levelDoneModel gets the second one, so a
    // third model would need its own.
    static ModelTemplate::TextureNames names[2];
    ModelTemplate::TextureNames& own = names[&model == &levelDoneModel ? 0 : 1];
    const bool ok = model.LoadMilkshape(in, &own, name, false);
    std::fclose(in);
    return ok && instance.SetTemplate(&model, &own);
}

// Positions are computed from the screen size at the time of the call, and Update calls this just
// while laidOut_ is false. After a change of size it has to be called again.
void Hud::Init() {
    const int W = ScreenWidth;
    const int H = ScreenHeight;
    const int frameW = 220 * W / 1024;

    LoadImage(powerFrame, "pwrframe.tga", false);
    powerFrame.underlay = true;
    Cell(powerFrame, 0.0f, 0.0078125f, 0.859375f, 1.0f);
    Rect(powerFrame, 0, H - H / 3, frameW, H / 3);

    LoadImage(effectsFrame, "fxframe.tga", false);
    effectsFrame.underlay = true;
    Cell(effectsFrame, 0.14453125f, 0.0078125f, 0.85546875f, 0.9921875f);
    Rect(effectsFrame, W - frameW, H - H / 3, frameW, H / 3);

    for (int k = 0; k < 3; ++k) {
        LoadImage(rowIcons[k], kAtlas, true);
        Cell(rowIcons[k], (static_cast<float>(k) + 1.05f) * 0.125f, 1.0f / 256.0f, 0.125f, 0.125f);
        // The y set here is a starting place; UpdatePowerRows moves each row to its system's
        // priority.
        Rect(rowIcons[k], Sx(16), Sy(587 + 37 * k), Sx(30), Sy(35));
        for (Image2D* bar : {&barBacks[k], &barFills[k]}) {
            LoadImage(*bar, kAtlas, true);
            Cell(*bar, 1.0f / 256.0f, 0.1328125f, 0.2421875f, 0.1171875f);
            bar->x = rowIcons[k].x + rowIcons[k].width + Sx(13);
            bar->y = rowIcons[k].y + H / 96;
        }
        barBacks[k].colour = Rgb(12, 12, 32);
        // One pixel wider than a full fill: at width 1024 the back is 101 wide and the fill
        // reaches 100.
        barBacks[k].width = static_cast<int>(static_cast<float>(W) * 0.09765625f + 1.0f);
        barBacks[k].height = 16;
        barFills[k].height = 14;
    }

    LoadImage(hullIcon, kAtlas, true);
    Cell(hullIcon, 0.50625f, 1.0f / 256.0f, 0.125f, 0.125f);
    Rect(hullIcon, Sx(181), Sy(662) - Sx(21) / 2, Sx(21), Sx(21));

    LoadImage(hullBar, "pwrlights.tga", true);
    hullBar.underlay = true;
    hullBar.rotated = true;
    hullBar.colour = Rgb(12, 200, 12);
    Cell(hullBar, 0.015625f, 0.515625f, 0.984375f, 0.375f);
    // Just x and width are fixed here; UpdateHull sets y and height from the hull value.
    hullBar.x = Sx(181);
    hullBar.width = Sx(21);

    for (int i = 0; i < kMissileIcons; ++i) {
        LoadImage(missileIcons[i], kAtlas, true);
        Cell(missileIcons[i], 0.03125f, 0.25f, 0.0625f, 0.125f);
        Rect(missileIcons[i], Sx(17 + 24 * i), Sy(712), Sx(16), H / 24);
    }
    // Both bars get their width from the ship each frame, in UpdateMissiles and UpdateSpecial.
    for (Image2D* bar : {&reloadBar, &cooldownBar}) {
        LoadImage(*bar, kAtlas, true);
        bar->colour = Rgb(255, 255, 32);
        Cell(*bar, 1.0f / 256.0f, 0.1328125f, 0.2421875f, 0.1171875f);
        bar->height = H / 192;
    }
    reloadBar.x = Sx(16);
    reloadBar.y = Sy(742);
    cooldownBar.x = Sx(862);
    cooldownBar.y = Sy(742);
    for (int i = 0; i < kPips; ++i) {
        LoadImage(pips[i], kAtlas, true);
        Cell(pips[i], 0.10546875f, 0.25f, 0.12109375f, 0.125f);
        Rect(pips[i], Sx(876 + 50 * i), Sy(712), Sx(32), H / 24);
    }
    for (int k = 0; k < 6; ++k) {
        LoadImage(statusIcons[k], kAtlas, true);
        Cell(statusIcons[k], static_cast<float>(k) * 0.125f, 0.875f, 0.125f, 0.125f);
        Rect(statusIcons[k], 0, 0, 32, 32);
    }

    LoadImage(reticle, kAtlas, true);
    reticle.SetColour(220, 64, 64, 160);
    Cell(reticle, 0.62875f, 1.0f / 256.0f, 0.125f, 0.1171875f);
    Rect(reticle, 0, 0, 33, 33);

    LoadImage(centreMarker, kAtlas, true);
    Cell(centreMarker, 1.0f / 256.0f, 0.5859375f, 0.083984375f, 0.083984375f);
    // Sized from the reticle, which must therefore be placed first: 33 * 4 / 10 gives 13 pixels.
    const int markW = reticle.width * 4 / 10;
    const int markH = reticle.height * 4 / 10;
    Rect(centreMarker, (W - markW) / 2 + 2, (H - markH) / 2 + 2, markW, markH);

    LoadImage(targetPointer, kAtlas, true);
    targetPointer.SetColour(255, 64, 64, 160);
    Cell(targetPointer, 1.0f / 256.0f, 1.0f / 256.0f, 0.1171875f, 0.1171875f);
    Rect(targetPointer, 0, 0, 32, 32);

    struct Caption {
        Image2D* image;
        std::uint32_t colour;
        float u, v, du, dv;
        int x, y, w, h;
    };
    const Caption captions[] = {
        {&targetCaption, 0xffff3030u, 0.0f, 0.375f, 0.3203125f, 0.0625f, W / 2 - 61, 8, 123, 16},
        {&speedCaption, 0xff30b030u, 0.3203125f, 0.375f, 0.359375f, 0.0625f, W / 2 - 46, H - 20, 92,
         16},
        {&thrustIndicator, 0xffd0d020u, 0.0f, 0.44140625f, 0.3203125f, 0.0625f, W / 2 - 46, 32, 82,
         16},
        {&scoreCaption, kWhite, 0.33203125f, 0.44140625f, 0.328125f, 0.0625f, 4, 4, 84, 16},
        {&counterCaption, 0xffb6a673u, 0.25f, 0.25390625f, 0.3203125f, 0.0703125f, 4, 24, Sx(82),
         Sy(18)},
    };
    for (const Caption& c : captions) {
        LoadImage(*c.image, kAtlas, true);
        c.image->colour = c.colour;
        Cell(*c.image, c.u, c.v, c.du, c.dv);
        Rect(*c.image, c.x, c.y, c.w, c.h);
    }
    // Digit widths stay 0 until the drawing methods know which digit each image shows; the counter
    // and speed digits also get their x there.
    for (Image2D& digit : scoreDigits) {
        LoadImage(digit, kAtlas, true);
        Rect(digit, 86, 4, 0, 16);
    }
    for (Image2D& digit : counterDigits) {
        LoadImage(digit, kAtlas, true);
        digit.colour = 0xffb6a673u;
        Rect(digit, 0, 26, 0, H / 48);
    }
    for (Image2D& digit : speedDigits) {
        LoadImage(digit, kAtlas, true);
        Rect(digit, 0, H - 36, 0, 12);
    }

    const int discW = Sx(120);
    const int discH = Sy(120);
    for (Image2D* image : {&frontDisc, &frontCaption, &rearDisc, &rearCaption}) {
        LoadImage(*image, kRadar, true);
        image->underlay = true;
    }
    // The discs lean on the inner edges of the two frames, so both frames must already have their
    // rectangles.
    const int frameRight = powerFrame.x + powerFrame.width;
    Cell(frontDisc, 0.03125f, 0.03125f, 0.828125f, 0.828125f);
    Rect(frontDisc, frameRight + 2, H - discH, discW, discH);
    Cell(frontCaption, 0.0f, 0.859375f, 0.4375f, 0.140625f);
    Rect(frontCaption, frameRight + Sx(16) + 2, H - discH - 19, 56, 18);
    Cell(rearDisc, 0.03125f, 0.03125f, 0.828125f, 0.828125f);
    Rect(rearDisc, effectsFrame.x - discW - 1, H - discH, discW, discH);
    Cell(rearCaption, 0.5625f, 0.859375f, 0.4375f, 0.140625f);
    Rect(rearCaption, effectsFrame.x + Sx(16) - discW - 1, H - discH - 19, 56, 18);
    for (Image2D& blip : blips) {
        LoadImage(blip, kRadar, true);
        Cell(blip, 0.8671875f, 0.0f, 0.125f, 0.125f);
        Rect(blip, 0, 0, Sx(12), Sy(12));
    }

    const float labelScale = static_cast<float>(W) / 1024.0f;
    // All six labels share the place of the first missile icon, as UpdateMissiles submits at most
    // one of them a frame.
    for (int i = 0; i < 6; ++i) {
        const float scale = i == 4 ? 0.95f * labelScale : labelScale;
        missileLabels[i].Set(kMissileLabels[i], static_cast<float>(missileIcons[0].x),
                             static_cast<float>(missileIcons[0].y), scale, 0.0f, 0.0f);
    }

    for (HudArrow* arrow : {&targetArrow, &velocityArrow}) {
        // Inversely proportional to the screen width: 16 at 1024, 8 at 2048.
        arrow->baseRadius = 16384.0f / static_cast<float>(W);
        arrow->Init();
    }
    targetArrow.offset = -380.0f;
    velocityArrow.offset = 380.0f;
    velocityArrow.firstRing = velocityArrow.firstTip = velocityArrow.firstTipBlink = 0xff0a64c8u;
    velocityArrow.secondRing = velocityArrow.secondTip = velocityArrow.secondTipBlink = 0xffc8c832u;

    // The results are kept because SetMissionStatus refuses a status whose model did not load.
    levelDoneLoaded =
        LoadStatusModel(levelDoneModel, levelDone, "MS_Models\\leveldone.ms3d", "leveldone");
    gameOverLoaded =
        LoadStatusModel(gameOverModel, gameOver, "MS_Models\\gameover.ms3d", "GameOver");
    laidOut_ = true;
}

// Emptying the list here is what makes room for new blips; without it the sixteen places fill up
// and AddRadarBlip drops the rest.
bool Hud::BeginRadarFrame() {
    if (laidOut_) blipCount_ = 0;
    return laidOut_;
}

void Hud::DrawRadarBlips() {
    if (!laidOut_) return;
    for (int i = 0; i < blipCount_; ++i) Submit(blips[i]);
}

void Hud::AddRadarBlip(const Vec3& position, bool friendly, bool selected) {
    const Ship* ship = TheLocalShip();
    if (!laidOut_ || !ship || blipCount_ >= kMaxBlips) return;
    // Only the rotation is applied, as the ship's position is already subtracted. The sign of z
    // then picks the front or the rear disc.
    Vec3 v = platform::TransformNormal(position - ship->position, ship->orientation);
    const Image2D* disc = &frontDisc;
    if (v.z < 0.0f) {
        disc = &rearDisc;
        // Mirrored to the front, so that both discs use the same angles, within a quarter turn
        // either way.
        v.z = -v.z;
    }
    const float yaw = std::atan2(v.x, v.z);
    const float pitch = std::atan2(v.y, v.z);
    const float sx = std::sin(yaw);
    const float sy = std::sin(pitch);
    const float length = std::sqrt(sx * sx + sy * sy);
    // Pulls corner directions back onto the circle: x and y both far off axis give sx = sy = 1 and
    // length 1.41, so k is 0.71. The distance to the object plays no part, just its direction.
    const float k = length >= 1.0f ? 1.0f / length : 1.0f;
    const float halfW = static_cast<float>(disc->width) * 0.5f;
    const float halfH = static_cast<float>(disc->height) * 0.5f;
    // The rim lies at 0.7 of the half size. On a disc 120 wide, an object 45 degrees to the right
    // lands about 30 pixels right of the centre (60 * 0.7 * 0.707). Screen y grows downwards,
    // hence the minus for cy.
    const float cx = static_cast<float>(disc->x) + halfW + halfW * 0.7f * sx * k;
    const float cy = static_cast<float>(disc->y) + halfH - halfH * 0.7f * sy * k;
    Image2D& blip = blips[blipCount_++];
    blip.x = static_cast<int>(cx - static_cast<float>(blip.width) * 0.5f);
    blip.y = static_cast<int>(cy - static_cast<float>(blip.height) * 0.5f);
    // A selected blip shows its own cell in blink phases 0 and 2 and its friendly or hostile cell
    // in phase 1.
    blip.v0 = (selected && blinkPhase_ != 1) ? 0.25f : (friendly ? 0.125f : 0.0f);
    blip.colour = kWhite;
}

void Hud::PlaceReticle() {
    const Ship* ship = TheLocalShip();
    if (!ship) {
        reticle.x = ScreenWidth / 2 - 32;
        reticle.y = ScreenHeight / 2 - 32;
        return;
    }
    const Scene& scene = GetScene();
    // The reticle marks the point 400 units ahead of the ship along its own z axis, as seen from
    // the camera, so it leaves the screen centre when the two look different ways.
    const Vec3 ahead = ship->position + platform::TransformNormal({0, 0, 400}, ship->world);
    // The point is already taken relative to the camera: only the view's rotation applies.
    const Vec3 view =
        platform::TransformCoord(ahead - scene.CameraPosition(), scene.SkyViewMatrix());
    // A point at or behind the camera has no usable projection. Draw submits the reticle
    // regardless, so it is parked beyond the top left corner.
    if (view.z <= 0.0f) {
        reticle.x = -100;
        reticle.y = -100;
        return;
    }
    const Vec3 p = platform::TransformCoord(view, scene.ProjectionMatrix());
    const float halfW = static_cast<float>(ScreenWidth) * 0.5f;
    const float halfH = static_cast<float>(ScreenHeight) * 0.5f;
    // Maps -1..1 to pixels with y flipped, and 0.5 added to round. A point dead ahead at 1024 x
    // 768 gives (512, 384), and the 33 pixel reticle starts at (496, 368).
    const int cx = static_cast<int>(halfW * p.x + halfW + 0.5f);
    const int cy = static_cast<int>(halfH - halfH * p.y + 0.5f);
    reticle.x = cx - reticle.width / 2;
    reticle.y = cy - reticle.height / 2;
}

void Hud::SetMissionStatus(int status, float t) {
    missionStatus_ = status;
    // A model that failed to load turns the status into none, so Update does not hand an empty
    // instance to the scene.
    if (status == StatusLevelDone && !levelDoneLoaded) missionStatus_ = StatusNone;
    if (status == StatusGameOver && !gameOverLoaded) missionStatus_ = StatusNone;
    // Nothing moves during the first half of t. At 0.75 c is 0.5: two full turns done, with z at
    // 420 for level done or 200 for game over. At 1 it is four turns, with z at 820 or 400; t is
    // not capped above.
    const float c = std::max(0.0f, 2.0f * t - 1.0f);
    const float yaw = 1440.0f * c;
    if (missionStatus_ == StatusLevelDone) {
        levelDone.SetPosition(0.0f, 20.0f, 800.0f * c + 20.0f);
        levelDone.SetRotation(0.0f, yaw, 0.0f);
    } else if (missionStatus_ == StatusGameOver) {
        gameOver.SetPosition(0.0f, 0.0f, 400.0f * c);
        gameOver.SetRotation(0.0f, yaw, 0.0f);
    }
}

void Hud::ShowMessage(const char* text) {
    // Measured at scale 1, the scale given to Set, so that the line comes out centred.
    const float width = BitmapFont::TextWidth(text ? text : "", 1.0f);
    message.Set(text, (static_cast<float>(ScreenWidth) - width) / 2.0f,
                0.75f * static_cast<float>(ScreenHeight), 1.0f, 0.0f, 0.0f);
    // A new message replaces the current one and restarts the countdown that Update runs.
    messageTime_ = kMessageSeconds;
}

void Hud::DrawNumber(int n) {
    int x = 86;
    scoreImages_ = 0;
    if (n < 0) {
        Image2D& minus = scoreDigits[scoreImages_++];
        DigitCell(minus, 10);
        minus.x = x;
        minus.width = 7;
        x += 7;
    }
    int digits[10];
    // Negated as unsigned, because the lowest int has no positive counterpart and negating it
    // would overflow.
    const unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // Seven digits and a minus sign take at most 8 of the 10 images; a larger number shows its
    // lowest seven digits.
    scoreDigitCount_ = DigitsOf(magnitude, 7, digits);
    for (int i = 0; i < scoreDigitCount_; ++i) {
        Image2D& image = scoreDigits[scoreImages_++];
        DigitCell(image, digits[i]);
        // For -42 the minus stands at 86, the 4 at 93 and, being 15 wide, pushes the 2 to 108.
        image.x = x;
        image.width = DigitSpan(digits[i]) + 1;
        x += image.width;
    }
    Submit(scoreCaption);
    for (int i = 0; i < scoreImages_; ++i) Submit(scoreDigits[i]);
}

void Hud::DrawCounter(int n) {
    // Zero and negative counts draw nothing, not even the caption.
    if (n < 1) return;
    int digits[10];
    const int count = DigitsOf(static_cast<unsigned>(n), kCounterDigits, digits);
    int x = counterCaption.x + counterCaption.width + 2;
    Submit(counterCaption);
    for (int i = 0; i < count; ++i) {
        Image2D& image = counterDigits[i];
        DigitCell(image, digits[i]);
        image.x = x;
        // Scaled with the screen width, unlike the score digits, which keep their pixel size.
        image.width = (DigitSpan(digits[i]) + 1) * ScreenWidth / 1024;
        x += image.width;
        Submit(image);
    }
}

void Hud::DrawSmallNumber(int n) {
    if (!visible_) return;
    if (n < 0) n = 0;
    int digits[10];
    const int count = DigitsOf(static_cast<unsigned>(n), kSpeedDigits, digits);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        // Three quarters of the digit's span plus one, truncated: a 0 spans 15 and gets 12, a 1
        // spans 11 and gets 9. The widths are summed first because the centred start depends on
        // the total.
        speedDigits[i].width = (3 * DigitSpan(digits[i]) + 3) / 4;
        total += speedDigits[i].width;
    }
    int x = ScreenWidth / 2 - total / 2;
    for (int i = 0; i < count; ++i) {
        DigitCell(speedDigits[i], digits[i]);
        speedDigits[i].x = x;
        x += speedDigits[i].width;
        Submit(speedDigits[i]);
    }
}

void Hud::PlaceTargetPointer(int x, int y, float angle) {
    targetPointer.x = x;
    targetPointer.y = y;
    // The image itself turns by the angle less a quarter turn.
    targetPointer.angle = angle;
    Submit(targetPointer);
}

void Hud::SetTargetArrow(const Vec3& direction) {
    const float length = platform::Length(direction);
    // A vector this short has no usable direction, so the arrow is hidden. The flag holds until
    // the next call, and Update reads it every frame.
    if (length >= 0.00001f) {
        targetArrow.SetVector(direction, length);
        targetArrow.visible = true;
    } else {
        targetArrow.visible = false;
    }
}

void Hud::DrawThrustLight(bool on) {
    if (on) Submit(thrustIndicator);
}

void Hud::UpdatePowerRows(const Ship& ship) {
    const ShipSystems& s = ship.systems;
    const int ranks[3] = {s.GetEnginePriority(), s.GetShieldPriority(), s.GetWeaponPriority()};
    const float fractions[3] = {
        Fraction(s.engineEnergy, s.engineEnergyMax),
        Fraction(static_cast<float>(s.shields), static_cast<float>(s.maxShields)),
        Fraction(s.weaponEnergy, s.weaponEnergyMax)};
    const float fullWidth = static_cast<float>(ScreenWidth) * 0.09765625f;
    for (int k = 0; k < 3; ++k) {
        // The rank is the row: 0 is the top one at 587, 1 is at 624 and 2 at 661 in reference
        // units. Equal ranks would put two systems on top of each other.
        rowIcons[k].y = Sy(587 + 37 * ranks[k]);
        barBacks[k].y = barFills[k].y = rowIcons[k].y + ScreenHeight / 96;
        barFills[k].width = static_cast<int>(fractions[k] * fullWidth);
        barFills[k].colour = RowColour(fractions[k]);
    }
    std::uint32_t weapons = Rgb(16, 255, 16);
    Laser laser = s.laser;  // asked without restarting its clock
    // The order of the tests matters: energy below 2 shows red even if the laser is ready, then a
    // laser that is not ready shows yellow, and a full store gets the brighter green last.
    if (s.weaponEnergy < 2.0f)
        weapons = Rgb(255, 16, 16);
    else if (!laser.IsReady(false))
        weapons = Rgb(255, 255, 26);
    else if (fractions[2] >= 1.0f)
        weapons = Rgb(64, 255, 64);
    // Replaces the colour the loop gave the weapon row, so it has to come after the loop.
    barFills[2].colour = weapons;
}

void Hud::UpdateHull(const Ship& ship) {
    const ShipSystems& s = ship.systems;
    // Also keeps a zero maximum away from the division below.
    if (s.hull < 0 || s.maxHull <= 0) {
        hullBar.height = 0;
        return;
    }
    // The bar grows upwards from 730: hull 50 of 100 gives m = 68, so it starts at 662 and is 68
    // high in reference units. A hull above its maximum stops at 136.
    const int m = std::min(136, s.hull * 136 / s.maxHull);
    hullBar.y = Sy(730 - m);
    hullBar.height = Sy(m);
    // The texture extent shrinks with the height, so the lights are cut off instead of squeezed
    // together.
    hullBar.du = std::max(
        0.0f, Fraction(static_cast<float>(s.hull), static_cast<float>(s.maxHull)) - 1.0f / 128.0f);
}

void Hud::UpdateMissiles(const Ship& ship) {
    const ShipSystems& s = ship.systems;
    missilesShown_ = std::clamp(s.missiles, 0, kMissileIcons);
    kindLabelShown_ = -1;
    if (s.missiles > 0) {
        // Kinds 0 to 4 use the label of the same index and kind 7 uses label 5; any other kind
        // shows icons without a label.
        if (s.missileKind >= 0 && s.missileKind <= 4) kindLabelShown_ = s.missileKind;
        if (s.missileKind == 7) kindLabelShown_ = 5;
        if (kindLabelShown_ >= 0)
            if (Overlay* overlay = TheOverlay())
                missileLabels[kindLabelShown_].Submit(*overlay, kLabelColour);
    }
    // At width 1024 a remaining time of 2 gives 144 pixels and 1 gives 72. The icons stay grey
    // until the width truncates to 0.
    reloadBar.width =
        static_cast<int>(s.missileReloadTime * 0.5f * static_cast<float>(ScreenWidth) * 0.140625f);
    reloadShown_ = reloadBar.width > 0;
    for (Image2D& icon : missileIcons) icon.colour = reloadShown_ ? kGrey : kWhite;
}

void Hud::UpdateSpecial(const Ship& ship) {
    const SpecialAbility& special = ship.special;
    // The cast drops the fraction, so a charge of 2.9 shows two pips.
    pipsShown_ = std::clamp(static_cast<int>(special.charge), 0, kPips);
    cooldownBar.width = static_cast<int>(Fraction(special.cooldownLeft, special.cooldown) *
                                         static_cast<float>(ScreenWidth) * 0.140625f);
    // With no whole charge there is no pip to wait for, so the bar stays hidden even during a
    // cooldown.
    cooldownShown_ = cooldownBar.width > 0 && pipsShown_ > 0;
    for (Image2D& pip : pips) pip.colour = cooldownShown_ ? kGrey : kWhite;
}

void Hud::DrawStatusIcons(const Ship& ship) {
    const ShipSystems& s = ship.systems;
    const int b = Sy(589);
    const int step = Sy(32);
    statusShown_ = 0;
    auto show = [&](int cell, int x, int row) {
        statusIcons[cell].x = x;
        statusIcons[cell].y = b + row * step;
        // Six flags feed this list and each can add one entry at most, which matches the size of
        // statusOrder_.
        statusOrder_[statusShown_++] = cell;
        Submit(statusIcons[cell]);
    };
    const int columnA = Sx(862);
    if (s.hardened.on) show(4, columnA, 0);
    // Moves up to the top row when the hardened icon is absent.
    if (s.stealth.on) show(5, columnA, s.hardened.on ? 1 : 0);
    const int columnB = Sx(908);
    const struct {
        bool on;
        int cell;
    } columnBIcons[] = {{s.leech.on, 0}, {s.emp.on, 2}, {s.warpWeb.on, 3}, {s.ion.on, 1}};
    int n = 0;
    for (const auto& icon : columnBIcons) {
        if (!icon.on) continue;
        // The first three active icons fill rows 0 to 2; a fourth goes to row 0 of a column
        // further right.
        show(icon.cell, n > 2 ? columnB + Sx(32) : columnB, n % 3);
        ++n;
    }
}

void Hud::Update() {
    if (!laidOut_) Init();
    if (platform::GfxDevice* device = Graphics::Device()) {
        device->SetMaterial(BitmapFont::GetMaterial());
        Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    }
    Scene& scene = GetScene();
    // Comes before the early return, so the status models also appear during a dialogue or with
    // the display hidden.
    if (missionStatus_ == StatusLevelDone) scene.AddOverlayObject(&levelDone);
    if (missionStatus_ == StatusGameOver) scene.AddOverlayObject(&gameOver);
    // Leaving here also stops the blink and message timers, so a message keeps its remaining time
    // through a dialogue.
    if (IsDialogueRunning() || !visible_) return;

    PlaceReticle();
    Ship* ship = TheLocalShip();
    if (!ship) return;
    if (targetArrow.visible) {
        targetArrow.Update(ship->orientation);
        scene.AddOverlayObject(&targetArrow);
        Submit(targetCaption);
    }
    const float speed = platform::Length(ship->velocity);
    velocityArrow.SetVector(ship->velocity, speed);
    velocityArrow.Update(ship->orientation);
    DrawSmallNumber(static_cast<int>(std::lround(speed)));
    scene.AddOverlayObject(&velocityArrow);

    // These four compute the widths, colours and counts that Draw reads, so they have to run
    // before it.
    UpdatePowerRows(*ship);
    UpdateHull(*ship);
    UpdateMissiles(*ship);
    UpdateSpecial(*ship);

    blinkTimer_ += FrameTime;
    if (blinkTimer_ > kBlinkStep) {
        blinkTimer_ = 0.0f;
        // Three phases, each lasting a little over a quarter second as the timer restarts from 0.
        // Phase 2 turns the target pointer white, and phase 1 gives a selected blip its ordinary
        // cell.
        blinkPhase_ = (blinkPhase_ + 1) % 3;
    }
    if (blinkPhase_ == 2)
        targetPointer.SetColour(255, 255, 255, 160);
    else
        targetPointer.SetColour(255, 64, 64, 160);

    if (messageTime_ > 0.0f) {
        messageTime_ -= FrameTime;
        if (messageTime_ > 0.0f) {
            if (Overlay* overlay = TheOverlay()) message.Submit(*overlay, kMessageColour);
        } else {
            // Runs once, in the frame the time runs out; from then on the outer test skips the
            // message.
            message.Release();
        }
    }
    Draw();
}

// Submits what the last Update computed, except for the status icons, which are read from the ship
// here.
void Hud::Draw() {
    if (!visible_) return;
    Ship* ship = TheLocalShip();
    Submit(powerFrame);
    if (ship) DrawStatusIcons(*ship);
    Submit(effectsFrame);
    Submit(hullBar);
    for (int k = 0; k < 3; ++k) {
        Submit(rowIcons[k]);
        Submit(barBacks[k]);
        Submit(barFills[k]);
    }
    Submit(hullIcon);
    Game* game = GetGame();
    // The centre marker is left out in view mode 0.
    if (game && game->viewMode != 0) Submit(centreMarker);
    Submit(reticle);
    Submit(speedCaption);
    Submit(frontDisc);
    Submit(frontCaption);
    Submit(rearDisc);
    Submit(rearCaption);
    // The counts limit the loops, so icons beyond the missiles or charges left are not submitted,
    // though they stay laid out.
    for (int i = 0; i < missilesShown_; ++i) Submit(missileIcons[i]);
    if (missilesShown_ > 0 && reloadShown_) Submit(reloadBar);
    for (int i = 0; i < pipsShown_; ++i) Submit(pips[i]);
    if (cooldownShown_) Submit(cooldownBar);
}
