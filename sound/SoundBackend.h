#pragma once

#include <cstdint>

// Sample layouts a buffer can hold.
enum class SoundFormat : std::int32_t { Mono8, Mono16, Stereo8, Stereo16 };

// What a source is doing.
enum class SourceState : std::int32_t { Initial, Playing, Paused, Stopped };

// Source properties the sound library and the music stream set.
enum class SourceParam : std::int32_t {
    Gain,
    Pitch,
    ReferenceDistance,
    RolloffFactor,
    Position,
    Velocity,
    Direction,
    Looping,
    Relative,
    Buffer,
};

// Source properties they read back.
enum class SourceQuery : std::int32_t { State, BuffersQueued, BuffersProcessed };

// Listener properties.
enum class ListenerParam : std::int32_t { Gain, Position, Velocity, Orientation };

// Error codes, numbered as the audio library numbers them (0 is no error).
constexpr std::int32_t kSoundNoError = 0;
constexpr std::int32_t kSoundInvalidName = 0xA001;
constexpr std::int32_t kSoundInvalidEnum = 0xA002;
constexpr std::int32_t kSoundInvalidValue = 0xA003;
constexpr std::int32_t kSoundInvalidOperation = 0xA004;
constexpr std::int32_t kSoundOutOfMemory = 0xA005;

// A WAV file as the loader hands it over. data stays null when the file could not be read;
// the other fields are then meaningless.
struct WavData {
    SoundFormat format = SoundFormat::Mono16;
    void* data = nullptr;
    std::int32_t size = 0;
    std::int32_t frequency = 0;
    bool loop = false;
};

// The narrow set of audio-library calls the sound library and the music stream make: one
// device with one current context, buffers, sources, the listener, the WAV loader. Errors
// are kept as the library keeps them: the first one since the last GetError, which clears
// it. Three implementations: OpenAL Soft, a silent one with no device, and a recording one
// for tests.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // The default output device; false when there is none.
    virtual bool OpenDevice() = 0;
    // A context without attributes on the open device; false on failure.
    virtual bool CreateContext() = 0;
    virtual bool MakeContextCurrent() = 0;
    // The device's error state (cleared by reading it).
    virtual std::int32_t ContextError() = 0;
    // Releases the context and closes the device, whichever exist.
    virtual void CloseDevice() = 0;

    virtual std::int32_t GetError() = 0;

    virtual void GenBuffers(std::int32_t n, std::uint32_t* names) = 0;
    virtual void DeleteBuffers(std::int32_t n, const std::uint32_t* names) = 0;
    virtual void BufferData(std::uint32_t buffer, SoundFormat format, const void* data,
                            std::int32_t size, std::int32_t frequency) = 0;

    virtual void GenSources(std::int32_t n, std::uint32_t* names) = 0;
    virtual void DeleteSources(std::int32_t n, const std::uint32_t* names) = 0;
    virtual void SourceFloat(std::uint32_t source, SourceParam param, float value) = 0;
    virtual void SourceVector(std::uint32_t source, SourceParam param, float x, float y,
                              float z) = 0;
    // Looping, Relative (0 or 1) and Buffer (a buffer name, 0 for none).
    virtual void SourceInt(std::uint32_t source, SourceParam param, std::int32_t value) = 0;
    virtual std::int32_t GetSourceInt(std::uint32_t source, SourceQuery query) = 0;
    virtual void SourcePlay(std::uint32_t source) = 0;
    virtual void SourcePause(std::uint32_t source) = 0;
    virtual void SourceStop(std::uint32_t source) = 0;
    virtual void QueueBuffers(std::uint32_t source, std::int32_t n,
                              const std::uint32_t* buffers) = 0;
    virtual void UnqueueBuffers(std::uint32_t source, std::int32_t n, std::uint32_t* buffers) = 0;

    virtual void ListenerFloat(ListenerParam param, float value) = 0;
    // Position and Velocity take 3 floats, Orientation 6 ("at", then "up").
    virtual void ListenerFloats(ListenerParam param, const float* values) = 0;

    // Reads a WAV file by its path on disk; out.data stays null when it cannot be read.
    virtual void LoadWav(const char* path, WavData& out) = 0;
    // Frees what LoadWav handed over.
    virtual void UnloadWav(WavData& wav) = 0;
};
