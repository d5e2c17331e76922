// The menu's two overlay passes: images (with the bitmap-font labels beside the items, the
// options screen's panels and ship preview) and device-font text.
#include <cmath>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/ModelInstance.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/math/Matrix4.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "ui/Menu.h"
#include "ui/MenuTables.h"

using platform::RenderState;

namespace {

// Some labels are shared between screens in different colours, such as the difficulty names, so
// the colour is set again before each draw.
void DrawLabel(TextString& text, std::uint32_t colour) {
    text.SetColour(colour);
    text.Draw();
}

// The bitmap font's material and blending for the labels of the image pass.
void BeginLabels() {
    if (platform::GfxDevice* d = Graphics::Device()) d->SetMaterial(BitmapFont::GetMaterial());
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
}

// The overlay's 2D states again after the labels and the preview.
void Restore2D() {
    platform::GfxDevice* d = Graphics::Device();
    if (!d) return;
    Graphics::SetRenderFlags(0);
    // With depth testing and writing off, images cover each other purely in the order they are
    // drawn. The alpha test drops pixels whose alpha is 0.
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::AlphaTestEnable, 1);
    d->SetRenderState(RenderState::AlphaRef, 0);
    d->SetRenderState(RenderState::AlphaFunc, platform::Cmp::Greater);
    Graphics::ApplyDefaultMaterial();
}

// Moves a label only when it is not already there: a move rewrites every vertex.
void Place(TextString& text, float x, float y) {
    if (text.X() != x || text.Y() != y) text.MoveTo(x, y);
}

// A value out of range becomes 0, not the nearest limit: Clamp(7, 7) gives 0, not 6.
int Clamp(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

// Takes a pointer to member so that one function serves both flags; without a Game the answer is
// true, the same default that SavePlayerOptions writes.
bool GameFlag(bool Game::*flag) {
    const Game* game = GetGame();
    return game ? game->*flag : true;
}

}  // namespace

void Menu::Draw() {
    // A message box can be open with no screen behind it, so both must be absent before there is
    // nothing to draw.
    if (screen_ == MenuScreenNone && !messageBoxOpen_) return;
    if (!messageBoxOpen_) {
        BeginLabels();
        if (screen_ == MenuScreenHostSetup || screen_ == MenuScreenSinglePlayer) {
            DrawLabel(battlefieldNames[Clamp(battlefieldIndex, kBattlefieldCount)],
                      MenuTables::kChoiceLabel);
            DrawLabel(scoreGoalNames[Clamp(scoreGoalIndex, kScoreGoalCount)],
                      MenuTables::kChoiceLabel);
        }
        if (screen_ == MenuScreenHostSetup) {
            DrawLabel(publicNames[IsPublicGameChosen() ? 1 : 0], MenuTables::kChoiceLabel);
            DrawLabel(maxPlayersLabel, MenuTables::kChoiceLabel);
            DrawLabel(botNames[GameFlag(&Game::aiFill) ? 1 : 0], MenuTables::kChoiceLabel);
            DrawLabel(continuousNames[GameFlag(&Game::continuousPlay) ? 1 : 0],
                      MenuTables::kChoiceLabel);
        }
        if (screen_ == MenuScreenOptions) {
            // The panels are plain images and need the 2D states back in place of the label
            // blending set above.
            Restore2D();
            DrawOptionsScreen();
        }
        if (screen_ == MenuScreenCampaignScores || screen_ == MenuScreenBestScores) {
            BeginLabels();
            BlinkNewTopScore();
        }
        if (screen_ == MenuScreenConnecting) DrawLabel(connectingText, 0xffffffffu);
        // Also undoes the depth states that DrawPreview turns on, which would otherwise affect the
        // button images.
        Restore2D();
        DrawImages();
    } else {
        Restore2D();
    }
    // The dialog and the message box share the same frame, panel and OK button, drawn last to lie
    // on top; only the dialog has a cancel button.
    if (dialogCount_ > 0 || messageBoxOpen_) {
        dialogFrame.Draw();
        dialogPanel.Draw();
        cornerButton.DrawImage();
        okButton.DrawImage();
        if (!messageBoxOpen_) cancelButton.DrawImage();
    }
}

void Menu::DrawText() {
    if (messageBoxOpen_) {
        messageBox_.Draw();
        okButton.DrawLabel();
        // An open message box replaces all other text, just as Draw leaves out the screen's images
        // behind it.
        return;
    }
    if (screen_ == MenuScreenNone) return;
    DrawLabels();
    if (dialogCount_ > 0) {
        editBox_.Draw();
        okButton.DrawLabel();
        cancelButton.DrawLabel();
    }
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    if (screen_ == MenuScreenOptions) {
        const int ship = previewShip_;
        if (ship >= 0 && ship < kShipLabelCount) {
            Place(shipNames[ship], w / 3.0f + 200.0f, h / 2.0f + 12.0f);
            shipNames[ship].Draw();
            // The label range and the range of ship classes are checked separately, so a label
            // index that is no valid class never reads ShipData and falls back to class name 0.
            const int pilotClass = IsShipClass(ship) ? ShipData[ship].pilotClass : 0;
            TextString& className = classNames[Clamp(pilotClass, 3)];
            Place(className, w / 3.0f + 200.0f, h / 2.0f + 40.0f);
            className.Draw();
            Place(shipDescriptions[ship], w / 3.0f, h / 2.0f + 74.0f);
            shipDescriptions[ship].Draw();
        }
        Place(callsignLabel, w / 3.0f + 2.0f, 0.1f * h - 34.0f);
        callsignLabel.Draw();
        TextString& difficulty = difficultyNames[Clamp(GetDifficulty(), 3)];
        Place(difficulty, w / 3.0f + 200.0f, 0.9f * h);
        DrawLabel(difficulty, 0xffffffffu);
    }
    if (screen_ == MenuScreenMultiplayer) {
        // Any team value other than 1 shows the first name.
        TextString& name = teamNames[team == 1 ? 1 : 0];
        Place(name, w / 2.0f - 72.0f, 0.9f * h - 32.0f);
        name.Draw();
    }
}

