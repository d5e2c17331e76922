/*
 * Synthesises sound effects from oscillators and filtered noise and writes each one as a WAV file.
 * WriteSounds walks the Recipes table: an entry's make function builds a float buffer by layering
 * generators such as Sweep, Noise and Wobble with MixIn, then Finish clips, fades and levels it.
 * Times are in seconds and pitches in hertz until N and T convert them to samples at Rate. Layer
 * gains inside a recipe set only the balance between layers, because Finish rescales the whole
 * buffer.
 */
#include "Sounds.h"

#include <cmath>
#include <functional>

#include "Audio.h"
#include "Rng.h"

using audio::Buffer;

namespace {
constexpr int Rate = 22050;
constexpr float Pi2 = 6.2831853f;

// Rounds down: N(0.25f) is 5512 samples, not 5513.
size_t N(float seconds) {
    return size_t(seconds * float(Rate));
}
float T(size_t i) {
    return float(i) / float(Rate);
}
// After the attack the level drops to about 0.37 for each further decay seconds. It approaches
// zero without a hard end, so a buffer that stops early needs FadeOut to avoid a click.
float Env(float t, float attack, float decay)  // attack then exponential decay
{
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone whose frequency moves exponentially from f0 to f1 over the length.
Buffer Sweep(float len, float f0, float f1, int shape, float attack, float decay, float vib = 0,
             float vibHz = 0) {
    Buffer b(N(len));
    // Phase is summed in cycles rather than computed as f * t, since that product gives the wrong
    // pitch while f moves. The double keeps rounding from piling up over thousands of steps.
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), k = t / len;
        // Equal times give equal pitch ratios: a sweep from 300 to 50 Hz passes about 122 Hz
        // halfway. Both ends must be above zero.
        float f = f0 * std::pow(f1 / f0, k) * (1.0f + vib * std::sin(Pi2 * vibHz * t));
        ph += f / float(Rate);
        b[i] = audio::Osc(shape, ph) * Env(t, attack, decay);
    }
    return b;
}

// Noise through a resonant low-pass whose cutoff moves from c0 to c1.
Buffer Noise(float len, float c0, float c1, float q, float attack, float decay, uint64_t seed) {
    Rng r(seed);
    Buffer b(N(len));
    audio::Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), k = t / len;
        float c = c0 * std::pow(c1 / c0, k);
        float raw = r.Range(-1, 1);
        // above what the filter can reach, the noise itself carries the brightness
        float open = std::clamp((c - 3000.0f) / 5000.0f, 0.0f, 1.0f);
        // At a cutoff of 5500 open is 0.5 and both paths are heard; from 8000 up only the raw
        // noise, scaled by 0.7, remains.
        b[i] = (f.Run(raw, c, q, Rate) * (1.0f - open) + raw * open * 0.7f) * Env(t, attack, decay);
    }
    return b;
}

