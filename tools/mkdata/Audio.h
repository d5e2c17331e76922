#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Mono sample buffers and the small synthesis kit the sounds and songs are built from.
namespace audio {
using Buffer = std::vector<float>;

bool WriteWav(const std::string& path, const Buffer& samples, int rate);  // mono 16-bit PCM
// Ogg Vorbis, mono, with a fixed stream serial so that output is repeatable.
bool WriteOgg(const std::string& path, const Buffer& samples, int rate, float quality);

void Normalise(Buffer& b, float peak);
float Osc(int shape, double phase);  // 0 sine, 1 saw, 2 square, 3 triangle; phase in cycles
// One-pole low-pass filter state.
struct OnePole {
    float y = 0;
    float Run(float x, float coef) { return y += coef * (x - y); }
};
// State-variable filter (low-pass out, resonant).
struct Svf {
    float lp = 0, bp = 0;
    float Run(float x, float cutoffHz, float q, int rate);
};
// Schroeder-style reverb: a few combs and allpasses, mixed in.
void Reverb(Buffer& b, int rate, float mix, float room);
}  // namespace audio
