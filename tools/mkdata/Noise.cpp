/*
 * Produces repeatable pseudo-random fields by hashing integer lattice points and blending between
 * them. The 2D form is a slice of the 3D one, and the fractal functions add octaves of rising
 * frequency and halving weight, then divide by the total weight to stay in range. They need at
 * least one octave, since none would divide zero by zero. There is no stored state, so calls may
 * come in any order or from several threads.
 */
#include "Noise.h"

#include <cmath>

namespace noise {
namespace {
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}
// Has zero slope at 0 and 1, which hides the creases at cell borders that plain linear blending
// would show.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float Hash3(int x, int y, int z, uint32_t seed) {
    uint32_t h = Mix(uint32_t(x) * 0x8da6b343U ^
                     Mix(uint32_t(y) * 0xd8163841U ^ Mix(uint32_t(z) * 0xcb1ab31fU ^ seed)));
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1. Converting
    // all 32 bits could round up to 1.
    return float(h >> 8) / float(1u << 24);
}

float Value2(float x, float y, uint32_t seed) {
    return Value3(x, y, 0.0f, seed);
}

float Value3(float x, float y, float z, uint32_t seed) {
    // Floor rather than truncation keeps cells even across zero: -0.3 lies in cell -1 at fraction
    // 0.7.
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = int(fx), iy = int(fy), iz = int(fz);
    float tx = Smooth(x - fx), ty = Smooth(y - fy), tz = Smooth(z - fz);
    float c[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int d = 0; d < 2; ++d) c[a][b][d] = Hash3(ix + a, iy + b, iz + d, seed);
    float x00 = Lerp(c[0][0][0], c[1][0][0], tx), x10 = Lerp(c[0][1][0], c[1][1][0], tx);
    float x01 = Lerp(c[0][0][1], c[1][0][1], tx), x11 = Lerp(c[0][1][1], c[1][1][1], tx);
    return Lerp(Lerp(x00, x10, ty), Lerp(x01, x11, ty), tz);
}

float Fbm2(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Value2(x, y, seed + uint32_t(i) * 1013u);
        norm += amp;
        // A factor slightly off 2 keeps the octaves' lattice points from lining up.
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Fbm3(float x, float y, float z, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Value3(x, y, z, seed + uint32_t(i) * 1013u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Value2Tiled(float x, float y, int period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // C++ % keeps the sign, hence the second step: with period 4, -1 gives -1 + 4 = 3. The period
    // must be positive.
    auto w = [period](int v) { return ((v % period) + period) % period; };
    float c00 = Hash3(w(ix), iy, 0, seed), c10 = Hash3(w(ix + 1), iy, 0, seed);
    float c01 = Hash3(w(ix), iy + 1, 0, seed), c11 = Hash3(w(ix + 1), iy + 1, 0, seed);
    return Lerp(Lerp(c00, c10, tx), Lerp(c01, c11, tx), ty);
}

float Fbm2Tiled(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Value2Tiled(x, y, period, seed + uint32_t(i) * 1013u);
        norm += amp;
        // Here the factor must be exactly 2, in step with the doubled period, so that each octave
        // repeats over the same original width.
        x *= 2.0f;
        y *= 2.0f;
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Ridged3(float x, float y, float z, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds the noise so that 0.5 becomes a crest of 1 and both extremes become 0; squaring
        // then narrows the crests.
        float n = 1.0f - std::fabs(Value3(x, y, z, seed + uint32_t(i) * 7919u) * 2.0f - 1.0f);
        sum += amp * n * n;
        norm += amp;
        x *= 2.1f;
        y *= 2.1f;
        z *= 2.1f;
        amp *= 0.5f;
    }
    return sum / norm;
}
}  // namespace noise
