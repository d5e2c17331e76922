#pragma once
#include <cstdint>

// Seeded generator for every random choice of the data set (xorshift64*), so that two
// runs write the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        if (state_ == 0) state_ = 1;
        for (int i = 0; i < 4; ++i) Next();
    }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    float Uniform() { return float(Next() >> 40) / float(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }
    bool Chance(float p) { return Uniform() < p; }

private:
    uint64_t state_;
};
