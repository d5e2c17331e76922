/*
 * Follows sound through a whole Game: the device opened by Init, positioned effects, the listener
 * tied to the camera, and the music that starts, ends and changes with matches. A recording
 * backend stands in for the sound device, so tests read its sources and call counts. Time passes
 * only when a test sets FrameTime, calls Update and consumes buffers by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/rand/Random.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "sound/Music.h"
#include "sound/MusicList.h"
#include "sound/OggStream.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/ZorlSound.h"
#include "tests/sound/OggFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

using namespace platform;

// A Game initialised on the recording device and the recording sound backend, in a folder
// whose music list holds a title song of half a second.
class GameSoundTest : public ::testing::Test {
protected:
    // The list and the song must be on disk, and music enabled, before Init, which loads the list
    // and starts the song.
    void SetUp() override {
        std::filesystem::create_directories("music");
        WriteBytes("music/music.txt", "title.ogg\n");
        ASSERT_TRUE(WriteToneOgg("music/title.ogg", 1, 22050, 0.5));

        ZorlSound::UseBackend(&backend);
        Graphics::UseSystem(&system);
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), kGfxOk);
        game = Game::Create();
        SetGame(game.get());
        SetMusicEnabled(true);
        SetMusicVolume(1.0f);
        game->Init();
    }
    // Camera listener, end-of-song handler, music and backend are process-wide, so each is
    // detached here. Music is reset while the backend is still installed.
    void TearDown() override {
        game->Shutdown();
        SetGame(nullptr);
        Camera::SetListener(nullptr);
        SetEndOfSongHandler(nullptr);
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        ResetMusic();
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(nullptr);
    }

    ScopedWorkDir folder{"game-sound"};
    RecordingSystem system;
    RecordingSoundBackend backend;
    std::unique_ptr<Game> game;
};

TEST_F(GameSoundTest, InitOpensTheSoundDeviceWithEverySoundAndStartsTheTitleSong) {
    EXPECT_TRUE(ZorlSound::IsInitialized());
    EXPECT_EQ(backend.wavsLoaded.size(), 37u);
    EXPECT_EQ(GetMusicList().Count(), 1);
    EXPECT_EQ(CurrentSong(), 0);
    EXPECT_TRUE(GetMusicStream().IsOpen());
}

TEST_F(GameSoundTest, TheCameraMovesTheListener) {
    Camera camera;
    camera.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    camera.SetForward(Vec3(0.0f, 0.0f, 1.0f));
    // No listener is set in this test: Init has already linked the camera to the sound. The
    // position passes through unchanged, while the z of the forward vector arrives negated.
    camera.Apply();
    EXPECT_EQ(backend.listener.position[2], 3.0f);
    EXPECT_EQ(backend.listener.orientation[2], -1.0f);
}

TEST_F(GameSoundTest, PlaySoundEffectPlaysAtThePositionOrAtTheListener) {
    ZorlSound::SetListenerPosition(7.0f, 8.0f, 9.0f);
    const Vec3 at(10.0f, 0.0f, 0.0f);
    game->PlaySoundEffect(SoundHit1, &at);
    game->PlaySoundEffect(SoundMenuSelect, nullptr);
    // With a null position the effect takes the listener's place, so its x is 7.
    std::vector<float> xs;
    for (const auto& [name, source] : backend.sources)
        if (!source.relative) xs.push_back(source.position[0]);  // not the music
    EXPECT_EQ(xs, (std::vector<float>{10.0f, 7.0f}));
}

TEST_F(GameSoundTest, TheSecondEndOfTheTitleSongEndsTheTitleMatchOnly) {
    // Starting on another screen makes the return to the main menu visible.
    game->menu.SetScreen(MenuScreenOptions);
    const int opened = backend.CountCalls("GenSources");
    int firstEnd = -1;
    // The limit of 600 frames, ten seconds of game time, stops the loop should the half-second
    // song never end twice.
    for (int frame = 0; frame < 600 && !game->endGameRequest; ++frame) {
        FrameTime = 1.0f / 60.0f;
        game->Update();
        // Music is the relative source. Its queue drains only through Consume, so without this
        // call the song would never finish. A further GenSources call means that the song was
        // opened again, which marks its first end.
        for (auto& [name, source] : backend.sources)
            if (source.relative) backend.Consume(name, 1);
        if (firstEnd < 0 && backend.CountCalls("GenSources") > opened) firstEnd = frame;
    }
    EXPECT_TRUE(game->endGameRequest);
    EXPECT_GT(firstEnd, 0);
    EXPECT_EQ(game->menu.Screen(), MenuScreenMain);

    // Clearing the request by hand allows two direct calls: without the title flag the match goes
    // on, with it the request comes back.
    game->endGameRequest = false;
    game->matchFlags = MatchFlagsFreeForAllGame;
    game->EndAttractMode();
    EXPECT_FALSE(game->endGameRequest);
    game->matchFlags = MatchFlagTitle | MatchFlagFreeForAll;
    game->EndAttractMode();
    EXPECT_TRUE(game->endGameRequest);
}

TEST_F(GameSoundTest, ANewMatchStopsEveryManagedSoundAndChoosesItsSong) {
    ResetMusic();
    SetMusicEnabled(true);
    WriteBytes("music/music.txt", "a.ogg\nb.ogg\nc.ogg\nd.ogg\n");
    LoadMusicList();
    for (int i = 0; i < 3; ++i) game->PlaySoundEffect(SoundExplode3, nullptr);
    // Confirms that three effects are live, so the empty list after StartMatch means something.
    // The four listed songs have no files here, so the chosen song adds no source of its own.
    ASSERT_EQ(backend.sources.size(), 3u);

    // A seed whose first draw picks song 1 of the first two.
    std::uint32_t seed = 1;
    while ((platform::SeedRandom(seed), platform::Random() % 2) != 1) ++seed;
    // The search has used up the first draw, so the seed is set again to let StartMatch make that
    // same draw.
    platform::SeedRandom(seed);
    game->StartMatch(3, MatchFlagsFreeForAllGame, 0);
    EXPECT_EQ(CurrentSong(), 1);
    EXPECT_TRUE(backend.sources.empty());

    game->StartMatch(14, MatchFlagTitle | MatchFlagFreeForAll, 10);
    EXPECT_EQ(CurrentSong(), 0);
}

TEST_F(GameSoundTest, ShutdownStopsTheMusic) {
    game->Update();
    EXPECT_TRUE(GetMusicStream().IsOpen());
    // TearDown calls Shutdown once more, so a second call must be harmless.
    game->Shutdown();
    EXPECT_FALSE(GetMusicStream().IsOpen());
}

}  // namespace
