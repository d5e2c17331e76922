// Runs the launcher's start-up under a locale with a decimal comma: Qt takes the user's
// locale when the QApplication is built, so this must happen before it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include <gtest/gtest.h>

#include "LocaleTestState.h"

namespace {

// Builds de_DE.UTF-8 into a private folder (no system locale needs to be installed).
bool BuildCommaLocale(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" +
                                (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(folder / "de_DE.UTF-8");
}

}  // namespace

bool g_commaLocaleAvailable = false;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    const std::filesystem::path locales =
        std::filesystem::temp_directory_path() / ("korvane-locale-" + std::to_string(getpid()));
    g_commaLocaleAvailable = BuildCommaLocale(locales);
    if (g_commaLocaleAvailable) {
        setenv("LOCPATH", locales.c_str(), 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
    int result;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::remove_all(locales, error);
    return result;
}
