#pragma once

#include <fstream>
#include <string>

#include "tests/support/ScopedWorkDir.h"

// A fresh folder per test that is also the current folder while the test runs (the code
// under test writes its files into the current folder).
class ScratchFolder : public ScopedWorkDir {
public:
    ScratchFolder() : ScopedWorkDir("shell") {}
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
};
