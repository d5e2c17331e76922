/*
 * Serves model instances from a fixed array, with a parallel array of flags marking which are
 * taken. The flags steer allocation only; GetModelInstance checks the range, not the flag.
 */
#include "models/ModelInstancePool.h"

#include "models/ModelTrace.h"

namespace {
ModelInstance pool[ModelInstancePoolSize];
bool used[ModelInstancePoolSize];
}  // namespace

int CountModelInstancesInUse() {
    int count = 0;
    for (bool u : used) count += u ? 1 : 0;
    return count;
}

int AllocModelInstance() {
    // Scans from 0, so the lowest free index goes first: with 0 and 2 taken, 1 is next.
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        if (!used[i]) {
            used[i] = true;
            return i;
        }
    }
    ModelTrace("Error! Model count exceeded %d\n", ModelInstancePoolSize);
    return -1;
}

void FreeModelInstance(int index) {
    if (index < 0 || index >= ModelInstancePoolSize) {
        return;
    }
    pool[index].Release();
    used[index] = false;
}

ModelInstance* GetModelInstance(int index) {
    if (index < 0 || index >= ModelInstancePoolSize) {
        return nullptr;
    }
    return &pool[index];
}

void ResetModelInstancePool() {
    // Instances keep their device objects until released or bound again.
    for (bool& u : used) {
        u = false;
    }
}

void ReleaseAllModelInstances() {
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        pool[i].Release();
        used[i] = false;
    }
}

bool IsPointInStaticModel(const platform::Vec3&) {
    return false;
}
