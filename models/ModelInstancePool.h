#pragma once

#include "models/ModelInstance.h"
#include "platform/math/Vec3.h"

// The one shared pool of model instances, named by index 0..ModelInstancePoolSize-1.
constexpr int ModelInstancePoolSize = 256;

// The first free index, marked used; -1 when all are in use.
int AllocModelInstance();
// How many indices are in use.
int CountModelInstancesInUse();
// Releases the instance and marks it free; an index outside the pool does nothing.
void FreeModelInstance(int index);
// The instance of an index, or null outside the pool.
ModelInstance* GetModelInstance(int index);
// Marks every index free without releasing (the game at initialisation).
void ResetModelInstancePool();
// Releases every instance and marks it free (the game at shutdown).
void ReleaseAllModelInstances();
// No static occluder model is ever set up: always false.
bool IsPointInStaticModel(const platform::Vec3& point);
