#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "models/CollisionTriangle.h"

// One node of a collision tree with an axis-aligned split plane. An inner node keeps the
// triangles that straddle its plane; a leaf (axis 3) keeps all of its triangles.
struct BspNode {
    static constexpr uint8_t Leaf = 3;
    static constexpr int MaxLeafTriangles = 10;

    uint8_t axis = Leaf;  // 0 x, 1 y, 2 z, 3 leaf
    float split = 0;
    std::vector<CollisionTriangle> triangles;
    std::unique_ptr<BspNode> negative;  // triangles wholly on the low side
    std::unique_ptr<BspNode> positive;  // triangles wholly on the high side
    // Bounding boxes of this node's own triangles and of its whole subtree (empty boxes have
    // min above max). Queries skip what their own box cannot reach; answers do not change.
    platform::Vec3 ownMin, ownMax, treeMin, treeMax;

    // Computes the boxes of this node and its subtree (after a build or a read).
    void ComputeBounds();

    // Fills this (empty) node from the list, in list order, splitting recursively.
    void Build(const std::vector<const CollisionTriangle*>& list);

    // +1 when all three corners lie at or above split on the axis, 0 when the triangle
    // straddles the plane, -1 when it lies below.
    static int Classify(const CollisionTriangle& triangle, int axis, float split);
    // The cheapest acceptable plane through a corner of the list's triangles (the first of
    // equal ones); false when there is none.
    static bool ChooseSplit(const std::vector<const CollisionTriangle*>& list, int& axis,
                            float& split);
};

// Coordinate 0, 1 or 2 of a vector.
float Axis(const platform::Vec3& v, int axis);
