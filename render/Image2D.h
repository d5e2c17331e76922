#pragma once

#include <cstdint>

#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"

// A textured screen rectangle in pixels: menus, HUD, chat box, lens flare, cursor and the
// loading screens draw with it. The owner sets position, size and texture cell directly;
// Load takes the texture from the scene's texture cache and creates the 4-vertex buffer.
// The render states are the caller's (the overlay's 2D state). Main thread only.
class Image2D {
public:
    Image2D() = default;
    virtual ~Image2D();
    Image2D(const Image2D&) = delete;
    Image2D& operator=(const Image2D&) = delete;

    // Gives back the current texture; a name loads one (".tga" names as A8R8G8B8, others
    // R5G6B5), null leaves the image untextured; then makes the vertex buffer (an existing
    // buffer is kept). False when the texture cannot be loaded or the buffer not created.
    bool Load(const char* fileName, bool colourKeyed, std::uint32_t colourKey);
    // 0xFFrrggbb for a of 255; any other a gives the alpha byte 0x0A.
    void SetColour(int r, int g, int b, int a);
    // Nothing without a buffer or when it cannot be locked.
    virtual void Draw();

    int x = 0;
    int y = 0;
    int height = 0;
    int width = 0;
    // Drawn in the overlay's first image layer, under the others.
    bool underlay = false;
    platform::GfxTexture* texture = nullptr;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float du = 0.0f;
    float dv = 0.0f;
    platform::GfxVertexBuffer* vertexBuffer = nullptr;
    std::uint32_t colour = 0xFFFFFFFFu;
    // Turned by 90 degrees.
    bool rotated = false;

protected:
    // Sets the stream, format and stage-0 texture and draws the strip.
    void DrawStrip();
};
