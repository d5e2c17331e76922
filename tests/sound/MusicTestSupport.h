#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "sound/Music.h"
#include "sound/OggStream.h"
#include "sound/RecordingSoundBackend.h"
#include "tests/sound/OggFixture.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

// A game folder holding music/music.txt with the given lines; songs are copied or written
// into music/.
class MusicFolder {
public:
    explicit MusicFolder(const std::string& listText) : dir_("music") {
        std::filesystem::create_directory("music");
        WriteBytes("music/music.txt", listText);
    }
    void Copy(const std::string& fixture, const std::string& name) {
        std::filesystem::copy_file(std::string(KORVANE_SHARED_DIR) + "/fixtures/audio/" + fixture,
                                   "music/" + name);
    }
    void Write(const std::string& name, const std::string& bytes) {
        WriteBytes("music/" + name, bytes);
    }
    std::string PathOf(const std::string& name) const {
        return (dir_.Path() / "music" / name).string();
    }

private:
    ScopedWorkDir dir_;
};

// The music stream's source: the one that sits on the listener. Null when none.
inline RecordingSoundBackend::Source* MusicSource(RecordingSoundBackend& backend,
                                                  std::uint32_t* name = nullptr) {
    for (auto& [n, source] : backend.sources) {
        if (source.relative) {
            if (name) *name = n;
            return &source;
        }
    }
    return nullptr;
}

// One frame of 1/60 s of the music player, then, every consumeEvery frames, one queued
// buffer of the music source plays out.
inline void MusicFrames(RecordingSoundBackend& backend, int frames, int consumeEvery = 8) {
    for (int i = 1; i <= frames; ++i) {
        FrameTime = 1.0f / 60.0f;
        UpdateMusic();
        std::uint32_t name = 0;
        if (consumeEvery > 0 && i % consumeEvery == 0 && MusicSource(backend, &name))
            backend.Consume(name, 1);
    }
}

// The PCM every music source has played, in order, the current one last.
inline std::vector<std::uint8_t> MusicPlayed(RecordingSoundBackend& backend) {
    std::vector<std::uint8_t> all;
    for (const auto& source : backend.deletedSources)
        if (source.relative) all.insert(all.end(), source.played.begin(), source.played.end());
    if (const auto* source = MusicSource(backend))
        all.insert(all.end(), source->played.begin(), source->played.end());
    return all;
}

// How many music sources were opened so far.
inline int MusicOpens(const RecordingSoundBackend& backend) {
    int count = 0;
    for (const auto& source : backend.deletedSources) count += source.relative ? 1 : 0;
    for (const auto& [n, source] : backend.sources) count += source.relative ? 1 : 0;
    return count;
}

class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        FrameTime = 1.0f / 60.0f;
        SetMusicVolume(1.0f);
        SetMusicEnabled(true);
        SetEndOfSongHandler(&CountEnd);
        ends = 0;
    }
    void TearDown() override {
        SetEndOfSongHandler(nullptr);
        SoundTest::TearDown();
    }
    static void CountEnd() { ++ends; }
    static inline int ends = 0;
};
