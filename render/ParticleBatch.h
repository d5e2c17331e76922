#pragma once

#include <cstdint>

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Vec3.h"

// One particle of a batch: the batch reads only these.
struct Particle {
    bool used = false;
    platform::Vec3 position;
    std::uint32_t colour = 0;
};

// 72 camera-facing additive quads of one texture, each drawn at its particle's position
// with its own world matrix over shared quad geometry. Copies are not allowed: the batch
// owns its texture reference and buffer.
class ParticleBatch : public Drawable {
public:
    static constexpr int kParticles = 72;

    ParticleBatch() = default;
    // Release.
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Gives the old texture back and loads the new one (permanent, colour-keyed with the
    // key). The batch is ready to draw afterwards whatever the load gave: a texture that
    // failed leaves it untextured. Answers the texture.
    platform::GfxTexture* SetTexture(const char* name, std::uint32_t colourKey,
                                     platform::GfxFormat format);
    // The first free slot, now used; -1 when all 72 are.
    int AllocParticle();
    // Slot i, or null outside 0..71.
    Particle* GetParticle(int i);
    const Particle* GetParticle(int i) const;
    // Marks slot i free (ignored outside 0..71).
    void FreeParticle(int i);
    // Forgets the texture and buffer without giving them back: all free, not ready, no
    // vertices, half-size 1.0.
    void Clear();
    // All free; the texture given back (not forced) and the buffer released.
    void Release();
    // Writes the quads of the used slots (made on first use). A buffer that cannot be made
    // dumps the tagged allocation table and ends the program with exit code -9.
    void FillVertexBuffer();
    void Draw(const platform::Matrix4* parent) override;

    bool Ready() const { return ready_; }
    int VertexCount() const { return vertexCount_; }
    platform::GfxTexture* Texture() const { return texture_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }

    float halfSize = 1.0f;

protected:
    Particle particles_[kParticles];

private:
    platform::GfxVertexBuffer* buffer_ = nullptr;
    platform::GfxTexture* texture_ = nullptr;
    int vertexCount_ = 0;
    bool ready_ = false;
};
