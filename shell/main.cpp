// The game's entry point: refuses a second running copy, answers the launcher's version
// query, creates the one Game and the window, reads the shared configuration, brings the
// subsystems up in a fixed order, runs the main loop until the player quits and tears
// everything down in reverse. One thread.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/GameConfig.h"
#include "core/DebugTrace.h"
#include "core/NetworkPort.h"
#include "core/Version.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "game/GameCampaignHooks.h"
#include "input/ApplyInputConfig.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "platform/clock/WallClock.h"
#include "platform/rand/Random.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/Window.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/ProcTexManager.h"
#include "render/Scene.h"
#include "render/ScreenText.h"
#include "render/SpaceEffects.h"
#include "shell/CommandLine.h"
#include "shell/GameConfigInstance.h"
#include "shell/StartupSettings.h"
#include "sound/Music.h"
#include "sound/ZorlSound.h"
#include "ui/ChatBox.h"

namespace {

constexpr const char* kWindowClass = "Korvane";
constexpr const char* kWindowTitle = "Korvane";
constexpr int kExitOtherCopyRuns = 255;  // -1 as the process status
constexpr int kExitNoWindow = 1;

// Everything the entry function owns, from start-up to shutdown.
struct Program {
    std::string commandLine;
    platform::SingleInstance instance;
    std::unique_ptr<Game> game;
    platform::Window window;
    StartupSettings settings;
    // The 2D draw lists, handed to the Game once the device and the font exist.
    Overlay overlay;
    // The message box the overlay places and draws; the Game adds its lines.
    ChatBox chatBox;
    bool graphicsUp = false;  // InitD3D and InitGeometry succeeded: Game::Init ran
    bool quit = false;
    bool firstFrameReported = false;
};

// The window's message procedure: what each message does before the next pass.
void WindowProc(Program& program, const platform::WindowMessage& message) {
    switch (message.type) {
        case platform::WindowMessageType::Close:
            program.window.PostQuit();
            break;
        case platform::WindowMessageType::Activate:
            if (message.wParam == 0)
                Mouse::Unacquire();
            else
                Mouse::Acquire();
            break;
        case platform::WindowMessageType::KeyDown:
            Input::OnKey(message.wParam, true, message.repeat);
            break;
        case platform::WindowMessageType::KeyUp:
            Input::OnKey(message.wParam, false);
            break;
        default:
            break;
    }
}

// Start-up up to the running loop. Answers -1 to go on, or the exit code to end with.
int StartUp(Program& program) {
    if (program.instance.Claim(kWindowClass) == platform::SingleInstance::Result::AlreadyRuns)
        return kExitOtherCopyRuns;

    platform::SeedRandom(static_cast<std::uint32_t>(platform::WallClockSeconds()));

    if (IsVersionQuery(program.commandLine)) {
        std::printf("version=%s", GetVersionString());
        std::fflush(stdout);
        return 0;
    }

    program.game = Game::Create();
    SetGame(program.game.get());
    Game& game = *program.game;

    if (!program.window.Create(kWindowClass, kWindowTitle, 800, 600)) {
        std::fprintf(stderr, "korvane: cannot create the window: %s\n",
                     platform::Window::LastError());
        return kExitNoWindow;
    }

    // The key and joystick-button slots hold their defaults before the configuration's.
    Input::SetDefaultBindings();

    // The game reads the configuration from this one file and never writes it.
    GameConfig& config = GetGameConfig();
    config.Load(GameConfig::FileName);
    program.settings = ReadStartupSettings(config);
    ApplyConfiguredPort(program.settings);
    ApplyInputConfig(config);
    int width = 0, height = 0;
    WindowSizeFor(program.settings, width, height);
    program.window.SetClientSize(width, height);

    SetMusicEnabled(!program.settings.musicMuted);
    SetMusicVolume(program.settings.musicVolume);

    // The device takes the configured size as it is: a size of 0 or below 640 by 480 means
    // the desktop's. A device that cannot be made skips the game's loading and the loop;
    // the shutdown still runs and the exit code is 0.
    DebugTrace("Initializing D3D\n");
    if (Graphics::InitD3D(program.window.NativeHandle(), program.settings.width,
                          program.settings.height, program.settings.depth,
                          !program.settings.fullscreen) < 0) {
        DebugTrace("Failed in Graphics::InitD3D\n");
        return -1;
    }
    BitmapFont::Init();
    Graphics::SetScreenTextFlush(&ScreenText::Flush);
    if (Graphics::InitGeometry() < 0) {
        DebugTrace("Failed to perform Graphics::InitGeometry\n");
        return -1;
    }
    Graphics::SetClearColour(0, 0, 0);
    Graphics::SetDebugTextColour(255, 0, 0);
    program.graphicsUp = true;
    game.overlay = &program.overlay;
    program.overlay.SetChatBox(&program.chatBox);
    game.chatBox = &program.chatBox;
    SetDialogueModeHook(&ForwardDialogueModeToGame);
    // The scene's backdrop (stars, dust, flare) and the animated procedural textures.
    GetScene().SetEffects(&GetSpaceEffects());
    ProcTexManager::Install();

    LoadMusicList();
    game.joystickMode = !program.settings.useMouse;
    game.Init();
    // The sound device is open from Game::Init on.
    ZorlSound::SetMasterVolume(program.settings.effectsVolume);

    game.invertedControls = program.settings.inverted;

    // The debug read-outs are queued once: the overlay shows them in the first frame.
    game.screenItems.statusBox.SetRect(ScreenWidth - 181, 82, 180, 32);
    game.screenItems.statusBox.SetColour(200, 200, 200, false);
    game.screenItems.cameraLabelBox.SetColour(220, 240, 240, false);
    program.overlay.AddTextBox(&game.screenItems.statusBox);
    program.overlay.AddTextBox(&game.screenItems.cameraLabelBox);

    Mouse::CreateDirectInput(program.window.NativeHandle());
    Mouse::Init();
    program.overlay.SetCursor(&Mouse::Cursor());

    DebugTrace("Command Line: '%s'\n", program.commandLine.c_str());
    std::string switchText;
    if (ServerSwitchText(program.commandLine, switchText))
        game.JoinFromCommandLine(switchText.c_str());
    if (HostSwitchText(program.commandLine, switchText))
        game.HostFromCommandLine(switchText.c_str());

    program.window.Show();
    return -1;
}

// One frame of the game.
void RunFrame(Program& program) {
    Scene& scene = GetScene();
    scene.ClearLists();
    program.game->Update();
    Mouse::Poll();
    program.overlay.PlaceChatBox();
    if (!program.game->frameDrawn) {
        scene.SetupCamera(*Graphics::Device());
        Graphics::BeginFrame();
        scene.Draw();
        program.overlay.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }

    if (!program.firstFrameReported) {
        program.firstFrameReported = true;
        // Start-up timing (bench/startup) watches for this line.
        if (std::getenv("KORVANE_STARTUP_MARKER")) {
            std::fputs("korvane: first frame\n", stderr);
            std::fflush(stderr);
        }
    }
    // Frame pacing (bench/announce) reads one line per frame with the monotonic time.
    static const bool frameMarker = std::getenv("KORVANE_FRAME_MARKER") != nullptr;
    if (frameMarker) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "korvane: frame %.6f\n", std::chrono::duration<double>(now).count());
        std::fflush(stderr);
    }
}

