/*
 * Draws the HUD and a dialogue on a real graphics device in a window and checks the pixels that
 * arrive. DrawFrame installs a callback that copies the back buffer into a global vector while the
 * frame ends, and Pixel and Lit then read from that copy. The checks are loose, counting pixels
 * that are not black, so they show that an element appears and not exactly how it looks. Each test
 * runs at two window sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "platform/gfx/GlWindow.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ui/ChatBox.h"
#include "ui/Hud.h"

namespace {

// The copied frame and its row width. They are global because the callback in DrawFrame captures
// nothing and static helpers read them.
std::vector<std::uint32_t> g_frame;
int g_width = 0;

// The HUD of a local ship drawn on the real device at the window's size, in the game
// folder.
class HudGl : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        // Saved before any step that can fail: TearDown runs after a failed SetUp too and needs
        // this path to go back to.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        const auto [w, h] = GetParam();
        ASSERT_TRUE(window_.Create("hud", w, h)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window_.NativeHandle(), w, h, 32, true), platform::kGfxOk);
        // Lit takes black to mean that nothing was drawn.
        Graphics::SetClearColour(0, 0, 0);
        BitmapFont::Init();
        g_width = w;
        game_ = Game::Create();
        SetGame(game_.get());
        game_->overlay = &overlay_;
        game_->chatBox = &chat_;
        game_->localShip = 0;
        Ship& ship = game_->ships[0];
        ship.alive = true;
        // Full stores give the full green shield bar that the first test samples.
        ship.systems.hull = ship.systems.maxHull = 100;
        ship.systems.shields = ship.systems.maxShields = 200;
        hud_ = std::make_unique<Hud>();
        hud_->SetVisible(true);
        FrameTime = 0.02f;
    }
    // The HUD goes while the device still exists, and the global game pointer is cleared before
    // the game itself is destroyed with the fixture.
    void TearDown() override {
        StopDialogue();
        hud_.reset();
        SetGame(nullptr);
        GetScene().ClearLists();
        Graphics::SetScreenTextFlush(nullptr);
        Graphics::Cleanup();
        std::filesystem::current_path(previous_);
    }
    // One frame of the overlay; the back buffer as it stood before the present.
    void DrawFrame() {
        Graphics::SetScreenTextFlush([] {
            std::uint32_t w = 0, h = 0;
            Graphics::Device()->ReadBackBuffer(g_frame, w, h);
        });
        // Emptied first, so a frame in which the callback did not run leaves it empty and fails
        // the tests' first check.
        g_frame.clear();
        Graphics::BeginFrame();
        overlay_.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
    // Rows are stored one after another. The mask drops the top byte, so alpha does not count as
    // light. The point must lie inside the window, as there is no range check.
    static std::uint32_t Pixel(int x, int y) {
        return g_frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(g_width) +
                       static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
    // Pixels of the rectangle that are not black.
    static int Lit(int x, int y, int w, int h) {
        int lit = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (Pixel(i, j) != 0) ++lit;
        return lit;
    }
    static int Lit(const Image2D& image) {
        return Lit(image.x, image.y, image.width, image.height);
    }

    platform::GlWindow window_;
    std::filesystem::path previous_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<Hud> hud_;
    Overlay overlay_;
    ChatBox chat_;
};

TEST_P(HudGl, FramesDiscsAndTheScoreShowOnScreen) {
    hud_->Update();  // lays the HUD out
    // The layout pass has already put images into the overlay; emptying it leaves one set for the
    // frame under test.
    overlay_.Shutdown();
    hud_->BeginRadarFrame();
    hud_->DrawNumber(1234);
    hud_->Update();
    DrawFrame();
    ASSERT_FALSE(g_frame.empty());
    const Hud& h = *hud_;
    // At least a tenth of each area must be lit, which leaves room for dark or transparent parts
    // of the art.
    EXPECT_GT(Lit(Hud::powerFrame), Hud::powerFrame.width * Hud::powerFrame.height / 10);
    EXPECT_GT(Lit(Hud::effectsFrame), Hud::effectsFrame.width * Hud::effectsFrame.height / 10);
    EXPECT_GT(Lit(h.frontDisc), h.frontDisc.width * h.frontDisc.height / 10);
    EXPECT_GT(Lit(h.rearDisc), h.rearDisc.width * h.rearDisc.height / 10);
    EXPECT_GT(Lit(h.scoreCaption), 10);
    for (int i = 0; i < h.ScoreDigitCount(); ++i) EXPECT_GT(Lit(h.scoreDigits[i]), 4) << i;
    // The full shield bar draws over the power frame in green.
    const Image2D& bar = h.barFills[1];
    // Samples the middle of the bar and compares the green byte with the red one.
    const std::uint32_t p = Pixel(bar.x + bar.width / 2, bar.y + bar.height / 2);
    EXPECT_GT((p >> 8) & 0xFF, (p >> 16) & 0xFF);
}

TEST_P(HudGl, TheOpeningCutsceneShowsItsPortraitAndText) {
    const auto [w, h] = GetParam();
    InitDialogue();
    StartDialogue(21);
    UpdateDialogue();
    ASSERT_TRUE(GetDialogueState().textShown);
    DrawFrame();
    ASSERT_FALSE(g_frame.empty());
    // The portrait fills a square in the lower left corner, a sixth of the width: 133 pixels at
    // 800. The text runs to the right of it.
    const int side = w / 6;
    EXPECT_GT(Lit(0, h - side, side, side), side * side / 4);
    EXPECT_GT(Lit(side, h - side, w - side - 1, side - 1), 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudGl,
                         ::testing::Values(std::make_pair(800, 600), std::make_pair(1024, 768)));

}  // namespace
