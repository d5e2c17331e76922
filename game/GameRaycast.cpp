/*
 * Finds the first model that a line segment meets. Every pool slot goes through a cheap
 * bounding-sphere test before the exact RayHit, and the hit nearest to the start wins.
 */
#include "game/Game.h"
#include "models/GeometryTests.h"
#include "models/ModelInstancePool.h"

using platform::Vec3;

// The skipped values and the result are pool indices; -1 as a skip value leaves nothing out, and
// as a result it means no hit.
int Game::RaycastModels(const Vec3& from, const Vec3& to, int skipA, int skipB) const {
    const float length = platform::Length(to - from);
    int best = -1;
    float bestSq = 0.0f;
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        if (i == skipA || i == skipB) continue;
        const ModelInstance* instance = ::GetModelInstance(i);
        if (!instance || !instance->collidable || !instance->Template()) continue;
        const float r = instance->BoundingRadius();
        if (PointSegmentDistanceSq(from, to, instance->position, length) > r * r) continue;
        Vec3 point, normal;
        if (!instance->RayHit(from, to, point, normal)) continue;
        const float d2 = platform::LengthSq(point - from);
        if (best < 0 || d2 < bestSq) {
            best = i;
            bestSq = d2;
        }
    }
    return best;
}
