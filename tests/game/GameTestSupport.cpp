/*
 * Runs a whole Game inside a test, driven frame by frame. The first fixture to start copies the
 * game data to a temporary folder, and later fixtures in the same process work in that copy. SetUp
 * puts the substitute graphics system, sound backend and clock in place before it creates the
 * Game; TearDown removes them after the Game is gone.
 */
#include "tests/game/GameTestSupport.h"

#include <system_error>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "sound/ZorlSound.h"

namespace fs = std::filesystem;

namespace {

// The copy lives until the test program ends.
struct FolderCopy {
    FolderCopy() {
        path = fs::temp_directory_path() /
               ("korvane-gamedata-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::error_code ignored;
        // A leftover folder of this name has to go first: fs::copy without an overwrite option
        // throws on a file that already exists.
        fs::remove_all(path, ignored);
        fs::copy(KORVANE_DATA_DIR, path, fs::copy_options::recursive);
        for (const char* program : {"korvane", "launcher"}) fs::remove(path / program, ignored);
    }
    ~FolderCopy() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

}  // namespace

const fs::path& GameFolderCopy() {
    static FolderCopy copy;
    return copy.path;
}

void GameFixture::SetUp() {
    previous_ = fs::current_path();
    fs::current_path(GameFolderCopy());
    Graphics::UseSystem(&system_);
    ZorlSound::UseBackend(&sound_);
    ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
    platform::SeedRandom(kSeed);
    SetTimerClock(&clock_);
    FrameTime = kDt;
    game_ = Game::Create();
    SetGame(game_.get());
    game_->Init();
}

void GameFixture::TearDown() {
    // TearDown also runs when the device check in SetUp fails, and then no Game was made.
    if (game_) game_->Shutdown();
    SetGame(nullptr);
    game_.reset();
    GetScene().ClearLists();
    Graphics::Cleanup();
    Graphics::UseSystem(nullptr);
    ZorlSound::UseBackend(nullptr);
    SetTimerClock(nullptr);  // the clock goes with the fixture
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void GameFixture::Frame(float dt) {
    clock_.AdvanceSeconds(dt);
    FrameTime = dt;
    GetScene().ClearLists();
    game_->Update();
}

void GameFixture::Run(float seconds, float dt) {
    // Adding a half rounds to the nearest frame, so 0.99 s at 1/60 s is 59.4 and gives 59 frames.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void StartSkirmish(Game& game, int battlefieldChoice, int ship) {
    game.menu.networkChoice = false;
    game.menu.gameType = MenuGameFreeForAll;
    game.menu.battlefieldIndex = battlefieldChoice;
    game.menu.chosenShip = ship;
    // The menu closes as it hands the start to the Game.
    game.menu.SetScreen(MenuScreenNone);
    game.StartGame(2);
}
