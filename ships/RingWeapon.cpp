/*
 * Fire starts a ring by storing its centre, orientation, damage and owner and setting life to 1.
 * Update then lowers life by the frame time, deals the damage once and rebuilds the band's
 * vertices, which Draw places in the world. Life drives it all: the radii, the moment of the
 * damage, whether Draw shows anything and whether Fire accepts a new ring. The damage does not
 * depend on the texture or the vertex buffer.
 */
#include "ships/RingWeapon.h"

#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/EffectVertex.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "ships/SpecialLaunches.h"
#include "sound/SoundId.h"

using namespace platform;

namespace {

// One texture for every ring. The first firing loads it and says how that went; every
// later firing takes the cache's copy again (permanent, so no reference piles up), which
// stays right when the device and its textures were made anew.
GfxTexture* g_ringTexture = nullptr;
// Guards only the trace message; the texture itself is requested on every call.
bool g_ringTextureTried = false;

// Life falls from 1, so the damage comes once 0.333 s have passed.
constexpr float kDamageLife = 0.667f;

void LoadRingTexture() {
    g_ringTexture = LoadEffectTexture("flame.bmp", true, true, 0xFF000000u, GfxFormat::A8R8G8B8);
    if (g_ringTextureTried) return;
    g_ringTextureTried = true;
    DebugTrace(g_ringTexture ? "success!\n" : "Failed to load ring weapon texture: flame.bmp\n");
}

}  // namespace

RingWeapon::~RingWeapon() {
    ReleaseEffectBuffer(vertexBuffer);
}

void RingWeapon::ReleaseBuffer() {
    ReleaseEffectBuffer(vertexBuffer);
    // Without this the next Fire would take the buffer as still present and not create one.
    bufferCreated = false;
}

bool RingWeapon::Fire(const Vec3& forward, const Vec3& up, const Vec3& position, int newDamage,
                      int newOwner) {
    if (life > 0.0f) return false;
    LoadRingTexture();
    // A failed creation leaves the flag false, so the next firing tries again.
    if (!bufferCreated) {
        vertexBuffer = CreateEffectBuffer(kVertices * sizeof(EffectVertex), Fvf::XyzDiffuseTex1);
        bufferCreated = vertexBuffer != nullptr;
    }
    centre = position;
    // The look-at matrix turns world directions into the ring's frame; being a pure rotation, its
    // transpose turns them back. The ring's z axis then lies along forward, and Draw adds the
    // centre.
    orientation = Matrix4::Transpose(Matrix4::LookAtLH(Vec3(), forward, up));
    life = 1.0f;
    damageDone = false;
    if (Game* game = GetGame()) game->PlaySoundEffect(SoundBigGun1, &position);
    damage = newDamage;
    owner = newOwner;
    return true;
}

void RingWeapon::Update() {
    life -= FrameTime;
    // Tested before the end of life, so a long frame that takes life from above 0.667 to below 0
    // still deals the damage.
    if (!damageDone && life < kDamageLife) DamageArea();
    if (life <= 0.0f) {
        life = 0.0f;
        return;
    }
    FillBuffer();
}

void RingWeapon::FillBuffer() {
    // The band widens as it grows: radii 3 and 8 at the start, 28 and 58 at half life, 53 and 108
    // at the end.
    const float t = 1.0f - life;
    const float inner = 50.0f * t + 3.0f;
    const float outer = 100.0f * t + 8.0f;
    EffectVertex vertices[kVertices];
    // 33 pairs at steps of pi/16: the last, at 2 pi, falls on the first and closes the strip.
    for (int i = 0; i <= 32; ++i) {
        const float a = static_cast<float>(i) * kPi / 16.0f;
        const float u = static_cast<float>(i & 3) * 0.5f;
        // A new random value from 0.05 to 0.2 for each pair and frame makes the inner edge of the
        // texture flicker.
        const float v = static_cast<float>(1 + (Random() & 3)) * 0.05f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        vertices[2 * i] = {c * inner, 0.0f, s * inner, 0x30303030u, u, v};
        vertices[2 * i + 1] = {c * outer, 0.0f, s * outer, 0xFFFFFFFFu, u, 1.0f};
    }
    if (!vertexBuffer) return;
    void* data = nullptr;
    if (GfxFailed(vertexBuffer->Lock(&data)) || !data) return;
    auto* out = static_cast<EffectVertex*>(data);
    for (int i = 0; i < kVertices; ++i) out[i] = vertices[i];
    vertexBuffer->Unlock();
}

void RingWeapon::DamageArea() {
    // Set before any early return, so the damage step runs once per firing.
    damageDone = true;
    Game* game = GetGame();
    if (!game) return;
    for (int i = 0; i < Game::kShipCount; ++i) {
        Ship& ship = game->ships[i];
        if (!ship.alive || i == owner) continue;
        const ModelInstance* instance = GetModelInstance(ship.modelInstance);
        // Measured to the ship's hull: a bounding radius of 20 gives a reach of 120. Comparing
        // squares saves the square root.
        const float reach = (instance ? instance->BoundingRadius() : 0.0f) + kReach;
        if (LengthSq(ship.position - centre) > reach * reach) continue;
        ship.Hit(centre, damage, nullptr, owner);
        // The other machines learn of the hit as they do of a missile's.
        if (i != game->localShip) game->SendDamageEffect(i, 0, damage, owner);
    }
    DetonateMissilesAround(centre, kReach);
}

void RingWeapon::Draw(const Matrix4* parent) {
    (void)parent;
    GfxDevice* device = Graphics::Device();
    if (!device || !vertexBuffer || life <= 0.0f) return;
    // Rotation first, then translation, so the ring turns about its own centre.
    device->SetTransform(TransformType::World, orientation * Matrix4::Translation(centre));
    device->SetTexture(0, DrawnTexture(g_ringTexture));
    Graphics::ResetRenderStates();
    Graphics::ApplyDefaultMaterial();
    Graphics::SetRenderFlags(RenderFlags::NoCull | RenderFlags::Additive);
    device->SetTexture(1, nullptr);
    device->SetStreamSource(0, vertexBuffer, sizeof(EffectVertex));
    device->SetVertexFormat(Fvf::XyzDiffuseTex1);
    // A strip of 66 vertices makes 64 triangles.
    device->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, kVertices - 2);
}
