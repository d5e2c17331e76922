#pragma once

#include <cstdint>

// The plain records a ModelTemplate is made of. Every array a template points to is owned
// by the template; instances only borrow it.

// One vertex. The leading fields (position, normal, colour, u, v[, u2, v2]) are copied
// unchanged into an instance's vertex buffer, so their order and packing matter.
struct TemplateVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    uint32_t colour = 0;  // 0xAARRGGBB
    float u = 0, v = 0;
    float u2 = 0, v2 = 0;
    uint8_t hasSecondCoords = 0;
};

// Bits of TemplatePatch::flags.
enum PatchFlags : uint16_t {
    Unlit = 1,
    DoubleSided = 2,
    Invisible = 4,    // never drawn; its triangles still collide
    NoCollide = 8,    // kept for the script; nothing reads it
    Floor = 16,       // kept for the script; nothing reads it
    Cutout = 32,      // source-alpha blending with an alpha test
    Translucent = 64  // additive blending, no depth writes
};

enum PrimitiveType : uint8_t {
    PrimStrip = 1,     // index count - 2 triangles
    PrimFan = 2,       // index count - 2 triangles around the first index
    PrimLineList = 3,  // drawn without indices from vertex 0
    PrimTriList = 6    // index count / 3 triangles
};

// Index count and first are 32-bit so that a MilkShape group of more than 21845 triangles
// (more than 65535 indices) still fits one primitive.
struct TemplatePrimitive {
    uint8_t type = 0;
    uint32_t indexCount = 0;
    uint32_t first = 0;  // position of the first index within the patch's index list
};

struct TemplatePatch {
    uint8_t material = 0;        // 255: none
    int32_t texture = -1;        // stage 0 texture number, -1 none
    int32_t secondTexture = -1;  // stage 1 texture number, -1 none
    int32_t firstIndex = 0;      // sum of the index counts of all earlier patches
    uint8_t lit = 1;
    uint8_t doubleSided = 0;
    uint8_t portal = 0;
    uint16_t flags = 0;  // PatchFlags
    uint16_t primitiveCount = 0;
    TemplatePrimitive* primitives = nullptr;
    int32_t indexCount = 0;
    int32_t* indices = nullptr;
};

struct TemplateMaterial {
    float ambient[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    float emissive[4] = {0, 0, 0, 0};
    float shininess = 0;
    float transparency = 1;  // 1 opaque
    uint8_t sphereMap = 0;
    int32_t texture = -1;
    int32_t secondTexture = -1;
};

// A bone: it moves the vertices first .. first + count - 1.
struct TemplateMatrix {
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
};

// Declared by the text model script; allocated but never filled or read.
struct ComplexVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
};
