/*
 * Draws one fixed batch of triangles with fixed-function OpenGL, from buffers and a texture that
 * the object owns. Create opens the window and context and uploads the data, and DrawFrame relies
 * on the result. The first frame also sends the lasting GL state; later frames just clear, point
 * GL at the arrays, load one modelview matrix per draw and swap. The destructor undoes whatever
 * Create managed to make.
 */
#include "platform/gfx/GlBaseline.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>

#include "platform/gfx/CreateGlWindow.h"

namespace platform {

// Works after a Create that stopped halfway, since each handle is tested before it is released. GL
// deletes names from the current context, so this one is made current first. The context goes
// before the window it draws to, and the video subsystem goes last.
GlBaseline::~GlBaseline() {
    if (context_) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
        if (texture_) glDeleteTextures(1, &texture_);
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On false, what was already made stays in the members for the destructor. GL copies the vertices,
// indices and texels during the call, so the caller's arrays need not outlive it. A GL error
// recorded in any of the setup calls also gives false.
bool GlBaseline::Create(int width, int height, const VertexXyzNormalDiffuseTex1* vertices,
                        std::uint32_t vertexCount, const std::uint16_t* indices,
                        std::uint32_t indexCount, const std::uint32_t* texels,
                        std::uint32_t texWidth, std::uint32_t texHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
    window_ = CreateGlWindow("baseline", width, height);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
    if (!context_) return false;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    // Swaps do not wait for the vertical retrace, which would otherwise hide the cost of a frame.
    SDL_GL_SetSwapInterval(0);

    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertexCount * sizeof(VertexXyzNormalDiffuseTex1), vertices,
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * 2, indices, GL_STATIC_DRAW);
    indexCount_ = indexCount;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL_BGRA with unsigned bytes fits a u32 ARGB texel, which a little-endian machine stores as
    // B, G, R, A.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(texWidth),
                 static_cast<GLsizei>(texHeight), 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
    glViewport(0, 0, width, height);
    return glGetError() == GL_NO_ERROR;
}

void GlBaseline::DrawFrame(const Matrix4& view, const Matrix4& projection, const Matrix4* worlds,
                           int worldCount, const GfxLight& light) {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The projection and the light are read on the first call only, so later calls must pass the
    // same ones. The view is still used for each draw below.
    if (!stateSet_) {
        stateSet_ = true;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_DITHER);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_LIGHTING);
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);

        Matrix4 zfix;
        // Turns z into 2z - w, so depth 0 lands on -1 and depth w on w, the range GL clips to.
        zfix.m[2][2] = 2.0f;
        zfix.m[3][2] = -1.0f;
        const Matrix4 proj = projection * zfix;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(proj.Data());
        glMatrixMode(GL_MODELVIEW);
        // GL transforms a light position by the modelview in force at the time of the call, so the
        // view must be loaded before the light is set.
        glLoadMatrixf(view.Data());
        const float pos[4] = {-light.direction.x, -light.direction.y, -light.direction.z, 0};
        const float diffuse[4] = {light.diffuse.r, light.diffuse.g, light.diffuse.b,
                                  light.diffuse.a};
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        // The same lighting the device sets up: no specular term, no global ambient.
        const float black[4] = {0, 0, 0, 1};
        const float white[4] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT0, GL_SPECULAR, black);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
        glEnable(GL_LIGHT0);
    }
    const GLsizei stride = sizeof(VertexXyzNormalDiffuseTex1);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Byte offsets into the 36-byte vertex: position 0, normal 12, colour 24, texture coordinates
    // 28.
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(12));
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(24));
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(28));
    for (int i = 0; i < worldCount; ++i) {
        const Matrix4 mv = worlds[i] * view;
        glLoadMatrixf(mv.Data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_SHORT, nullptr);
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void GlBaseline::Finish() {
    // A swap may return while GL still has queued work, so a timing has to end here.
    glFinish();
}

}  // namespace platform
