#include "sound/OggStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/sound/MusicTestSupport.h"

namespace {

using OggStreamTest = MusicTest;

std::vector<std::uint8_t> Concat(const std::vector<std::uint8_t>& a, int times) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), a.begin(), a.end());
    return all;
}

bool StartsWith(const std::vector<std::uint8_t>& all, const std::vector<std::uint8_t>& head) {
    return all.size() >= head.size() && std::equal(head.begin(), head.end(), all.begin());
}

// Plays until the music source has been opened `opens` times in all.
void PlayUntilOpened(RecordingSoundBackend& backend, int opens, int consumeEvery) {
    for (int frame = 0; frame < 20000 && MusicOpens(backend) < opens; frame += consumeEvery)
        MusicFrames(backend, consumeEvery, consumeEvery);
}

struct SongCase {
    const char* what;
    int channels;
    int rate;
    double seconds;
};

class OggStreamSongTest : public OggStreamTest, public ::testing::WithParamInterface<SongCase> {};

// Every sample of the song reaches the source in order, the last buffers play out before the
// stream is let go, no buffer is queued twice, and the song then starts again from the top.
TEST_P(OggStreamSongTest, QueuesTheWholeSongInOrderThenStartsItAgain) {
    MusicFolder folder("song.ogg\n");
    const SongCase& c = GetParam();
    ASSERT_TRUE(WriteToneOgg(folder.PathOf("song.ogg"), c.channels, c.rate, c.seconds));
    const std::vector<std::uint8_t> song = DecodeOgg(folder.PathOf("song.ogg"));
    ASSERT_FALSE(song.empty());
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    MusicFrames(backend, 1, 0);
    for (const auto& [name, buffer] : backend.buffers) {
        if (buffer.bytes.empty()) continue;  // a song of one buffer leaves the second empty
        EXPECT_EQ(buffer.format, c.channels == 1 ? SoundFormat::Mono16 : SoundFormat::Stereo16);
        EXPECT_EQ(buffer.frequency, c.rate);
    }

    PlayUntilOpened(backend, 3, 3);
    ASSERT_EQ(MusicOpens(backend), 3);
    // The third opening may have played a little already.
    EXPECT_TRUE(StartsWith(MusicPlayed(backend), Concat(song, 2)));
}

INSTANTIATE_TEST_SUITE_P(Songs, OggStreamSongTest,
                         ::testing::Values(SongCase{"StereoManyBuffers", 2, 44100, 2.0},
                                           SongCase{"MonoTwoBuffers", 1, 44100, 0.6},
                                           SongCase{"ShorterThanOneBuffer", 1, 22050, 0.4},
                                           SongCase{"ShortStereo", 2, 22050, 0.3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(OggStreamTest, ASourceThatRanDryStartsAgainWithItsQueuedBuffers) {
    MusicFolder folder("song.ogg\n");
    folder.Copy("song-stereo-44k.ogg", "song.ogg");
    const std::vector<std::uint8_t> song = DecodeOgg(folder.PathOf("song.ogg"));
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    MusicFrames(backend, 20, 4);

    // A long frame: both queued buffers play out and the source stops.
    std::uint32_t name = 0;
    auto* source = MusicSource(backend, &name);
    ASSERT_NE(source, nullptr);
    backend.Consume(name, 2);
    ASSERT_EQ(source->state, SourceState::Stopped);
    MusicFrames(backend, 1, 0);
    EXPECT_EQ(source->state, SourceState::Playing);
    EXPECT_EQ(source->queue.size(), 2u);

    PlayUntilOpened(backend, 2, 4);
    EXPECT_TRUE(StartsWith(MusicPlayed(backend), song));
}

TEST_F(OggStreamTest, AGapInTheFileIsSkippedAndTheSongPlaysOn) {
    MusicFolder folder("song.ogg\n");
    // Drop one Ogg page from the middle of the file: the decoder reports a hole there.
    ASSERT_TRUE(WriteToneOgg(folder.PathOf("whole.ogg"), 2, 44100, 8.0));
    std::string bytes = ReadBytes(folder.PathOf("whole.ogg"));
    std::vector<std::size_t> pages;
    for (std::size_t at = bytes.find("OggS"); at != std::string::npos;
         at = bytes.find("OggS", at + 4))
        pages.push_back(at);
    ASSERT_GT(pages.size(), 6u);
    const std::size_t cut = pages.size() / 2;
    bytes.erase(pages[cut], pages[cut + 1] - pages[cut]);
    folder.Write("song.ogg", bytes);
    const std::vector<std::uint8_t> whole = DecodeOgg(folder.PathOf("whole.ogg"));

    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    PlayUntilOpened(backend, 2, 2);
    ASSERT_EQ(MusicOpens(backend), 2);
    const std::vector<std::uint8_t> played = MusicPlayed(backend);
    EXPECT_LT(played.size(), whole.size());
    EXPECT_GT(played.size(), whole.size() * 3 / 4);
    // The part after the gap was played too: the song's last bytes are there.
    EXPECT_TRUE(std::equal(whole.end() - 4096, whole.end(), played.end() - 4096));
}

TEST_F(OggStreamTest, OpenRefusesWhatItCannotPlay) {
    ScopedWorkDir dir("ogg");
    ASSERT_TRUE(WriteToneOgg("three.ogg", 3, 22050, 0.3));
    WriteBytes("text.ogg", std::string(3000, 'q'));
    ASSERT_TRUE(ZorlSound::Initialize());
    OggStream stream;
    for (const char* path : {"three.ogg", "text.ogg", "missing.ogg"}) {
        SCOPED_TRACE(path);
        backend.ClearCalls();
        EXPECT_FALSE(stream.Open(path));
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_TRUE(backend.calls.empty());
        EXPECT_FALSE(stream.Update());
        EXPECT_FALSE(stream.Play());
    }
}

TEST_F(OggStreamTest, ReleaseStopsUnqueuesAndDeletesEverything) {
    ScopedWorkDir dir("ogg");
    ASSERT_TRUE(WriteToneOgg("song.ogg", 2, 44100, 1.0));
    SetMusicVolume(0.5f);
    OggStream stream;
    stream.SetGain(0.25f);
    ASSERT_TRUE(stream.Open("song.ogg"));
    EXPECT_EQ(stream.Channels(), 2);
    EXPECT_EQ(stream.Rate(), 44100);
    std::uint32_t name = 0;
    auto* source = MusicSource(backend, &name);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gain, 0.25f);
    ASSERT_TRUE(stream.Play());
    EXPECT_TRUE(stream.IsPlaying());
    EXPECT_FALSE(stream.Play() && backend.CountCalls("QueueBuffers") != 1);
    stream.Release();
    EXPECT_TRUE(backend.sources.empty());
    EXPECT_TRUE(backend.buffers.empty());
    EXPECT_EQ(backend.deletedSources.back().queue.size(), 0u);
    EXPECT_EQ(backend.GetError(), kSoundNoError);
    // Reopening after a release works on the same file.
    ASSERT_TRUE(stream.Open("song.ogg"));
    stream.Release();
    stream.Release();
}

}  // namespace
