/*
 * Tests for desktop OpenGL 2.1 by creating a context on a hidden window and reading its version.
 * The steps depend on each other: video session, window, context, then making it current; the
 * first one that fails leaves its reason in the result. Teardown runs in reverse order, with the
 * session and the environment changes undone by destructors.
 */
#include "platform/display/OpenGLCheck.h"

#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/display/SdlVideoSession.h"

namespace platform {

namespace {

// Mesa opens (and creates) its shader cache in the user's cache folder with every context;
// the check compiles nothing, so it asks for no cache while it runs. A setting the user
// made is left as it is.
class NoShaderCache {
public:
    NoShaderCache() {
        for (const char* name : Names) {
            if (!std::getenv(name)) {
                setenv(name, "true", 1);
                // Remembered so that the destructor removes only the variables added here.
                m_set.push_back(name);
            }
        }
    }
    ~NoShaderCache() {
        for (const char* name : m_set) unsetenv(name);
    }
    NoShaderCache(const NoShaderCache&) = delete;
    NoShaderCache& operator=(const NoShaderCache&) = delete;

private:
    static constexpr const char* Names[] = {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"};
    std::vector<const char*> m_set;
};

}  // namespace

OpenGLCheckResult CheckOpenGL21() {
    OpenGLCheckResult result;
    // Declared before the session and so destroyed after it: the variables stay set until SDL's
    // video has been shut down.
    const NoShaderCache noCache;
    SdlVideoSession session;
    if (!session.ok()) {
        result.error = std::string("no display: ") + SDL_GetError();
        return result;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                          16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        result.error = std::string("no OpenGL window: ") + SDL_GetError();
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        result.error = std::string("no OpenGL context: ") + SDL_GetError();
    } else {
        if (SDL_GL_MakeCurrent(window, context) == 0) {
            // Needs a current context. The version comes as ten times major plus minor, so 31
            // splits into 3 and 1.
            const int version = epoxy_gl_version();
            result.major = version / 10;
            result.minor = version % 10;
            // The desktop test is needed because an OpenGL ES 3.0 context would report 30 and pass
            // the number check alone.
            result.ok = epoxy_is_desktop_gl() && version >= 21;
            if (!result.ok) result.error = "OpenGL 2.1 is not available";
        } else {
            result.error = std::string("context not usable: ") + SDL_GetError();
        }
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return result;
}

}  // namespace platform
