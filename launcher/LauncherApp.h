#pragma once

#include <QString>

#include "launcher/LauncherServices.h"

// The launcher program: refuses to run beside another launcher (bringing that one to the
// front instead), checks that the graphics driver can run the game, then runs the main
// window until it closes.
class LauncherApp {
public:
    explicit LauncherApp(LauncherServices services, QString runtimeDirectory = QString());

    // The whole run; answers the program's exit status. Needs a QApplication.
    int InitInstance();

    // Qt takes the user's locale at start; numbers in files and in sscanf/printf must stay
    // in the C form ("0.500000"). Call right after the QApplication is constructed.
    static void KeepCNumericLocale();

    // The text of the box shown when the graphics check fails.
    static QString GraphicsCheckMessage(int major, int minor);

private:
    LauncherServices m_services;
    QString m_runtimeDirectory;
};
