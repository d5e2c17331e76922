#include "platform/display/OpenGLCheck.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/display/SdlVideoSession.h"

namespace platform {

OpenGLCheckResult CheckOpenGL21()
{
    OpenGLCheckResult result;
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
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        result.error = std::string("no OpenGL window: ") + SDL_GetError();
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        result.error = std::string("no OpenGL context: ") + SDL_GetError();
    } else {
        if (SDL_GL_MakeCurrent(window, context) == 0) {
            const int version = epoxy_gl_version();
            result.major = version / 10;
            result.minor = version % 10;
            result.ok = epoxy_is_desktop_gl() && version >= 21;
            if (!result.ok)
                result.error = "OpenGL 2.1 is not available";
        } else {
            result.error = std::string("context not usable: ") + SDL_GetError();
        }
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return result;
}

} // namespace platform
