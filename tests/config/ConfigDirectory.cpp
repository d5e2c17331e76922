/*
 * Sets up and releases the working directory around each test and passes text to the byte-level
 * file helpers.
 */
#include "ConfigDirectory.h"

#include "tests/support/FileBytes.h"

void ConfigDirectory::SetUp() {
    // This must come first, since the next line reads the path from it.
    m_workDir.emplace("config");
    m_directory = m_workDir->Path();
}

void ConfigDirectory::TearDown() {
    m_workDir.reset();
}

void ConfigDirectory::WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, text);
}

std::string ConfigDirectory::ReadText(const std::string& path) {
    return ReadBytes(path);
}

bool ConfigDirectory::Exists(const std::string& path) {
    return std::filesystem::exists(path);
}
