/*
 * Runs the launcher from start to exit: the single-instance check, the graphics check, then the
 * main window's modal loop. Each check can end the run early, and the exit status is 0 on every
 * path.
 */
#include "launcher/LauncherApp.h"

#include <clocale>
#include <utility>

#include <QObject>

#include "launcher/BuildSettings.h"
#include "launcher/LauncherDlg.h"
#include "launcher/LauncherMessageBox.h"
#include "launcher/SingleInstance.h"

LauncherApp::LauncherApp(LauncherServices services, QString runtimeDirectory)
    : m_services(std::move(services)), m_runtimeDirectory(std::move(runtimeDirectory)) {}

void LauncherApp::KeepCNumericLocale() {
    // A locale with a decimal comma would write "0,500000", and sscanf would stop at the comma and
    // read 0. Only the numeric category is changed, for the whole process.
    std::setlocale(LC_NUMERIC, "C");
}

QString LauncherApp::GraphicsCheckMessage(int major, int minor) {
    return QStringLiteral(
               "DirectX version %1.%2 was detected, but version 8.1 is required.\n"
               "Would you like to be directed to %3 for an update?")
        .arg(major)
        .arg(minor)
        .arg(QString::fromLatin1(DirectXDownloadPage));
}

int LauncherApp::InitInstance() {
    SingleInstance instance(m_runtimeDirectory);
    if (instance.Start() == SingleInstance::Role::Second) return 0;

    // The game needs an OpenGL 2.1 context; without one it cannot run at all.
    const platform::OpenGLCheckResult graphics = m_services.checkOpenGL
                                                     ? m_services.checkOpenGL()
                                                     : platform::OpenGLCheckResult{true, 2, 1, {}};
    // A service set without a checkOpenGL function counts as passing, with version 2.1.
    if (!graphics.ok) {
        const MessageAnswer answer = ShowMessageBox(
            nullptr, QStringLiteral("DirectX Version Check Failure"),
            GraphicsCheckMessage(graphics.major, graphics.minor), MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes && m_services.openUrl)
            m_services.openUrl(DirectXDownloadPage);
        return 0;
    }

    LauncherDlg dialog(m_services);
    // Connected before exec, which can already open boxes during its own start-up work.
    QObject::connect(&instance, &SingleInstance::raiseRequested, &dialog,
                     &LauncherDlg::BringToFront);
    dialog.exec();
    return 0;
}
