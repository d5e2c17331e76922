#pragma once

class GameConfig;

// The settings the start-up reads from the configuration once, in one place.
struct StartupSettings {
    int width = 0;
    int height = 0;
    int depth = 0;
    bool fullscreen = false;
    bool musicMuted = false;
    bool useMouse = false;
    bool inverted = false;
    int port = 0;
    float musicVolume = 0.0f;
    float effectsVolume = 0.0f;
};

// Reads the graphics, audio, input and network settings.
StartupSettings ReadStartupSettings(const GameConfig& config);

// The configured port when above 0 (cut to 16 bits) replaces NetworkPort; true then.
bool ApplyConfiguredPort(const StartupSettings& settings);

// The window size: the configured back buffer, or 800 by 600 when either is not above 0.
void WindowSizeFor(const StartupSettings& settings, int& width, int& height);
