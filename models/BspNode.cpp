/*
 * Builds a tree over collision triangles by splitting space at planes across the x, y or z axis.
 * Build sends the triangles wholly on one side to a child and keeps copies of those crossing the
 * plane in the node itself, so inner nodes hold triangles as well as leaves. ComputeBounds is a
 * separate pass that must run after Build, which leaves the boxes untouched.
 */
#include "models/BspNode.h"

#include <cmath>
#include <cstdlib>
#include <limits>

float Axis(const platform::Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Answers 1 for the positive side, -1 for the negative and 0 for a crossing. Touching the plane is
// not crossing: with s = 2, corners 2, 3, 4 give 1, corners 0, 1, 2 give -1 and corners 1, 2, 3
// give 0. A triangle lying in the plane counts as positive because that test comes first.
int BspNode::Classify(const CollisionTriangle& t, int axis, float s) {
    const float a = Axis(t.a, axis);
    const float b = Axis(t.b, axis);
    const float c = Axis(t.c, axis);
    if (a >= s && b >= s && c >= s) {
        return 1;
    }
    if (a > s || b > s || c > s) {
        return 0;
    }
    return -1;
}

// Tries every corner coordinate on each axis as a plane and keeps the cheapest. That is 9n planes
// tested against n triangles, so the work grows with the square of n. The outputs are written only
// when a plane is accepted.
bool BspNode::ChooseSplit(const std::vector<const CollisionTriangle*>& list, int& axis,
                          float& split) {
    const int n = static_cast<int>(list.size());
    if (n <= 4) {
        return false;
    }
    int best = n;
    bool found = false;
    for (int a = 0; a < 3; ++a) {
        for (const CollisionTriangle* corners : list) {
            const platform::Vec3* points[3] = {&corners->a, &corners->b, &corners->c};
            for (const platform::Vec3* p : points) {
                const float s = Axis(*p, a);
                int k = 0, l = 0, m = 0;
                for (const CollisionTriangle* t : list) {
                    const int side = Classify(*t, a, s);
                    if (side == 0) {
                        ++k;
                    } else if (side < 0) {
                        ++l;
                    } else {
                        ++m;
                    }
                }
                // Fewer than a third may cross, and neither side may hold more than four times the
                // other. An empty side would force the other to be empty too, so both children get
                // triangles and are smaller than the list, which ends Build's recursion.
                if (k < n / 3 && 4 * l >= m && 4 * m >= l) {
                    // Crossings weigh three times as much as imbalance. With n = 12, k = 2, l = 4
                    // and m = 6 the cost is 8, below the starting limit of 12. On a tie the
                    // earlier plane stays.
                    const int cost = 3 * k + std::abs(m - l);
                    if (cost < best) {
                        best = cost;
                        axis = a;
                        split = s;
                        found = true;
                    }
                }
            }
        }
    }
    return found;
}

// The old contents are dropped first, so the list must not point at triangles held by this node or
// its children. The pointers are needed only during the call, since the nodes store copies.
void BspNode::Build(const std::vector<const CollisionTriangle*>& list) {
    axis = Leaf;
    split = 0;
    negative.reset();
    positive.reset();
    triangles.clear();

    int chosenAxis = 0;
    float chosenSplit = 0;
    if (static_cast<int>(list.size()) <= MaxLeafTriangles ||
        !ChooseSplit(list, chosenAxis, chosenSplit)) {
        triangles.reserve(list.size());
        for (const CollisionTriangle* t : list) {
            triangles.push_back(*t);
        }
        return;
    }
    axis = static_cast<uint8_t>(chosenAxis);
    split = chosenSplit;

    // Each triangle goes to the front of its list, so every list ends up in reverse order.
    std::vector<const CollisionTriangle*> low, high, kept;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const int side = Classify(**it, chosenAxis, chosenSplit);
        (side < 0 ? low : (side > 0 ? high : kept)).push_back(*it);
    }
    if (!low.empty()) {
        negative = std::make_unique<BspNode>();
        negative->Build(low);
    }
    if (!high.empty()) {
        positive = std::make_unique<BspNode>();
        positive->Build(high);
    }
    triangles.reserve(kept.size());
    for (const CollisionTriangle* t : kept) {
        triangles.push_back(*t);
    }
}

namespace {

void Grow(platform::Vec3& lo, platform::Vec3& hi, const platform::Vec3& pmin,
          const platform::Vec3& pmax) {
    lo = {std::fmin(lo.x, pmin.x), std::fmin(lo.y, pmin.y), std::fmin(lo.z, pmin.z)};
    hi = {std::fmax(hi.x, pmax.x), std::fmax(hi.y, pmax.y), std::fmax(hi.z, pmax.z)};
}

}  // namespace

void BspNode::ComputeBounds() {
    const float inf = std::numeric_limits<float>::infinity();
    // An inverted infinite box is the neutral start: the first triangle replaces it entirely. A
    // node that keeps no triangles retains it as its own box, which adds nothing to the tree box.
    ownMin = {inf, inf, inf};
    ownMax = {-inf, -inf, -inf};
    for (const CollisionTriangle& t : triangles) {
        Grow(ownMin, ownMax, t.boxMin, t.boxMax);
    }
    treeMin = ownMin;
    treeMax = ownMax;
    for (BspNode* child : {negative.get(), positive.get()}) {
        if (child) {
            // The child's tree box must be finished before it is merged here, so the boxes are
            // filled from the leaves upwards.
            child->ComputeBounds();
            Grow(treeMin, treeMax, child->treeMin, child->treeMax);
        }
    }
}
