// Frames per second of the overlay alone, 800 x 600 windowed: first with the menu closed,
// then with the options screen open (panels, item faces, the bitmap-font labels drawn a
// glyph at a time, the device-font texts). Prints both rates and one "ratio" line: the
// closed rate over the open rate (the goal is at most 1.25).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/window/Window.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "ships/ShipData.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;

namespace {

// Six classes with names and descriptions as long as the real ones.
void FillShipClasses() {
    ClearShipData();
    ShipDataCount = 6;
    for (int i = 0; i < 6; ++i) {
        std::snprintf(ShipData[i].ShipName, sizeof ShipData[i].ShipName, "Class %d", i);
        std::snprintf(ShipData[i].desc, sizeof ShipData[i].desc,
                      "A strike fighter with a forward-heavy wing and twin canted fins. Light "
                      "armour keeps it quick, and its special wraps the hull in a ring of "
                      "fire that burns anything caught close by.");
        ShipData[i].playable = true;
    }
}

double FramesPerSecond(platform::Window& window, Overlay& overlay, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        platform::WindowMessage message;
        while (window.PeekMessage(message)) {}
        Graphics::BeginFrame();
        overlay.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return frames / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    // The pictures the menu loads, in a scratch folder that also takes its player.opt.
    const fs::path folder = fs::temp_directory_path() / "korvane-bench-overlay";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"buttons.jpg", "infltico.bmp", "font.tga"})
        fs::copy_file(fs::path(KORVANE_DATA_DIR) / name, folder / name);
    fs::current_path(folder);

    platform::Window window;
    if (!window.Create("KorvaneOverlayBench", "overlay bench", 800, 600)) {
        std::fprintf(stderr, "bench_overlay: no window: %s\n", platform::Window::LastError());
        return 1;
    }
    window.Show();
    if (Graphics::InitD3D(window.NativeHandle(), 800, 600, 32, true) < 0) {
        std::fprintf(stderr, "bench_overlay: no device\n");
        return 1;
    }
    BitmapFont::Init();
    Graphics::InitGeometry();
    FillShipClasses();

    Overlay overlay;
    {
        Menu menu;
        menu.Init();
        overlay.SetMenu(&menu);
        menu.SetScreen(MenuScreenNone);
        FramesPerSecond(window, overlay, 0.5);  // warm-up
        const double closed = FramesPerSecond(window, overlay, seconds);
        menu.SetScreen(MenuScreenOptions);
        const double open = FramesPerSecond(window, overlay, seconds);
        std::printf("menu closed: %.1f frames/s\noptions screen: %.1f frames/s\n", closed, open);
        std::printf("ratio %.3f (closed / options screen; goal at most 1.25)\n", closed / open);
        overlay.SetMenu(nullptr);
        menu.Shutdown();
    }
    Graphics::Cleanup();
    window.Destroy();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return 0;
}
