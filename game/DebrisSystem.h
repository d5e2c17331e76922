#pragma once

#include "models/ModelInstance.h"
#include "models/ModelTemplate.h"
#include "platform/math/Vec3.h"
#include "render/ParticleEmitter.h"

// The wreckage of exploding ships: three debris models in templates of their own, twelve
// tumbling pieces each with its own model instance, and six smoke emitters, emitter k
// trailing piece 2k + 1. A fixed member of the Game.
class DebrisSystem {
public:
    static constexpr int kTemplates = 3;
    static constexpr int kPieces = 12;
    static constexpr int kEmitters = kPieces / 2;

    DebrisSystem();

    // Loads the three models and prepares the emitters (once, with the device).
    void Init();
    // Every piece gone, every emitter stopped (a match's reset).
    void Reset();
    // Two to five pieces fly off from a ship's model instance: each takes the first free
    // slot and its own velocity of up to speed per axis on top of the ship's. Nothing
    // without an instance.
    void Spawn(const ModelInstance* ship, const platform::Vec3& velocity, float speed);
    // Moves, turns and queues every flying piece and the smoke of the odd ones.
    void Update(float dt);
    // Gives back the pieces' and emitters' device objects (the game's shutdown).
    void Release();

    float Life(int i) const { return lives_[i]; }
    const platform::Vec3& Velocity(int i) const { return velocities_[i]; }
    const platform::Vec3& Spin(int i) const { return spins_[i]; }
    const ModelInstance& Piece(int i) const { return pieces_[i]; }
    const ParticleEmitter& Smoke(int k) const { return smoke_[k]; }
    const ModelTemplate& Template(int t) const { return templates_[t]; }
    int FlyingCount() const;

private:
    ModelTemplate templates_[kTemplates];
    ModelInstance pieces_[kPieces];
    ParticleEmitter smoke_[kEmitters];
    float lives_[kPieces];
    platform::Vec3 velocities_[kPieces];
    platform::Vec3 spins_[kPieces];
    // Each template's texture names: all twelve that the model reader writes.
    ModelTemplate::TextureNames textureNames_[kTemplates] = {};
    bool loaded_[kTemplates] = {};
};
