/*
 * Owns a model's geometry, patches and materials, and derives vertex normals and the bounding
 * radius from them. Release frees the arrays and resets the counts, so the template can be filled
 * again. The patch setters change flags that ModelInstance reads while drawing. Hit tests pass
 * straight to the collision tree, in model space; ModelInstance converts to and from world space.
 */
#include "models/ModelTemplate.h"

#include <cmath>

using platform::Vec3;

ModelTemplate::~ModelTemplate() {
    Release();
    collision.Clear();
}

// Leaves null pointers and zero counts, so freeing the same patch again does nothing.
void ModelTemplate::FreePatch(TemplatePatch& patch) {
    delete[] patch.primitives;
    delete[] patch.indices;
    patch.primitives = nullptr;
    patch.indices = nullptr;
    patch.primitiveCount = 0;
    patch.indexCount = 0;
}

void ModelTemplate::Release() {
    collision.Clear();
    delete[] matrices;
    matrices = nullptr;
    delete[] complexVertices;
    complexVertices = nullptr;
    if (patches) {
        // Each patch owns two arrays of its own, so these go before the patch array, and
        // patchCount must still be valid here.
        for (int i = 0; i < patchCount; ++i) {
            FreePatch(patches[i]);
        }
    }
    delete[] patches;
    patches = nullptr;
    delete[] vertices;
    vertices = nullptr;
    delete[] materials;
    materials = nullptr;
    matrixCount = textureCount = materialCount = patchCount = vertexCount = 0;
    complexVertexCount = 0;
    boundingRadius = 0;
    secondTexture = false;
    name[0] = '\0';
}

namespace {

Vec3 Position(const TemplateVertex& v) {
    return {v.x, v.y, v.z};
}

void AddNormal(TemplateVertex& v, const Vec3& n) {
    v.nx += n.x;
    v.ny += n.y;
    v.nz += n.z;
}

}  // namespace

// Builds smooth normals in three passes: clear, add the unit normal of each face to its three
// corners, then normalise the sums. Running it again gives the same result, because it starts from
// zero.
void ModelTemplate::ComputeNormals() {
    if (!vertices) {
        return;
    }
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].nx = vertices[i].ny = vertices[i].nz = 0;
    }
    auto valid = [this](int32_t i) { return i >= 0 && i < vertexCount; };
    for (int p = 0; patches && p < patchCount; ++p) {
        const TemplatePatch& patch = patches[p];
        if (!patch.primitives || !patch.indices) {
            continue;
        }
        for (int k = 0; k < patch.primitiveCount; ++k) {
            const TemplatePrimitive& prim = patch.primitives[k];
            // Only strips and fans contribute; line and triangle lists add nothing to the sums.
            if (prim.type != PrimStrip && prim.type != PrimFan) {
                continue;
            }
            // Added in 64 bits so that a large first index cannot wrap past the check.
            if (static_cast<int64_t>(prim.first) + prim.indexCount > patch.indexCount) {
                continue;
            }
            const int32_t* idx = patch.indices + prim.first;
            for (int64_t j = 0; j + 2 < static_cast<int64_t>(prim.indexCount); ++j) {
                int32_t a, b, c;
                Vec3 face;
                if (prim.type == PrimStrip) {
                    a = idx[j];
                    b = idx[j + 1];
                    c = idx[j + 2];
                    if (!valid(a) || !valid(b) || !valid(c)) {
                        continue;
                    }
                    const Vec3 A = Position(vertices[a]), B = Position(vertices[b]),
                               C = Position(vertices[c]);
                    // A strip reverses its winding with each triangle, so odd ones swap the
                    // operands to keep neighbouring faces pointing to the same side.
                    face = (j % 2 == 0) ? platform::Cross(B - A, C - A)
                                        : platform::Cross(C - A, B - A);
                } else {
                    // Fan triangles share the first index: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
                    a = idx[0];
                    b = idx[j + 1];
                    c = idx[j + 2];
                    if (!valid(a) || !valid(b) || !valid(c)) {
                        continue;
                    }
                    const Vec3 M = Position(vertices[a]), B = Position(vertices[b]),
                               C = Position(vertices[c]);
                    face = platform::Cross(M - B, C - B);
                }
                // Unit length first, so a large face weighs no more than a small one. Faces with
                // normals (1, 0, 0) and (0, 1, 0) give a shared corner about (0.71, 0.71, 0).
                const Vec3 n = platform::Normalise(face);
                AddNormal(vertices[a], n);
                AddNormal(vertices[b], n);
                AddNormal(vertices[c], n);
            }
        }
    }
    for (int i = 0; i < vertexCount; ++i) {
        const Vec3 n = platform::Normalise({vertices[i].nx, vertices[i].ny, vertices[i].nz});
        vertices[i].nx = n.x;
        vertices[i].ny = n.y;
        vertices[i].nz = n.z;
    }
}

// Measured from the model's origin, not from the middle of its vertices. Squares are compared and
// one root is taken at the end: (3, 4, 0) and (0, 0, 2) give 25 and 4, so the radius is 5.
float ModelTemplate::ComputeRadius() const {
    float largest = 0;
    for (int i = 0; vertices && i < vertexCount; ++i) {
        const float d = vertices[i].x * vertices[i].x + vertices[i].y * vertices[i].y +
                        vertices[i].z * vertices[i].z;
        if (d > largest) {
            largest = d;
        }
    }
    return std::sqrt(largest);
}

// Zero means not computed yet. The stored value is not refreshed when vertices change later;
// Release resets it.
float ModelTemplate::GetRadius() {
    if (boundingRadius > 0) {
        return boundingRadius;
    }
    boundingRadius = ComputeRadius();
    return boundingRadius;
}

// Takes effect at the next draw, for each instance bound to this template.
void ModelTemplate::SetPatchAdditive(int patch, bool on) {
    if (!patches || patch < 0 || patch >= patchCount) {
        return;
    }
    if (on) {
        patches[patch].flags |= Translucent;
    } else {
        patches[patch].flags &= static_cast<uint16_t>(~Translucent);
    }
}

// Keeps the Unlit flag and the lit field in step; ModelInstance::DrawPatch reads lit.
void ModelTemplate::SetPatchLit(int patch, bool lit) {
    if (!patches || patch < 0 || patch >= patchCount) {
        return;
    }
    if (lit) {
        patches[patch].flags &= static_cast<uint16_t>(~Unlit);
        patches[patch].lit = 1;
    } else {
        patches[patch].flags |= Unlit;
        patches[patch].lit = 0;
    }
}

bool ModelTemplate::RayHit(const Vec3& start, const Vec3& end, Vec3& point, Vec3& normal) const {
    return collision.RayHit(start, end, point, normal);
}

bool ModelTemplate::SphereHit(const Vec3& centre, float radius, Vec3& normal,
                              float& distanceSq) const {
    return collision.SphereHit(centre, radius, normal, distanceSq);
}

// Null stands for no material, either the marker 255 or a number past the list, so callers must
// test the result.
const TemplateMaterial* ModelTemplate::PatchMaterial(const TemplatePatch& patch) const {
    if (!materials || patch.material == 255 || patch.material >= materialCount) {
        return nullptr;
    }
    return &materials[patch.material];
}
