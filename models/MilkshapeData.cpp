/*
 * Reads a Milkshape model from an open file into vertices, triangles, groups and materials,
 * strictly in file order because each section's length is known only from the count in front of
 * it. Counts are checked against their maximum before storage is sized, and indices against the
 * sections they refer to, so later code can follow vertex and triangle indices without testing
 * them. The first problem is traced and ends the read with false.
 */
#include "models/MilkshapeData.h"

#include <cstring>

#include "models/ModelTrace.h"

namespace {

// Fields are little-endian like the host (x86_64), so they are read as they lie.
template <typename T>
bool Get(FILE* f, T& value) {
    return std::fread(&value, sizeof value, 1, f) == 1;
}

bool GetBytes(FILE* f, void* data, size_t size) {
    return std::fread(data, 1, size, f) == size;
}

bool GetFloats(FILE* f, float* values, size_t count) {
    return GetBytes(f, values, sizeof(float) * count);
}

// Always returns false, so a caller can report and fail in one statement.
bool Short(const char* what) {
    ModelTrace("Error: Milkshape Model ends early in its %s.\n", what);
    return false;
}

}  // namespace

// The three names are fixed-size fields that may fill their whole length without a terminator, so
// a zero is added behind each copy. After a failed read the numeric fields may already be changed,
// but the names are not.
bool MilkshapeData::ReadMaterial(FILE* f, Material& m) {
    char name[32];
    char texture[128];
    char alphaMap[128];
    if (!GetBytes(f, name, sizeof name) || !GetFloats(f, m.ambient, 4) ||
        !GetFloats(f, m.diffuse, 4) || !GetFloats(f, m.specular, 4) ||
        !GetFloats(f, m.emissive, 4) || !Get(f, m.shininess) || !Get(f, m.transparency) ||
        !Get(f, m.mode) || !GetBytes(f, texture, sizeof texture) ||
        !GetBytes(f, alphaMap, sizeof alphaMap)) {
        return false;
    }
    std::memcpy(m.name, name, sizeof name);
    m.name[32] = '\0';
    std::memcpy(m.texture, texture, sizeof texture);
    m.texture[128] = '\0';
    std::memcpy(m.alphaMap, alphaMap, sizeof alphaMap);
    m.alphaMap[128] = '\0';
    return true;
}

// Old content is cleared first, but a failure further on leaves the sections read so far in place.
// The data may be used only when this returns true.
bool MilkshapeData::Read(FILE* f) {
    vertices.clear();
    triangles.clear();
    groups.clear();
    materials.clear();
    std::memset(id, 0, sizeof id);
    if (!f || std::fseek(f, 0, SEEK_SET) != 0) {
        return Short("header");
    }
    // The id ends at a zero byte or after 10 characters, and the version follows directly. A
    // shorter id uses up its zero; one of 10 characters has none read after it.
    for (int i = 0; i < 10; ++i) {
        const int c = std::fgetc(f);
        if (c == EOF) {
            return Short("header");
        }
        if (c == 0) {
            break;
        }
        id[i] = static_cast<char>(c);
    }
    if (!Get(f, version)) {
        return Short("header");
    }

    uint16_t vertexCount = 0;
    if (!Get(f, vertexCount)) {
        return Short("vertices");
    }
    if (vertexCount > MaxVertices) {
        ModelTrace("Error: Milkshape Model exceeds maximum vertices.\n");
        return false;
    }
    // Vertices and triangles must not be empty, whereas zero groups or materials are accepted.
    if (vertexCount == 0) {
        ModelTrace("Error: Milkshape Model has no vertices!\n");
        return false;
    }
    vertices.resize(vertexCount);
    for (Vertex& v : vertices) {
        if (!Get(f, v.flags) || !GetFloats(f, v.position, 3) || !Get(f, v.boneId) ||
            !Get(f, v.referenceCount)) {
            return Short("vertices");
        }
    }

    uint16_t triangleCount = 0;
    if (!Get(f, triangleCount)) {
        return Short("triangles");
    }
    if (triangleCount > MaxTriangles) {
        ModelTrace("Error: Milkshape Model exceeds maximum triangles.\n");
        return false;
    }
    if (triangleCount == 0) {
        ModelTrace("Error: Milkshape Model has no triangles!\n");
        return false;
    }
    triangles.resize(triangleCount);
    for (Triangle& t : triangles) {
        // The nine floats fill the normals of the three corners in one read, corner by corner.
        if (!Get(f, t.flags) || !GetBytes(f, t.vertices, sizeof t.vertices) ||
            !GetFloats(f, &t.normals[0][0], 9) || !GetFloats(f, t.s, 3) || !GetFloats(f, t.t, 3) ||
            !Get(f, t.smoothingGroup) || !Get(f, t.group)) {
            return Short("triangles");
        }
        // Valid indices run from 0 to vertexCount - 1: with 4 vertices, 3 passes and 4 is refused.
        for (uint16_t v : t.vertices) {
            if (v >= vertexCount) {
                ModelTrace("Error: Milkshape Model triangle uses vertex %d of %d.\n", v,
                           vertexCount);
                return false;
            }
        }
    }

    uint16_t groupCount = 0;
    if (!Get(f, groupCount)) {
        return Short("groups");
    }
    if (groupCount > MaxGroups) {
        ModelTrace("Error: Milkshape Model exceeds maximum groups.\n");
        return false;
    }
    groups.resize(groupCount);
    for (Group& g : groups) {
        uint16_t count = 0;
        if (!Get(f, g.flags) || !GetBytes(f, g.name, 32) || !Get(f, count)) {
            return Short("groups");
        }
        // The 32 name bytes were read raw and need not contain a terminator.
        g.name[32] = '\0';
        g.triangles.resize(count);
        // An empty group has no index bytes in the file, so the read is skipped and its material
        // follows at once.
        if (count > 0 && !GetBytes(f, g.triangles.data(), sizeof(uint16_t) * count)) {
            return Short("groups");
        }
        if (!Get(f, g.material)) {
            return Short("groups");
        }
        // The triangle section is already complete, so these indices can be checked here, unlike
        // the material index, whose section comes later.
        for (uint16_t t : g.triangles) {
            if (t >= triangleCount) {
                ModelTrace("Error: Milkshape Model group uses triangle %d of %d.\n", t,
                           triangleCount);
                return false;
            }
        }
    }

    uint16_t materialCount = 0;
    if (!Get(f, materialCount)) {
        return Short("materials");
    }
    if (materialCount > MaxMaterials) {
        ModelTrace("Error: Milkshape Model exceeds maximum materials.\n");
        return false;
    }
    materials.resize(materialCount);
    for (Material& m : materials) {
        if (!ReadMaterial(f, m)) {
            return Short("materials");
        }
    }
    // Only now is the number of materials known. A negative index passes as it is, so code that
    // looks up a group's material must test for it first. With no materials in the file, index 0
    // is refused.
    for (const Group& g : groups) {
        if (g.material >= 0 && g.material >= materialCount) {
            ModelTrace("Error: Milkshape Model group uses material %d of %d.\n", g.material,
                       materialCount);
            return false;
        }
    }
    return true;
}
