#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/display/DisplayModes.h"
#include "platform/display/OpenGLCheck.h"
#include "platform/http/HttpClient.h"

// What the launcher asks of the system, in one place, so tests can stand in for the
// display, the graphics driver and the programs it starts.
struct LauncherServices {
    std::function<platform::OpenGLCheckResult()> checkOpenGL;
    std::function<platform::DisplayModeList()> displayModes;
    // Starts a program detached; false with a reason when it could not be started.
    std::function<bool(const std::vector<std::string>& argv, const std::string& directory,
                       std::string* error)>
        startProgram;
    std::function<bool(const std::string& url)> openUrl;
    // The folder of the game program (the launcher's own folder); the update document and
    // downloaded updates are written there.
    QString gameDirectory;
    // Ends the launcher at once with that exit code (after the game or an update started).
    std::function<void(int exitCode)> endLauncher;

    // The update server and the match server: host or host:port.
    std::string updateServerHost;
    std::string matchServerHost;
    // The time-outs of every request (the body ceiling is set per request).
    platform::HttpLimits httpLimits;
    // The whole start-up update check (probe and request) gets no longer than this, so a
    // silent server cannot hold the main window back.
    int startupCheckMs = 4000;
    // How long the game gets to answer "-version".
    int probeTimeoutMs = 1000;

    // The real system; gameDirectory is the folder of the running executable.
    static LauncherServices System();
};