// Adds src into dst from the given second on, lengthening dst with silence when src runs past its
// end. An empty dst is a valid start, which Beeps, Pickup and Alert rely on.
void MixIn(Buffer& dst, const Buffer& src, float gain, float at = 0) {
    size_t off = N(at);
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// Works backwards: the last sample is multiplied by 0 and the factor climbs towards 1 further in.
// A buffer shorter than len is faded over its whole length, and an empty one skips the loop, so n
// is not divided by when zero.
void FadeOut(Buffer& b, float len) {
    size_t n = std::min(b.size(), N(len));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

// A filtered falling tone plus a quieter, shorter layer near the octave. For 1900 to 320 Hz over
// 0.2 s, that layer runs from 3819 to 480 Hz in 0.12 s. It is mixed in after the low-pass, so it
// stays bright.
Buffer Laser(float f0, float f1, int shape, float len, float vib) {
    Buffer b = Sweep(len, f0, f1, shape, 0.002f, len * 0.35f, vib, 45.0f);
    audio::OnePole lp;
    for (float& v : b) v = lp.Run(v, 0.55f);
    MixIn(b, Sweep(len * 0.6f, f0 * 2.01f, f1 * 1.5f, 0, 0.001f, len * 0.15f), 0.3f);
    return b;
}

// Layers a falling noise burst, a deeper and longer rumble, a low thump and random clicks. The
// thump lasts 0.6 s, so a shorter len would be stretched to fit it.
Buffer Explosion(float len, float bright, uint64_t seed) {
    Buffer b = Noise(len, 3000.0f * bright, 120.0f, 1.2f, 0.004f, len * 0.28f, seed);
    MixIn(b, Noise(len, 400.0f, 60.0f, 2.0f, 0.01f, len * 0.4f, seed + 1), 1.4f);
    MixIn(b, Sweep(0.6f, 90.0f, 30.0f, 0, 0.003f, 0.22f), 0.9f);
    // crackle: sparse clicks through the tail
    Rng r(seed + 2);
    // Clicks start before 70% of len and last 0.03 s, so at the lengths used here they don't
    // extend the buffer. Each click has its own seed, otherwise all 40 would be the same noise.
    for (int k = 0; k < 40; ++k) {
        float at = r.Range(0.05f, len * 0.7f);
        MixIn(b, Noise(0.03f, 5000, 2000, 1, 0.001f, 0.006f, seed + 10 + uint64_t(k)),
              0.5f * r.Uniform(), at);
    }
    FadeOut(b, 0.2f);
    return b;
}

Buffer Impact(float f, uint64_t seed) {
    Buffer b = Noise(0.35f, 6000, 800, 1.0f, 0.001f, 0.05f, seed);
    MixIn(b, Sweep(0.3f, 220 * f, 90 * f, 0, 0.001f, 0.08f), 0.9f);
    // The ratios aren't whole numbers, so the ring sounds like struck metal rather than a note.
    // With f at 1 they give 520, 1435 and 2808 Hz, and dividing the decay by p lets the higher
    // ones die first.
    const float partials[3] = {1.0f, 2.76f, 5.4f};
    for (float p : partials)
        MixIn(b, Sweep(0.35f, 520 * f * p, 515 * f * p, 0, 0.001f, 0.09f / p), 0.25f);
    return b;
}

// Beep k starts at k * (on + off): two beeps of 0.06 s with 0.05 s gaps start at 0 and 0.11 s. No
// gap follows the last one.
Buffer Beeps(float f, int count, float on, float off, int shape) {
    Buffer b;
    for (int k = 0; k < count; ++k)
        MixIn(b, Sweep(on, f, f, shape, 0.003f, on * 0.8f), 0.6f, float(k) * (on + off));
    return b;
}

Buffer Thrust() {
    // Seamless loop: the length holds whole cycles of every tone and the noise tail is
    // cross-faded into the head.
    const float len = 2.0f;
    const size_t n = N(len), fade = N(0.25f);
    // The extra 0.25 s is the tail that gets folded into the head. The huge decay holds the noise
    // at a steady level, since any fall would be heard at each repeat.
    Buffer raw = Noise(len + 0.25f, 500, 500, 0.9f, 0.0001f, 1e9f, 77);
    Buffer hiss = Noise(len + 0.25f, 2600, 2600, 0.7f, 0.0001f, 1e9f, 78);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        float a = raw[i] + 0.25f * hiss[i];
        if (i < fade) {
            float k = float(i) / float(fade);
            // At i = 0 only raw[n] is heard, the sample that follows raw[n - 1] at the end of the
            // loop, so the wrap is continuous. By i = fade the head has fully taken over.
            a = a * k + (raw[n + i] + 0.25f * hiss[n + i]) * (1.0f - k);
        }
        float t = T(i);
        // Over 2 s the tones at 55, 110 and 82.5 Hz make 110, 220 and 165 cycles, and the 3 Hz
        // wobble makes 6. A new frequency or len must keep these whole or the loop clicks.
        float hum = 0.35f * std::sin(Pi2 * 55.0f * t) + 0.18f * std::sin(Pi2 * 110.0f * t) +
                    0.08f * audio::Osc(1, 82.5 * double(t));
        float wobble = 1.0f + 0.15f * std::sin(Pi2 * 3.0f * t);
        b[i] = a * 1.6f * wobble + hum;
    }
    return b;
}

Buffer Pickup() {
    Buffer b;
    const float notes[5] = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
    // Notes start 0.055 s apart but last 0.25 s, so they overlap into a chord.
    for (int k = 0; k < 5; ++k)
        MixIn(b, Sweep(0.25f, notes[k], notes[k], 3, 0.003f, 0.1f), 0.5f, 0.055f * float(k));
    MixIn(b, Sweep(0.6f, 2000, 4000, 0, 0.01f, 0.2f, 0.02f, 20), 0.15f, 0.1f);
    return b;
}

Buffer Button() {
    Buffer b = Noise(0.02f, 7000, 3000, 1, 0.0005f, 0.004f, 5);
    MixIn(b, Sweep(0.08f, 1400, 1100, 2, 0.001f, 0.02f), 0.35f);
    return b;
}

Buffer Alert() {
    Buffer b;
    for (int k = 0; k < 4; ++k) {
        float f = (k % 2) ? 660.0f : 880.0f;
        Buffer t = Sweep(0.24f, f, f, 1, 0.01f, 0.5f);
        audio::OnePole lp;
        for (float& v : t) v = lp.Run(v, 0.3f);
        // With a decay of 0.5 s each tone is still at about 63% when it stops, so it needs its own
        // fade.
        FadeOut(t, 0.03f);
        MixIn(b, t, 0.7f, 0.25f * float(k));
    }
    return b;
}

// Like Sweep, but low-passed and with the attack and decay fixed by len. Depth is a fraction of
// the pitch: 0.3 at 900 Hz swings between 630 and 1170 Hz. Keep it below 1 so the frequency stays
// positive.
Buffer Wobble(float len, float f0, float f1, float wobHz, int shape, float depth) {
    Buffer b(N(len));
    double ph = 0;
    audio::OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), k = t / len;
        float f = f0 * std::pow(f1 / f0, k) * (1.0f + depth * std::sin(Pi2 * wobHz * t));
        ph += f / float(Rate);
        b[i] = lp.Run(audio::Osc(shape, ph), 0.4f) * Env(t, 0.02f, len * 0.5f);
    }
    return b;
}

