// The Game's screens: its own images and read-outs, the menu at start-up and each frame,
// the loading frame, the credits refusal, the end screen and the command-line starts.
#include <cstdio>
#include <string_view>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "game/GameCampaignHooks.h"
#include "game/ScoreTable.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ui/Credits.h"

namespace {

constexpr std::uint32_t kBlackKey = 0xff000000u;

// Hands the texture back to the scene's texture store and the vertex buffer back by its own
// Release. Both pointers are nulled, so an image that was never loaded, or was already released,
// passes through without effect.
void Release(Image2D& image) {
    if (image.texture) GetScene().Textures().Release(image.texture, false);
    image.texture = nullptr;
    if (image.vertexBuffer) image.vertexBuffer->Release();
    image.vertexBuffer = nullptr;
}

// Picks the part of the texture an image shows: u and v give the starting corner, du and dv the
// extent from there, not the opposite corner. All four are fractions of the texture, so 0, 0, 1, 1
// shows the whole of it.
void Window(Image2D& image, float u, float v, float du, float dv) {
    image.u0 = u;
    image.v0 = v;
    image.du = du;
    image.dv = dv;
}

}  // namespace

void Game::InitScreenItems() {
    GameScreenItems& s = screenItems;
    const int w = ScreenWidth;
    const int h = ScreenHeight;

    s.cameraLabelBox.Clear();
    s.pausedText.Set("PAUSED", 0.0f, 0.0f, 2.0f, 0.0f, 0.0f);
    // The text was placed at 0, 0 first; its real place needs its width at the same scale of 2.
    // Half of what the text leaves free of the screen width goes to its left.
    s.pausedText.MoveTo((static_cast<float>(w) - BitmapFont::TextWidth("PAUSED", 2.0f)) / 2.0f,
                        static_cast<float>(h) / 2.0f + 16.0f);

    s.titleImage.Load("titleflare.tga", true, kBlackKey);

    s.loadingImage.Load("loading.jpg", true, kBlackKey);
    s.loadingImage.underlay = true;
    // Up to 800 wide the picture is a fixed 512 square. Above that it shrinks as the screen grows:
    // 1024 by 768 gives 409600 / 1024 = 400 high and 307200 / 768 = 400 wide, 1600 by 1200 gives
    // 256 by 256. The height comes from the screen's width and the width from its height.
    if (w <= 800) {
        s.loadingImage.width = 512;
        s.loadingImage.height = 512;
    } else {
        s.loadingImage.height = 409600 / w;
        s.loadingImage.width = 307200 / h;
    }
    // Centring needs the final size, so it comes after both branches. On 1024 by 768 the 400
    // square lands at x 312, y 184.
    s.loadingImage.x = (w - s.loadingImage.width) / 2;
    s.loadingImage.y = (h - s.loadingImage.height) / 2;
    Window(s.loadingImage, 0.0f, 0.0f, 1.0f, 1.0f);
    s.loadingImage.SetColour(255, 255, 255, 255);

    // Behind the credits and the end screen: the first layer, under the banner.
    s.galaxyImage.Load("MS_Models\\galaxy1.bmp", false, 0);
    s.galaxyImage.underlay = true;
    s.galaxyImage.x = 0;
    s.galaxyImage.y = 0;
    s.galaxyImage.width = w;
    s.galaxyImage.height = h;
    Window(s.galaxyImage, 0.0f, 0.0f, 1.0f, 1.0f);
    s.galaxyImage.SetColour(255, 255, 255, 255);

    s.endBanner.Load("infltico.bmp", true, kBlackKey);
    s.endBanner.underlay = true;
    // A quarter of the screen wide and centred: a width of 1024 gives x = (1024 - 256) / 2 = 384.
    s.endBanner.x = (w - w / 4) / 2;
    s.endBanner.y = 2;
    s.endBanner.width = w / 4;
    s.endBanner.height = h / 12;
    // The banner is only a piece of its texture, u from about 0.336 to 0.617 and v from about
    // 0.441 to 0.504. A new picture file must keep it at that place.
    Window(s.endBanner, 0.3359375f, 0.44140625f, 0.28125f, 0.0625f);
    s.endBanner.SetColour(255, 255, 255, 255);

    // The corner layout.
    const int corner = w / 5;
    s.titleImage.width = corner;
    // Multiplied before it is divided, as 109 / 256 alone would be 0 in whole numbers. A 1024 wide
    // screen has a corner of 204, so the title is 204 * 109 / 256 = 86 high.
    s.titleImage.height = corner * 109 / 256;
    s.titleImage.x = w - corner - 2;
    s.titleImage.y = 2;
    Window(s.titleImage, 0.0f, 0.0f, 1.0f, 0.852f);
    s.titleImage.SetColour(255, 255, 255, 255);
    // The box lies one pixel inside its backdrop on each side: the backdrop starts one pixel
    // earlier both ways and is two larger in width and height. Change the two together.
    s.chatEntryBox.SetRect(w - corner - 1, h / 5 + 1, corner, 20);
    s.chatEntryBox.SetColour(200, 200, 255, false);
    s.chatEntryBox.SetFormat(0);
    s.chatEntryBackdrop.Load(nullptr, false, 0);
    s.chatEntryBackdrop.SetColour(50, 0, 0, 255);
    s.chatEntryBackdrop.x = w - corner - 2;
    s.chatEntryBackdrop.y = h / 5;
    s.chatEntryBackdrop.width = corner + 2;
    s.chatEntryBackdrop.height = 22;
}

