/*
 * Declares the backend that owns one OpenAL device and one context and fulfils the SoundBackend
 * interface with them. The two handles are the only state it holds; sources and buffers are known
 * to callers by their numeric names.
 */
#pragma once

#include "sound/SoundBackend.h"

// The sound backend on OpenAL Soft and ALUT's WAV loader. One device and one context, both
// opened on demand by ZorlSound::Initialize.
class OpenAlBackend final : public SoundBackend {
public:
    // Opens nothing: both handles stay null until OpenDevice and CreateContext are called.
    OpenAlBackend() = default;
    ~OpenAlBackend() override;
    // A copy would hold the same handles, and both destructors would then close the same device.
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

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

    // Data received here has to go back through UnloadWav, since ALUT allocated it.
    void LoadWav(const char* path, WavData& out) override;
    void UnloadWav(WavData& wav) override;

private:
    void* device_ = nullptr;   // ALCdevice*
    // Not null only while device_ is set: CreateContext needs the device, and CloseDevice clears
    // both.
    void* context_ = nullptr;  // ALCcontext*
};
