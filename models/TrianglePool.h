#pragma once

#include "models/CollisionTriangle.h"

// The one scratch list of triangles that a collision tree is built from. It holds the
// input of the build that is running and is emptied at the start of each build, so builds
// never overlap (main thread only).
class TrianglePool {
public:
    static constexpr int Capacity = 24000;

    static void Clear();
    // Appends while fewer than Capacity triangles are held; later ones are dropped.
    static bool Add(const CollisionTriangle& triangle);
    static int Count();
    static const CollisionTriangle& Get(int index);
};
