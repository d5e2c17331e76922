/*
 * Turns a parsed MilkShape file into the template's arrays of materials, patches and vertices.
 * Everything that can refuse the file runs first, on the parsed data alone, and only then is the
 * old geometry released and replaced. A template vertex holds one texture coordinate pair while
 * the file stores a pair per triangle corner, so vertices are split where corners disagree. The
 * split count is predicted by one function and carried out by the conversion loop, and both must
 * follow the same rule. Texture names, the radius and the collision tree come last because they
 * read the finished arrays.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/NoCase.h"
#include "models/MilkshapeData.h"
#include "models/ModelTemplate.h"
#include "models/ModelTrace.h"

namespace {

// Writes one entry of the caller's name table; a number outside 0..11 is dropped without an error,
// though the material keeps that number.
void SetTextureName(ModelTemplate::TextureNames& names, int number, const char* file) {
    // Texture numbers past the table are never bound by an instance.
    if (number < 0 || number >= ModelTemplate::MaxTextureNames) {
        return;
    }
    if (file[0] == '\0') {
        names[number][0] = '\0';
    } else {
        // "MS_Models/" and the name, cut so that the entry stays terminated.
        std::string path = std::string("MS_Models/") + file;
        // The limit is 128 characters. The prefix takes 10 of them, so up to 118 characters of the
        // file name survive, and the copy below adds the terminator as the 129th byte.
        path.resize(std::min<size_t>(path.size(), ModelTemplate::TextureNameSize - 1));
        std::memcpy(names[number], path.c_str(), path.size() + 1);
    }
}

// The vertex count after splitting, by the same rule as the conversion below.
int CountSplitVertices(const MilkshapeData& data) {
    // The first coordinates seen for one file vertex; later corners are compared with these and
    // not with those of earlier splits.
    struct Coords {
        bool used = false;
        float u = 0, v = 0;
    };
    std::vector<Coords> coords(data.vertices.size());
    int count = static_cast<int>(data.vertices.size());
    for (const MilkshapeData::Group& group : data.groups) {
        for (uint16_t t : group.triangles) {
            const MilkshapeData::Triangle& tri = data.triangles[t];
            for (int k = 0; k < 3; ++k) {
                Coords& c = coords[tri.vertices[k]];
                // Splits are not shared. If corners use a vertex with (0,0), (1,0) and (1,0), the
                // first claims it and the other two add one vertex each, so it ends up as three. A
                // change here needs the same change in the conversion loop, or the 65536 limit is
                // checked against the wrong number.
                if (c.used && (c.u != tri.s[k] || c.v != tri.t[k])) {
                    ++count;
                } else {
                    c.used = true;
                    c.u = tri.s[k];
                    c.v = tri.t[k];
                }
            }
        }
    }
    return count;
}

}  // namespace

// Returns false only before Release() below, so a refused file leaves the earlier arrays in place;
// the secondTexture flag is already cleared by then.
bool ModelTemplate::LoadMilkshape(FILE* file, TextureNames* names, const char* modelName,
                                  bool loadCollision) {
    // The material loop only ever sets this flag, so it has to start out false.
    secondTexture = false;
    if (!modelName) {
        modelName = "xxx";
    }
    MilkshapeData data;
    if (!data.Read(file)) {
        ModelTrace("Original Milkshape Data Failure...\n");
        return false;
    }
    // Each corner that a group visits can split off one vertex; the arrays are sized for
    // every visit, so a file whose groups list more triangles than a model may hold is
    // refused rather than sized without bound.
    size_t groupTriangles = 0;
    for (const MilkshapeData::Group& g : data.groups) {
        groupTriangles += g.triangles.size();
    }
    if (groupTriangles > static_cast<size_t>(MilkshapeData::MaxTriangles)) {
        ModelTrace("Error: Milkshape Model groups hold %zu triangles.\n", groupTriangles);
        ModelTrace("Original Milkshape Data Failure...\n");
        return false;
    }

    // Instances draw through 16-bit index buffers: count the vertices the splitting below
    // will make before anything of the template changes.
    const int splitVertices = CountSplitVertices(data);
    if (splitVertices > MaxVertices) {
        ModelTrace("Error: Milkshape Model needs %d vertices after splitting; at most %d fit.\n",
                   splitVertices, MaxVertices);
        ModelTrace("Original Milkshape Data Failure...\n");
        return false;
    }

    Release();
    // The stored name is cut to 19 characters, while the cache file name further down uses
    // modelName in full.
    std::snprintf(name, sizeof name, "%s", modelName);
    const int fileVertices = static_cast<int>(data.vertices.size());
    materialCount = static_cast<int32_t>(data.materials.size());
    patchCount = static_cast<int32_t>(data.groups.size());
    matrixCount = 0;
    complexVertexCount = 0;

    // Worst case, in which each visited corner splits: 8 file vertices and 12 triangles get 8 + 36
    // = 44 slots. The copies are appended behind the file's own vertices, so running never passes
    // the end.
    std::vector<TemplateVertex> work(static_cast<size_t>(fileVertices) + 3 * groupTriangles);
    std::vector<bool> used(static_cast<size_t>(fileVertices), false);
    for (int i = 0; i < fileVertices; ++i) {
        TemplateVertex& v = work[static_cast<size_t>(i)];
        v.x = data.vertices[static_cast<size_t>(i)].position[0];
        v.y = data.vertices[static_cast<size_t>(i)].position[1];
        v.z = data.vertices[static_cast<size_t>(i)].position[2];
        v.colour = 0xFFFFFFFFu;
    }
    int running = fileVertices;

    materials =
        materialCount > 0 ? new TemplateMaterial[static_cast<size_t>(materialCount)] : nullptr;
    // Numbers are handed out in material order, the texture before the alpha map. If material 0
    // has both, material 1 neither and material 2 a texture, they get 0 and 1, -1 and -1, then 2
    // and -1, and textureCount becomes 3. Two materials naming the same file still get separate
    // numbers.
    int textures = 0;
    for (int i = 0; i < materialCount; ++i) {
        const MilkshapeData::Material& in = data.materials[static_cast<size_t>(i)];
        TemplateMaterial& out = materials[i];
        std::memcpy(out.ambient, in.ambient, sizeof out.ambient);
        std::memcpy(out.diffuse, in.diffuse, sizeof out.diffuse);
        std::memcpy(out.specular, in.specular, sizeof out.specular);
        std::memcpy(out.emissive, in.emissive, sizeof out.emissive);
        out.shininess = in.shininess;
        out.transparency = in.transparency;
        out.texture = in.texture[0] != '\0' ? textures++ : -1;
        if (in.alphaMap[0] != '\0') {
            out.secondTexture = textures++;
            secondTexture = true;
        } else {
            out.secondTexture = -1;
        }
        // The cast lets the comparison work for a signed type too, where the byte 0x80 would read
        // as -128.
        out.sphereMap = static_cast<uint8_t>(in.mode) == 0x80 ? 1 : 0;
    }
    textureCount = textures;

    patches = patchCount > 0 ? new TemplatePatch[static_cast<size_t>(patchCount)] : nullptr;
    int32_t indexTotal = 0;
    for (int g = 0; g < patchCount; ++g) {
        const MilkshapeData::Group& group = data.groups[static_cast<size_t>(g)];
        TemplatePatch& patch = patches[g];
        const MilkshapeData::Material* fileMaterial =
            group.material >= 0 ? &data.materials[static_cast<size_t>(group.material)] : nullptr;
        const TemplateMaterial* material =
            group.material >= 0 ? &materials[group.material] : nullptr;
        // 255 marks a patch without a material.
        patch.material = group.material >= 0 ? static_cast<uint8_t>(group.material) : 255;
        patch.texture = material ? material->texture : -1;
        patch.secondTexture = material ? material->secondTexture : -1;
        patch.firstIndex = indexTotal;
        patch.lit = 1;
        // Double-sidedness is taken from the material's name: it has to begin with "dbl".
        patch.doubleSided = fileMaterial && StartsWithNoCase(fileMaterial->name, "dbl") ? 1 : 0;
        patch.portal = 0;
        patch.flags = 0;
        // The file's 0.7 is the float 0.7f: compare in float so that 0.7 stays opaque.
        if (material && material->transparency < 0.7f) {
            patch.flags |= Translucent;
            // Patches start out lit; a translucent one is switched to unlit.
            patch.lit = 0;
        }
        const uint32_t indexCount = 3u * static_cast<uint32_t>(group.triangles.size());
        patch.indexCount = static_cast<int32_t>(indexCount);
        // The whole group becomes a single triangle list. A group without triangles still gets its
        // primitive, with an index count of 0 and a null index array.
        patch.primitiveCount = 1;
        patch.primitives = new TemplatePrimitive[1];
        patch.primitives[0].type = PrimTriList;
        patch.primitives[0].indexCount = indexCount;
        // Counted from the start of this patch's own indices, unlike firstIndex, which counts over
        // all patches.
        patch.primitives[0].first = 0;
        patch.indices = indexCount > 0 ? new int32_t[indexCount] : nullptr;
        const bool twoCoords = material && material->secondTexture >= 0;
        int32_t* out = patch.indices;
        for (uint16_t t : group.triangles) {
            const MilkshapeData::Triangle& tri = data.triangles[t];
            for (int k = 0; k < 3; ++k) {
                const int v = tri.vertices[k];
                const float s = tri.s[k];
                const float tt = tri.t[k];
                const float* n = tri.normals[k];
                int target = v;
                // The first corner to reach a vertex claims it and sets its coordinates. A later
                // corner with other coordinates gets a copy, and the original keeps its pair, so
                // the outcome matches CountSplitVertices.
                if (used[static_cast<size_t>(v)] &&
                    (work[static_cast<size_t>(v)].u != s || work[static_cast<size_t>(v)].v != tt)) {
                    target = running++;
                    // The copy brings along the position, the colour and the normals summed so
                    // far; from here on the two vertices collect normals separately.
                    work[static_cast<size_t>(target)] = work[static_cast<size_t>(v)];
                } else {
                    used[static_cast<size_t>(v)] = true;
                }
                TemplateVertex& w = work[static_cast<size_t>(target)];
                // Normals are summed over the corners sharing a vertex and scaled once at the end,
                // which smooths across triangles.
                w.nx += n[0];
                w.ny += n[1];
                w.nz += n[2];
                w.u = s;
                w.v = tt;
                // The file has one coordinate pair per corner, so the second texture reuses the
                // first one's pair.
                if (twoCoords) {
                    w.u2 = s;
                    w.v2 = tt;
                    w.hasSecondCoords = 1;
                }
                *out++ = target;
            }
        }
        indexTotal += patch.indexCount;
    }

    vertexCount = running;
    vertices = new TemplateVertex[static_cast<size_t>(vertexCount)];
    for (int i = 0; i < vertexCount; ++i) {
        TemplateVertex v = work[static_cast<size_t>(i)];
        // Corner normals (0,0,1) and (0,1,0) sum to (0,1,1), which becomes about (0, 0.71, 0.71).
        const platform::Vec3 n = platform::Normalise({v.nx, v.ny, v.nz});
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
        vertices[i] = v;
    }

    if (names) {
        for (int i = 0; i < materialCount; ++i) {
            const MilkshapeData::Material& in = data.materials[static_cast<size_t>(i)];
            // Entries with -1 have no number and are skipped; the numbers used are those given out
            // in the material loop.
            if (materials[i].texture >= 0) {
                SetTextureName(*names, materials[i].texture, in.texture);
            }
            if (materials[i].secondTexture >= 0) {
                SetTextureName(*names, materials[i].secondTexture, in.alphaMap);
            }
        }
    }

    boundingRadius = ComputeRadius();

    if (loadCollision) {
        // A model loaded without a name uses "MS_Models\xxx.col", so all such models share one
        // cache name.
        const std::string cacheName = std::string("MS_Models\\") + modelName + ".col";
        collision.Load(patches, patchCount, vertices, vertexCount, cacheName.c_str());
    }
    return true;
}
