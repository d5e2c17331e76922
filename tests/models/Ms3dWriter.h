/*
 * Serialises plain lists of vertices, triangles, groups and materials into the byte layout of a
 * MilkShape file. A test fills the lists, or starts from Cube, and calls Bytes, which writes the
 * sections in the fixed order the format demands, each led by a 16-bit count. Lists refer to each
 * other by index: groups name triangles and a material, triangles name vertices. Nothing checks
 * these indices, so a test can also write broken files.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds MilkShape 3D files in memory for the reader's tests (little-endian, packed).
struct Ms3dWriter {
    struct Vertex {
        float x, y, z;
    };
    struct Triangle {
        uint16_t v[3];
        float s[3] = {0, 0, 0};
        float t[3] = {0, 0, 0};
        float n[3][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    };
    struct Group {
        std::string name = "group";
        std::vector<uint16_t> triangles;
        // An index into materials; -1 stands for no material.
        int8_t material = -1;
    };
    struct Material {
        std::string name = "material";
        float transparency = 1.0f;
        int8_t mode = 0;
        std::string texture;
        std::string alphaMap;
        float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    };

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<Group> groups;
    std::vector<Material> materials;

    // Holds the result of the latest Bytes call, which clears it first, so repeated calls do not
    // append to each other.
    std::string out;

    template <typename T>
    void Put(T v) {
        // Copies the value as the host stores it, so the output is little-endian only on a
        // little-endian machine. The type of the argument sets the width, which is why integer
        // literals name T: a bare Put(0) would write a whole int.
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void PutFixed(const std::string& s, size_t size) {
        // Longer text is cut and shorter text is padded with zeros: "group" in 32 bytes is 5
        // letters and 27 zeros. Text that fills the field has no terminator.
        std::string field = s.substr(0, size);
        field.resize(size, '\0');
        out += field;
    }

    std::string Bytes() {
        out.clear();
        out += "MS3D000000";
        Put<int32_t>(4);
        // Counts are cast to 16 bits, so each list must stay below 65536 entries.
        Put<uint16_t>(static_cast<uint16_t>(vertices.size()));
        for (const Vertex& v : vertices) {
            Put<uint8_t>(0);
            Put(v.x);
            Put(v.y);
            Put(v.z);
            Put<int8_t>(-1);
            Put<uint8_t>(0);
        }
        Put<uint16_t>(static_cast<uint16_t>(triangles.size()));
        for (const Triangle& t : triangles) {
            Put<uint16_t>(0);
            for (uint16_t i : t.v) Put(i);
            // Normals go out before s and t, unlike the member order, so the struct cannot be
            // written in one piece.
            for (const auto& n : t.n)
                for (float f : n) Put(f);
            for (float f : t.s) Put(f);
            for (float f : t.t) Put(f);
            Put<uint8_t>(1);
            Put<uint8_t>(0);
        }
        Put<uint16_t>(static_cast<uint16_t>(groups.size()));
        for (const Group& g : groups) {
            Put<uint8_t>(0);
            PutFixed(g.name, 32);
            Put<uint16_t>(static_cast<uint16_t>(g.triangles.size()));
            for (uint16_t t : g.triangles) Put(t);
            Put(g.material);
        }
        Put<uint16_t>(static_cast<uint16_t>(materials.size()));
        for (const Material& m : materials) {
            PutFixed(m.name, 32);
            const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
            const float specular[4] = {0, 0, 0, 1};
            const float emissive[4] = {0, 0, 0, 1};
            for (float f : ambient) Put(f);
            for (float f : m.diffuse) Put(f);
            for (float f : specular) Put(f);
            for (float f : emissive) Put(f);
            Put(0.5f);
            Put(m.transparency);
            Put(m.mode);
            PutFixed(m.texture, 128);
            PutFixed(m.alphaMap, 128);
        }
        return out;
    }

    // A unit cube around the origin: 8 corners, 12 triangles in one group, every face mapped
    // onto the whole texture, so corners shared by faces need different coordinates.
    static Ms3dWriter Cube(float half = 1.0f) {
        Ms3dWriter w;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs of x, y and z: i = 5 (binary 101) gives (half, -half,
            // half).
            w.vertices.push_back(
                {(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
        }
        const uint16_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        const float us[4] = {0, 0, 1, 1};
        const float vs[4] = {1, 0, 0, 1};
        Group g;
        for (const auto& f : faces) {
            // Splits each quad along its first diagonal: face {0, 2, 3, 1} becomes 0, 2, 3 and 0,
            // 3, 1.
            const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& c : corners) {
                Triangle t;
                for (int k = 0; k < 3; ++k) {
                    t.v[k] = f[c[k]];
                    // Coordinates follow the corner's place in the face, not the vertex: vertex 1
                    // gets (1, 1) in the first face and (0, 0) in the third.
                    t.s[k] = us[c[k]];
                    t.t[k] = vs[c[k]];
                }
                g.triangles.push_back(static_cast<uint16_t>(w.triangles.size()));
                w.triangles.push_back(t);
            }
        }
        g.material = 0;
        w.groups.push_back(g);
        Material m;
        m.texture = "cube.bmp";
        w.materials.push_back(m);
        return w;
    }
};
