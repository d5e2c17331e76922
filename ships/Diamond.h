#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "platform/math/Vec3.h"

// The saucer's special weapon: a crystal that leaves the ship's underside, homes on one ship
// at a quarter turn (pi/4 rad) per second and explodes when it reaches it, touches a model
// or runs out of its 90 s, hurting every ship near it. A bolt splits it: large into four
// medium, medium into two small, a small one is destroyed; a diamond just launched or split
// is unarmed for 0.25 s and only absorbs the bolt. The 16 diamonds are one global pool and
// exist only where the special was fired (the host or a local game).
class Diamond {
public:
    static constexpr int kPoolSize = 16;
    enum Size : std::int32_t { Small = 0, Medium = 1, Large = 2 };
    static constexpr float kLifetime = 90.0f;
    static constexpr float kArmTime = 0.25f;
    static constexpr float kSpeed = 70.0f;
    // Radians per second the diamond turns at most about each axis.
    static constexpr float kTurnRate = 0.78539816f;
    // Reach of the first launch: the nearest enemy within it.
    static constexpr float kTargetRange = 1000.0f;

    Diamond() = default;
    Diamond(const Diamond&) = delete;
    Diamond& operator=(const Diamond&) = delete;

    // A large diamond 6 units below a ship, moving away from its underside, homing on a
    // ship that is never a team mate of the firer: a player's takes the nearest enemy within
    // 1000; an AI's takes the local ship when that is an enemy, else its own nearest enemy
    // within 1000. False (nothing launched) for a negative ship, without a target, or for an
    // AI's diamond in a game without a local ship.
    bool Launch(int ship);
    // Binds the template of a size: armed after 0.25 s, 90 s to live.
    void SetSize(int size);
    // A diamond of a size at a place from the first free one (none: nothing), with this
    // diamond's owner and target.
    void SpawnChild(const platform::Vec3& position, const platform::Vec3& up,
                    const platform::Vec3& forward, int size);
    // One frame (dt = FrameTime).
    void Update();
    // Steers towards the target; true when it is within reach (squared).
    bool Home(float dt, float reach);
    // The blast of radius square root of reach: every ship within it (plus its own radius)
    // is hit with 50, 100 or 150 by size; the diamond is free afterwards.
    void Explode(float reach);
    // A bolt hit an armed diamond: it splits or, small, is destroyed.
    void OnShot();

    bool IsLive() const { return lifetime > 0.0f; }
    // The model's bounding radius plus 2, squared: how near the target counts as reached.
    float Reach() const;
    // 8 large, 2 medium, 1 small.
    int Weight() const;

    ModelInstance model;
    platform::Vec3 velocity;  // only the drift of its explosion
    platform::Vec3 position;
    std::int32_t owner = -1;
    std::int32_t target = -1;
    std::int32_t size = Large;
    platform::Vec3 forward{0, 0, 1};
    platform::Vec3 up{0, 1, 0};
    float lifetime = -1.0f;
    float armTime = 0.0f;
};

// Loads the three size templates once (a missing file leaves that size without a model).
void LoadDiamondModels();
// The first free diamond; null when all 16 are live.
Diamond* AllocDiamond();
// Diamond 0..15; null outside.
Diamond* GetDiamond(int index);
// Every live diamond's frame (the Game's frame update).
void UpdateDiamonds();
// The segment against every live diamond's sphere in pool order: an armed one is shot, an
// unarmed one absorbs the bolt; each hit ends the segment where it entered that sphere for
// the diamonds after it. Whether any diamond was hit (laser bolts).
bool DiamondsHitBySegment(const platform::Vec3& start, const platform::Vec3& end);
// The weight of the live diamonds; the saucer fires only below kMaxDiamondWeight.
constexpr int kMaxDiamondWeight = 8;
int CountDiamondWeight();
// Every live diamond free (a match's reset).
void ClearDiamonds();
// Every diamond free and its model's device objects given back (the Game's shutdown).
void ReleaseDiamonds();
