// The launcher: the options program beside the game.
#include <QApplication>
#include <QDir>

#include "launcher/LauncherApp.h"
#include "launcher/LauncherServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LauncherApp::KeepCNumericLocale();
    // The settings file and the game live in the launcher's folder, wherever it was
    // started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    LauncherApp launcher(LauncherServices::System());
    return launcher.InitInstance();
}
