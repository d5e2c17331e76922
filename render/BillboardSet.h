#pragma once

#include <cstdint>

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Vec3.h"

// Up to 32 camera-facing additive sprites, each with its own position, size, texture cell
// and colour, over one texture; only changed sprites are rewritten, and only when some
// sprite changed. Explosions, the starfield's flares and the ships' sparks build on it.
class BillboardSet final : public Drawable {
public:
    static constexpr int kSprites = 32;

    struct Sprite {
        bool active = false;
        bool changed = false;  // written into the buffer at the next build
        platform::Vec3 position;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float du = 1.0f;
        float dv = 1.0f;
        std::uint32_t colour = 0xFFFFFFFFu;
    };

    BillboardSet() = default;
    // ReleaseDeviceObjects.
    ~BillboardSet();
    BillboardSet(const BillboardSet&) = delete;
    BillboardSet& operator=(const BillboardSet&) = delete;

    // Copies the sprite into the first inactive entry, active and changed; -1 when all 32
    // are active.
    int Add(const Sprite& sprite);
    // Gives the old texture back and loads the new one (permanent, colour-keyed with the
    // key); a failed load leaves none.
    void SetTexture(const char* name, std::uint32_t colourKey, platform::GfxFormat format);
    // Entry i (0..31), which the owner may change; MarkChanged has it rewritten.
    Sprite& Entry(int i) { return sprites_[i]; }
    const Sprite& Entry(int i) const { return sprites_[i]; }
    void MarkChanged(int i);
    // Every entry inactive.
    void DeactivateAll();
    int ActiveCount() const;
    // Writes the changed active entries (the buffer is made on first use).
    void BuildVertexBuffer();
    void Draw(const platform::Matrix4* parent) override;
    // Gives the texture back (not forced) and releases the buffer.
    void ReleaseDeviceObjects() override;

    platform::GfxTexture* Texture() const { return texture_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }
    bool NeedsRebuild() const { return rebuild_; }

    bool noZWrites = true;

private:
    Sprite sprites_[kSprites];
    platform::GfxVertexBuffer* buffer_ = nullptr;
    platform::GfxTexture* texture_ = nullptr;
    bool rebuild_ = false;
};
