/*
 * Feeds thousands of randomly damaged model, script and collision cache files to their readers and
 * then uses whatever was accepted. Each test makes one good file in memory, and Mutate derives a
 * damaged copy from it for every round. An accepted model or script goes on to a collision build
 * and an accepted cache to a ray and a sphere query, since damage can stay unnoticed until the
 * data is used. The generators have fixed seeds so that a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CollisionSoup.h"
#include "ModelTestSupport.h"
#include "Ms3dWriter.h"
#include "models/CollisionFile.h"
#include "models/CollisionModel.h"
#include "models/ModelTemplate.h"

namespace {

// Damaged copies of a good file: bytes overwritten, cut or repeated.
std::string Mutate(const std::string& good, std::mt19937& rng) {
    // Makes one to four edits. The good file must not be empty, because size() - 1 would wrap
    // around to a huge range.
    std::string b = good;
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<size_t> at(0, b.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !b.empty(); ++e) {
        // Edits change the length, so the range of positions is set anew each time. A cut at
        // position 0 empties the string, which ends the loop.
        at = std::uniform_int_distribution<size_t>(0, b.size() - 1);
        switch (kind(rng)) {
            case 0:
                b[at(rng)] = static_cast<char>(byte(rng));
                break;
            case 1:
                // 0xFF turns counts and lengths into very large or negative numbers far more often
                // than a random byte would.
                b[at(rng)] = static_cast<char>(0xFF);
                break;
            case 2:
                b.resize(at(rng));
                break;
            default:
                // Repeats up to 16 bytes from elsewhere in the file, which shifts everything after
                // them and puts real data where other fields are expected.
                b.insert(at(rng), b.substr(at(rng) % b.size(), 16));
                break;
        }
    }
    return b;
}

// Whatever a damaged file holds, the readers answer (true or false) and never crash,
// read or write outside their arrays (the sanitizer build checks), or leave a template
// that cannot be released or queried.
TEST(HostileInput, DamagedMilkshapeFiles) {
    Ms3dWriter w = Ms3dWriter::Cube();
    w.materials[0].alphaMap = "a.tga";
    const std::string good = w.Bytes();
    std::mt19937 rng(1);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = Mutate(good, rng);
        FILE* f = MemoryFile(bytes);
        ModelTemplate t;
        ModelTemplate::TextureNames names = {};
        if (t.LoadMilkshape(f, &names, "x.ms3d", false)) {
            for (int p = 0; p < t.patchCount; ++p) {
                for (int k = 0; k < t.patches[p].indexCount; ++k) {
                    // Build looks vertices up by these indices, so they are checked first: the
                    // loader must not report success with an index past the vertex array.
                    ASSERT_LT(t.patches[p].indices[k], t.vertexCount);
                }
            }
            t.collision.Build(t.patches, t.patchCount, t.vertices, t.vertexCount);
        }
        // The loader leaves the stream open whether it succeeds or not; closing it is the caller's
        // part.
        std::fclose(f);
    }
}

TEST(HostileInput, DamagedScripts) {
    const std::string good =
        "model_name:x\nnum_verts: 4\nnum_patches: 2\nnum_matrices: 1\nnum_textures: 1\n"
        "num_materials: 1\nBEGIN VERTICES\n0: 0, 0, 0, 0,0,0, 0, 0, 0\n1: 0, 1, 0, 0,0,0, 0, 0, 0\n"
        "2: 1, 0, 0, 0,0,0, 0, 0, 0\n3: 1, 1, 0, 0,0,0, 0, 0, 0\nEND VERTICES\n"
        "BEGIN PATCH 1\nMaterial_Type: 0\nTexture_Number: 0\nnum_prims: 2\nBEGIN PRIMS\n"
        "STRIP 0, 1, 2, 3\nFAN 0, 1, 2\nEND PRIMS\nEND PATCH\nBEGIN PATCH 2\nLit: 0\n"
        "num_prims: 1\nBEGIN PRIMS\nSTRIP 3, 2, 1\nEND PRIMS\nEND PATCH\n"
        "BEGIN MATRIX: 0\nVertex Range: 0, 4\nEND MATRIX\nEND MODEL\n";
    std::mt19937 rng(2);
    for (int i = 0; i < 3000; ++i) {
        FILE* f = MemoryFile(Mutate(good, rng));
        ModelTemplate t;
        if (t.LoadScript(f)) {
            t.collision.Build(t.patches, t.patchCount, t.vertices, t.vertexCount);
        }
        std::fclose(f);
    }
}

TEST(HostileInput, DamagedCollisionCaches) {
    CollisionSoup soup = CollisionSoup::Hull(6, 8, 3.0f, 9);
    CollisionModel built;
    soup.Build(built);
    const std::string good = CollisionFile::Write(built);
    std::mt19937 rng(3);
    // Accepted files are counted to show that both outcomes occur. An edit may also write the byte
    // that was already there, so some accepted files are not damaged at all.
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        CollisionModel m;
        if (CollisionFile::Read(Mutate(good, rng), m) == CollisionFile::Result::Ok) {
            ++accepted;
            platform::Vec3 p, n;
            float q;
            // The answers are not compared with anything; the calls have to finish on a tree whose
            // coordinates may hold any value.
            m.RayHit({-5, 0.1f, 0.2f}, {5, 0.1f, 0.2f}, p, n);
            m.SphereHit({0, 3, 0}, 1, n, q);
        }
    }
    // The checksum samples only some coordinates, so damage to the others passes; what is
    // accepted is still a well-formed tree that answers queries.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 3000);
}

}  // namespace
