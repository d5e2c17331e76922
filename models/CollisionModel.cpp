/*
 * Builds the collision tree from a template's patches, keeps it in a cache file, and answers
 * segment and sphere queries on it. A load tries the cache first; otherwise the patches'
 * primitives are broken into triangles, collected in TrianglePool and sorted into the tree, which
 * is then written out. Queries wrap their reach in a padded box and descend recursively, skipping
 * subtrees, nodes and triangles whose boxes it does not meet. The boxes must therefore be
 * recomputed whenever the tree changes.
 */
#include "models/CollisionModel.h"

#include <cmath>
#include <string>

#include "models/CollisionFile.h"
#include "models/GeometryTests.h"
#include "models/ModelTrace.h"
#include "models/TrianglePool.h"
#include "platform/fs/FileSystem.h"
#include "platform/math/MathConstants.h"

using platform::Vec3;

namespace {

const char* const DefaultCacheName = "MS_Models\\collision.col";

Vec3 Position(const TemplateVertex& v) {
    return {v.x, v.y, v.z};
}

void AddTriangle(const TemplateVertex* vertices, int vertexCount, int32_t i0, int32_t i1,
                 int32_t i2) {
    // An index outside the vertex array names no triangle.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
        return;
    }
    TrianglePool::Add(CollisionTriangle::Make(Position(vertices[i0]), Position(vertices[i1]),
                                              Position(vertices[i2])));
}

// Breaks the patch's primitives into single triangles for the pool. A patch without primitives or
// indices adds nothing, and primitives of other types are passed over.
void AddPatch(const TemplatePatch& patch, const TemplateVertex* vertices, int vertexCount) {
    if (!patch.primitives || !patch.indices) {
        return;
    }
    for (int p = 0; p < patch.primitiveCount; ++p) {
        const TemplatePrimitive& prim = patch.primitives[p];
        // Widened to 64 bits so that first + indexCount cannot overflow in the range check.
        const int64_t f = prim.first;
        const int64_t c = prim.indexCount;
        // A primitive that runs past the index array is dropped whole, not shortened.
        if (f + c > patch.indexCount) {
            continue;
        }
        const int32_t* idx = patch.indices + f;
        switch (prim.type) {
            case PrimStrip:
                // Each index after the second completes a triangle with the two before it: 5
                // indices give (0,1,2), (1,2,3) and (2,3,4). Fewer than 3 give none.
                for (int64_t i = 0; i + 2 < c; ++i) {
                    AddTriangle(vertices, vertexCount, idx[i], idx[i + 1], idx[i + 2]);
                }
                break;
            case PrimFan:
                // All triangles share the first index: 5 indices give (0,1,2), (0,2,3) and
                // (0,3,4).
                for (int64_t i = 0; i + 2 < c; ++i) {
                    AddTriangle(vertices, vertexCount, idx[0], idx[i + 1], idx[i + 2]);
                }
                break;
            case PrimTriList:
                // Indices are taken in separate threes, and an incomplete last group is ignored: 7
                // indices give 2 triangles.
                for (int64_t k = 0; k + 2 < c; k += 3) {
                    AddTriangle(vertices, vertexCount, idx[k], idx[k + 1], idx[k + 2]);
                }
                break;
            default:
                break;
        }
    }
}

struct RayResult {
    bool hit = false;
    Vec3 point, normal;
    float distance = 0;
};

// The box a query can reach, widened a little so that rounding in the exact tests never
// makes a box test skip a triangle those tests would hit.
struct QueryBox {
    Vec3 lo, hi;

