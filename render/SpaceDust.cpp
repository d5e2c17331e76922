/*
 * Keeps a fixed set of motes near the camera and draws each as a line. Update moves those left
 * behind, sets their brightness and writes two vertices per mote; Draw only submits that buffer.
 * Both create the motes and the buffer if they are missing, so calling Create first is optional.
 */
#include "render/SpaceDust.h"

#include "core/FrameTime.h"
#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RandomDirection.h"

using namespace platform;

namespace {

std::uint32_t Argb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

SpaceDust::~SpaceDust() {
    ReleaseDeviceObjects();
}

void SpaceDust::Create() {
    for (Mote& m : motes_) {
        m.position = RandomDirection() * kRadius;
        m.kind = static_cast<std::uint8_t>(Random() & 3);
    }
    EnsureBuffer();
    created_ = true;
}

void SpaceDust::EnsureBuffer() {
    if (buffer_ == nullptr) {
        buffer_ = CreateEffectBuffer(2 * kMotes * sizeof(EffectPointVertex), Fvf::XyzDiffuse);
    }
}

// Stays at 200 up to about 150 units, then fades. At 150 m reaches 55 and 255 - 55 is again 200,
// so there is no visible step; at 300 m is about 110 and the result about 145.
std::uint8_t SpaceDust::BrightnessAt(float d) {
    const auto m = static_cast<std::uint8_t>(static_cast<int>(d * 0.36666667f));
    int brightness = m < 55 ? 200 : 255 - m;
    if (brightness < 60) brightness = 60;
    return static_cast<std::uint8_t>(brightness);
}

void SpaceDust::Update(const Vec3& camera, const Vec3& direction, const Vec3* displacement) {
    (void)direction;
    if (!created_) Create();
    EnsureBuffer();
    streak_ = displacement ? *displacement : Vec3{};
    // A jump (respawn, teleport) is no flight: no streak.
    if (LengthSq(streak_) > 2500.0f) streak_ = {};
    // Gives the distance covered in 0.025 s: 10 units in a 0.05 s frame make a streak of 5, so
    // length follows speed and not frame rate. The limit above, 50 units, applies to the unscaled
    // movement.
    streak_ = streak_ * (0.025f / FrameTime);

    for (Mote& m : motes_) {
        const float d = Length(camera - m.position);
        if (d > kRadius) {
            // Left behind: to the other side of the camera.
            const Vec3 across = (camera - m.position) * 1.5f;
            // Adding 1.5 times the gap leaves the mote at half its distance on the far side: 310
            // behind becomes 155 ahead, before the random shift. After a long jump the motes close
            // in over several updates, from 10000 to about 5000, then 2500.
            m.position.x += across.x + static_cast<float>(Random() % 160 - 80);
            m.position.y += across.y + static_cast<float>(Random() % 160 - 80);
            m.position.z += across.z + static_cast<float>(Random() % 160 - 80);
            m.kind = static_cast<std::uint8_t>(Random() & 3);
        }
        m.brightness = BrightnessAt(d);
    }

    void* data = nullptr;
    if (buffer_ == nullptr || GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectPointVertex*>(data);
    for (int i = 0; i < kMotes; ++i) {
        const Mote& m = motes_[i];
        const Vec3 tail = m.position + streak_;
        // The tail is black, which adds nothing under the One/One blending in Draw, so the line
        // fades out toward it.
        v[2 * i] = {tail.x, tail.y, tail.z, 0xFF000000u};
        const std::uint32_t l = m.brightness;
        const std::uint32_t h = l / 2;
        const std::uint32_t colours[4] = {Argb(l, l, l), Argb(h, h, l), Argb(h, l, h),
                                          Argb(l, h, h)};
        v[2 * i + 1] = {m.position.x, m.position.y, m.position.z, colours[m.kind & 3]};
    }
    buffer_->Unlock();
}

void SpaceDust::Draw(const Matrix4& view) {
    (void)view;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr) return;
    if (!created_) Create();
    EnsureBuffer();
    if (buffer_ == nullptr) return;
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetStreamSource(0, buffer_, sizeof(EffectPointVertex));
    device->SetVertexFormat(Fvf::XyzDiffuse);
    device->SetRenderState(RenderState::CullMode, Cull::None);
    device->SetTexture(0, nullptr);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::One);
    device->SetTransform(TransformType::World, Matrix4::Identity());
    device->DrawPrimitive(platform::PrimitiveType::LineList, 0, kMotes);
    // Only blending is put back; lighting and culling stay off for whatever draws next.
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
}

void SpaceDust::ReleaseDeviceObjects() {
    ReleaseEffectBuffer(buffer_);
}
