#pragma once

#include <cstdint>

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Vec3.h"

// A textured quad stretched between two world points and turned about that line so that
// its face looks at the scene's camera: laser bolts, lightning segments, trail segments.
// Drawn additively without culling, each frame from its own small managed buffer.
class BeamQuad : public Drawable {
public:
    BeamQuad() = default;
    // Gives the texture back and releases the buffer.
    ~BeamQuad();
    BeamQuad(const BeamQuad&) = delete;
    BeamQuad& operator=(const BeamQuad&) = delete;

    // Loads the texture (not permanent; colour-keyed loads take key 0xFF000000, A8R8G8B8)
    // and gives the previous one back; null means untextured. Makes the vertex buffer when
    // there is none, whatever the texture's fate. True when the texture came (or none was
    // asked for) and the buffer exists.
    bool SetTexture(const char* name, bool colourKeyed);
    // colour = 0xFFrrggbb; each channel is clamped to 0..255.
    void SetColour(int r, int g, int b);
    void SetCell(float u0, float v0, float du, float dv);
    // The quad from start to end; nothing without a buffer or when it cannot be locked.
    void Draw(const platform::Matrix4* parent) override;
    // Gives the texture back and releases the buffer; the next SetTexture makes them again.
    // Owners of long-lived quads (static pools) call it before the device goes away.
    void ReleaseDeviceObjects() override;

    platform::GfxTexture* Texture() const { return texture_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }

    platform::Vec3 start;
    platform::Vec3 end;
    std::uint32_t colour = 0xFFFFFFFFu;
    float width = 2.0f;  // half the quad's width
    float u0 = 0.0f;
    float v0 = 0.0f;
    float du = 0.25f;
    float dv = 0.5f;

private:
    platform::GfxTexture* texture_ = nullptr;
    platform::GfxVertexBuffer* buffer_ = nullptr;
};
