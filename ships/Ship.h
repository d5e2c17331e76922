#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "ships/DamageType.h"
#include "ships/ShipSystems.h"
#include "ships/SpecialAbility.h"
#include "ships/SpecialType.h"

// The visual effects and the engine loop a ship carries.
#include "render/BillboardSet.h"
#include "render/ExhaustFlame.h"
#include "render/ParticleEmitter.h"
#include "render/ShieldHitEffect.h"
#include "sound/SoundSource.h"

// The eleven flight constants a ship copies from its class.
struct FlightConstants {
    float Mass;
    float MaxThrust;
    float MaxAB;
    float ManeuverThrust;
    float MaxVelocity;
    float MaxAngular;
    float spacedrag;
    float SpaceAngularDrag;
    platform::Vec3 cockpitPosition;
};

// One of the Game's 40 ship records: life state, class, flight state and constants, its
// systems and special ability. Pilots (the player's controls, AI pilots, network updates)
// set the throttle and the requested turn rates every frame; Update flies the ship one
// frame and clears them again.
class ModelInstance;

class Ship {
public:
    static constexpr float kMinThrottle = -0.333f;
    static constexpr float kMaxThrottle = 1.0f;

    // Net status bits the flight sets for the other machines: thrusting forward, in reverse.
    static constexpr int32_t kNetThrust = 0x01;
    static constexpr int32_t kNetReverse = 0x02;
    // Net status bits of the ship's state, set by GetNetStatus.
    static constexpr int32_t kNetAwaitingRespawn = 0x04;
    static constexpr int32_t kNetEmp = 0x08;
    static constexpr int32_t kNetWarpWeb = 0x10;
    static constexpr int32_t kNetLeech = 0x20;
    static constexpr int32_t kNetStealth = 0x40;
    static constexpr int32_t kNetHardened = 0x80;

    // Attackers at or below this make a silent kill: no hit explosion, explosion or debris.
    static constexpr int32_t kSilentAttacker = -100;

    Ship();

    // Sets the ship up for a class: alive at a position, or not alive at the origin without
    // one. A class outside the table is refused (false, nothing changed).
    bool Init(const platform::Vec3* position, int shipClass);
    // A player's ship first pays FrameTime worth of engine energy; without it the throttle
    // is 0 whatever is asked. AI ships fly without engine energy.
    void SetThrottle(float t);
    void SetTurnRates(const platform::Vec3& rates);
    // Adds an external force for this frame (the boundary push-back).
    void ApplyForce(const platform::Vec3& force);
    // A push away from a point: 250 minus the distance, at least 20, for one second.
    void BlastPush(const platform::Vec3& point);
    // One frame of flight.
    void Update(float dt);
    // Moves a remote ship by the network correction still owed.
    void ApplyNetCorrection(float dt);
    // Sets the effect members up afresh; clears the exploding and awaiting-respawn states.
    void ResetEffects();

    void SetAiControlled();
    void SetPlayerControlled();
    bool IsCloaked() const;
    void SetSpecialImmune(bool on);
    void SetSpawnEffect(bool on) { spawnEffectRunning = on; }
    // Any of the three life-state flags: in play, exploding or awaiting respawn.
    bool InPlay() const { return alive || exploding || awaitingRespawn; }
    void ClearLifeState() { alive = exploding = awaitingRespawn = false; }
    void SetIndex(int index);
    // The cockpit point turned into world axes by the ship's rotation.
    platform::Vec3 CockpitOffset() const;

    // The standard orthonormal basis of forward and up turned by yaw, pitch and roll in the
    // ship's own frame; world gets the rotation, orientation its inverse, and forward and up
    // follow. Used by the flight and by placements from outside.
    void Orient(float yaw, float pitch, float roll);

    // Combat: hits, death, respawn, collisions, power-ups and the net status bits.

