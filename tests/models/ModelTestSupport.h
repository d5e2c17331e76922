#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "models/ModelTemplate.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

// The working directory of a model test, with the MS_Models/ folder the library loads models
// from and caches their collision trees in.
class ModelWorkDir : public ScopedWorkDir {
public:
    explicit ModelWorkDir(const std::string& tag) : ScopedWorkDir("models-" + tag) {
        std::filesystem::create_directories(Path() / "MS_Models");
    }
};

// An open stdio stream over bytes held in memory (closed by the caller).
inline FILE* MemoryFile(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Loads a text model script held in memory into the template; the loader's answer.
inline bool LoadText(const std::string& text, ModelTemplate& t) {
    FILE* f = MemoryFile(text);
    const bool ok = t.LoadScript(f);
    std::fclose(f);
    return ok;
}

// Loads MilkShape bytes held in memory into the template (no collision cache); the
// loader's answer.
inline bool LoadMilkshapeBytes(const std::string& bytes, ModelTemplate& t,
                               ModelTemplate::TextureNames* names = nullptr,
                               const char* name = "test.ms3d") {
    FILE* f = MemoryFile(bytes);
    const bool ok = t.LoadMilkshape(f, names, name, false);
    std::fclose(f);
    return ok;
}
