#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "render/BillboardSet.h"
#include "render/ExhaustFlame.h"
#include "render/Trail.h"
#include "ships/MissileKind.h"

// One guided missile: a pooled model with a glowing flare, an exhaust flame and a smoke
// trail that homes on a target ship, can be shaken off by a target that turns hard, and
// explodes near its target, on a model or when its fuel runs out, hurting every ship in its
// blast. The host (or a local game) launches missiles, runs their fuses and deals their
// damage, and reports launches, states and explosions; a client flies the missiles the host
// announced, pulls them toward the host's states and shows the explosions.
//
// A slot is free (inUse 0), flying (inUse and active) or lingering (inUse, not active: the
// trail fades) until its life falls below -1 s, when its model instance goes back to the
// pool and the slot is free again.
class Missile {
public:
    static constexpr int kPoolSize = 32;

    Missile() = default;
    Missile(const Missile&) = delete;
    Missile& operator=(const Missile&) = delete;

    // The slot's own index; not flying, not in use, no model instance.
    void SetIndex(int index);
    // Thrust 100, turn rate pi/10 rad/s, top speed 300, drag 0.1 for every kind.
    void SetPhysics(int kind);
    // Kind, damage, blast radius and fuse distance from the kind table (other codes: 0).
    void SetKind(int kind);
    // Launches the prepared slot (SetPhysics and SetKind first) with the launching ship's
    // velocity. False when the model cannot be loaded or no model instance is free: the
    // slot then stays free.
    bool Launch(const platform::Vec3& position, const platform::Vec3& forward,
                const platform::Vec3& up, const platform::Vec3& velocity, int target, int owner);
    // One frame with dt = FrameTime, for a slot in use.
    void Update();
    // The homing step toward the target; true when the fuse fires.
    bool Track();
    // The blast: explosion and sound, damage to every ship in reach (not on a client), the
    // host's reports. The slot lingers while its trail fades.
    void Explode(bool hitModel);
    // A MIRV's three mines (nothing without an owner).
    void SplitMirv();
    // A state from the host: the errors that BlendNetCorrection works off over 0.5 s.
    void ApplyNetState(const platform::Vec3& position, const platform::Vec3& forward,
                       const platform::Vec3& up, const platform::Vec3& velocity);
    void SetOwnerAndTarget(int kind, int owner, int target);
    void BlendNetCorrection(float dt);
    // The model instance back to the pool; not flying, not in use (the match reset).
    void Release();
    // The effects' textures and buffers given back (the Game's shutdown).
    void ReleaseEffects();

    std::int32_t modelInstance = -1;
    platform::Vec3 position;
    platform::Vec3 forward{0, 0, 1};
    platform::Vec3 up{0, 1, 0};
    platform::Vec3 positionError;
    platform::Vec3 forwardError;
    platform::Vec3 upError;
    float correctionLeft = 0.0f;
    platform::Vec3 velocity;
    float turnRequest[3] = {};  // pitch, yaw, roll (radians) for the next orientation step
    std::int32_t target = -1;
    std::int32_t owner = -1;
    bool active = false;
    bool inUse = false;
    float life = 0.0f;
    platform::Matrix4 orientation;         // world to missile
    platform::Matrix4 orientationToWorld;  // its transpose
    platform::Vec3 steerDirection;
    std::int32_t slot = -1;
    bool fullThrust = false;
    float netSendTimer = 0.0f;  // seconds since launch (host)
    float decoyTimer = 0.0f;    // seconds since the last decoy roll
    bool decoyed = false;
    float thrust = 100.0f;
    float turnRate = 0.31415927f;
    float maxSpeed = 300.0f;
    float drag = 0.1f;
    std::int32_t kind = MissileExplosive;
    float blastRadius = 15.0f;
    float fuseDistance = 7.5f;
    std::int32_t damage = 65;
    BillboardSet flare;
    ExhaustFlame flame;
    Trail trail;
    // The trail has been started since the launch.
    bool trailStarted = false;

private:
    // The instance back to the pool (device objects released, not collidable).
    void FreeModel();
    // Orientation from forward and up turned by the turn request.
    void Orient();
    void Drag(float dt);
    void UpdateEffects();
};

// The 32 missiles of the game, constructed before the program starts.
Missile* GetMissiles();
// Slot i (0..31), or null.
Missile* GetMissile(int i);
// The first slot not flying; -1 when all 32 fly.
int FindIdleMissileSlot();
// Every slot released (the match reset).
void ReleaseMissiles();
// Every slot's effects released (the Game's shutdown).
void ReleaseMissileEffects();
// The smallest squared distance from a ship to a flying missile homing on it; -1 for none.
float NearestIncomingMissileDistSq(int ship);
