/*
 * Builds triangle sets for collision tests and answers ray and sphere queries on them by trying
 * the triangles one after another. A CollisionSoup collects triangles through Add or Hull; Build
 * passes them to a CollisionModel, while Triangles gives the same ones as a plain list for
 * BruteForceRay and BruteForceSphere, so the model's answers can be compared with theirs.
 */
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "models/CollisionModel.h"
#include "models/GeometryTests.h"
#include "models/TemplateTypes.h"

// Triangles held as one patch with one triangle list, the way a MilkShape group arrives
// at the collision tree.
struct CollisionSoup {
    std::vector<TemplateVertex> vertices;
    std::vector<int32_t> indices;
    TemplatePrimitive primitive;
    TemplatePatch patch;

    // Vertices are never shared: each call appends three, so the indices simply count up and the
    // second triangle uses 3, 4 and 5.
    void Add(const platform::Vec3& a, const platform::Vec3& b, const platform::Vec3& c) {
        for (const platform::Vec3& p : {a, b, c}) {
            TemplateVertex v;
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            indices.push_back(static_cast<int32_t>(vertices.size()));
            vertices.push_back(v);
        }
    }
    // The patch over the current triangles (valid until the next Add).
    const TemplatePatch* Patch(uint16_t flags = 0) {
        // The patch points at this object's own primitive and index array. Copying or moving the
        // soup therefore does not carry a usable patch along; call Patch again on the new object.
        primitive.type = PrimTriList;
        primitive.indexCount = static_cast<uint32_t>(indices.size());
        primitive.first = 0;
        patch = TemplatePatch{};
        patch.flags = flags;
        patch.primitiveCount = 1;
        patch.primitives = &primitive;
        patch.indexCount = static_cast<int32_t>(indices.size());
        patch.indices = indices.data();
        return &patch;
    }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    void Build(CollisionModel& model, uint16_t flags = 0) {
        model.Build(Patch(flags), 1, vertices.data(), VertexCount());
    }
    std::vector<CollisionTriangle> Triangles() const {
        std::vector<CollisionTriangle> out;
        // The i + 2 bound drops an incomplete triple at the end, and with no indices the loop does
        // not run.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            auto p = [&](size_t k) {
                const TemplateVertex& v = vertices[static_cast<size_t>(indices[k])];
                return platform::Vec3{v.x, v.y, v.z};
            };
            out.push_back(CollisionTriangle::Make(p(i), p(i + 1), p(i + 2)));
        }
        return out;
    }

    // A closed, bumpy sphere-like hull of about 2 x rings x segments triangles.
    static CollisionSoup Hull(int rings, int segments, float radius, uint32_t seed) {
        // The fixed seed repeats the same bumps from run to run, so a failing hull can be built
        // again.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> bump(0.9f, 1.1f);
        std::vector<std::vector<platform::Vec3>> grid(static_cast<size_t>(rings + 1));
        for (int r = 0; r <= rings; ++r) {
            const float theta = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
            for (int s = 0; s < segments; ++s) {
                const float phi =
                    2 * 3.14159265f * static_cast<float>(s) / static_cast<float>(segments);
                const float k = radius * bump(rng);
                // In the first ring sin(theta) is 0, so its points all lie on the y axis, each at
                // its own height between 0.9 and 1.1 times the radius.
                grid[static_cast<size_t>(r)].push_back({k * std::sin(theta) * std::cos(phi),
                                                        k * std::cos(theta),
                                                        k * std::sin(theta) * std::sin(phi)});
            }
        }
        CollisionSoup soup;
        for (int r = 0; r < rings; ++r) {
            for (int s = 0; s < segments; ++s) {
                const auto& a = grid[static_cast<size_t>(r)];
                const auto& b = grid[static_cast<size_t>(r + 1)];
                const size_t s0 = static_cast<size_t>(s);
                // Wraps to the first column to close the ring: with 8 segments, column 7 joins
                // column 0.
                const size_t s1 = static_cast<size_t>((s + 1) % segments);
                soup.Add(a[s0], b[s0], b[s1]);
                soup.Add(a[s0], b[s1], a[s1]);
            }
        }
        return soup;
    }
};

// Every triangle tested, no tree: whether any triangle is hit.
inline bool BruteForceRay(const std::vector<CollisionTriangle>& triangles,
                          const platform::Vec3& start, const platform::Vec3& end) {
    const platform::Vec3 d = end - start;
    const float length = platform::Length(d);
    // Written as a negation so that a NaN length is refused as well as zero, before the division
    // below.
    if (!(length > 0.0f)) {
        return false;
    }
    const platform::Vec3 u = d / length;
    for (const CollisionTriangle& t : triangles) {
        // Set back to the full length for each triangle, so one test cannot shorten the reach of
        // the next.
        float limit = length;
        if (RayHitsTriangle(start, u, t, limit)) {
            return true;
        }
    }
    return false;
}

// Every triangle tested, no tree: the smallest squared distance within reach.
inline bool BruteForceSphere(const std::vector<CollisionTriangle>& triangles,
                             const platform::Vec3& centre, float radius, float& best) {
    bool hit = false;
    for (const CollisionTriangle& t : triangles) {
        float q = 0;
        // q is a squared distance, hence the squared radius: a radius of 2 accepts q up to 4. best
        // is written only on a hit, so callers must check the result before reading it.
        if (SphereHitsTriangle(centre, radius, t, q) && q <= radius * radius &&
            (!hit || q < best)) {
            best = q;
            hit = true;
        }
    }
    return hit;
}
