/*
 * Keeps the audio device, a table of loaded buffers and a pool of one-shot sources behind free
 * functions that share file-level state. Initialize comes first, then loading fills the buffers,
 * and playing picks a free slot, attaches the buffer by id and starts it. Listener setters only
 * store values; ApplyListener sends them. Shutdown undoes everything in reverse and also runs at
 * exit through the table's destructor.
 */
#include "sound/ZorlSound.h"

#include <exception>

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"
#include "sound/OpenAlBackend.h"
#include "sound/SoundBackend.h"
#include "sound/SoundSource.h"

namespace {

// One loaded sound effect.
struct SoundBuffer {
    WavData wav;  // as the loader reported it; the data itself is freed once buffered
    std::uint32_t name = 0;
    bool loaded = false;
};

// Plain values: they outlive every static object that asks for them at exit.
bool g_initialized = false;
SoundBackend* g_backend = nullptr;
float g_masterGain = 1.0f;
platform::Vec3 g_listenerPosition;
float g_orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};

// Declared before the tables so that it is destroyed after them.
OpenAlBackend g_openAl;

// The buffer table and the managed one-shot slots; released once at exit.
struct Tables {
    SoundBuffer buffers[kSoundBufferCount];
    SoundSource slots[ZorlSound::kManagedSlots];
    // A destructor's body runs before its members are destroyed, so Shutdown still finds the
    // buffers and slots alive. The slots' own destructors then have nothing left to delete.
    ~Tables() { ZorlSound::Shutdown(); }
};
Tables g_tables;

// Tests against the table size, not the number of effects: id 40 passes although LoadAllSounds
// never fills it.
bool ValidId(std::int32_t id) {
    return id >= 0 && id < kSoundBufferCount;
}

// Stops and deletes the slot's source; the slot is free again.
void FreeSlot(SoundSource& slot) {
    // Uses g_backend without a check, so callers must have seen g_initialized true.
    g_backend->SourceStop(slot.Name());
    slot.Release();
}

// Buffer, distance, pitch, gain, position, velocity and looping of a source about to play.
void PrepareSource(const SoundSource& source, std::int32_t id, bool loop) {
    SoundBackend& al = *g_backend;
    const std::uint32_t name = source.Name();
    // An id with nothing loaded has buffer name 0, which means no buffer, so the source then has
    // nothing to play.
    al.SourceInt(name, SourceParam::Buffer, static_cast<std::int32_t>(g_tables.buffers[id].name));
    // The reference distance is 0.1 * 500 = 50. Under the default inverse model a mono sound keeps
    // full gain up to 50 units and has half of it at 100.
    al.SourceFloat(name, SourceParam::ReferenceDistance, ZorlSound::kReferenceDistance);
    al.SourceFloat(name, SourceParam::Pitch, 1.0f);
    al.SourceFloat(name, SourceParam::Gain, source.Gain());
    al.SourceVector(name, SourceParam::Position, source.position.x, source.position.y,
                    source.position.z);
    al.SourceVector(name, SourceParam::Velocity, source.velocity.x, source.velocity.y,
                    source.velocity.z);
    al.SourceInt(name, SourceParam::Looping, loop ? 1 : 0);
}

}  // namespace

namespace ZorlSound {

void UseBackend(SoundBackend* backend) {
    // Source and buffer names belong to the backend that made them, so it cannot be swapped while
    // they are in use.
    if (g_initialized) return;
    g_backend = backend;
}

SoundBackend& Backend() {
    return g_backend != nullptr ? *g_backend : g_openAl;
}

bool Initialize() {
    if (g_initialized) return true;
    if (g_backend == nullptr) g_backend = &g_openAl;
    SoundBackend& al = *g_backend;
    try {
        // Each step needs the one before it, and the first failure skips the rest. CloseDevice
        // accepts whatever part of the chain exists.
        if (!al.OpenDevice() || !al.CreateContext() || !al.MakeContextCurrent() ||
            al.ContextError() != kSoundNoError) {
            al.CloseDevice();
            return false;
        }
        // Starts with a clean error state, so the first load is not blamed for something raised
        // during setup.
        al.GetError();
    } catch (const std::exception&) {
        al.CloseDevice();
        return false;
    }
    g_initialized = true;
    return true;
}

bool IsInitialized() {
    return g_initialized;
}

void Shutdown() {
    if (g_initialized) {
        // Sources go first because a buffer still attached to a source cannot be deleted. The flag
        // must still be true here, or this call would return at once.
        KillAllManagedSounds();
        for (SoundBuffer& buffer : g_tables.buffers) {
            if (buffer.loaded) g_backend->DeleteBuffers(1, &buffer.name);
            buffer = SoundBuffer{};
        }
        g_backend->CloseDevice();
    }
    // g_backend is left as it is, so a later Initialize opens the same backend unless UseBackend
    // changes it.
    g_initialized = false;
    g_masterGain = 1.0f;
    g_listenerPosition = platform::Vec3();
    const float orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 6; ++i) g_orientation[i] = orientation[i];
}

