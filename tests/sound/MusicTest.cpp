/*
 * Drives the music player against a recording sound backend, from the volume curve and the choice
 * of a song to its repeat, retry and release. A test writes the song list, calls LoadMusicList and
 * then PlaySong, and moves time on with MusicFrames, which updates the player and plays out queued
 * buffers. The results are read from the backend's sources and calls. The player's state is
 * global, so tests that go through several lists call ResetMusic between them.
 */
#include "sound/Music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rand/Random.h"
#include "sound/MusicList.h"
#include "tests/sound/MusicTestSupport.h"

namespace {

TEST(MusicVolumeTest, FollowsTheVolumeCurve) {
    struct Case {
        float volume;
        float gain;
    };
    // Up to 0.05 the music is silent; above it the gain is the square root of 0.5 + volume / 2, so
    // 0.06 gives sqrt(0.53) and 0.5 gives sqrt(0.75). Volumes beyond either end act as 0 or 1.
    const Case cases[] = {
        {-1.0f, 0.0f},
        {0.0f, 0.0f},
        {0.05f, 0.0f},
        {0.06f, std::sqrt(0.53f)},
        {0.5f, std::sqrt(0.75f)},
        {1.0f, 1.0f},
        {3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SetMusicVolume(c.volume);
        EXPECT_FLOAT_EQ(MusicGain(), c.gain) << c.volume;
    }
    // The volume is global and would otherwise carry over into later tests.
    SetMusicVolume(0.0f);
}

TEST_F(MusicTest, TheStreamPlaysAtTheMusicGainOnTheListener) {
    MusicFolder folder("song.ogg\n");
    folder.Copy("song-mono-22k.ogg", "song.ogg");
    SetMusicVolume(0.5f);
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    const auto* source = MusicSource(backend);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->gain, std::sqrt(0.75f));
    EXPECT_EQ(source->rolloffFactor, 0.0f);
    EXPECT_EQ(source->position[0], 0.0f);
    EXPECT_EQ(source->direction[2], 0.0f);
}

TEST_F(MusicTest, PlaySongChoosesBySongCountIndexAndDraw) {
    struct Case {
        int songs;
        int index;
        std::uint32_t seed;
        int chosen;  // -1: a draw of rand() mod (songs - 2)
        bool draws;
    };
    // One or two songs give song 0 without a draw. From three on, index -1 draws among all but the
    // last two, so eight songs give 0 to 5, and three songs give 0 but still use up a draw. A
    // given index wraps round the count: with three songs, 5 becomes 2 and 3 becomes 0.
    const Case cases[] = {
        {1, -1, 1, 0, false}, {2, -1, 7, 0, false}, {3, -1, 1, 0, true},      {3, -1, 99, 0, true},
        {3, 5, 1, 2, false},  {3, 3, 1, 0, false},  {8, -1, 12345, -1, true}, {8, 7, 1, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.songs) + " songs, index " + std::to_string(c.index));
        ResetMusic();
        SetMusicEnabled(true);
        std::string list;
        for (int i = 0; i < c.songs; ++i) list += "song" + std::to_string(i) + ".ogg\n";
        MusicFolder folder(list);
        LoadMusicList();
        platform::SeedRandom(c.seed);
        int expected = c.chosen;
        if (expected < 0) {
            // Takes the draw that PlaySong is about to take, then seeds again so that PlaySong
            // gets the same number.
            expected = platform::Random() % (c.songs - 2);
            platform::SeedRandom(c.seed);
        }
        // The generator's state changes with a draw, so comparing it shows whether PlaySong took
        // one, even where the chosen song would be the same.
        const std::uint32_t before = platform::RandomState();
        EXPECT_TRUE(PlaySong(c.index));
        EXPECT_EQ(CurrentSong(), expected);
        EXPECT_EQ(platform::RandomState() != before, c.draws);
    }
}

