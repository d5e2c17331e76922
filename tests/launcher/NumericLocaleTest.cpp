/*
 * Checks that LauncherApp::KeepCNumericLocale brings back the decimal point in a process that runs
 * under a comma locale. The single test first proves that the comma is in effect, makes the call,
 * and then follows its result through printf, scanf, a saved configuration and a graphics mode
 * line.
 */
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LocaleTestState.h"
#include "config/GameConfig.h"
#include "launcher/CGraphicsDlg.h"
#include "launcher/LauncherApp.h"

TEST(NumericLocaleTest, TheLauncherWritesNumbersWithADecimalPointUnderACommaLocale) {
    if (!g_commaLocaleAvailable) GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
    char text[32];
    std::snprintf(text, sizeof text, "%f", 0.5);
    // Fatal on purpose: if the point were already in use here, the checks below would pass without
    // proving anything.
    ASSERT_STREQ(text, "0,500000") << "the QApplication did not take the comma locale";

    LauncherApp::KeepCNumericLocale();
    std::snprintf(text, sizeof text, "%f", 0.5);
    EXPECT_STREQ(text, "0.500000");
    float parsed = 0;
    EXPECT_EQ(std::sscanf("0.25", "%f", &parsed), 1);
    EXPECT_FLOAT_EQ(parsed, 0.25f);
    // The rest of the user's locale stays.
    EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)), "C");

    const auto folder = std::filesystem::temp_directory_path() / "korvane-locale-config";
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    // The configuration is read back below by a bare relative name, so the current folder decides
    // which file is meant.
    std::filesystem::current_path(folder);
    {
        GameConfig config;
        config.Load();
        config.SetMusicVolume(0.5f);
        config.SetSensitivity(0.25f);
        config.Save();
    }
    std::ifstream in("KRConfig.xml");
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Step out of the folder before deleting it; bytes already holds the text.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EXPECT_NE(bytes.str().find("music=\"0.500000\""), std::string::npos);
    EXPECT_NE(bytes.str().find("sensitivity=\"0.250000\""), std::string::npos);
    EXPECT_EQ(CGraphicsDlg::ModeLine(1024, 768, 32), "1024 x  768 at 32 bits");
}
