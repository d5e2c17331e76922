/*
 * Copies the start-up values out of the configuration and derives the network port and window size
 * from the copy.
 */
#include "shell/StartupSettings.h"

#include "config/GameConfig.h"
#include "core/NetworkPort.h"

StartupSettings ReadStartupSettings(const GameConfig& config) {
    StartupSettings s;
    s.width = config.GetWidth();
    s.height = config.GetHeight();
    s.depth = config.GetDepth();
    s.fullscreen = config.IsFullscreen();
    s.musicMuted = config.IsMusicMuted();
    s.useMouse = config.UseMouse();
    s.inverted = config.IsInverted();
    s.port = config.GetPort();
    s.musicVolume = static_cast<float>(config.GetMusicVolume());
    s.effectsVolume = static_cast<float>(config.GetEffectsVolume());
    return s;
}

bool ApplyConfiguredPort(const StartupSettings& settings) {
    if (settings.port <= 0) return false;
    // Only the low 16 bits are kept: 70000 becomes 4464. A port of 0 or less never gets here and
    // leaves NetworkPort as it was.
    NetworkPort = settings.port & 0xFFFF;
    return true;
}

void WindowSizeFor(const StartupSettings& settings, int& width, int& height) {
    // Both sides must be positive, or neither is used: 1024 x 0 gives 800 x 600.
    if (settings.width > 0 && settings.height > 0) {
        width = settings.width;
        height = settings.height;
    } else {
        width = 800;
        height = 600;
    }
}
