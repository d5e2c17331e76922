#pragma once

#include <gtest/gtest.h>

#include "sound/Music.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/ZorlSound.h"

// Every sound test runs on its own recording backend and leaves the library and the music
// player as it found them.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { ZorlSound::UseBackend(&backend); }
    void TearDown() override {
        ResetMusic();
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(nullptr);
    }

    // Initialises and forgets the device calls, so a test sees only its own.
    void Open() {
        ASSERT_TRUE(ZorlSound::Initialize());
        backend.ClearCalls();
    }

    RecordingSoundBackend backend;
};