void Game::InitMenu() {
    menu.Init();
    // Hooks installed before start-up (tests record with their own) stay.
    if (!campaignHooks_) SetCampaignHooks(&GetGameCampaignHooks());
    // A player still called "Player" names himself first.
    menu.SetScreen(std::string_view(menu.Callsign()) == "Player" ? MenuScreenOptions
                                                                 : MenuScreenMain);
    // Without an overlay the menu still gets its hooks and first screen; only the link for drawing
    // is left out.
    if (overlay) {
        overlay->SetMenu(&menu);
        overlay->SetScoreListVisible(false);
    }
}

// Returns true when it has already drawn this frame itself, as the end screen or the credits, and
// false when the frame is still to be drawn. Input is handled first, so a screen opened or closed
// by it counts in the same frame. A match that is over goes before the credits.
bool Game::UpdateMenuFrame() {
    menu.HandleInput(controls);
    if (matchFlags & MatchFlagOver) {
        DrawEndScreen();
        return true;
    }
    if (menu.Screen() == MenuScreenCredits) {
        if (IsMultiplayer()) {
            // A network game shows no credits.
            menu.SetScreen(MenuScreenNone);
        } else {
            Graphics::SetClearColour(0, 10, 20);
            GetScene().ClearLists();
            if (overlay) {
                Credits::Draw(*overlay);
                overlay->AddImage(&screenItems.galaxyImage);
            }
            DrawOwnFrame();
            // Back to black, or the next frame would be cleared with the credits' tint.
            Graphics::SetClearColour(0, 0, 0);
            frameDrawn = true;
            return true;
        }
    }
    if (overlay && (IsTitleMatch() || (IsMultiplayer() && standaloneServer)))
        overlay->AddImage(&screenItems.titleImage);
    return false;
}

void Game::HandleEscape() {
    if (!controls.escape.pressed) return;
    // A running campaign dialogue takes ESC first once dialogues exist.
    if (menu.Screen() != MenuScreenNone) {
        menu.Back();
    } else {
        menu.SetScreen(MenuScreenMain);
    }
}

// Shows the own ship's position while there is one, otherwise the laser hit ratio. With fewer than
// one shot ended it prints dashes, which also keeps the division below from a zero divisor. 3 hits
// out of 8 read as "37.50% (8)".
void Game::UpdateStatusReadout() {
    char text[96];
    if (const Ship* ship = LocalShip()) {
        std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", ship->position.x, ship->position.y,
                      ship->position.z);
    } else if (screenItems.laserShotsEnded < 1.0f) {
        std::snprintf(text, sizeof(text), "Hit Ratio: ---.--%% (0)");
    } else {
        std::snprintf(text, sizeof(text), "Hit Ratio: %.2f%% (%d)",
                      screenItems.laserShotsHit * 100.0f / screenItems.laserShotsEnded,
                      static_cast<int>(screenItems.laserShotsEnded));
    }
    screenItems.statusBox.SetText(text);
}

// Draws the overlay alone, with no scene. Callers set the clear colour and fill the overlay
// beforehand. With no overlay the frame is still begun and ended.
void Game::DrawOwnFrame() {
    Graphics::BeginFrame();
    if (overlay) overlay->Draw();
    Graphics::EndFrame();
}

void Game::DrawLoadingFrame() {
    Graphics::SetClearColour(0, 5, 10);
    GetScene().ClearLists();
    if (overlay) overlay->AddImage(&screenItems.loadingImage);
    // Drawn in the middle of a frame's update: the rest of the update keeps counting with
    // the frame time it started with.
    const float frameTime = FrameTime;
    DrawOwnFrame();
    FrameTime = frameTime;
    Graphics::SetClearColour(0, 0, 0);
}

// Runs once per frame for as long as MatchFlagOver stands. Leaving the after-match screen is what
// ends it: the flag is dropped and the end of the game requested, though that last frame is still
// drawn.
void Game::DrawEndScreen() {
    if (overlay) overlay->SetScoreListVisible(true);
    Graphics::SetClearColour(0, 10, 20);
    ScoreList::Refresh();
    GetScene().ClearLists();
    if (overlay) {
        overlay->AddImage(&screenItems.galaxyImage);
        // The closing cutscene ends without the banner.
        if (missionObjective.condition != MissionConditionCampaignEnd)
            overlay->AddImage(&screenItems.endBanner);
    }
    // The overlay draws the score list while its view is on: once per frame.
    DrawOwnFrame();
    Graphics::SetClearColour(0, 0, 0);
    if (menu.Screen() != MenuScreenAfterMatch) {
        matchFlags &= ~MatchFlagOver;
        endGameRequest = true;
    }
    frameDrawn = true;
}

void Game::ShutdownScreens() {
    menu.Shutdown();
    GameScreenItems& s = screenItems;
    // Each image loaded in InitScreenItems must be listed here, or its texture and vertex buffer
    // are not given back.
    for (Image2D* image :
         {&s.titleImage, &s.loadingImage, &s.galaxyImage, &s.endBanner, &s.chatEntryBackdrop})
        Release(*image);
    s.pausedText.Release();
    Credits::Release();
}
