#pragma once

#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

// A fresh folder per test that is also the current folder while the test runs (the code
// under test writes its files into the current folder).
class ScratchFolder : public ScopedWorkDir {
public:
    ScratchFolder() : ScopedWorkDir("scratch") {}
    static std::string Read(const std::string& name) { return ReadBytes(name); }
    static void Write(const std::string& name, const std::string& bytes) {
        WriteBytes(name, bytes);
    }
};
