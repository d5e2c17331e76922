#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder under the system's temporary folder that is the working directory
// while the object lives (the code under test reads and writes its files there). The folder
// is named korvane-<tag>-<test suite>-<test>-<random number>, the test part only inside a
// running test. On destruction the previous working directory comes back and the folder is
// removed with everything in it, also when a test took its owner's permissions away.
class ScopedWorkDir {
public:
    explicit ScopedWorkDir(const std::string& tag);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
