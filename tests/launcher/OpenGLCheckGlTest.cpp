/*
 * Runs platform::CheckOpenGL21 on the real display and checks that it finds at least version 2.1
 * and leaves no files behind.
 */
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/OpenGLCheck.h"

// Needs an X display with Mesa (run under xvfb-run).
TEST(OpenGLCheckGlTest, ADisplayWithMesaPassesAndNothingIsWritten) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    std::random_device random;
    const auto home =
        std::filesystem::temp_directory_path() / ("korvane-glcheck-" + std::to_string(random()));
    std::filesystem::create_directories(home);
    // All three variables lead into one empty folder, so a cache or settings file written through
    // them makes is_empty fail below.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    const platform::OpenGLCheckResult result = platform::CheckOpenGL21();
    EXPECT_TRUE(result.ok) << result.error;
    // Folds the version into one number: 2.1 gives 21, 4.5 gives 45.
    EXPECT_GE(result.major * 10 + result.minor, 21);
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the check wrote below " << home;
    // The variables it set for itself are gone again.
    EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
    std::filesystem::remove_all(home);
}
