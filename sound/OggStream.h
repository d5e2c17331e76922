#pragma once

#include <cstdint>
#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "sound/SoundBackend.h"

// The one music stream: an Ogg Vorbis file decoded on the main thread into two 64 KB
// buffers that take turns on one source, refilled as they finish. The source sits on the
// listener without fading, at the music gain. Everything runs from the frame update.
class OggStream {
public:
    static constexpr std::int32_t kBufferBytes = 65536;

    OggStream() = default;
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Opens the song (mono or stereo) with its buffers and source; initialises the sound
    // library first. False, with nothing open, when there is no sound device, the file
    // cannot be opened or is not Vorbis, or it has more than two channels.
    bool Open(const char* path);
    // Closes the file and frees the source and buffers; nothing when not open.
    void Release();
    // Starts the stream: true at once while playing; a source that ran dry starts again
    // with its queued buffers. The first time after Open fills and queues the buffers (one
    // when the song fills only one) and plays. False when there is nothing to play.
    bool Play();
    bool IsPlaying();
    // Refills and queues again every buffer that has played. True while the song has
    // audio to play (the last buffers play out first); false when not open, once the song
    // has played to its end, or after a decoding error.
    bool Update();
    // Decodes up to 64 KB into the buffer. False on a decoding error or when nothing was
    // decoded (the end of the song).
    bool FillBuffer(std::uint32_t buffer);

    // The gain the source gets at the next Open.
    void SetGain(float gain) { gain_ = gain; }
    bool IsOpen() const { return open_; }
    // The stream played its song to the last sample (not a failed open or a decoding
    // error); stays so until the next Open or Release.
    bool PlayedToEnd() const { return playedToEnd_; }
    std::int32_t Channels() const { return info_ != nullptr ? info_->channels : 0; }
    std::int32_t Rate() const {
        return info_ != nullptr ? static_cast<std::int32_t>(info_->rate) : 0;
    }

private:
    FILE* file_ = nullptr;
    OggVorbis_File vorbis_{};
    vorbis_info* info_ = nullptr;
    vorbis_comment* comment_ = nullptr;
    std::uint32_t buffers_[2] = {0, 0};
    std::uint32_t source_ = 0;
    SoundFormat format_ = SoundFormat::Stereo16;
    bool open_ = false;
    bool endOfStream_ = false;  // the decoder has nothing more: the queue only plays out
    bool decodeError_ = false;
    bool queued_ = false;     // the buffers were queued once since Open
    bool anyQueued_ = false;  // some audio of this song went to the source
    bool playedToEnd_ = false;
    float gain_ = 0.0f;
    char pcm_[kBufferBytes];
};

// The game's one music stream.
OggStream& GetMusicStream();
