/*
 * Synthesises a fixed table of looping songs from oscillators, filters and noise, and writes each
 * one as an Ogg file. RenderSong walks the bars once, and the instrument functions add their
 * samples at absolute times into four mono layers for pads, bass, lead and drums. The three
 * pitched layers are summed and given reverb, the drums join afterwards, and the result is folded
 * into a loop and limited. One seeded Rng per song feeds motifs, bass variations and drum noise in
 * turn, so adding, dropping or reordering a draw changes what follows it. WriteMusic renders the
 * songs on parallel threads that share only the constant table and a result vector.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "Audio.h"
#include "Rng.h"

using audio::Buffer;

namespace {
constexpr int Rate = 44100;
constexpr float Pi2 = 6.2831853f;

struct Song {
    const char* file;
    // Besides the tempo, a value below 80 selects the calm arrangement in RenderSong, even when
    // the song has drums.
    float bpm;
    int bars;
    int root;            // MIDI note of the key
    int minor;           // 1 natural minor, 0 major, 2 dorian
    int progression[8];  // scale degrees (0-based), one per bar, cycled
    int drums;           // 0 none, 1 light, 2 full
    int arp;             // 16th-note arpeggio
    float reverb;
    uint64_t seed;
};

// Song 0 is the title theme (over two minutes, loops cleanly); 1..5 play in matches;
// 6 and 7 are the calm themes of the cutscenes.
const Song Songs[] = {
    {"title.ogg", 96, 52, 50, 1, {0, 5, 2, 6, 0, 5, 3, 4}, 2, 1, 0.35f, 1001},
    {"battle1.ogg", 132, 40, 45, 1, {0, 0, 5, 6, 0, 0, 3, 4}, 2, 1, 0.2f, 1002},
    {"battle2.ogg", 140, 40, 52, 2, {0, 6, 5, 6, 0, 6, 3, 4}, 2, 1, 0.2f, 1003},
    {"battle3.ogg", 124, 36, 47, 1, {0, 3, 4, 0, 5, 3, 4, 4}, 2, 0, 0.25f, 1004},
    {"battle4.ogg", 150, 44, 43, 1, {0, 5, 6, 4, 0, 5, 6, 6}, 2, 1, 0.18f, 1005},
    {"battle5.ogg", 118, 32, 48, 0, {0, 4, 5, 3, 0, 4, 3, 4}, 2, 1, 0.25f, 1006},
    {"cutscene1.ogg", 72, 20, 53, 0, {0, 5, 3, 4, 0, 5, 1, 4}, 0, 0, 0.55f, 1007},
    {"cutscene2.ogg", 66, 18, 45, 1, {0, 5, 2, 6, 3, 0, 4, 4}, 1, 0, 0.6f, 1008},
};

float Midi(int n) {
    return 440.0f * std::pow(2.0f, float(n - 69) / 12.0f);
}

int ScaleNote(const Song& s, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    static const int dorian[7] = {0, 2, 3, 5, 7, 9, 10};
    const int* sc = s.minor == 1 ? minor : s.minor == 2 ? dorian : major;
    // Rounds the octave down for negative degrees too, so d stays in 0..6. Degree -1 gives oct -1
    // and d 6, which in minor is root - 12 + 10, two semitones below the root.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return s.root + oct * 12 + sc[d];
}

class Mixer {
public:
    explicit Mixer(size_t n) : buf(n, 0.0f) {}
    Buffer buf;
    void Put(size_t i, float v) {
        // Notes may ring past the end of the buffer; those samples are dropped here, so the
        // instruments need no length check of their own.
        if (i < buf.size()) buf[i] += v;
    }
};

float Adsr(float t, float dur, float a, float d, float s, float r) {
    float v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1.0f - (1.0f - s) * (t - a) / d;
    else
        v = s;
    // The release scales whatever level the envelope has reached and hits zero at dur + r. Callers
    // must render at least r seconds beyond dur, or the note ends in a click.
    if (t > dur) v *= std::max(0.0f, 1.0f - (t - dur) / r);
    return v;
}

void Pad(Mixer& m, float start, float dur, int note, float vel) {
    float f = Midi(note);
    // The extra 0.8 s matches the release passed to Adsr below; change both together. A float
    // counts samples exactly up to 16777216, about 380 s at this rate, and the longest song needs
    // roughly 134 s with its tail.
    size_t i0 = size_t(start * Rate), n = size_t((dur + 0.8f) * Rate);
    double p1 = 0, p2 = 0.3, p3 = 0.6;
    audio::OnePole lp;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        // Phase is counted in cycles and accumulated. The two main voices sit 0.4% above and below
        // the note and beat slowly against each other, while the third runs an octave lower.
        p1 += f * 1.004f / Rate;
        p2 += f * 0.996f / Rate;
        p3 += f * 0.5f / Rate;
        float v = audio::Osc(1, p1) + audio::Osc(1, p2) + 0.6f * audio::Osc(3, p3);
        v = lp.Run(v, 0.06f + 0.03f * std::sin(Pi2 * 0.2f * t));
        m.Put(i0 + i, v * vel * Adsr(t, dur, 0.35f, 0.5f, 0.8f, 0.8f));
    }
}

void Bass(Mixer& m, float start, float dur, int note, float vel) {
    float f = Midi(note);
    size_t i0 = size_t(start * Rate), n = size_t((dur + 0.05f) * Rate);
    double p = 0;
    audio::Svf flt;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        p += f / Rate;
        float v = 0.6f * audio::Osc(2, p) + 0.8f * audio::Osc(0, p);
        // The filter setting drops from 1080 towards 180 with an 80 ms time constant, giving each
        // note a bright start and a dark body.
        v = flt.Run(v, 180.0f + 900.0f * std::exp(-t / 0.08f), 1.4f, Rate);
        m.Put(i0 + i, v * vel * Adsr(t, dur, 0.005f, 0.1f, 0.7f, 0.05f));
    }
}

void Lead(Mixer& m, float start, float dur, int note, float vel, bool soft) {
    float f = Midi(note);
    size_t i0 = size_t(start * Rate), n = size_t((dur + 0.3f) * Rate);
    double p = 0, p2 = 0.25;
    audio::Svf flt;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        // Vibrato waits 0.15 s, so short notes stay steady and only held ones waver, by 0.6% at
        // 5.5 Hz.
        float vib = t > 0.15f ? 1.0f + 0.006f * std::sin(Pi2 * 5.5f * t) : 1.0f;
        p += f * vib / Rate;
        p2 += f * vib * 1.003f / Rate;
        float v = soft ? audio::Osc(0, p) + 0.3f * audio::Osc(3, p2 * 2.0)
                       : 0.6f * audio::Osc(1, p) + 0.4f * audio::Osc(2, p2);
        v = flt.Run(v, soft ? 1800.0f : 1400.0f + 2200.0f * std::exp(-t / 0.15f), 1.0f, Rate);
        m.Put(i0 + i, v * vel * Adsr(t, dur, soft ? 0.06f : 0.01f, 0.2f, 0.7f, 0.25f));
    }
}

void Pluck(Mixer& m, float start, int note, float vel, float decay) {
    float f = Midi(note);
    size_t i0 = size_t(start * Rate), n = size_t(decay * 5.0f * Rate);
    double p = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        p += f / Rate;
        // Frequency modulation by a sine at twice the note's pitch. Its depth fades twice as fast
        // as the loudness, so the tone begins bright and ends nearly pure. Rendering stops after
        // five decay times, when the level is below 1%.
        float mod = 1.2f * std::exp(-t / (decay * 0.5f)) * std::sin(Pi2 * float(p) * 2.0f);
        float v = std::sin(Pi2 * float(p) + mod);
        m.Put(i0 + i, v * vel * std::exp(-t / decay) * std::min(1.0f, t / 0.002f));
    }
}

void Kick(Mixer& m, float start, float vel) {
    size_t i0 = size_t(start * Rate), n = size_t(0.4f * Rate);
    double p = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        // The pitch falls from 155 Hz towards 45 Hz. Summing the phase step by step keeps the wave
        // continuous during the sweep, which sin(2 pi f t) with a changing f would not.
        p += (45.0f + 110.0f * std::exp(-t / 0.03f)) / Rate;
        m.Put(i0 + i, vel * std::sin(Pi2 * float(p)) * std::exp(-t / 0.16f));
    }
}

void Snare(Mixer& m, float start, float vel, Rng& r) {
    size_t i0 = size_t(start * Rate), n = size_t(0.25f * Rate);
    audio::Svf flt;
    double p = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        p += 190.0f / Rate;
        float nz = r.Range(-1, 1);
        // Subtracting the filtered noise from the raw noise leaves the part the filter takes away;
        // Hat and Crash use the same trick.
        float band = nz - flt.Run(nz, 1200, 0.8f, Rate);
        m.Put(i0 + i, vel * (0.7f * band * std::exp(-t / 0.07f) +
                             0.5f * std::sin(Pi2 * float(p)) * std::exp(-t / 0.04f)));
    }
}

void Hat(Mixer& m, float start, float vel, float len, Rng& r) {
    size_t i0 = size_t(start * Rate), n = size_t(len * 5.0f * Rate);
    audio::OnePole lp;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        float nz = r.Range(-1, 1);
        float hp = nz - lp.Run(nz, 0.35f);
        m.Put(i0 + i, vel * hp * std::exp(-t / len));
    }
}

void Crash(Mixer& m, float start, float vel, Rng& r) {
    size_t i0 = size_t(start * Rate), n = size_t(1.6f * Rate);
    audio::OnePole lp, lp2;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / Rate;
        float nz = r.Range(-1, 1);
        float hp = nz - lp.Run(nz, 0.2f);
        m.Put(i0 + i, vel * lp2.Run(hp, 0.7f) * std::exp(-t / 0.45f));
    }
}

// A two-bar motif: (start in eighths, length in eighths, scale degree above the chord root).
struct Note {
    int at, len, deg;
};

// Fills sixteen eighths with notes and rests by a random walk over scale degrees. Notes come out
// in time order without overlapping.
std::vector<Note> MakeMotif(Rng& r, bool calm) {
    std::vector<Note> out;
    int pos = 0;
    int deg = r.Int(3) * 2;
    while (pos < 16) {
        int len = calm ? (r.Chance(0.5f) ? 4 : 2) : (r.Chance(0.5f) ? 1 : (r.Chance(0.6f) ? 2 : 3));
        // Trims the last note to the two-bar limit: at position 15 a length of 3 becomes 1.
        if (pos + len > 16) len = 16 - pos;
        // The pos > 0 test rules out a rest at the start, so a motif has at least one note, at
        // position 0. The chance is drawn first and uses up a random number even there.
        if (r.Chance(calm ? 0.1f : 0.15f) && pos > 0) {
            pos += len;
            continue;
        }
        out.push_back({pos, len, deg});
        pos += len;
        int step = r.Int(5) - 2;
        if (r.Chance(0.25f)) step *= 2;
        deg = std::clamp(deg + step, -2, 9);
    }
    return out;
}

Buffer RenderSong(const Song& s) {
    Rng r(s.seed);
    const float beat = 60.0f / s.bpm, bar = 4 * beat, eighth = beat / 2;
    const float total = float(s.bars) * bar;
    // Calm songs get longer, softer notes, an extra low pad, one bass note per bar and no
    // breakdowns.
    const bool calm = s.drums == 0 || s.bpm < 80;
    // Four spare seconds hold releases and reverb after the last bar until they are folded back
    // below. The layers share one length because the mixing loops index them together.
    Mixer pad(size_t((total + 4) * Rate)), bass(pad.buf.size()), lead(pad.buf.size()),
        drums(pad.buf.size());

    std::vector<Note> motifs[3] = {MakeMotif(r, calm), MakeMotif(r, calm), MakeMotif(r, calm)};
    // Form by 8-bar phrase: intro (no lead), A, A, B, A, breakdown...
    for (int b = 0; b < s.bars; ++b) {
        float t0 = float(b) * bar;
        int degree = s.progression[b % 8];
        int phrase = b / 8;
        bool intro = b < 4;
        // The first half of every third phrase thins out: bars 16 to 19, then 40 to 43 if the song
        // is that long.
        bool breakdown = !calm && (phrase % 3 == 2) && (b % 8) < 4;
        bool outro = b >= s.bars - 2;

        // harmony
        for (int k = 0; k < 3; ++k)
            Pad(pad, t0, bar, ScaleNote(s, degree + 2 * k) + 12, calm ? 0.16f : 0.1f);
        if (calm) Pad(pad, t0, bar, ScaleNote(s, degree) - 12, 0.08f);

        // bass
        if (!intro || calm) {
            int rootN = ScaleNote(s, degree) - 12;
            if (calm) {
                Bass(bass, t0, bar * 0.9f, rootN, 0.25f);
            } else {
                for (int e = 0; e < 8; ++e) {
                    if (breakdown && e % 4) continue;
                    int n =
                        rootN + ((e == 3 || e == 7) && r.Chance(0.5f) ? 7 : 0) + (e == 6 ? 12 : 0);
                    Bass(bass, t0 + float(e) * eighth, eighth * 0.8f, n, 0.32f);
                }
            }
        }

        // arpeggio
        if (s.arp && !intro) {
            const int pat[4] = {0, 2, 4, 7};
            for (int q = 0; q < 16; ++q)
                Pluck(lead, t0 + float(q) * beat / 4, ScaleNote(s, degree + pat[q % 4]) + 24, 0.06f,
                      0.09f);
        }

        // melody: motif chosen by phrase position, transposed onto the chord
        if (!intro && !outro && !breakdown) {
            // Bars 0-3 of a phrase play motif 0 twice, bars 4-5 motif 1 and bars 6-7 motif 2,
            // which odd phrases replace with motif 0.
            int m = (b % 8) < 4 ? 0 : ((b % 8) < 6 ? 1 : 2);
            if (phrase % 2 == 1 && m == 2) m = 0;
            const auto& motif = motifs[m];
            int half = b % 2;
            for (const Note& n : motif) {
                // Each bar plays its own half of the two-bar motif. A note starting at 7 belongs
                // to the first bar and may sound on into the second.
                if (n.at / 8 != half) continue;
                float st = t0 + float(n.at % 8) * eighth;
                // Both halves are pitched from the chord of the pair's first bar: for b = 5, half
                // is 1 and progression[4] is used. The motif thus keeps its shape even when the
                // harmony moves under it.
                int note = ScaleNote(s, s.progression[(b - half) % 8] + n.deg) + 12;
                if (calm) {
                    Lead(lead, st, float(n.len) * eighth * 0.95f, note, 0.16f, true);
                    Pluck(lead, st, note + 12, 0.05f, 0.6f);
                } else {
                    Lead(lead, st, float(n.len) * eighth * 0.9f, note, 0.2f, false);
                }
            }
        }

        // counter-line: on every other phrase the melody is shadowed an octave up
        if (!intro && !outro && !breakdown && phrase % 2 == 1 && !calm) {
            // A fixed pattern over the bar's own chord, independent of the motif. The skipped
            // eighths shift from bar to bar: bar 8 omits 0, 3 and 6, bar 9 omits 2 and 5.
            const int pat[8] = {0, 4, 2, 4, 0, 4, 7, 4};
            for (int e = 0; e < 8; ++e)
                if ((e + b) % 3 != 2)
                    Pluck(lead, t0 + float(e) * eighth, ScaleNote(s, degree + pat[e]) + 12, 0.05f,
                          0.25f);
        }

        // percussion
        if (s.drums == 2 && !outro && b % 8 == 0 && !intro) Crash(drums, t0, 0.22f, r);
        if (s.drums == 2 && !outro && b % 8 == 7 && !breakdown)
            for (int q = 12; q < 16; ++q)
                Snare(drums, t0 + float(q) * beat / 4, 0.18f + 0.06f * float(q - 12), r);
        if (s.drums == 2 && !outro) {
            for (int q = 0; q < 16; ++q) {
                float st = t0 + float(q) * beat / 4;
                // Kicks fall on beats 1 and 3, with an extra sixteenth-grid hit at 10 in odd bars
                // and at 14 in every fourth bar.
                if (!intro && !breakdown &&
                    (q == 0 || q == 8 || (q == 10 && b % 2) || (q == 14 && b % 4 == 3)))
                    Kick(drums, st, 0.7f);
                if (!intro && (q == 4 || q == 12)) Snare(drums, st, breakdown ? 0.25f : 0.45f, r);
                if (q % 2 == 0 || !breakdown)
                    Hat(drums, st, q % 4 == 2 ? 0.14f : 0.07f, q % 4 == 2 ? 0.05f : 0.02f, r);
            }
        } else if (s.drums == 1 && b >= 2 && !outro) {
            for (int q = 0; q < 4; ++q) {
                if (q == 0) Kick(drums, t0, 0.35f);
                Hat(drums, t0 + float(q) * beat + eighth, 0.05f, 0.03f, r);
            }
        }
    }

    Buffer mix(pad.buf.size(), 0.0f);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = pad.buf[i] + bass.buf[i] + lead.buf[i];
    audio::Reverb(mix, Rate, s.reverb, calm ? 0.9f : 0.5f);
    // Added after the reverb so the drums stay dry and sharp.
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += drums.buf[i];
    // Loop: the tail past the last bar rings on over the first bars.
    size_t n = size_t(total * Rate);
    Buffer out(mix.begin(), mix.begin() + long(n));
    // Requires a song longer than the four-second tail, or the index would run past out; the
    // shortest in the table lasts about 65 s. Folding before normalising lets the peak include the
    // overlap.
    for (size_t i = n; i < mix.size(); ++i) out[i - n] += mix[i];
    // soft limiter
    audio::Normalise(out, 1.0f);
    // The curve lifts quiet samples by about 1.15 and bends loud ones: 1.0 becomes roughly 0.73,
    // and nothing can exceed 0.82.
    for (float& v : out) v = std::tanh(1.4f * v) * 0.82f;
    return out;
}
}  // namespace

int WriteMusic(const std::string& dir) {
    const size_t count = sizeof Songs / sizeof Songs[0];
    // Each thread writes only its own element, so no lock is needed. It must not become
    // vector<bool>, whose neighbouring elements can share storage.
    std::vector<int> ok(count, 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([&, i] {
            Buffer b = RenderSong(Songs[i]);
            ok[i] = audio::WriteOgg(dir + "/" + Songs[i].file, b, Rate, 0.3f) ? 1 : 0;
        });
    // The results may be read only after every join; the workers also hold references to ok and
    // dir.
    for (auto& w : workers) w.join();
    int failures = 0;
    for (int v : ok) failures += v ? 0 : 1;
    return failures;
}
