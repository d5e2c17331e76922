#pragma once

#include <cstdint>

#include "platform/gfx/GfxResult.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"

class Overlay;

// A text in the bitmap font: one textured quad per glyph in a managed vertex buffer, laid
// out with word wrap inside a box. Built once by Set, moved and recoloured in place, and
// submitted to the overlay every frame it is to be seen. Main thread only.
class TextString {
public:
    TextString() = default;
    ~TextString();
    TextString(const TextString&) = delete;
    TextString& operator=(const TextString&) = delete;

    // Builds the glyph quads at (x, y) with the given scale; a box width below 1 means no
    // wrapping. A text without glyphs builds nothing and is not ready.
    platform::GfxResult Set(const char* text, float x, float y, float scale, float boxWidth,
                            float boxHeight);
    // Shifts every vertex so that the text's corner is (x, y).
    platform::GfxResult MoveTo(float x, float y);
    // Rewrites the vertex colours, only when the colour changes.
    platform::GfxResult SetColour(std::uint32_t argb);
    // Ready, in this colour, added to the overlay's texts; the index there, or -1.
    int Submit(Overlay& overlay, std::uint32_t argb);
    void Draw();
    void Release();

    bool Ready() const { return ready_; }
    bool Submitted() const { return submitted_; }
    int GlyphCount() const { return glyphCount_; }
    std::uint32_t Colour() const { return colour_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float boxHeight_ = 0.0f;
    float boxWidth_ = 0.0f;
    platform::GfxTexture* texture_ = nullptr;
    platform::GfxVertexBuffer* buffer_ = nullptr;
    bool submitted_ = false;
    std::uint32_t colour_ = 0xFFFFFFFFu;
    bool ready_ = false;
    int glyphCount_ = 0;
};