Buffer Whoosh(float len, float c0, float c1, uint64_t seed) {
    Buffer b = Noise(len, c0, c1, 3.0f, len * 0.3f, len * 0.35f, seed);
    return b;
}

Buffer Crackle(float len, uint64_t seed) {
    Rng r(seed);
    Buffer b(N(len), 0.0f);
    // About 90 clicks per second, so 45 for half a second. Later ones are quieter, and the 0.9
    // limit leaves room for the last click.
    for (int k = 0; k < int(len * 90); ++k) {
        float at = r.Range(0, len * 0.9f);
        float amp = r.Range(0.2f, 1.0f) * std::exp(-at / (len * 0.4f));
        MixIn(b, Noise(0.015f, 8000, 3000, 2, 0.0005f, 0.004f, seed + uint64_t(k) + 100), amp, at);
    }
    return b;
}

// The name becomes the file name without its extension, and make runs only when WriteSounds
// reaches the entry.
struct SoundRecipe {
    const char* name;
    std::function<Buffer()> make;
    float drive;  // soft-clip amount: louder body for explosions and impacts
};

// The first Normalise makes drive act alike on quiet and loud mixes. Dividing by tanh(drive) keeps
// full scale at 1 while lifting quieter parts: at drive 3, 0.3 becomes about 0.72. Levelling comes
// last because clipping and fading can change the peak.
void Finish(Buffer& b, float drive, float peak, bool loop) {
    audio::Normalise(b, 1.0f);
    if (drive > 0)
        for (float& v : b) v = std::tanh(drive * v) / std::tanh(drive);
    if (!loop) FadeOut(b, 0.012f);  // a loop must keep its seam
    audio::Normalise(b, peak);
}

