/*
 * Wraps one audio source: Create obtains its name, the other methods push state to it, and Release
 * gives it back. Each of them first checks the created flag or the library's initialised flag, so
 * a source may outlive the device. Position and velocity are only stored until ApplyPosition, or
 * the library's own preparation, sends them.
 */
#include "sound/SoundSource.h"

#include "sound/SoundBackend.h"
#include "sound/ZorlSound.h"

namespace {

SourceState StateOf(std::uint32_t name) {
    return static_cast<SourceState>(ZorlSound::Backend().GetSourceInt(name, SourceQuery::State));
}

}  // namespace

SoundSource::~SoundSource() {
    Release();
}

bool SoundSource::Create() {
    if (created_) return true;
    if (!ZorlSound::IsInitialized()) return false;
    SoundBackend& al = ZorlSound::Backend();
    // Clears any older error, which would otherwise make this GenSources look failed.
    al.GetError();
    std::uint32_t name = 0;
    al.GenSources(1, &name);
    if (al.GetError() != kSoundNoError) return false;
    name_ = name;
    created_ = true;
    gain_ = ZorlSound::MasterGain();
    al.SourceFloat(name_, SourceParam::Gain, gain_);
    return true;
}

void SoundSource::ApplyPosition() {
    if (!created_ || !ZorlSound::IsInitialized()) return;
    SoundBackend& al = ZorlSound::Backend();
    al.SourceVector(name_, SourceParam::Position, position.x, position.y, position.z);
    al.SourceVector(name_, SourceParam::Velocity, velocity.x, velocity.y, velocity.z);
}

void SoundSource::SetGain(float g) {
    // Kept even without a source, but Create then replaces it with the master gain.
    gain_ = g;
    if (!created_ || !ZorlSound::IsInitialized()) return;
    ZorlSound::Backend().SourceFloat(name_, SourceParam::Gain, g);
}

void SoundSource::Play() {
    if (!created_ || !ZorlSound::IsInitialized()) return;
    // Starting a source that already plays would rewind it to its beginning, hence the state
    // check.
    if (StateOf(name_) != SourceState::Playing) ZorlSound::Backend().SourcePlay(name_);
}

void SoundSource::Pause() {
    if (!created_ || !ZorlSound::IsInitialized()) return;
    if (StateOf(name_) != SourceState::Paused) ZorlSound::Backend().SourcePause(name_);
}

void SoundSource::Stop() {
    if (!created_ || !ZorlSound::IsInitialized()) return;
    if (StateOf(name_) != SourceState::Stopped) ZorlSound::Backend().SourceStop(name_);
}

bool SoundSource::Release() {
    if (!created_) return true;
    // Once the device is gone the source went with it: nothing to delete.
    if (ZorlSound::IsInitialized()) ZorlSound::Backend().DeleteSources(1, &name_);
    created_ = false;
    name_ = 0;
    return true;
}