// One pass of the main loop: one window message, or else one frame. False once the pass
// in which the quit flag became set has run.
bool RunPass(Program& program) {
    if (program.instance.TakeRaiseRequest()) program.window.BringToFront();

    platform::WindowMessage message;
    const bool hasMessage = program.window.PeekMessage(message);
    if (hasMessage && message.type == platform::WindowMessageType::Quit) program.quit = true;
    if (program.game->menu.quitRequest) program.quit = true;

    if (hasMessage) {
        WindowProc(program, message);
    } else if (Graphics::IsDeviceLost()) {
        // While the device is lost a pass only retries the reset; a failed reset ends the
        // program with exit code 3 inside TryRestoreDevice.
        if (Graphics::TryRestoreDevice()) DebugTrace("FOCUS REESTABLISHED. I think.\n");
    } else {
        RunFrame(program);
    }
    return !program.quit;
}

// Shutdown in reverse order of start-up.
int ShutDown(Program& program) {
    if (program.game && program.game->IsMultiplayer()) program.game->LeaveMultiplayer(true);
    if (program.game && program.game->overlay) program.overlay.Shutdown();
    if (program.game) program.game->Shutdown();
    Graphics::Cleanup();
    Mouse::Shutdown();
    program.window.Destroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Program program;
    program.commandLine = JoinCommandLine(argc, argv);

    // A start-up that ends early skips the loop and the shutdown.
    int code = StartUp(program);
    if (code < 0) {
        if (program.graphicsUp) {
            while (RunPass(program)) {}
        }
        code = ShutDown(program);
    }

    program.game.reset();
    SetGame(nullptr);
    return code;
}
