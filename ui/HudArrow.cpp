/*
 * Turns a direction and a magnitude into a blinking cone. SetVector sets the direction, length and
 * blink period, Update builds vertices_ from the length, steps the blink clock and copies the
 * result to the buffer, and Draw renders that buffer. Calls belong in that order, since a new
 * length reaches the cone's shape only through Update.
 */
#include "ui/HudArrow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FrameTime.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/RenderState.h"
#include "render/Graphics.h"
#include "render/Scene.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

// The first point comes again at the end, because a fan closes only when its last point meets its
// first: nine points give eight sides.
constexpr float kRing[9][2] = {{0, 1},  {0.7071f, 0.7071f},   {1, 0},  {0.7071f, -0.7071f},
                               {0, -1}, {-0.7071f, -0.7071f}, {-1, 0}, {-0.7071f, 0.7071f},
                               {0, 1}};
constexpr std::uint32_t kBufferBytes = HudArrow::kVertexCount * sizeof(platform::VertexXyzDiffuse);

}  // namespace

HudArrow::~HudArrow() {
    ReleaseDeviceObjects();
}

void HudArrow::ReleaseDeviceObjects() {
    if (buffer_) {
        buffer_->Release();
        buffer_ = nullptr;
    }
}

bool HudArrow::Init() {
    if (buffer_) return true;
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return false;
    if (platform::GfxFailed(device->CreateVertexBuffer(kBufferBytes, 0, platform::Fvf::XyzDiffuse,
                                                       platform::GfxPool::Managed, &buffer_))) {
        buffer_ = nullptr;
        return false;
    }
    return true;
}

void HudArrow::SetVector(const Vec3& newDirection, float magnitude) {
    direction = platform::Normalise(newDirection);
    if (magnitude < 0.0f) {
        direction = direction * -1.0f;
        magnitude = -magnitude;
    }
    if (magnitude == 0.0f) {
        visible = false;
        return;
    }
    // With the default radius and maximum, magnitude 25 gives a = 0.5, blinkPeriod 0.65 and length
    // 40; from 50 upwards they stay at 0.15 and 80.
    const float a = std::min(1.0f, magnitude / maxMagnitude);
    blinkPeriod = 1.15f - a;
    length = a * baseRadius * 5.0f;
}

void HudArrow::Update(const Matrix4& m) {
    matrix = m;
    vertices_[0] = {0, 0, length, 0};
    for (int i = 0; i < 9; ++i) {
        vertices_[1 + i] = {baseRadius * kRing[i][0], baseRadius * kRing[i][1], 0, firstRing};
        // Walking the ring backwards gives the second fan the opposite winding, so culling leaves
        // one fan visible on each side of the surface.
        vertices_[11 + i] = {baseRadius * kRing[8 - i][0], baseRadius * kRing[8 - i][1], 0,
                             secondRing};
    }
    vertices_[10] = {0, 0, length, 0};
    // Runs on each Update, so a buffer that was released or could not be made is tried again;
    // WriteBuffer copes with a null one.
    Init();
    blinkTimer += FrameTime;
    if (blinkTimer > blinkPeriod) {
        blink = !blink;
        blinkTimer = 0.0f;
    }
    vertices_[0].colour = blink ? firstTipBlink : firstTip;
    vertices_[10].colour = blink ? secondTipBlink : secondTip;
    WriteBuffer();
}

void HudArrow::WriteBuffer() {
    if (!buffer_) return;
    void* data = nullptr;
    if (platform::GfxFailed(buffer_->Lock(&data)) || !data) return;
    auto* out = static_cast<platform::VertexXyzDiffuse*>(data);
    for (int i = 0; i < kVertexCount; ++i)
        out[i] = {vertices_[i].x, vertices_[i].y, vertices_[i].z, vertices_[i].colour};
    buffer_->Unlock();
}

Matrix4 HudArrow::WorldTransform() const {
    const Vec3 v = platform::TransformNormal(direction, matrix);
    const float yaw = std::atan2(v.x, v.z);
    // The sum is the length of v in the x-z plane. For v = (0, 1, 0) yaw and the sum are 0, and
    // pitch is minus 90 degrees.
    const float pitch = -std::atan2(v.y, std::fabs(std::sin(yaw) * v.x + std::cos(yaw) * v.z));
    return Matrix4::RotationYawPitchRoll(yaw, pitch, 0.0f);
}

Matrix4 HudArrow::ViewTransform() const {
    // Adding the length keeps the tip at least 1010 away even when it points back at the viewer:
    // at length 80 the base is at 1090.
    return Matrix4::Translation(0.0f, -offset, length + 1010.0f);
}

void HudArrow::Draw(const Matrix4* /*parent*/) {
    platform::GfxDevice* device = Graphics::Device();
    if (!device || !buffer_) return;
    device->SetTransform(platform::TransformType::World, WorldTransform());
    device->SetTransform(platform::TransformType::View, ViewTransform());
    device->SetTexture(0, nullptr);
    device->SetRenderState(platform::RenderState::Lighting, 0);
    device->SetRenderState(platform::RenderState::CullMode, platform::Cull::CounterClockwise);
    device->SetStreamSource(0, buffer_, sizeof(platform::VertexXyzDiffuse));
    device->SetVertexFormat(platform::Fvf::XyzDiffuse);
    device->DrawPrimitive(platform::PrimitiveType::TriangleFan, 0, 8);
    device->DrawPrimitive(platform::PrimitiveType::TriangleFan, 10, 8);
    device->SetTransform(platform::TransformType::World, Matrix4::Identity());
    // The overlay list draws under the scene's overlay view; it is in force again after.
    device->SetTransform(platform::TransformType::View, GetScene().OverlayViewMatrix());
}
