/*
 * Animates a flash on a sphere by rewriting a small vertex buffer. Init prepares texture and
 * buffer, Hit starts the countdown in life and fixes the direction, Update runs life down and
 * writes both rings, and Draw submits them. Draw does not look at life: it shows whatever Update
 * last wrote, so the caller decides when a flash is over. The texture pointer is shared by all
 * effects, while each has its own buffer.
 */
#include "render/ShieldHitEffect.h"

#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"

using namespace platform;

namespace {

constexpr const char* kTextureName = "shieldmap.bmp";
constexpr float kInverseFlash = 3.003003f;  // 1 / the flash time
constexpr float kHalfFlash = 0.1665f;
constexpr float kMaxAngle = 1.0995574f;   // 63 degrees: the widest the cap grows
constexpr float kRingStep = 0.44879895f;  // 2 pi / 14
constexpr int kRingPoints = 15;
constexpr float kRetrigger = 0.0999f;

GfxTexture* g_sharedTexture = nullptr;

// Clamps before packing, as a channel above 255 would spill into its neighbour.
std::uint32_t Colour(float r, float g, float b) {
    const auto channel = [](float v) {
        const int c = static_cast<int>(v);
        return static_cast<std::uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

ShieldHitEffect::~ShieldHitEffect() {
    ReleaseEffectBuffer(buffer_);
}

GfxTexture* ShieldHitEffect::SharedTexture() {
    return g_sharedTexture;
}

void ShieldHitEffect::ReleaseSharedTexture() {
    ReleaseEffectTexture(g_sharedTexture);
}

void ShieldHitEffect::Init(float r) {
    radius = r;
    // The cache forgets every texture when the graphics shut down: a shared texture it no
    // longer holds is loaded again.
    if (g_sharedTexture != nullptr && GetScene().Textures().CountOf(kTextureName) == 0)
        g_sharedTexture = nullptr;
    if (g_sharedTexture == nullptr) {
        DebugTrace("Loading shield texture.... ");
        g_sharedTexture =
            LoadEffectTexture(kTextureName, true, true, 0xFF000000u, GfxFormat::A8R8G8B8);
    }
    if (buffer_ == nullptr)
        buffer_ = CreateEffectBuffer(kVertices * sizeof(EffectVertex), Fvf::XyzDiffuseTex1);
}

void ShieldHitEffect::Hit(const Vec3& direction) {
    // A flash is not restarted during its first 0.233 s, so rapid hits cannot freeze it at its
    // start.
    if (life > kRetrigger) return;
    life = kFlashTime;
    hitDirection_ = Normalise(direction);
    // A direction straight up or down is parallel to the usual up vector, which would leave
    // LookAtLH no side axis.
    const Vec3 up = (direction.x == 0.0f && direction.z == 0.0f) ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    // The transpose of a pure rotation is its inverse, so this turns view axes back into the
    // sphere's own.
    orientation_ = Matrix4::Transpose(Matrix4::LookAtLH({0, 0, 0}, hitDirection_, up));
    textureOffset_ = static_cast<float>(Random() & 0x3FF) / 1024.0f;
}

void ShieldHitEffect::Update(bool alternate) {
    // Comes before the buffer check, so a flash runs out on time even with no buffer to write.
    if (life > 0.0f) life -= FrameTime;
    if (life <= 0.0f) return;
    const float a = life * kInverseFlash;
    // Trails a by half a flash. At life 0.333 both are 1 and both rings are points at angle 0; at
    // 0.1665 a is 0.5 and c still 1, so the inner ring stands at 31.5 degrees and the outer at 0;
    // at the end they near 63 and 31.5.
    float c = (life + kHalfFlash) * kInverseFlash;
    if (c > 1.0f) c = 1.0f;
    if (buffer_ == nullptr) return;

    void* data = nullptr;
    if (GfxFailed(buffer_->Lock(&data)) || data == nullptr) return;
    auto* v = static_cast<EffectVertex*>(data);
    const float inner = (1.0f - a) * kMaxAngle;
    const float outer = (1.0f - c) * kMaxAngle;
    const std::uint32_t innerColour = alternate ? Colour(70 + 150 * a, 100 * a, 40 + 100 * a)
                                                : Colour(150 * a, 150 * a, 40 + 180 * a);
    const std::uint32_t outerColour = alternate ? Colour(150 * a + 100, 100 * a + 10, 60 + 100 * a)
                                                : Colour(150 * a + 30, 150 * a + 10, 60 + 180 * a);
    for (int k = 0; k < kRingPoints; ++k) {
        const float phi = static_cast<float>(k) * kRingStep;
        const auto point = [&](float angle) {
            const Vec3 local(std::sin(phi) * std::sin(angle), std::cos(phi) * std::sin(angle),
                             -std::cos(angle));
            // The centre is already in the vertices, so a parent matrix given to Draw moves it
            // too.
            return TransformNormal(local * radius, orientation_) + centre;
        };
        // The ring's last point meets its first: u runs over whole steps of 1/14.
        const float u = static_cast<float>(k) / 14.0f + textureOffset_;
        const Vec3 p = point(inner);
        const Vec3 q = point(outer);
        // The rings alternate in the buffer, as the strip needs: 15 points make 30 vertices, which
        // Draw turns into 28 triangles.
        v[2 * k] = {p.x, p.y, p.z, innerColour, u, a};
        v[2 * k + 1] = {q.x, q.y, q.z, outerColour, u, c};
    }
    buffer_->Unlock();
}

void ShieldHitEffect::Draw(const Matrix4* parent) {
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || buffer_ == nullptr) return;
    device->SetTexture(0, DrawnTexture(g_sharedTexture));
    device->SetTransform(TransformType::World, parent ? *parent : Matrix4::Identity());
    device->SetStreamSource(0, buffer_, sizeof(EffectVertex));
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    Graphics::ResetRenderStates();
    Graphics::ApplyDefaultMaterial();
    Graphics::SetRenderFlags(RenderFlags::NoCull | RenderFlags::Additive);
    device->SetTexture(1, nullptr);
    device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, kVertices - 2);
}

void ShieldHitEffect::ReleaseDeviceObjects() {
    ReleaseEffectBuffer(buffer_);
}
