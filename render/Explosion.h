#pragma once

#include "models/Drawable.h"
#include "platform/math/Vec3.h"
#include "render/BillboardSet.h"

// A burst of sprites that drift apart and darken; every sprite that ends is replaced at
// once while the explosion lives, and sprites started late end with it. Made and freed
// by the ExplosionManager.
class Explosion final : public Drawable {
public:
    static constexpr int kSprites = BillboardSet::kSprites;

    Explosion() = default;
    Explosion(const Explosion&) = delete;
    Explosion& operator=(const Explosion&) = delete;

    // Ages the explosion by dt (FrameTime); once past its lifetime it is finished.
    // Otherwise moves, ages and replaces its sprites and submits itself to the scene's
    // transparent list.
    void Update(float dt);
    // One new sprite about the centre; nothing when the set is full.
    void EmitParticle();
    void Draw(const platform::Matrix4* parent) override { sprites.Draw(parent); }

    BillboardSet sprites;
    platform::Vec3 velocities[kSprites];
    float spriteLifetimes[kSprites] = {};
    float spriteAges[kSprites] = {};
    float lifetime = 0.0f;
    float age = 0.0f;
    platform::Vec3 position;
    platform::Vec3 drift;
    float size = 0.0f;
    int colour[3] = {255, 255, 220};
    bool finished = false;
    Explosion* next = nullptr;

private:
    void UpdateParticles(float dt);
};
