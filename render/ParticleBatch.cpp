/*
 * Keeps a fixed pool of particle slots and draws each used one as a camera-facing quad.
 * FillVertexBuffer writes only corner offsets and colours, while Draw reads the positions and
 * places every quad with a world matrix, so moving a particle needs no refill. A change of colour
 * or halfSize, or a newly used slot, shows after the next fill. Draw does nothing until SetTexture
 * has run and a fill has succeeded.
 */
#include "render/ParticleBatch.h"

#include "core/SafeAlloc.h"
#include "render/BillboardRotation.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"

using namespace platform;

namespace {

constexpr std::uint32_t kBufferBytes = ParticleBatch::kParticles * 4 * sizeof(EffectVertex);

}  // namespace

ParticleBatch::~ParticleBatch() {
    Release();
}

GfxTexture* ParticleBatch::SetTexture(const char* name, std::uint32_t colourKey, GfxFormat format) {
    GfxTexture* next = LoadEffectTexture(name, true, true, colourKey, format);
    ReleaseEffectTexture(texture_);
    texture_ = next;
    ready_ = true;
    return texture_;
}

int ParticleBatch::AllocParticle() {
    for (int i = 0; i < kParticles; ++i) {
        if (!particles_[i].used) {
            particles_[i].used = true;
            return i;
        }
    }
    return -1;
}

Particle* ParticleBatch::GetParticle(int i) {
    return i >= 0 && i < kParticles ? &particles_[i] : nullptr;
}

const Particle* ParticleBatch::GetParticle(int i) const {
    return i >= 0 && i < kParticles ? &particles_[i] : nullptr;
}

void ParticleBatch::FreeParticle(int i) {
    if (i >= 0 && i < kParticles) particles_[i].used = false;
}

void ParticleBatch::Clear() {
    buffer_ = nullptr;
    texture_ = nullptr;
    for (Particle& p : particles_) p.used = false;
    ready_ = false;
    vertexCount_ = 0;
    halfSize = 1.0f;
}

void ParticleBatch::Release() {
    for (Particle& p : particles_) p.used = false;
    ReleaseEffectTexture(texture_);
    ReleaseEffectBuffer(buffer_);
}

void ParticleBatch::FillVertexBuffer() {
    if (Graphics::Device() == nullptr) return;
    if (buffer_ == nullptr) {
        buffer_ = CreateEffectBuffer(kBufferBytes, Fvf::XyzDiffuseTex1);
        if (buffer_ == nullptr) {
            SafeAllocDump();
            Graphics::ExitProgram(-9);
            return;
        }
    }
    void* data = nullptr;
    // A failed lock leaves vertexCount_ as it was, so Draw carries on with the result of the last
    // good fill.
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectVertex*>(data);
    vertexCount_ = 0;
    const float h = halfSize;
    for (int i = 0; i < kParticles; ++i) {
        const Particle& p = particles_[i];
        if (p.used) {
            // Slot i has vertices 4 * i to 4 * i + 3 whatever its neighbours hold, so slot 5 fills
            // 20 to 23 and Draw finds it by index alone.
            EffectVertex* q = v + 4 * i;
            q[0] = {-h, h, 0, p.colour, 0, 0};
            q[1] = {h, h, 0, p.colour, 1, 0};
            q[2] = {-h, -h, 0, p.colour, 0, 1};
            q[3] = {h, -h, 0, p.colour, 1, 1};
        }
        vertexCount_ += 4;
    }
    buffer_->Unlock();
}

void ParticleBatch::Draw(const Matrix4* parent) {
    (void)parent;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || !ready_ || vertexCount_ <= 0 || buffer_ == nullptr) return;
    device->SetTexture(0, DrawnTexture(texture_));
    Graphics::SetZWriteDisabled(true);
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    Graphics::SetRenderFlags(RenderFlags::Additive);
    // Comes after SetRenderFlags because a flag set without NoCull asks for counter-clockwise
    // culling, which this line overrides.
    device->SetRenderState(RenderState::CullMode, Cull::None);
    device->SetTexture(1, nullptr);
    device->SetStreamSource(0, buffer_, sizeof(EffectVertex));
    // One rotation serves the whole batch; only the translation differs from quad to quad.
    const Matrix4 rotation = BillboardRotation();
    for (int i = 0; i < kParticles; ++i) {
        if (!particles_[i].used) continue;
        device->SetTransform(TransformType::World, BillboardAt(rotation, particles_[i].position));
        device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 4 * i, 2);
    }
    // Back to identity, or whatever draws next without setting a world matrix would inherit the
    // last particle's place.
    device->SetTransform(TransformType::World, Matrix4::Identity());
    Graphics::SetZWriteDisabled(false);
}
