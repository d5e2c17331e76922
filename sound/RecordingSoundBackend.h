#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sound/SoundBackend.h"

// The backend of the sound tests: plays nothing, keeps every buffer, source and listener
// property it is given, logs the calls in order ("SourcePlay 3"), and lets the test decide
// what the device does: whether it opens, which calls fail with which error, which WAV
// files cannot be read, when a source finishes and how far a queue has played. Misuse
// raises the error the audio library would (a dead name, an unqueue of unplayed buffers).
class RecordingSoundBackend final : public SoundBackend {
public:
    struct Buffer {
        SoundFormat format = SoundFormat::Mono16;
        std::int32_t frequency = 0;
        std::vector<std::uint8_t> bytes;
    };
    struct Source {
        float gain = 1.0f;
        float pitch = 1.0f;
        float referenceDistance = 1.0f;
        float rolloffFactor = 1.0f;
        float position[3] = {0, 0, 0};
        float velocity[3] = {0, 0, 0};
        float direction[3] = {0, 0, 0};
        bool looping = false;
        bool relative = false;
        std::uint32_t buffer = 0;
        SourceState state = SourceState::Initial;
        std::deque<std::uint32_t> queue;   // front first
        std::int32_t processed = 0;        // queued buffers at the front that have played
        std::int32_t plays = 0;            // SourcePlay calls that started it
        std::vector<std::uint8_t> played;  // PCM of every queued buffer that has played
    };
    struct Listener {
        float gain = 1.0f;
        float position[3] = {0, 0, 0};
        float velocity[3] = {0, 0, 0};
        float orientation[6] = {0, 0, -1, 0, 1, 0};
    };

    // What the device does.
    bool failOpenDevice = false;
    bool failCreateContext = false;
    std::int32_t contextError = kSoundNoError;
    std::set<std::string> unreadableWavs;  // paths whose LoadWav answers null data
    // Every call of the named operation ("GenSources", "BufferData", ...) raises the error
    // and, for the Gen calls, generates nothing.
    std::map<std::string, std::int32_t> failingCalls;

    // What it was asked.
    std::vector<std::string> calls;
    std::vector<std::string> wavsLoaded;  // paths in the order LoadWav saw them
    std::map<std::uint32_t, Buffer> buffers;
    std::map<std::uint32_t, Source> sources;
    std::vector<Source> deletedSources;  // as they were when deleted, in order
    Listener listener;
    bool deviceOpen = false;
    bool contextCurrent = false;
    int liveWavs = 0;  // LoadWav results not yet unloaded

    // Test controls.
    // The source stops as a finished one-shot does.
    void Finish(std::uint32_t source);
    // Every playing source finishes.
    void FinishAll();
    // The first n unplayed buffers of a playing source's queue play out; a queue that runs
    // out stops the source. Answers how many played.
    std::int32_t Consume(std::uint32_t source, std::int32_t n);
    // Calls logged whose text starts with prefix.
    int CountCalls(const std::string& prefix) const;
    void ClearCalls() { calls.clear(); }

    bool OpenDevice() override;
    bool CreateContext() override;
    bool MakeContextCurrent() override;
    std::int32_t ContextError() override;
    void CloseDevice() override;
    std::int32_t GetError() override;

    void GenBuffers(std::int32_t n, std::uint32_t* names) override;
    void DeleteBuffers(std::int32_t n, const std::uint32_t* names) override;
    void BufferData(std::uint32_t buffer, SoundFormat format, const void* data, std::int32_t size,
                    std::int32_t frequency) override;

    void GenSources(std::int32_t n, std::uint32_t* names) override;
    void DeleteSources(std::int32_t n, const std::uint32_t* names) override;
    void SourceFloat(std::uint32_t source, SourceParam param, float value) override;
    void SourceVector(std::uint32_t source, SourceParam param, float x, float y, float z) override;
    void SourceInt(std::uint32_t source, SourceParam param, std::int32_t value) override;
    std::int32_t GetSourceInt(std::uint32_t source, SourceQuery query) override;
    void SourcePlay(std::uint32_t source) override;
    void SourcePause(std::uint32_t source) override;
    void SourceStop(std::uint32_t source) override;
    void QueueBuffers(std::uint32_t source, std::int32_t n, const std::uint32_t* buffers) override;
    void UnqueueBuffers(std::uint32_t source, std::int32_t n, std::uint32_t* buffers) override;

    void ListenerFloat(ListenerParam param, float value) override;
    void ListenerFloats(ListenerParam param, const float* values) override;

    void LoadWav(const char* path, WavData& out) override;
    void UnloadWav(WavData& wav) override;

private:
    void Log(const std::string& text) { calls.push_back(text); }
    void Raise(std::int32_t error);
    bool Failing(const char* op);
    Source* Find(std::uint32_t source);

    std::int32_t error_ = kSoundNoError;
    std::uint32_t nextName_ = 1;
    std::map<void*, std::vector<std::uint8_t>> wavData_;
};
