#pragma once

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

// A glowing cap of a ship's shield sphere that flashes toward the side a shot hit: two rings
// of fifteen points between which an additive strip is drawn, widening and darkening over
// the flash's 0.333 s. Every shield shares one texture, "shieldmap.bmp".
class ShieldHitEffect final : public Drawable {
public:
    static constexpr int kVertices = 30;
    static constexpr float kFlashTime = 0.333f;

    ShieldHitEffect() = default;
    // Releases the buffer (the shared texture stays with the texture cache).
    ~ShieldHitEffect();
    ShieldHitEffect(const ShieldHitEffect&) = delete;
    ShieldHitEffect& operator=(const ShieldHitEffect&) = delete;

    // Stores the radius, loads the shared texture once and makes the buffer when missing.
    void Init(float radius);
    // A new flash toward the direction (from the centre); ignored while the last flash has
    // more than 0.0999 s to go.
    void Hit(const platform::Vec3& direction);
    // Runs the flash down by FrameTime and writes the rings; alternate picks the hardened
    // shield's colours.
    void Update(bool alternate);
    void Draw(const platform::Matrix4* parent) override;
    // Releases the buffer; the next Init makes a new one.
    void ReleaseDeviceObjects() override;

    // The shared texture back to the cache and forgotten (at graphics shutdown).
    static void ReleaseSharedTexture();
    static platform::GfxTexture* SharedTexture();

    platform::GfxVertexBuffer* Buffer() const { return buffer_; }
    const platform::Matrix4& Orientation() const { return orientation_; }
    const platform::Vec3& HitDirection() const { return hitDirection_; }
    float TextureOffset() const { return textureOffset_; }

    platform::Vec3 centre;
    float radius = 5.0f;
    float life = -1.0f;

private:
    platform::GfxVertexBuffer* buffer_ = nullptr;
    platform::Matrix4 orientation_;
    platform::Vec3 hitDirection_{0, 0, 1};
    float textureOffset_ = 0.0f;
};
