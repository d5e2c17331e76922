/*
 * Creates the folder and enters it on construction, then leaves and removes it on destruction.
 * Nested objects must end in reverse order, since each returns to the directory it found.
 */
#include "tests/support/ScopedWorkDir.h"

#include <random>
#include <system_error>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

ScopedWorkDir::ScopedWorkDir(const std::string& tag) {
    std::string name = "korvane-" + tag;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        std::string test = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests are named Suite/Name/N.
        for (char& c : test) {
            // A slash would split the name into nested folders, and the destructor would remove
            // only the innermost.
            if (c == '/') c = '_';
        }
        name += "-" + test;
    }
    name += "-" + std::to_string(std::random_device{}());
    previous_ = fs::current_path();
    path_ = fs::temp_directory_path() / name;
    std::error_code ignored;
    // A failure here is ignored, but creating and entering the folder below throws.
    fs::remove_all(path_, ignored);
    fs::create_directories(path_);
    fs::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    // Leaves the folder first, as some systems refuse to remove the current directory. The error
    // codes keep filesystem errors from throwing out of the destructor.
    fs::current_path(previous_, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}
