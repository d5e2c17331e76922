#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "platform/math/Vec3.h"
#include "render/ParticleEmitter.h"

// A mine: dropped behind a ship by a special or released by a MIRV missile, it drifts, homes
// slowly on the nearest enemy within 300 units, spins with a glowing flare and blows up when
// an enemy comes close, when it touches a model, when a bolt hits it or when its 20 s run
// out, hurting every ship in its blast radius. The 26 mines are one global pool; a mine is
// live while its life is above 0. The host (or a local game) decides explosions and tells
// the clients of every launch, state and explosion; a client moves its copies itself and
// ends them on the host's word or when one of its own bolts hits one.
class Mine {
public:
    static constexpr int kPoolSize = 26;
    // Seconds a launched mine lives.
    static constexpr float kLife = 20.0f;
    // The special's mine and the MIRV's.
    static constexpr int kSpecialDamage = 80;
    static constexpr float kSpecialRadius = 60.0f;
    static constexpr int kMirvDamage = 90;
    static constexpr float kMirvRadius = 40.0f;
    // Homing: nearest enemy within this reach, pulled towards it at this rate.
    static constexpr float kHomingRange = 300.0f;
    static constexpr float kHomingPull = 90.0f;
    // Faster than this is set back to kSettleSpeed in the same direction.
    static constexpr float kSpeedLimit = 100.0f;
    static constexpr float kSettleSpeed = 80.0f;
    // Degrees per second of spin; seconds between the host's state records.
    static constexpr float kSpinRate = 180.0f;
    static constexpr float kNetInterval = 0.25f;

    Mine() = default;
    Mine(const Mine&) = delete;
    Mine& operator=(const Mine&) = delete;

    // Dropped 6 units behind a ship, drifting at the ship's speed less 3 units per second
    // backwards: radius 60, damage 80. The host announces it. A negative ship only binds
    // the model.
    void Launch(int ship);
    // Started at a place: radius 40, damage 90 (the MIRV's mines; a client's copy of a
    // launch record). Sent only when announce is set and this machine hosts (a MIRV's mines
    // are announced like the special's). A negative owner only binds the model.
    void LaunchAt(int owner, int team, const platform::Vec3& position,
                  const platform::Vec3& velocity, int netTag, bool announce = false);
    // The host's state record. An explosion for a mine that is not live here is ignored; a
    // state for one that is not live brings it back (a bolt of this machine ended it, the
    // host's did not).
    void ApplyNetUpdate(const platform::Vec3& position, const platform::Vec3& velocity, int netTag,
                        bool explode);
    // One frame of a live mine (dt = FrameTime).
    void Update();
    // The blast, its sound and (where not a client) its damage; the mine is free afterwards.
    void Explode();
    // The flare's look.
    void InitFlare();
    // Free at once, flare stopped and emptied, no explosion.
    void Kill();

    bool IsLive() const { return life > 0.0f; }
    float FuseDistance() const { return radius * 0.66f; }

    ModelInstance model;
    ParticleEmitter flare;
    platform::Vec3 velocity;
    platform::Vec3 position;
    std::int32_t team = -1;
    std::int32_t owner = -1;
    // Carried in the mine's network record; a MIRV's mines carry the missile's target.
    std::int32_t netTag = -1;
    std::int32_t slot = 0;
    std::int32_t damage = 0;
    float radius = 0.0f;
    float life = -1.0f;
    bool modelBound = false;
    float spin = 0.0f;  // degrees, 0..360
    float netTimer = 0.0f;

private:
    void BindModel();
    void Start(int owner, int team, const platform::Vec3& position, const platform::Vec3& velocity,
               int damage, float radius);
};

// The first free mine, its slot stored; null when all 26 are live.
Mine* AllocMine();
// Mine 0..25; null outside.
Mine* GetMine(int index);
// Every live mine's frame (the Game's frame update).
void UpdateMines();
// Every live mine free, without explosion (a match's reset).
void KillAllMines();
// The segment against every live mine's sphere in slot order: a hit mine explodes at once
// and the segment ends where it entered that sphere for the mines after it. Whether any
// mine was hit (laser bolts).
bool MinesHitBySegment(const platform::Vec3& start, const platform::Vec3& end);
// How many mines are live.
int CountLiveMines();
// Every mine free and its model's and flare's device objects given back (the Game's
// shutdown: the pool outlives the device).
void ReleaseMines();
