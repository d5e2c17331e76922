/*
 * Keeps a fixed table of sprites and mirrors it in one vertex buffer, four vertices per entry. Add
 * and MarkChanged flag work, BuildVertexBuffer carries it out, and Draw only reads the result, so
 * a build has to come before the first Draw. Corners are stored around the origin and the position
 * goes in through the world matrix, so moving a sprite or turning the camera needs no rewrite.
 */
#include "render/BillboardSet.h"

#include "render/BillboardRotation.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"

using namespace platform;

BillboardSet::~BillboardSet() {
    ReleaseDeviceObjects();
}

int BillboardSet::Add(const Sprite& sprite) {
    for (int i = 0; i < kSprites; ++i) {
        if (sprites_[i].active) continue;
        // The copy brings the caller's flags along, so both are set again afterwards. The index
        // returned stays the sprite's place in the table and in the buffer.
        sprites_[i] = sprite;
        sprites_[i].active = true;
        sprites_[i].changed = true;
        rebuild_ = true;
        return i;
    }
    return -1;
}

void BillboardSet::SetTexture(const char* name, std::uint32_t colourKey, GfxFormat format) {
    GfxTexture* next = LoadEffectTexture(name, true, true, colourKey, format);
    ReleaseEffectTexture(texture_);
    texture_ = next;
}

void BillboardSet::MarkChanged(int i) {
    if (i < 0 || i >= kSprites) return;
    sprites_[i].changed = true;
    rebuild_ = true;
}

void BillboardSet::DeactivateAll() {
    // No rebuild is needed: Draw skips inactive entries, and their old vertices may stay in the
    // buffer.
    for (Sprite& s : sprites_) s.active = false;
}

int BillboardSet::ActiveCount() const {
    int n = 0;
    for (const Sprite& s : sprites_) n += s.active ? 1 : 0;
    return n;
}

void BillboardSet::BuildVertexBuffer() {
    if (!rebuild_) return;
    // A new buffer holds nothing yet: every active entry goes in.
    const bool fresh = buffer_ == nullptr;
    if (fresh) {
        buffer_ = CreateEffectBuffer(kSprites * 4 * sizeof(EffectVertex), Fvf::XyzDiffuseTex1);
        // rebuild_ is still set here, so the next call tries again.
        if (buffer_ == nullptr) return;
    }
    void* data = nullptr;
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectVertex*>(data);
    for (int i = 0; i < kSprites; ++i) {
        Sprite& s = sprites_[i];
        if (!s.active || (!s.changed && !fresh)) continue;
        const float w = s.halfWidth;
        const float h = s.halfHeight;
        // Each entry has a fixed place, whether or not those before it are active: entry 5 owns
        // vertices 20 to 23, and Draw starts its strip at the same 4 * i.
        EffectVertex* q = v + 4 * i;
        q[0] = {-w, h, 0, s.colour, s.u0, s.v0};
        q[1] = {w, h, 0, s.colour, s.u0 + s.du, s.v0};
        q[2] = {-w, -h, 0, s.colour, s.u0, s.v0 + s.dv};
        q[3] = {w, -h, 0, s.colour, s.u0 + s.du, s.v0 + s.dv};
        // Written: the next build leaves it alone unless it changes again.
        s.changed = false;
    }
    buffer_->Unlock();
    rebuild_ = false;
}

void BillboardSet::Draw(const Matrix4* parent) {
    (void)parent;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || buffer_ == nullptr) return;
    device->SetTexture(0, DrawnTexture(texture_));
    if (noZWrites) Graphics::SetZWriteDisabled(true);
    device->SetStreamSource(0, buffer_, sizeof(EffectVertex));
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    Graphics::SetRenderFlags(RenderFlags::Additive);
    device->SetRenderState(RenderState::CullMode, Cull::None);
    device->SetTexture(1, nullptr);
    // One rotation serves all the sprites, since they face against the camera direction rather
    // than towards the camera's position; only the translation differs.
    const Matrix4 rotation = BillboardRotation();
    for (int i = 0; i < kSprites; ++i) {
        if (!sprites_[i].active) continue;
        device->SetTransform(TransformType::World, BillboardAt(rotation, sprites_[i].position));
        device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 4 * i, 2);
    }
    if (noZWrites) Graphics::SetZWriteDisabled(false);
    // Otherwise the last sprite's matrix would stay set for whatever is drawn next.
    device->SetTransform(TransformType::World, Matrix4::Identity());
}

void BillboardSet::ReleaseDeviceObjects() {
    ReleaseEffectTexture(texture_);
    ReleaseEffectBuffer(buffer_);
}
