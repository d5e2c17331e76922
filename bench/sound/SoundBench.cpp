// The sound work of the frame update on the real OpenAL Soft. Prints
//   "music buffer ratio: <decode and queue time / playing time>" (goal at most 0.02)
//   "frame sound work: <microseconds> us" with 64 managed sounds playing (goal under 200)
//   "allocations per frame: <count>" over both paths (goal 0)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "core/FrameTime.h"
#include "sound/Music.h"
#include "sound/MusicList.h"
#include "sound/OggStream.h"
#include "sound/SoundBackend.h"
#include "sound/SoundSource.h"
#include "sound/ZorlSound.h"

// The replaced global operators below pair malloc with free; GCC cannot see that once they
// are inlined into the library code it compiles here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> g_allocations{0};
bool g_counting = false;

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

double g_bufferSeconds = 0.0;
long g_refillAllocations = 0;
long g_frameAllocations = 0;
long g_frames = 0;
long g_refills = 0;

// Decodes the next 64 KB of the title song into a buffer and queues it on a source of its
// own, as the stream's update does for each played buffer; the song starts over at its end.
void BM_MusicBufferRefill(benchmark::State& state) {
    OggStream stream;
    const char* song = GetMusicList().Song(0);
    if (!stream.Open(song)) {
        state.SkipWithError("cannot open song 0");
        return;
    }
    SoundBackend& al = ZorlSound::Backend();
    std::uint32_t buffer = 0;
    std::uint32_t source = 0;
    al.GenBuffers(1, &buffer);
    al.GenSources(1, &source);
    g_bufferSeconds = static_cast<double>(OggStream::kBufferBytes) /
                      (2.0 * stream.Channels() * static_cast<double>(stream.Rate()));
    const long before = g_allocations;
    g_counting = true;
    for (auto _ : state) {
        if (!stream.FillBuffer(buffer)) {
            state.PauseTiming();
            g_counting = false;
            stream.Open(song);
            g_counting = true;
            state.ResumeTiming();
            continue;
        }
        al.QueueBuffers(source, 1, &buffer);
        al.SourceStop(source);  // a stopped source counts its buffers as played
        al.UnqueueBuffers(source, 1, &buffer);
        ++g_refills;
    }
    g_counting = false;
    g_refillAllocations += g_allocations - before;
    al.DeleteSources(1, &source);
    al.DeleteBuffers(1, &buffer);
    stream.Release();
}

// One frame's sound work with all 64 managed slots playing: the camera's listener, the
// music update with the title song streaming, the engine loop moved and played, and one
// more one-shot sound, which finds every slot busy (or reclaims a finished one).
void BM_FrameSoundWork(benchmark::State& state) {
    SetMusicEnabled(true);
    SetMusicVolume(0.5f);
    PlaySong(0);
    SoundSource engine;
    ZorlSound::PlayOnSource(engine, SoundThrust, true);
    for (int i = 0; i < ZorlSound::kManagedSlots; ++i)
        ZorlSound::PlaySoundAt(SoundExplode3, static_cast<float>(i), 0.0f, 10.0f, 1.0f);
    FrameTime = 1.0f / 60.0f;
    float t = 0.0f;
    const long before = g_allocations;
    g_counting = true;
    for (auto _ : state) {
        t += 0.01f;
        ZorlSound::CameraListener({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {t, 0.0f, 0.0f});
        UpdateMusic();
        engine.position = platform::Vec3(t, 0.0f, 5.0f);
        engine.ApplyPosition();
        engine.Play();
        ZorlSound::PlaySoundAt(SoundExplode3, t, 0.0f, 20.0f, 1.0f);
        ++g_frames;
    }
    g_counting = false;
    g_frameAllocations += g_allocations - before;
    engine.Release();
    ZorlSound::KillAllManagedSounds();
    StopMusic();
}

BENCHMARK(BM_MusicBufferRefill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSoundWork)->Unit(benchmark::kMicrosecond);

// The console report, keeping each benchmark's real time per iteration.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0)
                seconds[r.benchmark_name()] =
                    r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::filesystem::current_path(argc > 1 ? argv[1] : KORVANE_DATA_DIR);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!ZorlSound::Initialize()) {
        std::fprintf(stderr, "bench_sound: no sound device\n");
        return 1;
    }
    ZorlSound::LoadAllSounds();
    ZorlSound::SetMasterVolume(1.0f);
    LoadMusicList();

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto refill = reporter.seconds.find("BM_MusicBufferRefill");
    const auto frame = reporter.seconds.find("BM_FrameSoundWork");
    if (refill != reporter.seconds.end() && g_bufferSeconds > 0.0)
        std::printf("music buffer ratio: %.4f (%.1f us to decode and queue %.3f s of music)\n",
                    refill->second / g_bufferSeconds, refill->second * 1e6, g_bufferSeconds);
    if (frame != reporter.seconds.end())
        std::printf("frame sound work: %.1f us\n", frame->second * 1e6);
    std::printf("allocations per frame: %.3f (refill), %.3f (frame)\n",
                g_refills ? static_cast<double>(g_refillAllocations) / g_refills : 0.0,
                g_frames ? static_cast<double>(g_frameAllocations) / g_frames : 0.0);
    StopMusic();
    ZorlSound::Shutdown();
    benchmark::Shutdown();
    return 0;
}
