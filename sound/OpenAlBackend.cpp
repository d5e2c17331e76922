/*
 * Carries out the sound interface with OpenAL calls and loads WAV files through ALUT. Small
 * functions at the top translate the program's own enums to AL constants and back, and most
 * methods then pass straight through to one library call. Those calls do not check for failure; an
 * error stays in OpenAL until GetError fetches it. The device has to be opened first, then the
 * context created and made current, before the source, buffer and listener calls have anything to
 * work on.
 */
#include "sound/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

namespace {

ALenum FormatOf(SoundFormat format) {
    switch (format) {
        case SoundFormat::Mono8:
            return AL_FORMAT_MONO8;
        case SoundFormat::Mono16:
            return AL_FORMAT_MONO16;
        case SoundFormat::Stereo8:
            return AL_FORMAT_STEREO8;
        case SoundFormat::Stereo16:
            return AL_FORMAT_STEREO16;
    }
    // Reached only by a value outside the enum. AL_NONE is no buffer format, so OpenAL answers it
    // with an error.
    return AL_NONE;
}

// The way back from FormatOf, for formats that ALUT reports. On false, out is left unwritten, so
// the caller must not read it.
bool FormatFrom(ALenum format, SoundFormat& out) {
    switch (format) {
        case AL_FORMAT_MONO8:
            out = SoundFormat::Mono8;
            return true;
        case AL_FORMAT_MONO16:
            out = SoundFormat::Mono16;
            return true;
        case AL_FORMAT_STEREO8:
            out = SoundFormat::Stereo8;
            return true;
        case AL_FORMAT_STEREO16:
            out = SoundFormat::Stereo16;
            return true;
        default:
            return false;
    }
}

// Only the name is translated. Whether a parameter suits the float, vector or integer call it is
// used with is left to OpenAL, which raises an error for a wrong pairing.
ALenum SourceParamOf(SourceParam param) {
    switch (param) {
        case SourceParam::Gain:
            return AL_GAIN;
        case SourceParam::Pitch:
            return AL_PITCH;
        case SourceParam::ReferenceDistance:
            return AL_REFERENCE_DISTANCE;
        case SourceParam::RolloffFactor:
            return AL_ROLLOFF_FACTOR;
        case SourceParam::Position:
            return AL_POSITION;
        case SourceParam::Velocity:
            return AL_VELOCITY;
        case SourceParam::Direction:
            return AL_DIRECTION;
        case SourceParam::Looping:
            return AL_LOOPING;
        case SourceParam::Relative:
            return AL_SOURCE_RELATIVE;
        case SourceParam::Buffer:
            return AL_BUFFER;
    }
    return AL_NONE;
}

ALenum ListenerParamOf(ListenerParam param) {
    switch (param) {
        case ListenerParam::Gain:
            return AL_GAIN;
        case ListenerParam::Position:
            return AL_POSITION;
        case ListenerParam::Velocity:
            return AL_VELOCITY;
        case ListenerParam::Orientation:
            return AL_ORIENTATION;
    }
    return AL_NONE;
}

SourceState StateFrom(ALint state) {
    switch (state) {
        case AL_PLAYING:
            return SourceState::Playing;
        case AL_PAUSED:
            return SourceState::Paused;
        case AL_STOPPED:
            return SourceState::Stopped;
        // Also takes the 0 that GetSourceInt starts with, so a source that cannot be queried reads
        // as Initial and not as Playing.
        default:
            return SourceState::Initial;
    }
}

}  // namespace

// CloseDevice does nothing for handles that are already null, so an earlier explicit close does no
// harm.
OpenAlBackend::~OpenAlBackend() {
    CloseDevice();
}

bool OpenAlBackend::OpenDevice() {
    // A null name asks for the default device. A second call keeps the device already open, and
    // after a failure the next call tries again.
    if (device_ == nullptr) device_ = alcOpenDevice(nullptr);
    return device_ != nullptr;
}

bool OpenAlBackend::CreateContext() {
    if (device_ == nullptr) return false;
    // The null attribute list leaves the context settings to OpenAL.
    if (context_ == nullptr) context_ = alcCreateContext(static_cast<ALCdevice*>(device_), nullptr);
    return context_ != nullptr;
}

bool OpenAlBackend::MakeContextCurrent() {
    return context_ != nullptr && alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

// Reads and resets the error of the device (alc), which is kept apart from the error that GetError
// reads.
std::int32_t OpenAlBackend::ContextError() {
    return alcGetError(static_cast<ALCdevice*>(device_));
}

// The order matters: a context should not be current when destroyed, and alcCloseDevice refuses a
// device that still has contexts. Nulling both handles lets OpenDevice and CreateContext start
// afresh.
void OpenAlBackend::CloseDevice() {
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(static_cast<ALCdevice*>(device_));
        device_ = nullptr;
    }
}

// OpenAL keeps the first error since the last read, and reading resets it. To check a single call,
// read once before it and once after.
std::int32_t OpenAlBackend::GetError() {
    return alGetError();
}

