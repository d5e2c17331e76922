#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

class ModelInstance;

// Asteroid kinds: three sizes of rock, three of ice, and the communication node.
enum AsteroidType : std::int32_t {
    AsteroidNone = -1,
    AsteroidBigRock = 0,
    AsteroidMediumRock = 1,
    AsteroidSmallRock = 2,
    AsteroidBigIce = 3,
    AsteroidMediumIce = 4,
    AsteroidSmallIce = 5,
    AsteroidComNode = 6,
};

// One of the Game's 64 asteroid slots: a free-flying rock or ice block that breaks into
// smaller pieces when shot, or a communication node that never moves. The slot holds a
// pooled model instance while it is in use; the instance's owner fields lead the collision
// passes back to the slot.
class Asteroid {
public:
    static constexpr int kTypes = 7;

    // The type's model, hit points, points and text for the destroyer, explosion size.
    struct TypeInfo {
        const char* model;
        std::int32_t hitPoints;
        std::int32_t points;
        const char* text;
    };
    // Null outside 0..6.
    static const TypeInfo* Info(int type);
    // 150 / (type + 1).
    static int ExplosionSize(int type) { return 150 / (type + 1); }

    // Takes (or rebinds) a pooled instance for the type's model at a position; rotation,
    // spin and velocity zero. A bad type, a full pool or a model that fails leaves the slot
    // free.
    void Init(const platform::Vec3& position, int type);
    // The instance back to the pool; the slot is free.
    void Clear();
    // One frame of motion (dt = the frame time): spin, drift (never for a node), placement.
    void Update();
    void SetRotation(const platform::Vec3& angles) { rotation = angles; }
    void SetSpin(const platform::Vec3& rates) { spin = rates; }
    // velocity += push x the frame time.
    void Push(const platform::Vec3& push);
    // Hit points down; below 0 the destroyer scores and the asteroid breaks up. Shooter -1
    // scores nothing.
    void Damage(int amount, int shooter);
    void BreakUp();

    bool InUse() const { return poolIndex >= 0; }

    platform::Vec3 position;
    platform::Vec3 velocity;
    ModelInstance* instance = nullptr;
    std::int32_t poolIndex = -1;
    std::int32_t type = AsteroidNone;
    platform::Vec3 rotation;  // degrees
    platform::Vec3 spin;      // degrees per second
    std::int32_t hitPoints = 50;
};
