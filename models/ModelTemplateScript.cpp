/*
 * Reads a text model script line by line and fills the template's arrays from it. A line starting
 * with a digit is a vertex; other lines are matched against a keyword table and handled according
 * to the structure currently open, which is kept as a mode in a temporary state object. Counts
 * must be declared before what they size: num_verts before vertex lines and primitives,
 * num_patches before BEGIN PATCH, num_matrices before BEGIN MATRIX. A patch's indices gather in a
 * shared buffer and move to the patch at END PATCH. The first error ends the reading; after a
 * successful read, normals and radius are computed from the complete geometry.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/NoCase.h"
#include "models/ModelTemplate.h"
#include "models/ModelTrace.h"

namespace {

constexpr int LineSize = 255;  // at most 254 characters and the terminator
// Limit for all primitives of one patch together, and the size of the shared index buffer.
constexpr int MaxPatchIndices = 8192;
// Limit for a single STRIP or FAN line.
constexpr int MaxPrimitiveIndices = 100;

// Declared counts beyond these are taken for a damaged file rather than allocated.
constexpr long MaxVertices = 1 << 20;
constexpr long MaxPatches = 65535;
constexpr long MaxMatrices = 65535;
constexpr long MaxTextures = 65535;
// With at most 255 materials the highest usable number is 254, so a valid number never collides
// with the 255 that means none.
constexpr long MaxMaterials = 255;  // material numbers are bytes; 255 means none
constexpr long MaxComplexVertices = 1 << 20;

// The structure the reader is inside. The nesting is fixed: InPrims is entered only from InPatch
// and returns to it, InComplexPrims likewise with InComplex, and the other structures open from
// and close to TopLevel.
enum Mode {
    TopLevel = 0,
    InPatch = 1,
    InVertices = 2,
    InPrims = 3,
    InComplex = 4,
    InComplexPrims = 6,
    InMatrix = 7
};

// The order must match the Keywords table entry for entry, because Match() casts a table index to
// this type. KwNone comes last and doubles as the number of table entries.
enum Keyword {
    KwModelName,
    KwNumVerts,
    KwNumPatches,
    KwNumMatrices,
    KwNumTextures,
    KwNumMaterials,
    KwNumComplexVerts,
    KwBeginPatch,
    KwEndPatch,
    KwMaterialType,
    KwTextureNumber,
    KwNumPrims,
    KwBeginVertices,
    KwEndVertices,
    KwBeginPrims,
    KwEndPrims,
    KwStrip,
    KwFan,
    KwEndModel,
    KwBeginComplex,
    KwEndComplex,
    KwBeginMatrix,
    KwEndMatrix,
    KwLit,
    KwDoublesided,
    KwVertexRange,
    KwOffset,
    KwFloor,
    KwInvisible,
    KwNoCollide,
    KwPortal,
    KwEnvMap,
    KwCutout,
    KwTranslucent,
    KwNone
};

// In table order: the first keyword that is a prefix of the line decides.
const char* const Keywords[] = {"model_name",
                                "num_verts",
                                "num_patches",
                                "num_matrices",
                                "num_textures",
                                "num_materials",
                                "num_complex_verts",
                                "BEGIN PATCH",
                                "END PATCH",
                                "Material_Type",
                                "Texture_Number",
                                "num_prims",
                                "BEGIN VERTICES",
                                "END VERTICES",
                                "BEGIN PRIMS",
                                "END PRIMS",
                                "STRIP",
                                "FAN",
                                "END MODEL",
                                "BEGIN COMPLEX",
                                "END COMPLEX",
                                "BEGIN MATRIX",
                                "END MATRIX",
                                "Lit",
                                "Doublesided",
                                "Vertex Range",
                                "Offset",
                                "Floor",
                                "Invisible",
                                "NoCollide",
                                "Portal",
                                "EnvMap",
                                "Cutout",
                                "Translucent"};

// Only the start of the line is compared, so "Lit 1" and "Lit=1" both give KwLit. An entry that is
// a prefix of another has to stand after it, or the longer one would never be found.
Keyword Match(const char* line) {
    for (int i = 0; i < KwNone; ++i) {
        if (StartsWithNoCase(line, Keywords[i])) {
            return static_cast<Keyword>(i);
        }
    }
    return KwNone;
}

bool IsLineEnd(char c) {
    return c == '\0' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal integer as the C library reads one (leading blanks skipped, 0 when there is no
// number), kept within the range of long.
long ReadInt(const char* text) {
    errno = 0;
    const long v = std::strtol(text, nullptr, 10);
    return v;
}

// The number after the first colon, or after the first equals sign when there is no colon.
long Value(const char* line) {
    const char* p = std::strchr(line, ':');
    if (!p) {
        p = std::strchr(line, '=');
    }
    return p ? ReadInt(p + 1) : 0;
}

// The number after the first n characters of the line (0 for a shorter line).
long ValueAfter(const char* line, size_t n) {
    return std::strlen(line) > n ? ReadInt(line + n) : 0;
}

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == ';' || c == ':' || c == '/' || c == '\t';
}

// Progress of one LoadScript() call. It is allocated on the heap because the index buffer alone
// takes 32 KB.
struct ScriptState {
    int line = 0;
    int mode = TopLevel;
    // Zero-based, while the script counts patches from 1. It keeps its value after END PATCH,
    // which the settings allowed outside a patch depend on.
    int patch = 0;
    bool patchBegun = false;
    // Number of valid entries in indexBuffer for the open patch; what lies beyond is uninitialised
    // or left from an earlier patch.
    int patchIndexCount = 0;
    // Indices of all patches closed so far, which is the firstIndex of the next one to close.
    int indexTotal = 0;
    int primitive = 0;
    // The number the next vertex line must carry.
    int vertexCounter = 0;
    int matrix = 0;
    // These remember that a count was declared, since a declared 0 leaves the count and the array
    // looking untouched.
    bool vertsSet = false, patchesSet = false, matricesSet = false, texturesSet = false,
         materialsSet = false, complexSet = false;
    int32_t indexBuffer[MaxPatchIndices];
};

}  // namespace

// Works on a copy that is stored only after all nine fields have been passed. "3: 1, 2, 3, 0, 1,
// 0, ff8040, 0.5, 0.25" with expected 3 gives position (1,2,3), normal (0,1,0), colour 0xff8040
// and u, v of 0.5 and 0.25.
bool ModelTemplate::ParseVertexLine(const char* line, int expected, TemplateVertex& vertex) {
    if (ReadInt(line) != expected) {
        return false;
    }
    const char* p = std::strchr(line, ':');
    if (!p) {
        return false;
    }
    TemplateVertex v = vertex;
    // Slot 6 is null because the colour is no float; the loop handles field 6 separately and never
    // follows that pointer.
    float* floats[9] = {&v.x, &v.y, &v.z, &v.nx, &v.ny, &v.nz, nullptr, &v.u, &v.v};
    for (int field = 0; field < 9; ++field) {
        // The first pass starts on the colon itself, which counts as a separator. A run of
        // separators is skipped as one, so "1,,2" holds two fields and not an empty one between
        // them.
        while (IsSeparator(*p)) {
            ++p;
        }
        if (IsLineEnd(*p)) {
            return false;
        }
        char* end = nullptr;
        if (field == 6) {
            // The colour is read as hexadecimal, with or without a leading 0x.
            const unsigned long colour = std::strtoul(p, &end, 16);
            if (end != p) {
                v.colour = static_cast<uint32_t>(colour);
            }
        } else {
            const float f = std::strtof(p, &end);
            // A field that does not parse as a number keeps the value the vertex had before, and
            // the line still counts as well formed.
            if (end != p) {
                *floats[field] = f;
            }
        }
        // The last field needs no delimiter after it, so the line may end right behind v.
        if (field < 8) {
            // A field ends at the next comma, semicolon or blank (a tab alone does not end it).
            p = std::strpbrk(p, ",; ");
            if (!p) {
                return false;
            }
        }
    }
    vertex = v;
    return true;
}

bool ModelTemplate::LoadScript(FILE* file) {
    if (!file) {
        return false;
    }
    // A script fills a template from nothing; whatever it held before is freed, not leaked.
    Release();
    ScriptState* stateStorage = new (std::nothrow) ScriptState;
    if (!stateStorage) {
        return false;
    }
    ScriptState& st = *stateStorage;
    char line[LineSize];
    bool ok = true;

    // Each handler answers false after tracing its error; reading then stops.
    auto fail = [&](const char* format) {
        ModelTrace(format, st.line);
        return false;
    };
    // Valid only once a BEGIN PATCH has been accepted, because that is where the number is checked
    // against patchCount.
    auto currentPatch = [&]() -> TemplatePatch& { return patches[st.patch]; };
    auto countInRange = [&](const char* what, long value, long limit) {
        if (value < 0 || value > limit) {
            ModelTrace("Error! %s value %ld is out of range (line %d)\n", what, value, st.line);
            return false;
        }
        return true;
    };
    // Lit, Doublesided and Portal only warn outside a patch and then apply to the patch
    // begun last; before any patch there is none to apply them to.
    auto patchSetting = [&](const char* warning) {
        if (st.mode == InPatch) {
            return true;
        }
        if (!st.patchBegun) {
            ModelTrace("Error! Patch setting used before any patch (line %d)\n", st.line);
            return false;
        }
        ModelTrace(warning, st.line);
        return true;
    };
    // Flags are only added here; BEGIN PATCH is what resets them to 0.
    auto flagInPatch = [&](uint16_t flag, const char* error) {
        if (st.mode != InPatch) {
            return fail(error);
        }
        currentPatch().flags |= flag;
        return true;
    };

    // Handles a STRIP or FAN line: collects its vertex numbers, then appends them to the index
    // buffer and records the next primitive of the open patch. The numbers wait in a local array,
    // so a rejected line leaves the buffer and the patch as they were.
    auto primitiveLine = [&](uint8_t type, size_t keywordLength) {
        // Primitives of a complex section are accepted but not read.
        if (st.mode == InComplexPrims) {
            return true;
        }
        if (st.mode != InPrims) {
            return fail("Error - primitive created outside of primitive list (line %d)\n");
        }
        const char* text = line + keywordLength;
        const size_t length = std::strlen(text);
        // fgets() cuts a line after 254 characters. A missing line end shows that the list was
        // cut, and its last number might be incomplete, so the line is refused. A final line of
        // the file without a line end is refused as well.
        if (length == 0 || (text[length - 1] != '\n' && text[length - 1] != '\r')) {
            return fail("Illegal vertex list (too many verts / syntax error) on line %d)\n");
        }
        int32_t numbers[MaxPrimitiveIndices];
        int count = 0;
        const char* p = text;
        while (*p) {
            const char* tokenEnd = p;
            while (*tokenEnd && *tokenEnd != ';' && *tokenEnd != ',' && *tokenEnd != ' ' &&
                   *tokenEnd != '\n') {
                ++tokenEnd;
            }
            // Characters before the first digit of a token are passed over, so "v12" gives 12; a
            // token without digits adds nothing.
            const char* digit = p;
            while (digit < tokenEnd && !IsDigit(*digit)) {
                ++digit;
            }
            if (digit < tokenEnd) {
                if (count == MaxPrimitiveIndices) {
                    return fail(
                        "Illegal vertex list (too many verts / syntax error) on line %d)\n");
                }
                const long v = ReadInt(digit);
                // Starting on a digit, the value cannot be negative, so the upper bound is the
                // only check needed. With no num_verts line before it, vertexCount is 0 and every
                // number fails.
                if (v >= vertexCount) {
                    ModelTrace(
                        "Error! Vertex index %ld is not below the vertex count %d (line %d)\n", v,
                        vertexCount, st.line);
                    return false;
                }
                numbers[count++] = static_cast<int32_t>(v);
            }
            p = *tokenEnd ? tokenEnd + 1 : tokenEnd;
        }
        if (count == 0) {
            return fail("Illegal vertex list (too many verts / syntax error) on line %d)\n");
        }
        TemplatePatch& patch = currentPatch();
        // The primitives must have been announced with num_prims, in this patch and before BEGIN
        // PRIMS.
        if (!patch.primitives || st.primitive >= patch.primitiveCount) {
            ModelTrace("Error! Exceeded primitive count of %d for this patch (line %d)\n",
                       patch.primitiveCount, st.line);
            return false;
        }
        if (st.patchIndexCount + count > MaxPatchIndices) {
            ModelTrace("Error! More than %d indices in one patch (line %d)\n", MaxPatchIndices,
                       st.line);
            return false;
        }
        TemplatePrimitive& prim = patch.primitives[st.primitive];
        prim.type = type;
        prim.indexCount = static_cast<uint32_t>(count);
        // Position within the patch's own indices: after a strip of 4, a following fan of 5 gets
        // first = 4 and the patch holds 9.
        prim.first = static_cast<uint32_t>(st.patchIndexCount);
        std::memcpy(st.indexBuffer + st.patchIndexCount, numbers, sizeof(int32_t) * count);
        st.patchIndexCount += count;
        ++st.primitive;
        return true;
    };

    // Reads "Vertex Range: first, count" for the open matrix. With 20 vertices, "Vertex Range: 10,
    // 5" covers vertices 10 to 14.
    auto vertexRange = [&]() {
        if (st.mode != InMatrix) {
            return fail("Vertex Range set outside of a Matrix (line %d)\n");
        }
        const char* unreadable = "Vertex Range Value Unreadable (line %d)\n";
        // "Vertex Range" has 12 characters and one more follows it; this check keeps line + 13
        // inside the string.
        if (std::strlen(line) <= 13) {
            return fail(unreadable);
        }
        const char* p = line + 13;
        const char* end = std::strpbrk(p, "\r\n");
        if (!end) {
            return fail(unreadable);
        }
        while (p < end && IsSeparator(*p)) {
            ++p;
        }
        const long first = ReadInt(p);
        const char* sep = std::strpbrk(p, ",;");
        // Only a comma or semicolon divides the two numbers, and it must come before the line end.
        if (!sep || sep >= end) {
            return fail(unreadable);
        }
        p = sep;
        while (p < end && IsSeparator(*p)) {
            ++p;
        }
        const long count = ReadInt(p);
        // A range must lie inside the vertices: bones move exactly these vertices.
        if (count <= 0 || first < 0 || first > vertexCount || count > vertexCount - first) {
            return fail(unreadable);
        }
        matrices[st.matrix].firstVertex = static_cast<int32_t>(first);
        matrices[st.matrix].vertexCount = static_cast<int32_t>(count);
        return true;
    };

    // Carries out one keyword line. False means that the error has been traced and the load must
    // stop; true also covers lines that are accepted without effect.
    auto handle = [&](Keyword kw) -> bool {
        switch (kw) {
            case KwModelName: {
                const char* p = std::strchr(line, ':');
                if (!p) {
                    p = std::strchr(line, '=');
                }
                if (p) {
                    ++p;
                    int n = 0;
                    // The name ends at a blank, a slash or the line end, or after 19 characters:
                    // "model_name:barrel/low" gives "barrel".
                    while (n < NameSize - 1 && !IsLineEnd(p[n]) && p[n] != ' ' && p[n] != '/') {
                        name[n] = p[n];
                        ++n;
                    }
                    name[n] = '\0';
                }
                return true;
            }
            case KwNumVerts: {
                // Inside a patch this line is accepted but its value is not used; only the
                // top-level one sizes the vertex array.
                if (st.mode == InPatch) {
                    return true;
                }
                if (st.mode != TopLevel) {
                    return fail("Error! Numverts is called in an illegal mode (line %d)\n");
                }
                if (st.vertsSet) {
                    return fail("Error! Numverts is set twice(line %d)\n");
                }
                const long n = Value(line);
                // MaxVertices is the class constant here, 65536: a member function finds class
                // names before those of the surrounding namespace. A count of 65537 is refused,
                // which keeps vertex numbers within the 16-bit indices of an instance.
                if (!countInRange("num_verts", n, MaxVertices)) {
                    return false;
                }
                vertices =
                    n > 0 ? new (std::nothrow) TemplateVertex[static_cast<size_t>(n)] : nullptr;
                if (n > 0 && !vertices) {
                    ModelTrace("Out of memory error while creating %d vertices (line %d)\n",
                               static_cast<int>(n), st.line);
                    return false;
                }
                // Set only after the allocation succeeded, so the count never describes an array
                // that is not there. The other counted arrays keep the same order.
                vertexCount = static_cast<int32_t>(n);
                st.vertsSet = true;
                return true;
            }
            case KwNumPatches: {
                if (st.mode != TopLevel) {
                    return fail("Error! Numpatches is called in an illegal mode (line %d)\n");
                }
                if (st.patchesSet) {
                    return fail("Error! Numpatches is set twice(line %d)\n");
                }
                const long n = Value(line);
                if (!countInRange("num_patches", n, MaxPatches)) {
                    return false;
                }
                patches =
                    n > 0 ? new (std::nothrow) TemplatePatch[static_cast<size_t>(n)] : nullptr;
                if (n > 0 && !patches) {
                    ModelTrace("Out of memory error while creating %d patches (line %d)\n",
                               static_cast<int>(n), st.line);
                    return false;
                }
                patchCount = static_cast<int32_t>(n);
                st.patchesSet = true;
                return true;
            }
            case KwNumMatrices: {
                if (st.mode != TopLevel) {
                    return fail("Error! Nummatrices is called in an illegal mode (line %d)\n");
                }
                if (st.matricesSet) {
                    return fail("Error! Nummatrices is set twice(line %d)\n");
                }
                const long n = Value(line);
                if (!countInRange("num_matrices", n, MaxMatrices)) {
                    return false;
                }
                matrices =
                    n > 0 ? new (std::nothrow) TemplateMatrix[static_cast<size_t>(n)] : nullptr;
                if (n > 0 && !matrices) {
                    ModelTrace("Out of memory error while creating %d matrices (line %d)\n",
                               static_cast<int>(n), st.line);
                    return false;
                }
                matrixCount = static_cast<int32_t>(n);
                st.matricesSet = true;
                return true;
            }
            case KwNumTextures: {
                if (st.mode != TopLevel) {
                    return fail("Error! Num_Textures is called in an illegal mode (line %d)\n");
                }
                if (st.texturesSet) {
                    return fail("Error! Num_Textures is set twice(line %d)\n");
                }
                const long n = Value(line);
                if (!countInRange("num_textures", n, MaxTextures)) {
                    return false;
                }
                // Only the number is kept; it serves as the bound for Texture_Number.
                textureCount = static_cast<int32_t>(n);
                st.texturesSet = true;
                return true;
            }
            case KwNumMaterials: {
                if (st.mode != TopLevel) {
                    return fail("Error! Num_Materials is called in an illegal mode (line %d)\n");
                }
                if (st.materialsSet) {
                    return fail("Error! Num_Materials is set twice(line %d)\n");
                }
                const long n = Value(line);
                if (!countInRange("num_materials", n, MaxMaterials)) {
                    return false;
                }
                // No array is made, and materials stays null for a script. The number only bounds
                // Material_Type.
                materialCount = static_cast<int32_t>(n);
                st.materialsSet = true;
                return true;
            }
            case KwNumComplexVerts: {
                if (st.mode != TopLevel) {
                    return fail(
                        "Error! num_complex_verts is called in an illegal mode (line %d)\n");
                }
                if (st.complexSet) {
                    return fail("Error! num_complex_verts is set twice(line %d)\n");
                }
                const long n = Value(line);
                if (!countInRange("num_complex_verts", n, MaxComplexVertices)) {
                    return false;
                }
                complexVertices =
                    n > 0 ? new (std::nothrow) ComplexVertex[static_cast<size_t>(n)] : nullptr;
                if (n > 0 && !complexVertices) {
                    ModelTrace("Out of memory error while creating %d complex verts (line %d)\n",
                               static_cast<int>(n), st.line);
                    return false;
                }
                complexVertexCount = static_cast<int32_t>(n);
                st.complexSet = true;
                return true;
            }
            case KwBeginPatch: {
                if (st.mode != TopLevel) {
                    return fail("Patch begun inside illegal structure (line %d)\n");
                }
                // Patches are numbered from 1, so a missing number, read as 0, is refused; "BEGIN
                // PATCH 1" selects patches[0].
                const long number = ValueAfter(line, 12);
                if (number < 1 || number > patchCount) {
                    ModelTrace("Error! Patch number %ld is outside 1..%d (line %d)\n", number,
                               patchCount, st.line);
                    return false;
                }
                st.patch = static_cast<int>(number - 1);
                st.patchBegun = true;
                TemplatePatch& patch = currentPatch();
                patch.material = 0;
                patch.lit = 1;
                patch.doubleSided = 0;
                patch.portal = 0;
                patch.flags = 0;
                // Starts the shared index buffer afresh; the primitives' first values count from
                // here.
                st.patchIndexCount = 0;
                st.mode = InPatch;
                return true;
            }
            case KwEndPatch: {
                if (st.mode != InPatch) {
                    return fail("End Patch found without preceeding Begin Patch (line %d)\n");
                }
                TemplatePatch& patch = currentPatch();
                // A script may begin the same patch number again, so an array from an earlier END
                // PATCH is freed before it is replaced.
                delete[] patch.indices;
                patch.indices = nullptr;
                patch.indexCount = 0;
                if (st.patchIndexCount > 0) {
                    patch.indices =
                        new (std::nothrow) int32_t[static_cast<size_t>(st.patchIndexCount)];
                    if (!patch.indices) {
                        return fail("Unable to allocate memory for primitive indices (line %d)\n");
                    }
                    std::memcpy(patch.indices, st.indexBuffer,
                                sizeof(int32_t) * st.patchIndexCount);
                }
                // The total must be read before this patch is added to it: patches of 9 and 6
                // indices get firstIndex 0 and 9.
                patch.firstIndex = st.indexTotal;
                patch.indexCount = st.patchIndexCount;
                st.indexTotal += st.patchIndexCount;
                st.mode = TopLevel;
                return true;
            }
            case KwMaterialType: {
                if (st.mode != InPatch) {
                    return fail("Error! Material_Type set outside of patch (line %d)\n");
                }
                const long v = Value(line);
                // The bound is at most 255, so an accepted number is at most 254 and fits the
                // byte. Without a num_materials line before it, any value is refused.
                if (v < 0 || v >= materialCount) {
                    return fail("Error! Material_Type value is out of range (line %d)\n");
                }
                currentPatch().material = static_cast<uint8_t>(v);
                return true;
            }
            case KwTextureNumber: {
                if (st.mode != InPatch) {
                    return fail("Error! Texture_Number set outside of patch (line %d)\n");
                }
                const long v = Value(line);
                if (v < 0 || v >= textureCount) {
                    return fail("Error! Texture_Number value is out of range (line %d)\n");
                }
                currentPatch().texture = static_cast<int32_t>(v);
                return true;
            }
            case KwNumPrims: {
                if (st.mode != InPatch) {
                    return fail("Error! Num_Prims set outside of patch (line %d)\n");
                }
                TemplatePatch& patch = currentPatch();
                // Both are tested because a patch may have primitives declared only once, and
                // replacing the array would lose the first one.
                if (patch.primitives || patch.primitiveCount != 0) {
                    ModelTrace("Error! numPrims set twice for patch %d (line %d)\n", st.patch,
                               st.line);
                    return false;
                }
                const long n = Value(line);
                // The limit is the largest value that the 16-bit primitiveCount can hold.
                if (!countInRange("num_prims", n, 65535)) {
                    return false;
                }
                if (n > 0) {
                    patch.primitives = new (std::nothrow) TemplatePrimitive[static_cast<size_t>(n)];
                    if (!patch.primitives) {
                        return fail("Memory allocation error generating primitive at line %d\n");
                    }
                }
                patch.primitiveCount = static_cast<uint16_t>(n);
                return true;
            }
            case KwBeginVertices:
                if (st.mode != TopLevel) {
                    return fail("Vertex list begun inside illegal structure (line %d)\n");
                }
                // Each vertex list counts from 0 again, so a second list in the same file
                // overwrites the vertices from the first one on.
                st.vertexCounter = 0;
                st.mode = InVertices;
                return true;
            case KwEndVertices:
                if (st.mode != InVertices) {
                    return fail("End Vertices found without preceeding Begin Vertices (line %d)\n");
                }
                st.mode = TopLevel;
                return true;
            case KwBeginPrims:
                if (st.mode == InPatch) {
                    // Primitives fill the array announced by num_prims from its first entry.
                    st.primitive = 0;
                    st.mode = InPrims;
                } else if (st.mode == InComplex) {
                    st.primitive = 0;
                    st.mode = InComplexPrims;
                } else {
                    return fail("Primitive list begun inside illegal structure (line %d)\n");
                }
                return true;
            case KwEndPrims:
                if (st.mode == InPrims) {
                    st.mode = InPatch;
                } else if (st.mode == InComplexPrims) {
                    st.mode = InComplex;
                } else {
                    return fail("End Prim found without preceeding Begin Prim (line %d)\n");
                }
                return true;
            case KwStrip:
                return primitiveLine(PrimStrip, 5);
            case KwFan:
                return primitiveLine(PrimFan, 3);
            case KwEndModel:
                return true;
            case KwBeginComplex:
                if (st.mode != TopLevel) {
                    return fail("Complex lists begun inside illegal structure (line %d)\n");
                }
                // While this mode is open, patches, matrices and vertex lists cannot be begun.
                st.mode = InComplex;
                return true;
            case KwEndComplex:
                if (st.mode != InComplex) {
                    return fail("End Complex found without preceeding Begin Complex (line %d)\n");
                }
                st.mode = TopLevel;
                return true;
            case KwBeginMatrix: {
                if (st.mode != TopLevel) {
                    return fail("Begin Matrix started inside another structure (line %d)\n");
                }
                const long v = Value(line);
                // Unlike patches, matrices are numbered from 0 and follow a colon or equals sign:
                // "BEGIN MATRIX: 2" selects matrices[2]. A line without either sign selects matrix
                // 0.
                if (v < 0 || v >= matrixCount) {
                    return fail("Illegal Matrix number - exceeds count (line %d)\n");
                }
                st.matrix = static_cast<int>(v);
                st.mode = InMatrix;
                return true;
            }
            case KwEndMatrix:
                if (st.mode != InMatrix) {
                    return fail("End Matrix found without preceeding Begin Matrix (line %d)\n");
                }
                st.mode = TopLevel;
                return true;
            case KwLit: {
                if (!patchSetting("`Lit' keyword used outside of a patch structure (line %d)\n")) {
                    return false;
                }
                // "Lit 1" lights the patch; "Lit 0" or a bare "Lit" makes it unlit.
                SetPatchLit(st.patch, ValueAfter(line, 4) > 0);
                return true;
            }
            case KwDoublesided: {
                if (!patchSetting(
                        "`Doublesided' keyword used outside of a patch structure (line %d)\n")) {
                    return false;
                }
                TemplatePatch& patch = currentPatch();
                // The flag bit and the separate byte hold the same fact and have to change
                // together. Without a number the value is 0, which switches both off.
                if (ValueAfter(line, 12) > 0) {
                    patch.flags |= DoubleSided;
                    patch.doubleSided = 1;
                } else {
                    patch.flags &= static_cast<uint16_t>(~DoubleSided);
                    patch.doubleSided = 0;
                }
                return true;
            }
            case KwVertexRange:
                return vertexRange();
            case KwOffset:
                // Only the position of the line is checked; its values are not read.
                if (st.mode != InMatrix) {
                    return fail("Matrix Offset set outside of a Matrix (line %d)\n");
                }
                return true;
            case KwFloor:
                return flagInPatch(Floor, "Error! Floor flag set outside of a patch (line %d)\n");
            case KwInvisible:
                return flagInPatch(Invisible,
                                   "Error! Invisible flag set outside of a patch (line %d)\n");
            case KwNoCollide:
                return flagInPatch(NoCollide,
                                   "Error! No-collide flag set outside of a patch (line %d)\n");
            case KwPortal: {
                if (!patchSetting(
                        "`Portal' keyword used outside of a patch structure (line %d)\n")) {
                    return false;
                }
                currentPatch().portal = static_cast<uint8_t>(ValueAfter(line, 7));
                return true;
            }
            // Accepted in any mode and without effect.
            case KwEnvMap:
                return true;
            case KwCutout:
                return flagInPatch(Cutout, "Error! Cutout flag set outside of a patch (line %d)\n");
            case KwTranslucent:
                return flagInPatch(Translucent,
                                   "Error! Translucent flag set outside of a patch (line %d)\n");
            // Lines that match no keyword are passed over, so unknown settings do not stop a load.
            case KwNone:
                return true;
        }
        return true;
    };

    while (ok && std::fgets(line, sizeof line, file)) {
        ++st.line;
        const char first = line[0];
        // Comment lines and empty lines are skipped after being counted, so traced line numbers
        // match the file.
        if (first == ';' || first == '#' || first == '*' || IsLineEnd(first)) {
            continue;
        }
        // A leading digit marks a vertex line in whatever mode the reader is; BEGIN VERTICES only
        // restarts the numbering.
        if (IsDigit(first)) {
            // The order of the tests matters: the array element may be formed only after the array
            // is known to exist and the counter to lie below its size. The vertex lines must be
            // numbered 0, 1, 2 and so on without gaps, since each is checked against the counter.
            if (!vertices || st.vertexCounter >= vertexCount ||
                !ParseVertexLine(line, st.vertexCounter, vertices[st.vertexCounter])) {
                ok = fail("Parse error reading vertex data on line %d\n");
                break;
            }
            ++st.vertexCounter;
            continue;
        }
        const Keyword kw = Match(line);
        // Whatever follows END MODEL is not read. Reaching the end of the file without it is no
        // error either.
        if (kw == KwEndModel) {
            break;
        }
        ok = handle(kw);
    }
    // Freed before the result is looked at, so that failure and success both release it; the
    // handlers above refer to it and must not be called after this.
    delete stateStorage;
    if (!ok) {
        return false;
    }
    // Only possible now: the strips and fans must be complete and the vertices they name filled
    // in.
    ComputeNormals();
    boundingRadius = ComputeRadius();
    return true;
}