void OpenAlBackend::GenBuffers(std::int32_t n, std::uint32_t* names) {
    alGenBuffers(n, names);
}

// OpenAL refuses to delete a buffer that is still attached to a source, so stop and unqueue or
// delete the source first.
void OpenAlBackend::DeleteBuffers(std::int32_t n, const std::uint32_t* names) {
    alDeleteBuffers(n, names);
}

void OpenAlBackend::BufferData(std::uint32_t buffer, SoundFormat format, const void* data,
                               std::int32_t size, std::int32_t frequency) {
    // alBufferData copies the samples, so the caller may overwrite or free data afterwards, as
    // OggStream does with its one pcm_ array.
    alBufferData(buffer, FormatOf(format), data, size, frequency);
}

void OpenAlBackend::GenSources(std::int32_t n, std::uint32_t* names) {
    alGenSources(n, names);
}

void OpenAlBackend::DeleteSources(std::int32_t n, const std::uint32_t* names) {
    alDeleteSources(n, names);
}

void OpenAlBackend::SourceFloat(std::uint32_t source, SourceParam param, float value) {
    alSourcef(source, SourceParamOf(param), value);
}

void OpenAlBackend::SourceVector(std::uint32_t source, SourceParam param, float x, float y,
                                 float z) {
    alSource3f(source, SourceParamOf(param), x, y, z);
}

// With SourceParam::Buffer the value is a buffer name, and 0 detaches the buffer.
void OpenAlBackend::SourceInt(std::uint32_t source, SourceParam param, std::int32_t value) {
    alSourcei(source, SourceParamOf(param), value);
}

// State is the one query whose value is translated, into a SourceState; the other two return
// OpenAL's counts as they are.
std::int32_t OpenAlBackend::GetSourceInt(std::uint32_t source, SourceQuery query) {
    ALint value = 0;
    switch (query) {
        case SourceQuery::State:
            alGetSourcei(source, AL_SOURCE_STATE, &value);
            return static_cast<std::int32_t>(StateFrom(value));
        case SourceQuery::BuffersQueued:
            alGetSourcei(source, AL_BUFFERS_QUEUED, &value);
            return value;
        case SourceQuery::BuffersProcessed:
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &value);
            return value;
    }
    return 0;
}

void OpenAlBackend::SourcePlay(std::uint32_t source) {
    alSourcePlay(source);
}

void OpenAlBackend::SourcePause(std::uint32_t source) {
    alSourcePause(source);
}

void OpenAlBackend::SourceStop(std::uint32_t source) {
    alSourceStop(source);
}

void OpenAlBackend::QueueBuffers(std::uint32_t source, std::int32_t n,
                                 const std::uint32_t* buffers) {
    alSourceQueueBuffers(source, n, buffers);
}

// Only buffers that have been played can be taken off. Asking for more than BuffersProcessed is an
// error and leaves the queue as it was.
void OpenAlBackend::UnqueueBuffers(std::uint32_t source, std::int32_t n, std::uint32_t* buffers) {
    alSourceUnqueueBuffers(source, n, buffers);
}

void OpenAlBackend::ListenerFloat(ListenerParam param, float value) {
    alListenerf(ListenerParamOf(param), value);
}

// OpenAL reads as many floats as the parameter needs: three for a position or velocity, six for
// the orientation (the forward vector, then the up vector).
void OpenAlBackend::ListenerFloats(ListenerParam param, const float* values) {
    alListenerfv(ListenerParamOf(param), values);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void OpenAlBackend::LoadWav(const char* path, WavData& out) {
    // ALUT answers an unreadable file (missing, damaged) with null data, raises no error
    // and leaves every other output unwritten: they start initialised here.
    ALenum format = AL_NONE;
    ALvoid* data = nullptr;
    ALsizei size = 0;
    ALsizei frequency = 0;
    ALboolean loop = AL_FALSE;
    alutLoadWAVFile(const_cast<ALbyte*>(reinterpret_cast<const ALbyte*>(path)), &format, &data,
                    &size, &frequency, &loop);
    // Set before any return, so after a failed load the caller does not find values of an earlier
    // WAV.
    out = WavData{};
    if (data == nullptr) return;
    SoundFormat ours;
    // FormatFrom is tested first, so ours has a value whenever the code gets past this check.
    if (!FormatFrom(format, ours) || size <= 0 || frequency <= 0) {
        // The samples were loaded but are refused, and out does not hold them, so they have to be
        // freed here.
        alutUnloadWAV(format, data, size, frequency);
        return;
    }
    out.format = ours;
    // The memory stays ALUT's and is not copied; whoever holds out has to give it back through
    // UnloadWav.
    out.data = data;
    out.size = size;
    out.frequency = frequency;
    out.loop = loop != AL_FALSE;
}

void OpenAlBackend::UnloadWav(WavData& wav) {
    if (wav.data != nullptr) alutUnloadWAV(FormatOf(wav.format), wav.data, wav.size, wav.frequency);
    // Drops the pointer to the freed samples, so they are not reached through wav again.
    wav = WavData{};
}

#pragma GCC diagnostic pop
