/*
 * Runs a real Game against recording graphics and silent sound, feeds it keys through Input, and
 * checks which control state comes out. The fixture installs both backends before it creates the
 * Game and removes them after the Game has shut down. Each test calls Init itself, because
 * joystick mode is decided there from the flag set beforehand.
 */
#include <gtest/gtest.h>

#include "game/Game.h"
#include "input/Input.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"
#include "sound/SilentSoundBackend.h"
#include "sound/ZorlSound.h"
#include "tests/input/VirtualStick.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

// A Game initialised on the recording device.
class GameInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Graphics::UseSystem(&system_);
        ZorlSound::UseBackend(&sound_);
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
        Input::SetDefaultBindings();
        game_ = Game::Create();
    }
    void TearDown() override {
        game_->Shutdown();
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        ZorlSound::UseBackend(nullptr);
    }
    // Press and release both arrive before the next Update, so the frame has to notice a key that
    // is already up again.
    void Tap(int key) {
        Input::OnKey(key, true);
        Input::OnKey(key, false);
    }
    ScopedWorkDir folder_{"game-input"};
    SilentSoundBackend sound_;  // the game runs silent
    platform::RecordingSystem system_;
    std::unique_ptr<Game> game_;
};

TEST_F(GameInputTest, JoystickModeWithoutAStickFallsBackToTheMouse) {
    game_->joystickMode = true;
    game_->Init();
    EXPECT_FALSE(game_->joystickMode);
}

TEST_F(GameInputTest, JoystickModeStaysOnWithAStick) {
    VirtualStick stick(2, 4);
    ASSERT_TRUE(stick.Attached());
    game_->joystickMode = true;
    game_->Init();
    EXPECT_TRUE(game_->joystickMode);
}

TEST_F(GameInputTest, EachFrameReadsTheControlsAndANetworkGameNeverPauses) {
    game_->Init();
    Tap('P');
    game_->Update();
    EXPECT_TRUE(game_->controls.paused);
    Tap('P');
    game_->Update();
    EXPECT_FALSE(game_->controls.paused);

    // paused is false at this point, so a tap that still toggled in host mode would show as true.
    game_->mode = GameModeHost;
    Tap('P');
    game_->Update();
    EXPECT_FALSE(game_->controls.paused);
    Input::OnKey('T', true);
    game_->Update();
    EXPECT_TRUE(game_->controls.targetLock.pressed);
}

}  // namespace
