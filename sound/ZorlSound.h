#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "sound/SoundId.h"

class SoundBackend;
class SoundSource;

// The game's sound library: one audio device, the 64 sound buffers numbered by SoundId,
// fire-and-forget 3D sounds on a pool of 64 managed sources, caller-owned sources, the
// listener and the master volume. Main thread only. Until Initialize succeeds every call
// does nothing, so without a device the game runs silent.
namespace ZorlSound {

// Sounds farther from the listener than this are not started.
constexpr float kMaxDistance = 500.0f;
// Distance attenuation starts here (the library's default model beyond it).
constexpr float kReferenceDistance = 0.1f * kMaxDistance;
constexpr std::int32_t kManagedSlots = 64;

// The backend Initialize opens the device with. Null (the default) is OpenAL Soft; tests
// hand in a recording backend, headless runs a silent one, and keep owning it. Only while
// uninitialised.
void UseBackend(SoundBackend* backend);
// The backend in use (for the sources and the music stream).
SoundBackend& Backend();

// Opens the default device with a context; nothing when already initialised. False (and
// still uninitialised) on any failure.
bool Initialize();
bool IsInitialized();
// Back to the start state: managed sources and buffers deleted, then the context and the
// device closed; the listener and master gain back to their defaults. At exit and in tests.
void Shutdown();

// Loads the WAV file into buffer id. False when uninitialised, id outside 0..63, the buffer
// already loaded (it is kept), or the file unreadable; nothing changes then.
bool LoadSound(const char* file, std::int32_t id);
// LoadSound for every SoundId, in order.
void LoadAllSounds();
bool IsLoaded(std::int32_t id);

// A one-shot sound at a world position, at the master gain (gain is not used). Dropped
// when the id is outside 0..63, farther than kMaxDistance from the listener or every slot
// is busy; finished slots are reclaimed first.
void PlaySoundAt(std::int32_t id, float x, float y, float z, float gain);
// PlaySoundAt at the listener's position.
void PlaySound(std::int32_t id);
// Prepares a caller-owned source with the sound (not started): created when needed, then
// buffer, distance, pitch, gain, position, velocity and looping set. True when the audio
// library reports no error; false when uninitialised, for an id outside 0..63 or when the
// source cannot be created.
bool PlayOnSource(SoundSource& source, std::int32_t id, bool loop);
// Stops and frees every managed slot.
void KillAllManagedSounds();

// The listener gain becomes v, and v the gain of every source created afterwards. Nothing
// when uninitialised.
void SetMasterVolume(float v);
float MasterGain();

// The listener as the camera publishes it: "at" is stored negated (the world is
// left-handed, the audio library right-handed: left and right come out right, front and
// back are swapped). ApplyListener hands position, velocity 0 and orientation over.
void SetListenerPosition(float x, float y, float z);
void SetListenerAt(float x, float y, float z);
void SetListenerUp(float x, float y, float z);
void ApplyListener();
const platform::Vec3& ListenerPosition();
// Camera::SetListener's receiver: at, up, position, then ApplyListener.
void CameraListener(const platform::Vec3& at, const platform::Vec3& up,
                    const platform::Vec3& position);

}  // namespace ZorlSound