void Menu::DrawOptionsScreen() {
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    Image2D& a = optionPanels[0];
    Image2D& b = optionPanels[1];
    Image2D& c = optionPanels[2];
    Image2D& d = optionPanels[3];
    a.SetColour(12, 12, 24, 255);
    // Positions are worked out on each draw, so they follow the screen size. At 1024 x 768 w / 3
    // is 341: the strip b covers x 329 to 333, and a starts at 333 and runs past the right edge.
    a.x = w / 3 - 8;
    a.y = 0;
    a.width = w;
    a.height = h;
    b.SetColour(188, 169, 117, 255);
    b.x = w / 3 - 12;
    b.y = 0;
    b.width = 4;
    b.height = h;
    c.SetColour(6, 6, 12, 255);
    c.width = w / 3;
    c.height = h / 3;
    c.x = h / 2 + w / 3 - 8 - w / 6;
    c.y = h / 3 - h / 6;
    d.SetColour(0, 0, 0, 255);
    d.width = w / 4;
    d.height = h / 4;
    d.x = c.x + 12;
    // Puts the bottom of d 12 above the bottom of c. At 768 high c spans 128 to 384, and d, 192
    // high, spans 180 to 372.
    d.y = c.y + h / 3 - h / 4 - 12;
    for (Image2D& panel : optionPanels) panel.Draw();
    if (IsShipLocked(previewShip_)) {
        lockIcon.x = c.x;
        lockIcon.y = c.y;
        lockIcon.width = w / 15;
        // The factor stretches the icon to about 1.85 times its width: 1024 wide gives 68 x 125.
        lockIcon.height = static_cast<int>(static_cast<float>(w / 15) * 0.484375f / 0.26171875f);
        lockIcon.Draw();
    }
    // Comes last because it switches the view and depth states, which the flat panels must not be
    // drawn with.
    DrawPreview();
}

void Menu::DrawPreview() {
    platform::GfxDevice* device = Graphics::Device();
    if (!previewLoaded_ || !preview_ || !device) return;
    // With an identity view, the preview positions are measured straight from the viewer.
    device->SetTransform(platform::TransformType::View, platform::Matrix4::Identity());
    device->SetRenderState(RenderState::ZEnable, 1);
    device->SetRenderState(RenderState::ZWriteEnable, 1);
    previewSpin_ += 180.0f * FrameTime;
    // Keeps the angle below a full turn, so it does not grow and lose precision while the screen
    // stays open.
    previewSpin_ = std::fmod(previewSpin_, 360.0f);
    previewZoom_ -= 1.5f * FrameTime;
    const platform::Vec3& start = MenuTables::kPreviewStart;
    const platform::Vec3& end = MenuTables::kPreviewEnd;
    platform::Vec3 at = end;
    // As the zoom falls from 1 to 0, t rises from 0 to 1: at 0.25 the model has covered three
    // quarters of the way. Below 0 it stays at the end position.
    if (previewZoom_ >= 0.0f) {
        const float t = 1.0f - previewZoom_;
        at = {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t,
              start.z + (end.z - start.z) * t};
    }
    preview_->SetPosition(at.x, at.y, at.z);
    preview_->SetRotation(18.0f, previewSpin_, 0.0f);
    preview_->Draw(nullptr);
}

// Draws all the score rows whether or not anything blinks; the timer advances only on the campaign
// scores screen with a new top score.
void Menu::BlinkNewTopScore() {
    const int current = Clamp(GetDifficulty(), 3);
    const bool blink = screen_ == MenuScreenCampaignScores && newTopScore_;
    if (blink) {
        blinkTimer_ += FrameTime;
        // Keeps the remainder instead of restarting at 0, so the rhythm holds at uneven frame
        // times: 0.52 becomes 0.02.
        if (blinkTimer_ >= 0.5f) blinkTimer_ = std::fmod(blinkTimer_, 0.5f);
    }
    const std::uint32_t blinkColour =
        blinkTimer_ > 0.25f ? MenuTables::kBlinkRed : MenuTables::kBlinkYellow;
    for (int i = 0; i < 3; ++i) {
        // Only the row of the current difficulty blinks, since that is the list the last game
        // counted for.
        const bool lit = blink && i == current;
        DrawLabel(difficultyNames[i], lit ? blinkColour : MenuTables::kBestName);
        DrawLabel(bestScoreLines[i], lit ? blinkColour : MenuTables::kBestLine);
    }
    if (blink) DrawLabel(lastGameLine, blinkColour);
}
