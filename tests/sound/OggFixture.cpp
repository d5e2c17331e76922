/*
 * Writes short sine tones as Ogg Vorbis files and decodes such files back to PCM. WriteToneOgg
 * passes samples through the encoder as blocks, then packets, then pages, and writes each page as
 * it fills. DecodeOgg goes the other way through vorbisfile. Neither keeps state between calls.
 */
#include "tests/sound/OggFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace {

bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteToneOgg(const std::string& path, int channels, int rate, double seconds,
                  double frequency) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        // Only the info struct has been set up at this point, so it is all there is to clear
        // besides the file.
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The fixed serial number keeps the pages of one tone the same from run to run.
    ogg_stream_init(&stream, 1234);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Goes false at the first failed write and stays so. Later pages are then skipped, but
    // encoding runs on to its end so that the cleanup below is still reached. The flush loop
    // forces the headers out, because Vorbis audio must begin on a fresh page.
    bool ok = true;
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(out, page);

    const long total = static_cast<long>(seconds * rate);
    long done = 0;
    bool eos = false;
    while (!eos) {
        // Half a second at 44100 is 22050 samples: 21 chunks of 1024, one of 546, then 0, which
        // leads to the end mark.
        const long chunk = std::min(1024L, total - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (long i = 0; i < chunk; ++i) {
                // Time is counted from the start of the song, so the wave runs on without a jump
                // between chunks.
                const double t = static_cast<double>(done + i) / rate;
                // Each further channel is higher by a quarter of the base tone, 440 and then 550
                // Hz, so swapped or mixed channels can be told apart.
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = static_cast<float>(
                        0.5 * std::sin(2.0 * M_PI * frequency * (1.0 + 0.25 * c) * t));
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        } else {
            // Writing zero samples tells the encoder that the input is over. Without it no page
            // would carry the end mark and the outer loop would not stop.
            vorbis_analysis_wrote(&dsp, 0);
        }
        // A chunk may complete no block or several, so blocks are taken until none is ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && WritePage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    // The block and the DSP state depend on the info struct, so that one is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // The close comes first so that it runs even after a failed write; it can also fail itself
    // while flushing buffered data.
    return std::fclose(out) == 0 && ok;
}

std::vector<std::uint8_t> DecodeOgg(const std::string& path) {
    std::vector<std::uint8_t> pcm;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return pcm;
    char block[4096];
    for (;;) {
        int section = 0;
        const long read = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
        // A hole is a gap in the data after which decoding can go on. Other errors end the loop
        // like the end of the file, and the PCM gathered so far is returned.
        if (read == OV_HOLE) continue;
        if (read <= 0) break;
        pcm.insert(pcm.end(), block, block + read);
    }
    ov_clear(&file);
    return pcm;
}
