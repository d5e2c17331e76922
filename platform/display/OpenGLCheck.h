#pragma once

#include <string>

namespace platform {

// Whether the graphics stack can run the game's renderer.
struct OpenGLCheckResult {
    bool ok = false;  // an OpenGL 2.1 (or later) compatibility context could be created
    int major = 0;    // the version of the context that was created; 0.0 when none was
    int minor = 0;
    std::string error;  // why not, when !ok
};

// Creates a hidden window with an OpenGL 2.1 compatibility context through SDL, reads the
// context's version and destroys both again. Writes no file and leaves no window behind.
OpenGLCheckResult CheckOpenGL21();

}  // namespace platform
