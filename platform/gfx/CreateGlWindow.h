#pragma once

namespace platform {

// Opens a shown SDL window whose visual suits an OpenGL 2.1 context: double-buffered, 8 bits
// per colour channel, 24-bit depth. SDL's video must already be started. Returns the
// SDL_Window*, or null when no window could be made.
void* CreateGlWindow(const char* title, int width, int height);

}  // namespace platform
