/*
 * Turns mono float sample buffers into WAV and Ogg Vorbis files, and supplies the oscillator,
 * filter, peak scaling and reverb that shape such buffers. Both writers clamp samples to -1..1 and
 * build the complete file in memory before one WriteAll call, so a failed encoder setup leaves the
 * path untouched. Normalise and Reverb change the buffer in place. Osc is stateless, while Svf
 * carries lp and bp from one sample to the next.
 */
#include "Audio.h"

#include "Bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace audio {

bool WriteWav(const std::string& path, const Buffer& s, int rate) {
    std::vector<unsigned char> b;
    // Two bytes per sample. The RIFF size adds 36 for what follows that field: 4 for WAVE, 24 for
    // the fmt chunk and 8 for the data header, so 1000 samples give 2000 and 2036.
    uint32_t data = uint32_t(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, data);
    for (float v : s) {
        int q = int(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        Put16(b, unsigned(q) & 0xFFFF);
    }
    return WriteAll(path, b);
}

bool WriteOgg(const std::string& path, const Buffer& s, int rate, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "mkdata");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4B6F7276);
    std::vector<unsigned char> out;
    auto emit = [&](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // The three headers are flushed before any audio goes in, because Ogg Vorbis wants the first
    // audio packet to begin on a fresh page.
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) emit(og);
    size_t pos = 0;
    const size_t chunk = 4096;
    bool eos = false;
    while (!eos) {
        // At the end of the input n is 0, and writing zero samples tells libvorbis to finish and
        // mark the last packet. An empty buffer gets there on the first pass.
        size_t n = std::min(chunk, s.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) buf[0][i] = std::clamp(s[pos + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Pushes out what is left and ends the loop if the zero-length write produced no
        // end-of-stream page.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) emit(og);
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    // vi is cleared last because vd points to it until vorbis_dsp_clear.
    vorbis_info_clear(&vi);
    return WriteAll(path, out);
}

void Normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // Silent and empty buffers stay as they are, which avoids dividing by zero.
    if (m <= 0) return;
    float k = peak / m;
    for (float& v : b) v *= k;
}

float Osc(int shape, double phase) {
    // floor also wraps negative phases: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (shape) {
        case 1:
            return float(2.0 * p - 1.0);
        case 2:
            return p < 0.5 ? 1.0f : -1.0f;
        case 3:
            return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        default:
            return float(std::sin(2.0 * 3.14159265358979 * p));
    }
}

float Svf::Run(float x, float cutoffHz, float q, int rate) {
    // the filter stays stable only below about a sixth of the rate
    float f = std::min(
        0.95f,
        2.0f * std::sin(3.14159265f * std::min(cutoffHz, float(rate) * 0.22f) / float(rate)));
    float damp = std::max(0.3f, 1.0f / std::max(q, 0.5f));
    // The order matters: lp moves with the old bp, then hp uses the new lp, then bp takes in hp.
    lp += f * bp;
    float hp = x - lp - damp * bp;
    bp += f * hp;
    return lp;
}

void Reverb(Buffer& b, int rate, float mix, float room) {
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    const float apMs[2] = {5.0f, 1.7f};
    Buffer wet(b.size(), 0.0f);
    for (float ms : combMs) {
        size_t d = size_t(ms * 0.001f * float(rate) * (0.6f + room));
        std::vector<float> line(d, 0.0f);
        size_t idx = 0;
        float lp = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float out = line[idx];
            // The low-pass sits inside the feedback loop, so each echo returns duller than the one
            // before.
            lp = lp + 0.4f * (out - lp);
            line[idx] = b[i] + lp * (0.70f + 0.12f * room);
            idx = (idx + 1) % d;
            wet[i] += out * 0.25f;
        }
    }
    for (float ms : apMs) {
        size_t d = size_t(ms * 0.001f * float(rate));
        std::vector<float> line(d, 0.0f);
        size_t idx = 0;
        // wet is rewritten in place, so the second allpass runs on the output of the first.
        for (float& v : wet) {
            float buf = line[idx];
            float out = -v + buf;
            line[idx] = v + buf * 0.5f;
            idx = (idx + 1) % d;
            v = out;
        }
    }
    // The dry signal drops by half the mix: 0.3 gives 0.85 dry plus 0.3 wet.
    for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
}
}  // namespace audio
