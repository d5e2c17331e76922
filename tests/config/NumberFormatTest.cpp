/*
 * Checks that configuration numbers are written and read with a decimal point, whatever the C
 * locale says. The first test pins the text of single values; the second switches the whole
 * process to a locale with a decimal comma and takes a GameConfig through load, change, save and
 * summary.
 */
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/ConfigNumber.h"
#include "config/GameConfig.h"

TEST(GameConfigNumber, FormatsLikePrintfInTheCLocale) {
    EXPECT_EQ(FormatConfigReal(0.5), "0.500000");
    EXPECT_EQ(FormatConfigReal(0.00001f), "0.000010");
    EXPECT_EQ(FormatConfigReal(1.0), "1.000000");
    EXPECT_EQ(FormatConfigReal(-0.25), "-0.250000");
    // Six decimals are kept, so anything that rounds below the last one becomes zero.
    EXPECT_EQ(FormatConfigReal(0.0000004), "0.000000");
    EXPECT_EQ(FormatConfigReal(1234567.8906251), "1234567.890625");
    // The largest float has 39 digits before the point; with the point and six decimals that makes
    // 46 characters.
    EXPECT_EQ(FormatConfigReal(3.4028234663852886e38).size(), 46u);
    EXPECT_EQ(FormatConfigInt(0), "0");
    EXPECT_EQ(FormatConfigInt(-2147483647 - 1), "-2147483648");
}

namespace {

// A locale whose decimal separator is a comma: an installed one, or one built with
// localedef into the test directory.
bool UseCommaLocale(const std::filesystem::path& directory) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) return true;
    }
    const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                (directory / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    ::setenv("LOCPATH", directory.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class GameConfigCommaLocale : public ConfigDirectory {
protected:
    void TearDown() override {
        // The locale belongs to the process, so without this later tests would run with a decimal
        // comma.
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        ConfigDirectory::TearDown();
    }
};

}  // namespace

TEST_F(GameConfigCommaLocale, NumbersStayInTheCForm) {
    if (!UseCommaLocale(m_directory)) GTEST_SKIP() << "no locale with a decimal comma";
    char check[32];
    // Proves that the locale is in effect; otherwise the checks below would pass without testing
    // anything.
    std::snprintf(check, sizeof check, "%f", 0.5);
    ASSERT_STREQ(check, "0,500000") << "the locale does not use a decimal comma";

    GameConfig config;
    config.Load();
    EXPECT_DOUBLE_EQ(config.GetSensitivity(), 0.5);
    EXPECT_DOUBLE_EQ(config.GetEffectsVolume(), 1.0);
    config.SetMusicVolume(0.75f);
    config.SetSensitivity(0.0f);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("music=\"0.750000\""), std::string::npos);
    // A sensitivity of zero does not reach the file: it comes out as 0.00001.
    EXPECT_NE(saved.find("sensitivity=\"0.000010\""), std::string::npos);
    EXPECT_DOUBLE_EQ(config.GetMusicVolume(), 0.75);
    EXPECT_NE(config.BuildSettingsSummary().find("Music 75%"), std::string::npos);
}