    // The padding grows with the largest coordinate because float rounding does too. With
    // coordinates up to 99 and reach 0 it is 0.0001 * (1 + 99) = 0.01 on each side.
    static QueryBox Around(const Vec3& a, const Vec3& b, float reach) {
        QueryBox q;
        q.lo = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
        q.hi = {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
        const float size = std::fmax(std::fmax(std::fabs(q.lo.x), std::fabs(q.hi.x)),
                                     std::fmax(std::fmax(std::fabs(q.lo.y), std::fabs(q.hi.y)),
                                               std::fmax(std::fabs(q.lo.z), std::fabs(q.hi.z))));
        const float pad = reach + 1e-4f * (1.0f + size + reach);
        q.lo -= Vec3{pad, pad, pad};
        q.hi += Vec3{pad, pad, pad};
        return q;
    }
    // The comparisons are inclusive, so boxes that merely touch still meet.
    bool Meets(const Vec3& lo, const Vec3& hi) const {
        return lo.x <= this->hi.x && hi.x >= this->lo.x && lo.y <= this->hi.y &&
               hi.y >= this->lo.y && lo.z <= this->hi.z && hi.z >= this->lo.z;
    }
};

// Tests the node's own triangles first and returns at the first one hit, without looking for a
// nearer one there or in the children. Only when none is hit are the children searched and their
// results compared. The segment must have a finite length above zero, which RayHit ensures,
// because the direction is found by dividing by it.
RayResult SearchRay(const BspNode* node, const Vec3& start, const Vec3& end, const QueryBox& box) {
    RayResult result;
    if (!node || !box.Meets(node->treeMin, node->treeMax)) {
        return result;
    }
    if (!node->triangles.empty() && box.Meets(node->ownMin, node->ownMax)) {
        const Vec3 d = end - start;
        const float length = platform::Length(d);
        const Vec3 u = d / length;
        // Starting at the segment's length rejects triangles beyond its end; on a hit
        // RayHitsTriangle lowers it to the hit distance.
        float limit = length;
        for (const CollisionTriangle& t : node->triangles) {
            if (box.Meets(t.boxMin, t.boxMax) && RayHitsTriangle(start, u, t, limit)) {
                result.hit = true;
                result.point = start + u * limit;
                result.normal = t.normal;
                result.distance = limit;
                return result;
            }
        }
    }
    if (node->axis >= BspNode::Leaf) {
        return result;
    }
    const float s = node->split;
    const float a0 = Axis(start, node->axis);
    const float a1 = Axis(end, node->axis);
    RayResult low, high;
    // A side is left out only when both ends lie strictly on the other side. With split 5, a
    // segment from 2 to 8 searches both children, one from 2 to 4 only the negative one. An end
    // exactly on the plane counts for both.
    if (a0 <= s || a1 <= s) {
        low = SearchRay(node->negative.get(), start, end, box);
    }
    if (a0 >= s || a1 >= s) {
        high = SearchRay(node->positive.get(), start, end, box);
    }
    if (low.hit && high.hit) {
        return low.distance < high.distance ? low : high;
    }
    // When neither side was hit, high is itself a miss, so this also returns the miss.
    return low.hit ? low : high;
}

struct SphereResult {
    bool hit = false;
    Vec3 normal;
    float distanceSq = 0;
};

// Unlike SearchRay, this goes through the children first and then lets the node's own triangles
// beat their result, so it keeps the smallest squared distance found. Comparisons are strict, so
// among equal distances the one found first stays.
SphereResult SearchSphere(const BspNode* node, const Vec3& c, float r, const QueryBox& box) {
    SphereResult best;
    if (!node || !box.Meets(node->treeMin, node->treeMax)) {
        return best;
    }
    if (node->axis < BspNode::Leaf) {
        const float s = node->split;
        const float ca = Axis(c, node->axis);
        // The sphere may reach both sides. With split 5 and centre 4, radius 2 spans 2 to 6 and
        // visits both children, while radius 0.5 ends at 4.5 and visits only the negative one.
        const BspNode* order[2] = {ca + r >= s ? node->positive.get() : nullptr,
                                   ca - r <= s ? node->negative.get() : nullptr};
        for (const BspNode* child : order) {
            if (!child) {
                continue;
            }
            const SphereResult found = SearchSphere(child, c, r, box);
            if (found.hit && (!best.hit || found.distanceSq < best.distanceSq)) {
                best = found;
            }
        }
    }
    if (!node->triangles.empty() && box.Meets(node->ownMin, node->ownMax)) {
        const float r2 = r * r;
        // Without a result from the children the limit starts above r2, so that a triangle at
        // exactly the radius can pass the strict test below. For radius 2 it is 5.01, and a
        // squared distance of 4 is accepted.
        float limit = best.hit ? best.distanceSq : r2 + 1.01f;
        const CollisionTriangle* nearest = nullptr;
        for (const CollisionTriangle& t : node->triangles) {
            float q = 0;
            if (box.Meets(t.boxMin, t.boxMax) && SphereHitsTriangle(c, r, t, q) && q <= r2 &&
                q < limit) {
                limit = q;
                nearest = &t;
            }
        }
        if (nearest) {
            best.hit = true;
            best.normal = nearest->normal;
            best.distanceSq = limit;
        }
    }
    return best;
}

}  // namespace

// Resetting the two children frees everything beneath them. The boxes are recomputed last, since
// the root would otherwise keep those of the old tree.
void CollisionModel::Clear() {
    triangleCount_ = 0;
    root_.axis = BspNode::Leaf;
    root_.split = 0;
    root_.triangles.clear();
    root_.triangles.shrink_to_fit();
    root_.negative.reset();
    root_.positive.reset();
    root_.ComputeBounds();
}

void CollisionModel::Build(const TemplatePatch* patches, int patchCount,
                           const TemplateVertex* vertices, int vertexCount) {
    Clear();
    // The pool is reached through static calls and not owned by this model, so triangles from an
    // earlier build would end up in this tree if it were not emptied.
    TrianglePool::Clear();
    if (patches && vertices) {
        for (int i = 0; i < patchCount; ++i) {
            AddPatch(patches[i], vertices, vertexCount);
        }
    }
    // Taken from the pool rather than from the primitives, so triangles that were not stored are
    // not counted. CollisionFile::Read later requires this number to equal the sum over the nodes.
    triangleCount_ = TrianglePool::Count();
    std::vector<const CollisionTriangle*> list;
    list.reserve(static_cast<size_t>(triangleCount_));
    for (int i = 0; i < triangleCount_; ++i) {
        // These pointers lead into the pool, which must stay unchanged until root_.Build has
        // finished. The nodes hold their triangles by value.
        list.push_back(&TrianglePool::Get(i));
    }
    root_.Build(list);
    root_.ComputeBounds();
}

