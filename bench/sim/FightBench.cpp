// A headless local free-for-all of 8 AI ships on the recording device, one simulated
// minute after another at a fixed frame time of 1/60 s, the Timer on a clock that moves
// with the frames. Prints the simulated seconds per wall second ("sim speed"), the largest
// number of bolts in flight and of model instances in use ("high-water"), and the tracking
// allocator's live blocks at the end over those after the first minute ("heap ratio").

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "core/TrackingAllocator.h"
#include "game/Game.h"
#include "models/ModelInstancePool.h"
#include "platform/clock/TestClock.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/LaserShot.h"
#include "sound/SilentSoundBackend.h"
#include "sound/ZorlSound.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    constexpr float kDt = 1.0f / 60.0f;
    constexpr int kFramesPerMinute = 3600;

    const fs::path folder = fs::temp_directory_path() / "korvane-bench-sim-fight";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::copy(KORVANE_DATA_DIR, folder, fs::copy_options::recursive, ignored);
    fs::current_path(folder);

    platform::TestClock clock(1000000000);
    SetTimerClock(&clock);
    SilentSoundBackend silent;
    ZorlSound::UseBackend(&silent);
    platform::RecordingSystem system;
    Graphics::UseSystem(&system);
    if (Graphics::InitD3D(nullptr, 800, 600, 32, true) != platform::kGfxOk) {
        std::fprintf(stderr, "bench_sim: no recording device\n");
        return 1;
    }
    platform::SeedRandom(42);
    FrameTime = kDt;
    {
        std::unique_ptr<Game> game = Game::Create();
        SetGame(game.get());
        game->Init();
        game->menu.networkChoice = false;
        game->menu.gameType = MenuGameFreeForAll;
        game->menu.battlefieldIndex = 0;
        game->StartGame(2);
        game->scoreGoal = Game::kNoScoreGoal;
        game->StartMatch(game->battlefieldNumber, MatchFlagFreeForAll, 7);
        game->ships[0].SetAiControlled();

        int boltHigh = 0;
        int instanceHigh = 0;
        std::size_t blocksAfterFirst = 0;
        double wall = 0.0;
        for (int m = 1; m <= minutes; ++m) {
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFramesPerMinute; ++f) {
                clock.AdvanceSeconds(kDt);
                FrameTime = kDt;
                GetScene().ClearLists();
                game->Update();
                int bolts = 0;
                for (const LaserShot* s = game->laserShots; s; s = s->next) ++bolts;
                if (bolts > boltHigh) boltHigh = bolts;
                const int instances = CountModelInstancesInUse();
                if (instances > instanceHigh) instanceHigh = instances;
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (m == 1) blocksAfterFirst = TrackedBlockCount();
            std::printf("minute %d: live blocks %zu, shots ended %.0f, hit %.0f\n", m,
                        TrackedBlockCount(), game->laserShotsEnded, game->laserShotsHit);
        }
        std::printf("sim speed: %.1fx (simulated seconds per wall second)\n",
                    minutes * 60.0 / (wall > 0.0 ? wall : 1e-9));
        std::printf("high-water: %d bolts of %d, %d model instances of %d\n", boltHigh,
                    LaserShot::kPoolSize, instanceHigh, ModelInstancePoolSize);
        std::printf("heap ratio: %.2f (live blocks minute %d / minute 1)\n",
                    blocksAfterFirst ? static_cast<double>(TrackedBlockCount()) /
                                           static_cast<double>(blocksAfterFirst)
                                     : 0.0,
                    minutes);
        game->Shutdown();
        SetGame(nullptr);
    }
    GetScene().ClearLists();
    Graphics::Cleanup();
    Graphics::UseSystem(nullptr);
    ZorlSound::Shutdown();
    ZorlSound::UseBackend(nullptr);
    SetTimerClock(nullptr);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder, ignored);
    return 0;
}