    // The one hit entry of every weapon, collision, gravity well and network message. A ship
    // whose hull is below 1 ignores it. attacker: a ship index scores; -1 none; -100 or less
    // none and silent. direction may be null.
    void TakeDamage(const platform::Vec3& at, DamageType code, int amount,
                    const platform::Vec3* direction, int attacker);
    // A plain hit (code 0).
    void Hit(const platform::Vec3& at, int amount, const platform::Vec3* direction, int attacker);
    // The host's order to blow this (remote) ship up.
    void Destroy();
    // Straight to waiting for 20 s, dead to hits, hull 0 (a standalone server's own ship).
    void KillForRespawn();
    // Switches to the pending class: model (kept when the class's model is not loaded),
    // collidable ship instance, Init at the same place, the class's gun.
    void ChangeType();
    // The class's gun on the ship's laser.
    void SetupLaser();
    // The vampire drain: fraction of each energy pool's maximum and of the shields added or
    // taken (never below 0, never above the maxima).
    void TransferEnergy(bool add, float fraction);
    void AcquirePowerUp(int type);
    // Takes a pickup the ship flies through and gains its power-up (not on a network client).
    void CollectPickup();
    // The gravity well's knock (not on a network client), and the same knock received.
    void GravWellHit();
    void ApplyGravWellKick(const platform::Vec3& kick);
    // Bits 0x04..0x80 from the ship's state, 0x01 and 0x02 kept; the whole set.
    int32_t GetNetStatus();
    void SetNetStatus(int32_t bits);
    // The collision pass of one frame against every pooled model instance.
    void Collide();
    // The responses of the pass; first is whether this is the pass's first response, the
    // only one that may deal damage.
    void HitObject(const ModelInstance& instance, platform::Vec3 normal, float penetration,
                   bool first);
    void HitShip(const ModelInstance& instance, float distanceSq, bool first);
    // The score of this ship's death by attacker, by the game's mode (step 6 of a kill).
    void AwardKill(int attacker);
    // The death step once the systems report the ship destroyed.
    void BeginExplosion();
    // The update of a ship that is not alive: explosion, wait, respawn.
    void UpdateDead(float dt);

    bool alive = false;
    bool exploding = false;
    bool awaitingRespawn = false;
    float lifeTimer = 0.0f;
    int32_t shipClass = 0;
    int32_t pendingClass = 0;
    bool pushed = false;
    int32_t engineCount = 0;
    float knockBackTime = 0.0f;
    bool enginesOn = false;
    bool spawnEffectRunning = false;

    // Visual effects (ShipEffects.cpp). The exhaust emitter runs while exhaustRunning is set;
    // flare entries 0..3 are the muzzle flares and 4, 5 the engine glows.
    ParticleEmitter exhaust;
    ParticleEmitter pushPuff;
    ParticleEmitter statusGlow;
    ShieldHitEffect shieldBubble;
    BillboardSet sparkSprites;
    BillboardSet flareSprites;
    ExhaustFlame engineFlames[2];
    // The looping engine sound of the local player's ship.
    SoundSource engineSound;
    // Drives the effect members and queues them for drawing; every frame after the update.
    void UpdateEffects();
    // The push puffs while a force acts and the status glow of a leech, warp-web or EMP
    // effect (the flight update's last effect steps).
    void UpdatePuffAndGlow();
    // The death step's part: the three emitters stop, the shield flash ends, the engine
    // loop stops and its source is released.
    void StopEffects();
    // The end of the explosion: the three emitters' particles are gone.
    void KillEffectParticles();
    // Gives every effect's textures and buffers back (the Game's shutdown).
    void ReleaseEffects();
    // The spawn lightning on this ship (SpawnLightning::StartFree); the respawn passes false.
    void StartSpawnLightning(bool appearing);
    // The look of a hit at a point: the shield flash toward the direction (or from the hit
    // point toward the ship) while the shields hold, else a small explosion drifting with
    // the ship unless the attacker is silent. The hit sounds are the damage code's.
    void ShowHitEffect(const platform::Vec3& at, const platform::Vec3* direction, int attacker);
    float gunFlashTimes[4] = {1000, 1000, 1000, 1000};
    float engineGlow = 0.0f;
    int32_t silentDeath = 0;
    float exhaustTimer = 0.0f;
    bool exhaustRunning = false;
    FlightConstants flight{};
    platform::Vec3 position;
    platform::Vec3 positionCorrection;
    platform::Vec3 velocity;
    platform::Vec3 angularVelocity;  // pitch (x), yaw (y), roll (z) rates, radians per second
    platform::Vec3 forward{0, 0, 1};
    platform::Vec3 forwardCorrection;
    platform::Vec3 up{0, 1, 0};
    platform::Vec3 upCorrection;
    float correctionTime = 0.0f;
    platform::Vec3 pushVector;
    float pushTime = -1.0f;
    platform::Vec3 force;
    bool deadToHits = false;
    // Hits never harm the ship (a hidden call-sign prefix gives it to the local ship).
    bool invulnerable = false;
    bool specialImmune = false;
    float throttle = 0.0f;
    platform::Vec3 requestedTurnRates;
    platform::Matrix4 orientation;  // the inverse of the ship's rotation
    platform::Matrix4 world;        // the ship's rotation, no translation
    bool aiControlled = false;
    float speed = 0.0f;
    ShipSystems systems;
    SpecialAbility special;
    int32_t index = 0;
    int32_t modelInstance = -1;
    int32_t team = -1;
    int32_t specialNpc = 0;
    int32_t specialType = SpecialNone;
    int32_t netStatus = 0;
    bool remote = false;
    // Position before this frame's move (the collision step reads it).
    platform::Vec3 previousPosition;
};

// The class defaults of a ship whose class has no name.
FlightConstants DefaultFlightConstants();
