#pragma once

#include "game/GravWell.h"
#include "game/SpawnPoint.h"
#include "platform/math/Vec3.h"

// The arena of a match: a sphere around the origin whose radius bounds the play, a ring of
// 64 spawn points, the background sky's model name, fixed scenery, far-off planets and the
// places where pickups appear. The Game holds one and fills it for the chosen battlefield
// type when a match is built; instances it creates come from the shared pool and carry the
// owner fields the collision passes read.
class Battlefield {
public:
    static constexpr int kMaxSpawnPoints = 64;
    static constexpr int kMaxPlanets = 16;
    static constexpr int kMaxPickupLocations = 32;
    static constexpr int kMaxScenery = 64;
    static constexpr int kNameSize = 64;
    static constexpr int kSkyNameSize = 32;
    static constexpr int kMaxGravityWells = 8;

    // Fills the record for a battlefield type (0..14; any other number loads like 11..13).
    // The caller has freed the previous scenery and planets.
    void Load(int type);
    void SetPickupLocations(int type);
    // The 64 spawn points from the radius: two rings of 32 at z = -R/4 and +R/4.
    void BuildSpawnRing();
    // The first spawn point when there are fewer than two, else a random one (one draw).
    // The team is what the caller is placing; it does not steer the choice.
    SpawnPoint& PickSpawnPoint(int team);
    // Outside the radius: true and the push back toward the centre, growing with the
    // distance past the edge. Inside (or on) the edge: false and the zero vector.
    bool PushBack(const platform::Vec3& position, platform::Vec3& push) const;
    // Turns the planets and runs the wells (unless paused); queues the scenery every frame.
    void Update(bool paused);
    void AddPlanetsToScene() const;
    // The planet's or scenery's index, or -1 when the table or the pool is full or the model
    // does not load. Rotation in degrees (pitch, yaw, roll).
    int AddPlanet(const char* model, const char* texture, const platform::Vec3& position,
                  const platform::Vec3& rotation);
    int AddScenery(const char* model, const platform::Vec3& position,
                   const platform::Vec3& rotation);
    // The pool index of a scenery object, -1 outside 0..count-1.
    int GetSceneryInstance(int index) const;
    void FreePlanets();
    // Returns every scenery instance to the pool (the match reset).
    void FreeScenery();
    // Every well inactive with its device objects given back (the shutdown).
    void ReleaseWells();

    const char* Name() const { return name_; }
    const char* SkyName() const { return skyName_; }
    float Radius() const { return radius_; }
    int SpawnCount() const { return spawnCount_; }
    SpawnPoint& Spawn(int i) { return spawnPoints_[i]; }
    const SpawnPoint& Spawn(int i) const { return spawnPoints_[i]; }
    int SceneryCount() const { return sceneryCount_; }
    int PlanetCount() const { return planetCount_; }
    int PlanetInstance(int i) const { return planetInstances_[i]; }
    int PickupLocationCount() const { return pickupLocationCount_; }
    const platform::Vec3& PickupLocation(int i) const { return pickupLocations_[i]; }
    const platform::Vec3* PickupLocations() const { return pickupLocations_; }
    int GravityWellCount() const { return gravityWellCount_; }
    GravWell& Well(int i) { return gravityWells_[i]; }
    const GravWell& Well(int i) const { return gravityWells_[i]; }
    void SetRadius(float radius) { radius_ = radius; }

private:
    SpawnPoint spawnPoints_[kMaxSpawnPoints];
    int spawnCount_ = 0;
    char skyName_[kSkyNameSize] = {};
    int planetInstances_[kMaxPlanets] = {};
    platform::Vec3 planetSpins_[kMaxPlanets];
    platform::Vec3 pickupLocations_[kMaxPickupLocations];
    int pickupLocationCount_ = 0;
    int planetCount_ = 0;
    char name_[kNameSize] = {};
    int sceneryInstances_[kMaxScenery] = {};
    int sceneryCount_ = 0;
    GravWell gravityWells_[kMaxGravityWells];
    int gravityWellCount_ = 0;
    float radius_ = 0.0f;
};