// A file that reads as Ok is used without comparing it with the patches, so after a change to the
// template's geometry the cache file has to be removed to get a new tree.
void CollisionModel::Load(const TemplatePatch* patches, int patchCount,
                          const TemplateVertex* vertices, int vertexCount, const char* fileName) {
    const std::string name = fileName ? fileName : DefaultCacheName;
    Clear();
    std::string bytes;
    if (platform::ReadFile(name, bytes)) {
        const CollisionFile::Result result = CollisionFile::Read(bytes, *this);
        if (result == CollisionFile::Result::Ok) {
            return;
        }
        if (result == CollisionFile::Result::ChecksumMismatch) {
            ModelTrace("ERROR! Checksums do not match on collision model '%s'!\n", name.c_str());
        } else {
            ModelTrace("ERROR! Collision model '%s' is damaged.\n", name.c_str());
        }
    }
    // Reached both when the file could not be read and when its content was rejected.
    ModelTrace("Failure loading collision model '%s'. Creating new collision data.\n",
               name.c_str());
    Build(patches, patchCount, vertices, vertexCount);
    // If writing fails, the tree in memory still serves this run; only the success message is
    // missing.
    if (platform::WriteFileAtomic(name, CollisionFile::Write(*this))) {
        ModelTrace("*** SUCCESSFULLY SAVED THE COLLISION MODEL IN FILE '%s'.\n", name.c_str());
    }
}

bool CollisionModel::RayHit(const Vec3& start, const Vec3& end, Vec3& point, Vec3& normal) const {
    // A segment of length zero (or not finite) has no direction and hits nothing.
    const float length = platform::Length(end - start);
    // Written as !(length > 0) so that a NaN length is refused too. On any miss point and normal
    // keep the caller's values.
    if (triangleCount_ == 0 || !(length > 0.0f) || !std::isfinite(length)) {
        return false;
    }
    const RayResult r = SearchRay(&root_, start, end, QueryBox::Around(start, end, 0.0f));
    if (r.hit) {
        point = r.point;
        normal = r.normal;
    }
    return r.hit;
}

bool CollisionModel::SphereHit(const Vec3& centre, float radius, Vec3& normal,
                               float& distanceSq) const {
    if (triangleCount_ == 0) {
        return false;
    }
    // The reach is the radius without its sign, so the box always grows outward from the centre.
    const SphereResult r =
        SearchSphere(&root_, centre, radius, QueryBox::Around(centre, centre, std::fabs(radius)));
    if (r.hit) {
        normal = r.normal;
        distanceSq = r.distanceSq;
    }
    return r.hit;
}

int CollisionModel::CountTriangles(const BspNode* node) {
    if (!node) {
        return 0;
    }
    return static_cast<int>(node->triangles.size()) + CountTriangles(node->negative.get()) +
           CountTriangles(node->positive.get());
}

// Counts the node itself, so a cleared model still has one node, its root.
int CollisionModel::CountSubtreeNodes(const BspNode* node) {
    if (!node) {
        return 0;
    }
    return 1 + CountSubtreeNodes(node->negative.get()) + CountSubtreeNodes(node->positive.get());
}

int32_t CollisionModel::Truncate(float x) {
    return platform::TruncateToInt(x);
}

// Sums are unsigned because their wrapping is well defined. A leaf (axis 3, split 0) with one
// triangle where a.x is 1, b.y is 2 and c.z is 0.5 gives 3 + 1 + 3 * (100 + 200 + 50) = 1054.
// Changing any factor here makes existing cache files fail their check and be rebuilt.
int32_t CollisionModel::Checksum(const BspNode* node) {
    if (!node) {
        return 0;
    }
    uint32_t sum = node->axis + static_cast<uint32_t>(node->triangles.size());
    for (const CollisionTriangle& t : node->triangles) {
        const uint32_t part = static_cast<uint32_t>(Truncate(100.0f * t.a.x)) +
                              static_cast<uint32_t>(Truncate(100.0f * t.b.y)) +
                              static_cast<uint32_t>(Truncate(100.0f * t.c.z));
        sum += 3u * part;
    }
    sum += static_cast<uint32_t>(Truncate(1000.0f * node->split));
    sum += static_cast<uint32_t>(Checksum(node->negative.get()));
    sum += static_cast<uint32_t>(Checksum(node->positive.get()));
    return static_cast<int32_t>(sum);
}
