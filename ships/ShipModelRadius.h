#pragma once

#include "models/ModelInstancePool.h"
#include "ships/Ship.h"

// The bounding radius of a ship's model instance; a ship without an instance counts as a
// point (0), so weapons' fuse, blast and homing tests never read instance -1.
inline float ShipModelRadius(const Ship& ship) {
    const ModelInstance* instance = GetModelInstance(ship.modelInstance);
    return instance ? instance->BoundingRadius() : 0.0f;
}
