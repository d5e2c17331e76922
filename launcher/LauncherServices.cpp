#include "launcher/LauncherServices.h"

#include <QCoreApplication>

#include "platform/process/Process.h"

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
    return services;
}
