#pragma once

#include <cstdint>

#include "models/BspNode.h"
#include "models/TemplateTypes.h"
#include "platform/math/Vec3.h"

// The triangles of a template's patches sorted into a BSP tree, queried by segment and by
// sphere in the model's own space. The tree is cached in a file beside the models and read
// back on later runs.
class CollisionModel {
public:
    CollisionModel() = default;
    CollisionModel(const CollisionModel&) = delete;
    CollisionModel& operator=(const CollisionModel&) = delete;

    // Reads the tree from its cache file, or builds it from the patches and writes the file.
    // A cache whose counts, length or checksum do not add up is discarded and rebuilt. No
    // name means "MS_Models\collision.col".
    void Load(const TemplatePatch* patches, int patchCount, const TemplateVertex* vertices,
              int vertexCount, const char* fileName);
    // Builds the tree from the patches' triangles (all patches, whatever their flags; at
    // most the first TrianglePool::Capacity triangles), without touching any file.
    void Build(const TemplatePatch* patches, int patchCount, const TemplateVertex* vertices,
               int vertexCount);
    // Triangle count 0, the whole tree freed, the root an empty leaf.
    void Clear();

    // Segment start..end; the first triangle hit inside a node ends that node's search.
    bool RayHit(const platform::Vec3& start, const platform::Vec3& end, platform::Vec3& point,
                platform::Vec3& normal) const;
    // Sphere (centre, radius): the nearest triangle found; distanceSq only means something
    // on a hit.
    bool SphereHit(const platform::Vec3& centre, float radius, platform::Vec3& normal,
                   float& distanceSq) const;

    static int CountTriangles(const BspNode* node);
    static int CountSubtreeNodes(const BspNode* node);
    int CountNodes() const { return CountSubtreeNodes(&root_); }
    // S(node) of the cache file's checksum (wrapping 32-bit sums).
    static int32_t Checksum(const BspNode* node);
    // The float-to-integer truncation of the checksum: toward zero, and the x86 "integer
    // indefinite" 0x80000000 for NaN and for values outside the 32-bit range, so that every
    // build computes the same checksum for the same tree.
    static int32_t Truncate(float x);

    int32_t TriangleCount() const { return triangleCount_; }
    const BspNode& Root() const { return root_; }

private:
    friend class CollisionFile;
    int32_t triangleCount_ = 0;
    BspNode root_;
};