const SoundRecipe Recipes[] = {
    {"shot0", [] { return Wobble(0.3f, 500, 180, 30, 1, 0.1f); }, 1.0f},
    {"shot1", [] { return Laser(1900, 320, 2, 0.20f, 0.0f); }, 1.0f},
    {"shot2", [] { return Laser(2600, 700, 0, 0.16f, 0.04f); }, 1.0f},
    {"shot3", [] { return Laser(1100, 160, 1, 0.26f, 0.0f); }, 1.0f},
    {"shot4", [] { return Laser(3200, 1200, 3, 0.14f, 0.08f); }, 1.0f},
    {"shot5",
     [] {
         Buffer b = Laser(1500, 400, 2, 0.12f, 0);
         MixIn(b, Laser(1700, 450, 2, 0.12f, 0), 0.8f, 0.07f);
         return b;
     },
     1.0f},
    {"hit1", [] { return Impact(1.0f, 11); }, 2.5f},
    {"hit2", [] { return Impact(1.4f, 12); }, 2.5f},
    {"explode1", [] { return Explosion(1.2f, 1.0f, 21); }, 3.0f},
    {"explode2", [] { return Explosion(1.0f, 1.4f, 22); }, 3.0f},
    {"explode3", [] { return Explosion(1.8f, 0.8f, 23); }, 3.0f},
    {"biggun1",
     [] {
         Buffer b = Sweep(0.5f, 300, 50, 1, 0.002f, 0.12f);
         MixIn(b, Noise(0.4f, 4000, 300, 1.5f, 0.001f, 0.08f, 31), 0.8f);
         return b;
     },
     2.5f},
    {"biggun2",
     [] {
         Buffer b = Sweep(0.6f, 180, 40, 2, 0.002f, 0.15f);
         MixIn(b, Noise(0.5f, 2500, 150, 2, 0.001f, 0.1f, 32), 0.9f);
         MixIn(b, Laser(900, 200, 1, 0.3f, 0), 0.4f);
         return b;
     },
     2.5f},
    {"rocket1",
     [] {
         Buffer b = Whoosh(1.2f, 300, 3000, 41);
         MixIn(b, Noise(0.15f, 3000, 600, 1, 0.001f, 0.04f, 42), 0.8f);
         return b;
     },
     1.0f},
    {"misslebeep", [] { return Beeps(1320, 2, 0.06f, 0.05f, 2); }, 1.0f},
    {"thrust", [] { return Thrust(); }, 1.2f},
    {"pickup", [] { return Pickup(); }, 1.0f},
    {"button", [] { return Button(); }, 1.0f},
    {"vampire",
     [] {
         Buffer b = Wobble(1.0f, 900, 200, 9, 0, 0.3f);
         MixIn(b, Wobble(1.0f, 450, 100, 6, 1, 0.2f), 0.5f);
         return b;
     },
     1.0f},
    {"hyperspace",
     [] {
         Buffer b = Sweep(1.4f, 120, 2400, 1, 0.3f, 0.5f, 0.01f, 12);
         audio::OnePole lp;
         // Only the sweep is dulled; the whoosh is mixed in afterwards and keeps its highs.
         for (float& v : b) v = lp.Run(v, 0.25f);
         MixIn(b, Whoosh(1.5f, 200, 6000, 51), 1.0f);
         return b;
     },
     1.0f},
    {"alert", [] { return Alert(); }, 1.0f},
    {"missilein", [] { return Beeps(1760, 5, 0.05f, 0.04f, 2); }, 1.0f},
    {"specshield",
     [] {
         Buffer b;
         const float f[3] = {440, 554.4f, 659.3f};
         for (int k = 0; k < 3; ++k)
             MixIn(b, Wobble(1.1f, f[k], f[k] * 1.5f, 7, 3, 0.02f), 0.4f, 0.04f * float(k));
         return b;
     },
     1.0f},
    {"minedrop",
     [] {
         Buffer b = Impact(0.6f, 61);
         MixIn(b, Beeps(990, 2, 0.05f, 0.08f, 0), 0.5f, 0.15f);
         return b;
     },
     2.0f},
    {"repulsor",
     [] {
         Buffer b = Sweep(0.9f, 60, 240, 0, 0.01f, 0.3f);
         MixIn(b, Whoosh(0.9f, 1500, 300, 71), 1.2f);
         return b;
     },
     1.0f},
    {"leech", [] { return Wobble(0.8f, 700, 150, 14, 1, 0.25f); }, 1.0f},
    {"warpweb",
     [] {
         Buffer b = Wobble(0.8f, 300, 900, 22, 2, 0.3f);
         audio::OnePole lp;
         for (float& v : b) v = lp.Run(v, 0.2f);
         return b;
     },
     1.0f},
    {"emp",
     [] {
         Buffer b = Crackle(0.9f, 81);
         MixIn(b, Wobble(0.9f, 120, 60, 50, 2, 0.1f), 0.3f);
         return b;
     },
     2.0f},
    {"ion",
     [] {
         Buffer b = Wobble(0.7f, 200, 1200, 60, 1, 0.05f);
         MixIn(b, Crackle(0.5f, 91), 0.5f);
         return b;
     },
     1.0f},
    {"mirv",
     [] {
         Buffer b = Whoosh(0.9f, 500, 4000, 101);
         MixIn(b, Noise(0.12f, 3000, 800, 1, 0.001f, 0.03f, 102), 0.9f);
         for (int k = 0; k < 3; ++k)
             MixIn(b, Noise(0.1f, 2500, 600, 1, 0.001f, 0.03f, 103 + uint64_t(k)), 0.6f,
                   0.35f + 0.06f * float(k));
         return b;
     },
     1.0f},
    {"warpin",
     [] {
         Buffer b = Sweep(1.0f, 2400, 150, 3, 0.02f, 0.4f, 0.02f, 30);
         MixIn(b, Crackle(0.8f, 111), 0.4f);
         return b;
     },
     1.0f},
    {"warpout",
     [] {
         Buffer b = Sweep(1.0f, 150, 2400, 3, 0.3f, 0.4f, 0.02f, 30);
         MixIn(b, Crackle(0.8f, 121), 0.4f);
         return b;
     },
     1.0f},
};
}  // namespace

int WriteSounds(const std::string& dir) {
    int failures = 0;
    for (const SoundRecipe& r : Recipes) {
        Buffer b = r.make();
        // The loop is recognised by name, so renaming the entry would give it an end fade and
        // break its seam.
        const bool loop = std::string(r.name) == "thrust";
        Finish(b, r.drive, loop ? 0.6f : 0.85f, loop);
        // A failed write is counted and the remaining sounds are still made.
        if (!audio::WriteWav(dir + "/" + r.name + ".wav", b, Rate)) ++failures;
    }
    return failures;
}
