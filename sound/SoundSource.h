#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

// One 3D source: the 64 managed one-shot slots of the sound library, and the sources that
// callers own (every ship's engine loop). A new source is not created yet and stands still;
// Create makes the audio source on first use. Calls on a source that is not created do
// nothing, as do all calls while the sound library has no device.
class SoundSource {
public:
    SoundSource() = default;
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Generates the audio source once, its gain the master gain (kept in the record too).
    // False without a device or when the source cannot be generated: it then stays not
    // created.
    bool Create();
    // Pushes position and velocity to the created source.
    void ApplyPosition();
    // Stores g and pushes it to the created source.
    void SetGain(float g);
    // Play unless playing; pause unless paused; stop unless stopped.
    void Play();
    void Pause();
    void Stop();
    // Deletes a created source and marks it not created, so that the next Create or
    // ZorlSound::PlayOnSource makes a new one. True.
    bool Release();

    bool IsCreated() const { return created_; }
    std::uint32_t Name() const { return name_; }
    float Gain() const { return gain_; }

    platform::Vec3 position;
    platform::Vec3 velocity;

private:
    float gain_ = 1.0f;
    std::uint32_t name_ = 0;
    bool created_ = false;
};
