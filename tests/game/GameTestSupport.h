#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "game/Game.h"
#include "platform/clock/TestClock.h"
#include "platform/gfx/RecordingSystem.h"
#include "sound/SilentSoundBackend.h"

// A copy of the assembled game folder, made once per test program (collision caches are
// written into it, so the build's own folder stays untouched).
const std::filesystem::path& GameFolderCopy();

// A Game on the recording device, started in the copied game folder with a seeded random
// source and a Timer that moves only with the frames: Init has run, so the title match
// stands on battlefield 14.
class GameFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 12345;
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // One frame at a fixed frame time: the scene's lists emptied, then Game::Update.
    void Frame(float dt = kDt);
    // Frames for a number of simulated seconds.
    void Run(float seconds, float dt = kDt);

    Game& game() { return *game_; }

    platform::RecordingSystem system_;
    // The game's Timer reads this clock, which moves with the frames.
    platform::TestClock clock_{1000000000};
    SilentSoundBackend sound_;  // the game runs silent
    std::unique_ptr<Game> game_;

private:
    std::filesystem::path previous_;
};

// Starts a local skirmish as the menu would: free-for-all on a battlefield choice.
void StartSkirmish(Game& game, int battlefieldChoice, int ship = 0);
