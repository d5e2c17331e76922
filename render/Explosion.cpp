/*
 * Runs one explosion as a fixed pool of sprites. Each update ages the explosion, moves its centre,
 * then moves and darkens the sprites, refills the slots of those that ended and submits the
 * explosion for drawing. Once its age passes its lifetime it only marks itself finished and is no
 * longer submitted; its owner frees it later.
 */
#include "render/Explosion.h"

#include <algorithm>
#include <cmath>

#include "platform/rand/Random.h"
#include "render/Scene.h"

using namespace platform;

namespace {

// 0..1 from one draw.
float Unit() {
    return std::min(static_cast<float>(Random() & 0x7FFF) / 32767.0f, 1.0f);
}

// -1..1: a value, then its sign.
float Signed() {
    const float v = Unit();
    return (Random() & 1) ? -v : v;
}

}  // namespace

void Explosion::EmitParticle() {
    const float l = lifetime;
    const float a = age;
    const float s = size;
    const float half = l * 0.5f;
    // Narrow at the start and the end of the explosion, widest (0.7) at mid-life.
    const float c = half > 0.0f ? (1.0f - std::fabs((half - a) / half)) * 0.5f + 0.2f : 0.2f;
    Vec3 o;
    o.x = Signed() * s * c;
    o.y = Signed() * s * c;
    o.z = Signed() * s * c;
    BillboardSet::Sprite sprite;
    sprite.position = position + o;
    // Random() % 10 + 5 is 5 to 14, so the half size is 0.5 to 1.4 times the explosion's size.
    sprite.halfWidth = sprite.halfHeight = static_cast<float>(Random() % 10 + 5) * s * 0.1f;
    sprite.u0 = sprite.v0 = 0.0f;
    sprite.du = sprite.dv = 1.0f;
    sprite.colour = 0xFFFFFFFFu;
    const int i = sprites.Add(sprite);
    if (i < 0) return;
    Vec3 v;
    v.x = Signed() * s * 1.5f;
    v.y = Signed() * s * 1.5f;
    v.z = Signed() * s * 1.5f;
    // The offset doubles as an outward speed. Drift is added because sprites hold absolute
    // positions and do not follow the moving centre.
    velocities[i] = o + v + drift;
    const float u1 = Unit();
    const float u2 = Unit();
    // The mean of two draws times l: between 0 and l, most often near half of it.
    spriteLifetimes[i] = (u1 + u2) * l * 0.5f;
    spriteAges[i] = 0.0f;
    // A sprite that would outlive the explosion starts part-way, to end with it.
    const float left = l - a;
    // With lifetime 2 and age 1.5, left is 0.5; a sprite given 1.2 starts at age 0.7, already
    // partly darkened.
    if (spriteLifetimes[i] > left) spriteAges[i] = spriteLifetimes[i] - left;
}

void Explosion::UpdateParticles(float dt) {
    int ended = 0;
    for (int i = 0; i < kSprites; ++i) {
        BillboardSet::Sprite& s = sprites.Entry(i);
        if (!s.active) continue;
        if (spriteAges[i] >= spriteLifetimes[i]) {
            s.active = false;
            ++ended;
            continue;
        }
        s.position += velocities[i] * dt;
        float k = spriteLifetimes[i] <= 0.01f
                      ? 0.01f
                      : std::clamp(1.0f - spriteAges[i] / spriteLifetimes[i], 0.001f, 1.0f);
        const auto channel = [k](int c) {
            return static_cast<std::uint32_t>(std::clamp(static_cast<int>(k * c), 0, 255));
        };
        s.colour =
            0xFF000000u | channel(colour[0]) << 16 | channel(colour[1]) << 8 | channel(colour[2]);
        sprites.MarkChanged(i);
        spriteAges[i] += dt;
    }
    // Replacements wait until the loop is over, so a new sprite is not moved and aged in the pass
    // that made it.
    for (int n = 0; n < ended; ++n) EmitParticle();
    sprites.BuildVertexBuffer();
}

void Explosion::Update(float dt) {
    age += dt;
    if (age > lifetime) {
        finished = true;
        return;
    }
    position += drift * dt;
    UpdateParticles(dt);
    GetScene().AddObject(this, true);
}
