#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "platform/math/Vec3.h"
#include "render/ParticleBatch.h"

// A gravity well or repeller of a battlefield: a turning model (the well is its own drawn
// instance) that pulls every live ship within its range toward its centre, or pushes it
// away, and knocks ships that fall into an attracting well's core. A stream of glowing
// particles flows into a well and out of a repeller.
class GravWell : public ModelInstance {
public:
    static constexpr int kParticles = ParticleBatch::kParticles;
    // A ship nearer than this to an attracting well's centre is knocked.
    static constexpr float kCoreRadius = 15.0f;

    GravWell() = default;

    // Sets the well up at a position (the orientation is not used). A model that does not
    // load leaves the well inactive.
    void Init(const platform::Vec3& position, const platform::Vec3& orientation, float range,
              float strength, bool repel, const char* model);
    // One frame: the model turns or jitters, the particles stream, forces reach the ships.
    // Nothing while inactive.
    void Update();
    void UpdateParticles();
    // Inactive; its particles gone (a new battlefield's load).
    void Deactivate();
    // Inactive, and the model's and particles' device objects given back (the shutdown).
    void ReleaseAll();

    bool Active() const { return active_; }
    bool Repels() const { return repel_; }
    const platform::Vec3& Centre() const { return centre_; }
    float Range() const { return range_; }
    float Strength() const { return strength_; }
    float Angle() const { return angle_; }
    const ParticleBatch& Particles() const { return particles_; }
    float Life(int i) const { return lives_[i]; }
    int LiveParticles() const;

private:
    bool active_ = false;
    platform::Vec3 centre_;
    float angle_ = 0.0f;
    float range_ = 0.0f;
    float strength_ = 0.0f;
    bool repel_ = false;
    ParticleBatch particles_;
    platform::Vec3 startOffsets_[kParticles];
    float lives_[kParticles] = {};
    float spawnTimer_ = 0.0f;
};
