#include "sound/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

const std::string kAudio = std::string(KORVANE_SHARED_DIR) + "/fixtures/audio/";

// The WAV loader reads files as common tools write them, needs no device, and answers a
// file it cannot read with null data instead of leaving garbage behind.
TEST(OpenAlBackendTest, LoadWavReadsWhatItCanAndAnswersNullDataOtherwise) {
    ScopedWorkDir folder("sound");
    std::string sweep = ReadBytes(kAudio + "sweep-s16-stereo-44k.wav");
    ASSERT_FALSE(sweep.empty());
    WriteBytes("truncated.wav", sweep.substr(0, 20));
    WriteBytes("garbage.wav", std::string(4096, 'x'));

    struct Case {
        std::string path;
        bool readable;
        SoundFormat format;
        std::int32_t frequency;
    };
    const Case cases[] = {
        {kAudio + "tone-u8-mono-11k.wav", true, SoundFormat::Mono8, 11025},
        {kAudio + "sweep-s16-stereo-44k.wav", true, SoundFormat::Stereo16, 44100},
        {"missing.wav", false, SoundFormat::Mono16, 0},
        {"truncated.wav", false, SoundFormat::Mono16, 0},
        {"garbage.wav", false, SoundFormat::Mono16, 0},
    };
    OpenAlBackend backend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WavData wav;
        wav.size = 12345;  // whatever the loader leaves alone must not survive
        backend.LoadWav(c.path.c_str(), wav);
        EXPECT_EQ(wav.data != nullptr, c.readable);
        if (c.readable) {
            EXPECT_EQ(wav.format, c.format);
            EXPECT_EQ(wav.frequency, c.frequency);
            EXPECT_GT(wav.size, 0);
        } else {
            EXPECT_EQ(wav.size, 0);
        }
        backend.UnloadWav(wav);
        EXPECT_EQ(wav.data, nullptr);
    }
}

}  // namespace
