/*
 * Draws a beam as a four-vertex strip whose corners are worked out again in world space at each
 * Draw, from the current end points and the camera position. SetTexture must have run first, since
 * it is what makes the vertex buffer; without one Draw returns early. The end points, colour,
 * width and cell are plain fields, so a change shows at the next Draw.
 */
#include "render/BeamQuad.h"

#include <algorithm>

#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"

using namespace platform;

BeamQuad::~BeamQuad() {
    ReleaseDeviceObjects();
}

void BeamQuad::ReleaseDeviceObjects() {
    ReleaseEffectTexture(texture_);
    ReleaseEffectBuffer(buffer_);
}

bool BeamQuad::SetTexture(const char* name, bool colourKeyed) {
    // The new texture first: re-texturing with the one already held keeps its slot.
    GfxTexture* next =
        LoadEffectTexture(name, false, colourKeyed, 0xFF000000u, GfxFormat::A8R8G8B8);
    ReleaseEffectTexture(texture_);
    texture_ = next;
    if (buffer_ == nullptr)
        buffer_ = CreateEffectBuffer(4 * sizeof(EffectVertex), Fvf::XyzDiffuseTex1);
    return (name == nullptr || texture_ != nullptr) && buffer_ != nullptr;
}

void BeamQuad::SetColour(int r, int g, int b) {
    // Without the clamp a large channel would spill into its neighbour: green 300 is 0x12C and
    // would set a bit of red. (300, 128, -5) packs to 0xFFFF8000.
    const auto channel = [](int c) { return static_cast<std::uint32_t>(std::clamp(c, 0, 255)); };
    colour = 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void BeamQuad::SetCell(float u, float v, float w, float h) {
    u0 = u;
    v0 = v;
    du = w;
    dv = h;
}

void BeamQuad::Draw(const Matrix4* parent) {
    (void)parent;
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || buffer_ == nullptr) return;
    const Vec3 mid = (start + end) * 0.5f;
    const Vec3 toCamera = Normalise(GetScene().CameraPosition() - mid);
    const Vec3 direction = Normalise(end - start);
    // Perpendicular to both the beam and the line to the camera, which turns the face to the
    // viewer. It is added on both sides, so width 2 gives a quad 4 units across.
    const Vec3 side = Normalise(Cross(direction, toCamera)) * width;

    void* data = nullptr;
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectVertex*>(data);
    // Strip order: both corners of one long edge, then both of the other. u runs across the beam
    // and v along it from start to end.
    const Vec3 p[4] = {start - side, end - side, start + side, end + side};
    const float uv[4][2] = {{u0, v0}, {u0, v0 + dv}, {u0 + du, v0}, {u0 + du, v0 + dv}};
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, p[i].z, colour, uv[i][0], uv[i][1]};
    buffer_->Unlock();

    device->SetTexture(0, DrawnTexture(texture_));
    device->SetStreamSource(0, buffer_, sizeof(EffectVertex));
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    Graphics::SetRenderFlags(RenderFlags::NoCull | RenderFlags::Additive);
    Graphics::ApplyDefaultMaterial();
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(0, TextureStageState::ColorOp, TexOp::Modulate);
    device->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Disable);
    // The corners are already in world space, so a world matrix left by an earlier draw would move
    // them a second time.
    device->SetTransform(TransformType::World, Matrix4::Identity());
    device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, 2);
}
