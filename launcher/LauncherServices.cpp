/*
 * Binds the launcher's hooks to the platform functions, the application's folder and the
 * configured server hosts.
 */
#include "launcher/LauncherServices.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "config/MatchServerHost.h"
#include "launcher/BuildSettings.h"

#include "platform/process/Process.h"

// Needs a live QCoreApplication, because applicationDirPath() depends on it. Fields not set here
// keep the defaults of the struct.
LauncherServices LauncherServices::System() {
    LauncherServices services;
    services.checkOpenGL = platform::CheckOpenGL21;
    services.displayModes = platform::EnumerateDisplayModes;
    services.startProgram = [](const std::vector<std::string>& argv, const std::string& directory,
                               std::string* error) {
        return platform::SpawnDetached(argv, directory, error);
    };
    services.openUrl = platform::OpenUrl;
    services.gameDirectory = QCoreApplication::applicationDirPath();
    services.endLauncher = [](int exitCode) {
        // The configuration was saved before the program started; nothing else is owed.
        std::fflush(nullptr);
        // _Exit runs no destructors or atexit handlers and need not flush stdio, hence the fflush
        // before it.
        std::_Exit(exitCode);
    };
    services.updateServerHost = UpdateServerHost();
    services.matchServerHost = MatchServerHost();
    return services;
}
