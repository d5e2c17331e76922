#pragma once

#include <span>

#include "platform/math/Vec3.h"

// The fixed contents of every battlefield type, as data.
struct SceneryPlacement {
    const char* model;
    platform::Vec3 position;
    platform::Vec3 rotation;  // pitch, yaw, roll in degrees
};

struct PlanetPlacement {
    const char* model;
    const char* texture;
    platform::Vec3 position;
};

struct WellPlacement {
    platform::Vec3 position;
    float range;
    float strength;
    bool repel;
    const char* model;
};

struct BattlefieldPreset {
    const char* name;  // null: the record keeps the name it had
    float radius;
    const char* sky;
    std::span<const SceneryPlacement> scenery;
    const PlanetPlacement* planet;  // null for none
    std::span<const WellPlacement> wells = {};
};

// The preset of a battlefield type; numbers outside 0..14 share the empty preset of 11..13.
const BattlefieldPreset& GetBattlefieldPreset(int type);
// The pickup locations of a battlefield type.
std::span<const platform::Vec3> GetPickupLocations(int type);