TEST_F(MusicTest, PlaySongRefusesWithoutListOrWithMusicOff) {
    {
        MusicFolder folder("");
        LoadMusicList();
        EXPECT_FALSE(PlaySong(0));
    }
    // The empty list above counts as loaded and would be kept, so the player is reset before the
    // second list is read.
    ResetMusic();
    MusicFolder folder("a.ogg\n");
    LoadMusicList();
    SetMusicEnabled(false);
    EXPECT_FALSE(PlaySong(0));
    // 120 frames are two seconds, long enough for the one-second retry to show up if it ran with
    // the music off.
    MusicFrames(backend, 120);
    EXPECT_EQ(CurrentSong(), -1);
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(MusicTest, TheTitleSongEndsTheAttractModeTheSecondTimeItEnds) {
    MusicFolder folder("title.ogg\n");
    ASSERT_TRUE(WriteToneOgg(folder.PathOf("title.ogg"), 1, 44100, 0.5));
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));

    // Each end is followed by a fresh open of the same song.
    for (int expectedEnds = 0; expectedEnds < 3; ++expectedEnds) {
        // A rise in the number of opens marks the end of one pass. One buffer plays out per frame
        // to keep this short, and the limit of 600 frames stops the loop if the song never ends.
        const int opens = MusicOpens(backend);
        for (int frame = 0; frame < 600 && MusicOpens(backend) == opens; ++frame)
            MusicFrames(backend, 1, 1);
        ASSERT_EQ(MusicOpens(backend), opens + 1) << "the song did not end and repeat";
        // The first end is not reported: the count is 0 after it, 1 after the second and 2 after
        // the third.
        EXPECT_EQ(ends, expectedEnds);
    }
}

TEST_F(MusicTest, SongsThatNeverPlayNeverEndTheAttractMode) {
    struct Case {
        const char* what;
        const char* list;
        const char* file;  // written into music/ under this name, or null
        bool validSong;    // the file holds a real song
    };
    const Case cases[] = {
        {"no list", nullptr, nullptr, false},
        {"missing song", "title.ogg\n", nullptr, false},
        {"not vorbis", "title.ogg\n", "title.ogg", false},
        {"midi entry", "theme.mid\n", "theme.mid", true},
        {"MIDI entry", "THEME.MID\n", "THEME.MID", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMusic();
        SetMusicEnabled(true);
        SetMusicVolume(1.0f);
        ScopedWorkDir dir("music");
        std::filesystem::create_directory("music");
        if (c.list) WriteBytes("music/music.txt", c.list);
        // The MIDI rows hold a real Vorbis song under a .mid name, so only the name can be what
        // keeps it from being opened.
        if (c.file && c.validSong)
            ASSERT_TRUE(WriteToneOgg(std::string("music/") + c.file, 1, 22050, 0.3));
        else if (c.file)
            WriteBytes(std::string("music/") + c.file, std::string(5000, 'z'));
        LoadMusicList();
        PlaySong(0);
        // 600 frames are ten seconds, which takes in several retries; none of them may count as
        // the end of a song.
        MusicFrames(backend, 600, 1);
        EXPECT_EQ(ends, 0);
        // A MIDI entry never reaches the decoder, on the retries either.
        EXPECT_EQ(MusicOpens(backend), 0);
    }
}

TEST_F(MusicTest, ASongThatCannotBeOpenedIsRetriedEverySecond) {
    MusicFolder folder("title.ogg\n");
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    // 90 frames are 1.5 s, so the retry at one second has already failed when the song is copied
    // in.
    MusicFrames(backend, 90);
    EXPECT_EQ(MusicOpens(backend), 0);
    folder.Copy("song-mono-22k.ogg", "title.ogg");
    // 61 frames are one more than a retry interval, so another try must fall within them. With
    // consumeEvery at 0 no buffer plays out, and the source stays as it was opened.
    MusicFrames(backend, 61, 0);
    EXPECT_EQ(MusicOpens(backend), 1);
    EXPECT_EQ(MusicSource(backend)->state, SourceState::Playing);
}

TEST_F(MusicTest, WithoutADeviceTheMusicMakesNoAudioCall) {
    backend.failOpenDevice = true;
    MusicFolder folder("title.ogg\n");
    folder.Copy("song-mono-22k.ogg", "title.ogg");
    LoadMusicList();
    // True means that a song was chosen, not that it can be heard; a missing song file gives the
    // same answer.
    EXPECT_TRUE(PlaySong(0));
    MusicFrames(backend, 300);
    for (const std::string& call : backend.calls)
        EXPECT_TRUE(call == "OpenDevice" || call == "CloseDevice") << call;
    EXPECT_FALSE(GetMusicStream().IsOpen());
}

TEST_F(MusicTest, StopMusicReleasesTheStream) {
    MusicFolder folder("title.ogg\n");
    folder.Copy("song-stereo-44k.ogg", "title.ogg");
    LoadMusicList();
    ASSERT_TRUE(PlaySong(0));
    MusicFrames(backend, 30);
    ASSERT_NE(MusicSource(backend), nullptr);
    StopMusic();
    EXPECT_FALSE(GetMusicStream().IsOpen());
    // Sources and buffers are separate backend objects, so both must be gone.
    EXPECT_TRUE(backend.sources.empty());
    EXPECT_TRUE(backend.buffers.empty());
}

}  // namespace
