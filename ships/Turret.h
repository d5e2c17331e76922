#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "render/ParticleEmitter.h"
#include "ships/LaserShot.h"

// A fixed gun emplacement of one battlefield: a gun model on a mount that turns toward ship
// 0 within its arc and fires a salvo of three fast bolts, each trailed by a flare, every
// few seconds once the last salvo is gone. It belongs to no ship and cannot be destroyed;
// its model is a world object for laser hits. Four live in one static array; the Game
// installs them for the battlefield that has them and clears them for every other.
class Turret {
public:
    static constexpr int kCount = 4;
    static constexpr int kShots = 3;

    // Inactive, no model, aimed along +z with up +y; interval 5 s, timer 3 s (so the first
    // salvo comes after 2 s of installed, unpaused time).
    Turret();
    Turret(const Turret&) = delete;
    Turret& operator=(const Turret&) = delete;

    // Mounts the turret: the pivot, the mount's forward and up, the gun model (loaded and
    // placed on first installation). A missing model or a full instance pool leaves it
    // inactive. The fire timer runs on as it stood.
    void Install(const platform::Vec3& position, const platform::Vec3& forward,
                 const platform::Vec3& up);
    // Turns the gun toward the target within the arc (at most 45 degrees toward the mount's
    // up, 9 degrees away from it); false when the arc held it back.
    bool Aim();
    // One frame (dt = FrameTime). Paused, the gun keeps its aim and its timer, its bolts
    // and flares are drawn where they are and nothing fires.
    void Update(bool paused);
    // The salvo: a bolt from each barrel tip along the current aim.
    void Fire();
    // Gives back the bolts' and flares' textures and buffers (before the device goes).
    void ReleaseDeviceObjects();

    // Where barrel tip i (0..2) is in the world for the current aim.
    platform::Vec3 MuzzlePosition(int i) const;

    bool active = false;
    bool flaresTextured = false;
    // World to mount: turns a world direction into the mount's frame.
    platform::Matrix4 baseRotation;
    platform::Vec3 position;
    platform::Vec3 forward{0.0f, 0.0f, 1.0f};
    platform::Vec3 baseForward{0.0f, 0.0f, 1.0f};
    platform::Vec3 up{0.0f, 1.0f, 0.0f};
    platform::Vec3 baseUp{0.0f, 1.0f, 0.0f};
    float yaw = 0.0f;    // radians
    float pitch = 0.0f;  // radians
    ParticleEmitter flares[kShots];
    LaserShot shots[kShots];
    std::int32_t model = -1;
    // The ship aimed at; nothing changes it.
    std::int32_t target = 0;
    float fireInterval = 5.0f;
    // Seconds since the last salvo.
    float fireTimer = 3.0f;
    // The barrel tips in the gun model's frame.
    platform::Vec3 barrelTips[kShots];
};

// Turret i (0..3), or null.
Turret* GetTurret(int i);
// Every turret inactive, its gun model back in the pool.
void ClearTurrets();
// Turret::Update of every active turret; once a frame, also while paused.
void UpdateTurrets(bool paused);
// At shutdown: ClearTurrets, and every turret's device objects given back.
void ReleaseTurrets();
