/*
 * Builds a flickering cone as a closed triangle strip in a vertex buffer and draws it with
 * additive blending. Texture coordinates are written when the buffer is made; each Rebuild then
 * rewrites only the positions and the tip's v. Draw places the result with the orientation and
 * world position the owner has set, so a changed shape shows only after the next Rebuild.
 */
#include "render/ExhaustFlame.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"

using namespace platform;

namespace {

// The six directions round the cone in 60-degree steps.
constexpr float kDirections[6][2] = {{0.866f, -0.5f}, {0.866f, 0.5f},   {0.0f, 1.0f},
                                     {-0.866f, 0.5f}, {-0.866f, -0.5f}, {0.0f, -1.0f}};
// The inner ring's share of the base radius: a radius of 2 gives a tip ring of 0.1.
constexpr float kTipFraction = 0.05f;

}  // namespace

ExhaustFlame::~ExhaustFlame() {
    ReleaseDeviceObjects();
}

void ExhaustFlame::SetShape(const Vec3* newBase, float newLength, float newRadius) {
    if (newBase != nullptr) base = *newBase;
    length = newLength;
    radius = newRadius;
}

void ExhaustFlame::Init(const Vec3* newBase, float newLength, float newRadius) {
    SetShape(newBase, newLength, newRadius);
    // Loaded before the old one is given back, so that if both are the same cached texture, a
    // reference is held throughout.
    GfxTexture* next =
        LoadEffectTexture("flame.bmp", false, true, 0xFF000000u, GfxFormat::A8R8G8B8);
    ReleaseEffectTexture(texture_);
    texture_ = next;
    if (buffer_ == nullptr) MakeBuffer();
}

bool ExhaustFlame::MakeBuffer() {
    buffer_ = CreateEffectBuffer(kVertices * sizeof(EffectVertex), Fvf::XyzDiffuseTex1);
    if (buffer_ == nullptr) return false;
    orientation = Matrix4::Identity();
    void* data = nullptr;
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return true;
    auto* v = static_cast<EffectVertex*>(data);
    for (int i = 0; i < kVertices; ++i) v[i] = {0, 0, 0, 0xFFFFFFFFu, 0, 0};
    for (int i = 0; i < kDrawnVertices; ++i) {
        const bool odd = (i & 1) != 0;
        const bool farSide = ((i / 2) & 1) != 0;
        // u swings from one texture edge to the other with each pair: 0 and 0.05, then 1 and 0.95.
        // Vertices 12 and 13 get the same values as 0 and 1, so the strip can close on them.
        v[i].u = farSide ? (odd ? 0.95f : 1.0f) : (odd ? 0.05f : 0.0f);
        v[i].v = odd ? 0.4f : 1.0f;
    }
    buffer_->Unlock();
    return true;
}

void ExhaustFlame::Rebuild() {
    if (buffer_ == nullptr && !MakeBuffer()) return;
    void* data = nullptr;
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectVertex*>(data);
    for (int j = 0; j < 6; ++j) {
        const float x = kDirections[j][0];
        const float y = kDirections[j][1];
        const Vec3 outer = base + Vec3(x * radius, y * radius, 0.0f);
        const Vec3 inner =
            base + Vec3(x * radius * kTipFraction, y * radius * kTipFraction, -length);
        EffectVertex& o = v[2 * j];
        EffectVertex& n = v[2 * j + 1];
        o.x = outer.x, o.y = outer.y, o.z = outer.z;
        n.x = inner.x, n.y = inner.y, n.z = inner.z;
        // The tip flickers: each inner point takes a new v every frame.
        n.v = static_cast<float>(Random() & 3) * 0.1f;
    }
    // The strip closes on its first pair.
    v[12].x = v[0].x, v[12].y = v[0].y, v[12].z = v[0].z;
    v[13].x = v[1].x, v[13].y = v[1].y, v[13].z = v[1].z;
    // The flicker is random, so it is copied, not drawn again; a second draw would show as a seam.
    v[13].v = v[1].v;
    buffer_->Unlock();
}

void ExhaustFlame::Draw(const Matrix4* parent) {
    (void)parent;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || buffer_ == nullptr) return;
    device->SetTransform(TransformType::World,
                         Matrix4::Multiply(orientation, Matrix4::Translation(worldPosition)));
    device->SetTexture(0, DrawnTexture(texture_));
    device->SetStreamSource(0, buffer_, sizeof(EffectVertex));
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    Graphics::SetRenderFlags(RenderFlags::Additive);
    device->SetRenderState(RenderState::CullMode, Cull::None);
    // Must follow SetRenderFlags, which sets this op to Modulate when it switches Additive on.
    device->SetTextureStageState(0, TextureStageState::ColorOp, TexOp::Modulate4x);
    device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, 12);
    device->SetTransform(TransformType::World, Matrix4::Identity());
    // Put back by hand: SetRenderFlags skips groups that do not change, so a following additive
    // draw would inherit the brighter op.
    device->SetTextureStageState(0, TextureStageState::ColorOp, TexOp::Modulate);
}

// May run repeatedly. Rebuild makes a new buffer afterwards, but the texture comes back only
// through Init.
void ExhaustFlame::ReleaseDeviceObjects() {
    ReleaseEffectTexture(texture_);
    ReleaseEffectBuffer(buffer_);
}
