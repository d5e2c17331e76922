/*
 * Stores triangles in one static array whose first poolCount entries are live; Clear resets just
 * the count, and Get expects an index below Count().
 */
#include "models/TrianglePool.h"

namespace {
CollisionTriangle poolTriangles[TrianglePool::Capacity];
int poolCount = 0;
}  // namespace

void TrianglePool::Clear() {
    poolCount = 0;
}

bool TrianglePool::Add(const CollisionTriangle& triangle) {
    if (poolCount >= Capacity) {
        return false;
    }
    poolTriangles[poolCount++] = triangle;
    return true;
}

int TrianglePool::Count() {
    return poolCount;
}

const CollisionTriangle& TrianglePool::Get(int index) {
    return poolTriangles[index];
}
