#pragma once
#include <cstdint>

// Lattice value noise and fractal sums over it; pure functions of position and seed.
namespace noise {
float Hash3(int x, int y, int z, uint32_t seed);           // 0..1
float Value2(float x, float y, uint32_t seed);             // 0..1, smooth
float Value3(float x, float y, float z, uint32_t seed);    // 0..1, smooth
float Fbm2(float x, float y, int octaves, uint32_t seed);  // about 0..1
float Fbm3(float x, float y, float z, int octaves, uint32_t seed);
// Value noise that repeats every `period` lattice cells along x (seamless wraps in u).
float Value2Tiled(float x, float y, int period, uint32_t seed);
float Fbm2Tiled(float x, float y, int period, int octaves, uint32_t seed);
float Ridged3(float x, float y, float z, int octaves, uint32_t seed);
}  // namespace noise
