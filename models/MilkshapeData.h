#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// The raw content of one MilkShape 3D file (".ms3d"), alive only while one model loads.
// Reading stops after the materials; animation, joints and comments are not read.
struct MilkshapeData {
    static constexpr int MaxVertices = 16384;
    static constexpr int MaxTriangles = 37268;
    static constexpr int MaxGroups = 128;
    static constexpr int MaxMaterials = 128;

    struct Vertex {
        uint8_t flags = 0;
        float position[3] = {0, 0, 0};
        int8_t boneId = -1;
        uint8_t referenceCount = 0;
    };
    struct Triangle {
        uint16_t flags = 0;
        uint16_t vertices[3] = {0, 0, 0};
        float normals[3][3] = {};
        float s[3] = {0, 0, 0};
        float t[3] = {0, 0, 0};
        uint8_t smoothingGroup = 0;
        uint8_t group = 0;
    };
    struct Group {
        uint8_t flags = 0;
        char name[33] = {};
        std::vector<uint16_t> triangles;
        int8_t material = -1;  // negative: none
    };
    // Names are kept zero-terminated even when they fill their field in the file.
    struct Material {
        char name[33] = {};
        float ambient[4] = {};
        float diffuse[4] = {};
        float specular[4] = {};
        float emissive[4] = {};
        float shininess = 0;
        float transparency = 1;
        int8_t mode = 0;
        char texture[129] = {};
        char alphaMap[129] = {};
    };

    char id[11] = {};
    int32_t version = 0;
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<Group> groups;
    std::vector<Material> materials;

    // Reads the whole record from an open binary file. False (with a trace) when a count is
    // outside its limits, the file ends early, or a triangle, group or material refers to a
    // vertex, triangle or material that does not exist.
    bool Read(FILE* file);
    // Reads one 361-byte material record; false when the file ends early.
    static bool ReadMaterial(FILE* file, Material& material);
};
