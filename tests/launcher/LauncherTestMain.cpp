// The launcher's tests run with one QApplication on Qt's offscreen platform.
#include <clocale>
#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

#include "launcher/LauncherApp.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    LauncherApp::KeepCNumericLocale();
    return RUN_ALL_TESTS();
}
