#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScopedWorkDir.h"

// Runs each test in a fresh empty directory of its own (KRConfig.xml is read from and
// written to the current directory), removed afterwards.
class ConfigDirectory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void WriteText(const std::string& path, const std::string& text);
    static std::string ReadText(const std::string& path);
    static bool Exists(const std::string& path);

    std::filesystem::path m_directory;

private:
    std::optional<ScopedWorkDir> m_workDir;
};
