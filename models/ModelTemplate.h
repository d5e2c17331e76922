#pragma once

#include <cstdint>
#include <cstdio>

#include "models/CollisionModel.h"
#include "models/TemplateTypes.h"
#include "platform/math/Vec3.h"

// The shared, read-only geometry of one model: vertices, patches, materials, bones, the
// bounding radius and the collision tree. Filled once by a loader, then drawn through any
// number of ModelInstances, which must not outlive it.
class ModelTemplate {
public:
    static constexpr int NameSize = 20;
    static constexpr int MaxTextureNames = 12;
    static constexpr int TextureNameSize = 129;
    // Vertices an instance can address with its 16-bit index buffer.
    static constexpr int MaxVertices = 65536;
    using TextureNames = char[MaxTextureNames][TextureNameSize];

    ModelTemplate() = default;
    ~ModelTemplate();
    ModelTemplate(const ModelTemplate&) = delete;
    ModelTemplate& operator=(const ModelTemplate&) = delete;

    // Frees every array and the collision tree; the template is empty again (safe to repeat).
    void Release();
    static void FreePatch(TemplatePatch& patch);

    // Reads a text model script from a file opened for reading into the emptied template.
    // False at the first error (what was filled so far stays; the owner releases it).
    bool LoadScript(FILE* file);
    // Reads a MilkShape file opened in binary mode. names (or null) receives the texture file
    // names of texture numbers 0..11; name (or null for "xxx") is the model's name and the
    // stem of its collision cache file, which is read or built when loadCollision is set.
    bool LoadMilkshape(FILE* file, TextureNames* names, const char* name, bool loadCollision);

    // One vertex line "n: x, y, z, nx, ny, nz, colour, u, v"; false for a malformed line or
    // a number other than expected (vertex then unchanged).
    static bool ParseVertexLine(const char* line, int expected, TemplateVertex& vertex);
    // Vertex normals from the strip and fan primitives (others add nothing); zero-safe.
    void ComputeNormals();
    // The largest distance of a vertex from the origin, computed on first use; 0 for a
    // template without vertices.
    float GetRadius();
    void SetPatchAdditive(int patch, bool on);
    void SetPatchLit(int patch, bool lit);

    bool RayHit(const platform::Vec3& start, const platform::Vec3& end, platform::Vec3& point,
                platform::Vec3& normal) const;
    bool SphereHit(const platform::Vec3& centre, float radius, platform::Vec3& normal,
                   float& distanceSq) const;

    // The largest x^2 + y^2 + z^2 over the vertices, square-rooted (0 without vertices).
    float ComputeRadius() const;

    char name[NameSize] = "";
    int32_t matrixCount = 0;
    TemplateMatrix* matrices = nullptr;
    int32_t textureCount = 0;
    int32_t materialCount = 0;
    TemplateMaterial* materials = nullptr;  // null for a text model script
    int32_t patchCount = 0;
    TemplatePatch* patches = nullptr;
    int32_t vertexCount = 0;
    TemplateVertex* vertices = nullptr;
    int32_t complexVertexCount = 0;
    ComplexVertex* complexVertices = nullptr;
    float boundingRadius = 0;
    bool secondTexture = false;
    CollisionModel collision;

    // The material of a patch, or null when it has none or the template holds no materials.
    const TemplateMaterial* PatchMaterial(const TemplatePatch& patch) const;
};