bool LoadSound(const char* file, std::int32_t id) {
    if (!g_initialized || !ValidId(id) || file == nullptr) return false;
    SoundBuffer& buffer = g_tables.buffers[id];
    if (buffer.loaded) return false;
    SoundBackend& al = *g_backend;

    std::uint32_t name = 0;
    al.GenBuffers(1, &name);
    if (al.GetError() != kSoundNoError) return false;

    // An unreadable file answers null data without an error: no buffer is made from it.
    WavData wav;
    al.LoadWav(platform::ResolvePath(file).c_str(), wav);
    std::int32_t error = al.GetError();
    if (error != kSoundNoError || wav.data == nullptr) {
        DebugTrace("Error Loading File : %d\n", error);
        al.UnloadWav(wav);
        al.DeleteBuffers(1, &name);
        return false;
    }
    al.BufferData(name, wav.format, wav.data, wav.size, wav.frequency);
    if ((error = al.GetError()) != kSoundNoError) {
        DebugTrace("Error Buffering Data : %d\n", error);
        al.UnloadWav(wav);
        al.DeleteBuffers(1, &name);
        return false;
    }
    // Copied first because UnloadWav may reset the struct it is given. The copied data pointer is
    // dead after the unload and is nulled below.
    WavData reported = wav;
    al.UnloadWav(wav);
    if ((error = al.GetError()) != kSoundNoError) {
        DebugTrace("Error Unloading file : %d\n", error);
        al.DeleteBuffers(1, &name);
        return false;
    }
    reported.data = nullptr;
    // The table entry is written only after every step has succeeded, so a failed load leaves the
    // id free for another try.
    buffer.wav = reported;
    buffer.name = name;
    buffer.loaded = true;
    return true;
}

void LoadAllSounds() {
    // Results are ignored: a file that fails leaves only its own id empty, and the rest still
    // load.
    for (std::int32_t id = 0; id < kSoundIdCount; ++id) LoadSound(SoundFileName(id), id);
}

bool IsLoaded(std::int32_t id) {
    return ValidId(id) && g_tables.buffers[id].loaded;
}

void PlaySoundAt(std::int32_t id, float x, float y, float z, float /*gain*/) {
    if (!g_initialized || !ValidId(id)) return;
    SoundBackend& al = *g_backend;

    // Anything not playing is reclaimed, paused slots included, even when the new sound then
    // proves too far away.
    for (SoundSource& slot : g_tables.slots) {
        if (slot.IsCreated() && al.GetSourceInt(slot.Name(), SourceQuery::State) !=
                                    static_cast<std::int32_t>(SourceState::Playing))
            FreeSlot(slot);
    }

    const float dx = x - g_listenerPosition.x;
    const float dy = y - g_listenerPosition.y;
    const float dz = z - g_listenerPosition.z;
    // Compares squares to avoid a root. An offset of (300, 400, 0) gives exactly 250000 and still
    // plays.
    if (dx * dx + dy * dy + dz * dz > kMaxDistance * kMaxDistance) return;

    for (SoundSource& slot : g_tables.slots) {
        if (slot.IsCreated()) continue;
        // A source the library cannot generate drops the sound.
        if (!slot.Create()) return;
        slot.position = platform::Vec3(x, y, z);
        // Replaces the gain Create has just set: with a master gain of 0.5 the quiet rocket gets
        // 0.4. Position and gain must be stored before PrepareSource, which reads them from the
        // slot.
        slot.SetGain(id == SoundRocketQuiet ? g_masterGain * 0.8f : g_masterGain);
        PrepareSource(slot, id, false);
        slot.Play();
        return;
    }
}

void PlaySound(std::int32_t id) {
    if (!g_initialized) return;
    PlaySoundAt(id, g_listenerPosition.x, g_listenerPosition.y, g_listenerPosition.z, 1.0f);
}

bool PlayOnSource(SoundSource& source, std::int32_t id, bool loop) {
    if (!g_initialized || !ValidId(id)) return false;
    if (!source.Create()) return false;
    // Clears older errors so that the result below speaks only for PrepareSource.
    g_backend->GetError();
    PrepareSource(source, id, loop);
    return g_backend->GetError() == kSoundNoError;
}

void KillAllManagedSounds() {
    if (!g_initialized) return;
    for (SoundSource& slot : g_tables.slots)
        if (slot.IsCreated()) FreeSlot(slot);
}

void SetMasterVolume(float v) {
    if (!g_initialized) return;
    // The listener gain scales the whole mix at once, while existing sources keep the gain they
    // already hold.
    g_backend->ListenerFloat(ListenerParam::Gain, v);
    g_masterGain = v;
}

float MasterGain() {
    return g_masterGain;
}

void SetListenerPosition(float x, float y, float z) {
    // PlaySoundAt measures from this value immediately, but the device hears of it only through
    // ApplyListener.
    g_listenerPosition = platform::Vec3(x, y, z);
}

void SetListenerAt(float x, float y, float z) {
    // A camera looking along (0, 0, 1) is stored as (0, 0, -1), which is also the default facing.
    g_orientation[0] = -x;
    g_orientation[1] = -y;
    g_orientation[2] = -z;
}

void SetListenerUp(float x, float y, float z) {
    g_orientation[3] = x;
    g_orientation[4] = y;
    g_orientation[5] = z;
}

void ApplyListener() {
    if (!g_initialized) return;
    const float position[3] = {g_listenerPosition.x, g_listenerPosition.y, g_listenerPosition.z};
    // With a zero velocity, the listener's own movement adds no Doppler shift.
    const float velocity[3] = {0.0f, 0.0f, 0.0f};
    g_backend->ListenerFloats(ListenerParam::Position, position);
    g_backend->ListenerFloats(ListenerParam::Velocity, velocity);
    g_backend->ListenerFloats(ListenerParam::Orientation, g_orientation);
}

// The reference is to the live value and follows later moves; copy it to keep a position.
const platform::Vec3& ListenerPosition() {
    return g_listenerPosition;
}

void CameraListener(const platform::Vec3& at, const platform::Vec3& up,
                    const platform::Vec3& position) {
    SetListenerAt(at.x, at.y, at.z);
    SetListenerUp(up.x, up.y, up.z);
    SetListenerPosition(position.x, position.y, position.z);
    // Must come last, since the three setters above only store.
    ApplyListener();
}

}  // namespace ZorlSound
