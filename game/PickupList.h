#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "platform/math/Vec3.h"

// The kinds of power-up a pickup gives.
enum PowerUpType : std::int32_t {
    PowerUpRepair = 0,
    PowerUpExplosiveMissiles = 1,
    PowerUpEnergy = 2,
    PowerUpLeechMissiles = 3,
    PowerUpWarpWebMissiles = 4,
    PowerUpStealth = 5,
    PowerUpIonMissiles = 6,
    PowerUpHardened = 7,
    PowerUpEmpMissiles = 8,
    PowerUpMindGuard = 9,
};

// One place where power-ups float, turning; a ship that flies through takes it.
struct Pickup {
    platform::Vec3 position;
    std::int32_t type = 0;  // PowerUpType of the current or last pickup here
    ModelInstance instance;
    float angle = 0.0f;         // degrees about x
    float respawnTimer = 0.0f;  // seconds until it reappears while inactive
    bool active = false;
};

// The one table of 32 pickups. The match start names the model of each type and places
// the pickups at the battlefield's locations; the frame turns them and counts down the
// taken ones; ships take them with Collect. Only a host or a local game spawns and hands
// them out: a client's list follows the host's messages. Indices outside 0..count-1 are
// ignored by every operation.
class PickupList {
public:
    static constexpr int kMaxPickups = 32;
    static constexpr int kMaxTypes = 12;
    static constexpr int kModelNameSize = 64;
    static constexpr float kRespawnTime = 60.0f;
    // A pickup is taken within the ship's radius plus this.
    static constexpr float kReach = 12.0f;

    // Once, at the game's start: no locations, every model name empty, every pickup
    // inactive and due at the first update.
    static void Init(int typeCount);
    // The library slot of the type's model, or -1 (the name is then empty).
    static int SetTypeModel(int type, const char* model);
    static void SetLocations(int count, const platform::Vec3* positions);
    static void DeactivateAll();
    static void Update();
    // The index of the first active pickup within reach (its type into type), or -1; always
    // -1 on a client.
    static int Collect(const platform::Vec3& position, float radius, int& type);
    // A negative type draws one at random.
    static void Spawn(int index, int type);
    static void Remove(int index);
    // Types up to 100 spawn there; above 100 the pickup goes.
    static void SetState(int index, int type);
    static bool IsActive(int index);
    static int GetType(int index);
    static const Pickup* GetPosition(int index);
    static void SetPosition(int index, float x, float y, float z);
    // Nothing respawns (a Mind-Guard mission).
    static void SetRespawnSuppressed(bool on);

    static int Count();
    static int TypeCount();
    static const char* ModelName(int type);
    // Gives back every pickup's device objects (the game's shutdown).
    static void ReleaseAll();
};
