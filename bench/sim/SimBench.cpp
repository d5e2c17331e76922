// The title match's cost. Headless: simulated seconds per wall second of the title match's
// simulation (Game::Update at a fixed frame time, the scene lists filled) on the recording
// device; the drawing is what the second figure measures. Drawn: under a display, the wall time of
// a drawn title-match frame on the GL device at 800 x 600 against an empty frame, in the same run.
// Each result is one line with the word "ratio". Run from anywhere: bench_sim <game folder>
// [simulated seconds]; the drawn part needs a display (xvfb-run).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/gfx/GlWindow.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

void DrawFrame(Game& game) {
    Scene& scene = GetScene();
    scene.ClearLists();
    FrameTime = kDt;
    game.Update();
    scene.SetupCamera(*Graphics::Device());
    Graphics::BeginFrame();
    scene.Draw();
    Graphics::BeginText();
    Graphics::EndFrame();
}

std::unique_ptr<Game> StartTitleMatch() {
    platform::SeedRandom(1);
    std::unique_ptr<Game> game = Game::Create();
    SetGame(game.get());
    game->Init();
    return game;
}

void StopGame(std::unique_ptr<Game>& game) {
    game->Shutdown();
    SetGame(nullptr);
    game.reset();
    Graphics::Cleanup();
}

// Simulated seconds per wall second on the recording device: the title match, or with a
// battlefield type the title match's ten AI ships moved onto that battlefield.
double Headless(float seconds, int battlefield = -1) {
    platform::RecordingSystem system;
    Graphics::UseSystem(&system);
    Graphics::InitD3D(nullptr, 800, 600, 32, true);
    std::unique_ptr<Game> game = StartTitleMatch();
    if (battlefield >= 0) game->StartMatch(battlefield, MatchFlagTitle | MatchFlagFreeForAll, 10);
    const int frames = static_cast<int>(seconds / kDt);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        GetScene().ClearLists();
        FrameTime = kDt;
        game->Update();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    StopGame(game);
    Graphics::UseSystem(nullptr);
    return frames * kDt / wall;
}

// Milliseconds per frame, over a number of frames after a warm-up.
template <typename F>
double MsPerFrame(F frame, int frames) {
    for (int i = 0; i < 30; ++i) frame();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

bool Drawn(int frames, double& titleMs, double& emptyMs) {
    platform::GlWindow window;
    if (!window.Create("bench_sim", 800, 600)) return false;
    if (Graphics::InitD3D(window.NativeHandle(), 800, 600, 32, true) < 0) return false;
    emptyMs = MsPerFrame(
        [&] {
            window.Pump();
            GetScene().ClearLists();
            Graphics::BeginFrame();
            GetScene().Draw();
            Graphics::BeginText();
            Graphics::EndFrame();
        },
        frames);
    std::unique_ptr<Game> game = StartTitleMatch();
    titleMs = MsPerFrame(
        [&] {
            window.Pump();
            DrawFrame(*game);
        },
        frames);
    StopGame(game);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_sim <game folder> [simulated seconds]\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    const float seconds = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 180.0f;

    const double speed = Headless(seconds);
    std::printf(
        "headless title match: %.0f simulated seconds per second, ratio %.1f (goal >= 300)\n",
        speed, speed);

    // The world's cost: the junkyard's 18 scenery objects in the collision pass, and the
    // four wells with their streams, each against the same fight in empty space.
    const double emptySpace = Headless(seconds, 0);
    for (const auto& [type, name] :
         {std::pair{5, "Space Junkyard"}, std::pair{4, "Push and Pull"}}) {
        const double field = Headless(seconds, type);
        std::printf(
            "%s: %.0f simulated seconds per second against %.0f in Empty Space, slowdown "
            "ratio %.2f (goal <= 1.5; speed goal >= 300)\n",
            name, field, emptySpace, emptySpace / field);
    }

    double title = 0, empty = 0;
    if (Drawn(300, title, empty))
        std::printf(
            "drawn title match at 800x600: %.2f ms against %.2f ms empty, ratio %.2f (goal <= 2)\n",
            title, empty, title / empty);
    else
        std::printf("drawn title match: no display, skipped\n");
    return 0;
}
