#pragma once

#include "sound/SoundBackend.h"

// The backend of a machine without sound: no device ever opens, so the sound library stays
// uninitialised and the game runs silent. For headless runs and the tests of other
// subsystems. Every call does nothing.
class SilentSoundBackend final : public SoundBackend {
public:
    bool OpenDevice() override { return false; }
    bool CreateContext() override { return false; }
    bool MakeContextCurrent() override { return false; }
    std::int32_t ContextError() override { return kSoundNoError; }
    void CloseDevice() override {}
    std::int32_t GetError() override { return kSoundNoError; }

    void GenBuffers(std::int32_t, std::uint32_t*) override {}
    void DeleteBuffers(std::int32_t, const std::uint32_t*) override {}
    void BufferData(std::uint32_t, SoundFormat, const void*, std::int32_t, std::int32_t) override {}

    void GenSources(std::int32_t, std::uint32_t*) override {}
    void DeleteSources(std::int32_t, const std::uint32_t*) override {}
    void SourceFloat(std::uint32_t, SourceParam, float) override {}
    void SourceVector(std::uint32_t, SourceParam, float, float, float) override {}
    void SourceInt(std::uint32_t, SourceParam, std::int32_t) override {}
    std::int32_t GetSourceInt(std::uint32_t, SourceQuery) override { return 0; }
    void SourcePlay(std::uint32_t) override {}
    void SourcePause(std::uint32_t) override {}
    void SourceStop(std::uint32_t) override {}
    void QueueBuffers(std::uint32_t, std::int32_t, const std::uint32_t*) override {}
    void UnqueueBuffers(std::uint32_t, std::int32_t, std::uint32_t*) override {}

    void ListenerFloat(ListenerParam, float) override {}
    void ListenerFloats(ListenerParam, const float*) override {}

    void LoadWav(const char*, WavData& out) override { out = WavData{}; }
    void UnloadWav(WavData& wav) override { wav = WavData{}; }
};
