#pragma once

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

// A small textured cone behind an engine whose tip flickers: six outer points round the
// base and six inner points length behind it, drawn as one additive strip at four times the
// texture's brightness. The owner sets the shape, the orientation and the world position
// and rebuilds the cone every frame.
class ExhaustFlame final : public Drawable {
public:
    static constexpr int kVertices = 56;
    static constexpr int kDrawnVertices = 14;

    ExhaustFlame() = default;
    // ReleaseDeviceObjects.
    ~ExhaustFlame();
    ExhaustFlame(const ExhaustFlame&) = delete;
    ExhaustFlame& operator=(const ExhaustFlame&) = delete;

    // Stores the shape (a null base keeps the old one), takes "flame.bmp" and makes the
    // buffer.
    void Init(const platform::Vec3* base, float length, float radius);
    // Stores the shape only.
    void SetShape(const platform::Vec3* base, float length, float radius);
    // Writes the cone with a new flicker (the buffer is made when missing).
    void Rebuild();
    void Draw(const platform::Matrix4* parent) override;
    // Gives the texture back and releases the buffer.
    void ReleaseDeviceObjects() override;

    platform::GfxTexture* Texture() const { return texture_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }

    platform::Vec3 base;           // in the owner's frame
    platform::Vec3 worldPosition;  // set by the owner each frame
    float length = 0.0f;
    float radius = 0.0f;
    platform::Matrix4 orientation;  // set by the owner each frame

private:
    bool MakeBuffer();

    platform::GfxVertexBuffer* buffer_ = nullptr;
    platform::GfxTexture* texture_ = nullptr;
};
