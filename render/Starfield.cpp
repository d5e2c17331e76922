/*
 * Scatters stars and larger flare sprites over a sphere and draws them around the viewer. Create
 * picks positions and colours once and fills the star buffer; Destroy frees both parts. Positions
 * are relative to the origin, so Draw relies on the device already holding a view without
 * translation, which Scene::Draw sets beforehand; the matrix passed in is not read.
 */
#include "render/Starfield.h"

#include "core/TrackingAllocator.h"
#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RandomDirection.h"

using namespace platform;

namespace {

// Blue, green and red drawn in that order, each base + (rand & 0x3F).
std::uint32_t RandomColour(int base, int sign) {
    // Separate statements fix the order of the random draws, which a single expression could leave
    // open. Base 255 with sign -1 and base 192 with sign 1 both give channels from 192 to 255.
    const std::uint32_t b = static_cast<std::uint32_t>(base + sign * (Random() & 0x3F));
    const std::uint32_t g = static_cast<std::uint32_t>(base + sign * (Random() & 0x3F));
    const std::uint32_t r = static_cast<std::uint32_t>(base + sign * (Random() & 0x3F));
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

Starfield::~Starfield() {
    Destroy();
}

void Starfield::Create() {
    // A repeated call replaces the old starfield instead of leaking it.
    Destroy();
    SetAllocOwner("starfield", __LINE__, "Starfield::Create");
    flares_ = new BillboardSet();
    flares_->SetTexture("infltico.bmp", 0xFF000000u, GfxFormat::A8R8G8B8);

    for (Vec3& s : stars_) s = RandomDirection() * kDistance;
    for (int i = 0; i < kFlares; ++i) {
        BillboardSet::Sprite f;
        f.position = RandomDirection() * kDistance;
        f.colour = RandomColour(255, -1);
        // Half sizes run from 128 to 383, equal both ways so that the sprite is square.
        f.halfWidth = f.halfHeight = static_cast<float>((Random() & 0xFF) + 128);
        if ((Random() & 1) == 0) {
            f.u0 = 0.77f;
            f.v0 = 0.01f;
            f.du = 0.23f;
            f.dv = 0.24f;
        } else {
            // The same part of the texture, mirrored.
            f.u0 = 1.0f;
            f.v0 = 0.25f;
            f.du = -0.24f;
            f.dv = -0.24f;
        }
        flares_->Add(f);
    }

    buffer_ = CreateEffectBuffer(kStars * sizeof(EffectPointVertex), Fvf::XyzDiffuse);
    void* data = nullptr;
    // v may be used only when all three hold. Without a buffer the flares still exist, and Draw
    // shows them alone.
    const bool locked = buffer_ != nullptr && GfxSucceeded(buffer_->Lock(&data)) && data;
    auto* v = static_cast<EffectPointVertex*>(data);
    for (int i = 0; i < kStars; ++i) {
        // The colours are drawn whether or not the buffer takes them, so that the
        // generator's sequence does not depend on the device.
        const std::uint32_t colour = RandomColour(192, 1);
        if (locked) v[i] = {stars_[i].x, stars_[i].y, stars_[i].z, colour};
    }
    if (locked) buffer_->Unlock();
}

void Starfield::Draw(const Matrix4& skyView) {
    (void)skyView;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr) return;
    if (buffer_ != nullptr) {
        device->SetRenderState(RenderState::Lighting, 0);
        device->SetStreamSource(0, buffer_, sizeof(EffectPointVertex));
        device->SetVertexFormat(Fvf::XyzDiffuse);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        device->SetRenderState(RenderState::PointSize, FloatState(1.5f));
        device->SetTexture(0, nullptr);
        device->SetTransform(TransformType::World, Matrix4::Identity());
        device->DrawPrimitive(platform::PrimitiveType::PointList, 0, kStars);
    }
    if (flares_ != nullptr) {
        flares_->BuildVertexBuffer();
        flares_->Draw(nullptr);
    }
    Graphics::SetRenderFlags(0);
    // The stars switched culling off; what is drawn next finds it on again.
    device->SetRenderState(RenderState::CullMode, Cull::CounterClockwise);
}

void Starfield::Destroy() {
    delete flares_;
    flares_ = nullptr;
    ReleaseEffectBuffer(buffer_);
}
