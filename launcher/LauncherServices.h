#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/display/DisplayModes.h"
#include "platform/display/OpenGLCheck.h"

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
    // The folder of the game program (the launcher's own folder).
    QString gameDirectory;

    // The real system; gameDirectory is the folder of the running executable.
    static LauncherServices System();
};
