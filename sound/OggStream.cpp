/*
 * Plays one Ogg Vorbis song by decoding it piece by piece into two sound buffers queued on one
 * source. Open gets the file, the decoder and the sound names, Play fills and queues the first
 * buffers, and Update, called repeatedly, takes back finished buffers, refills them and tells when
 * the song is over. Flags set at the end of Open carry the state between these calls, and Release
 * undoes it all. Update has to run before Play restarts a dry stream, because a stopped source
 * plays its queue from the front, finished buffers included.
 */
#include "sound/OggStream.h"

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"
#include "sound/ZorlSound.h"

namespace {

// The void pointer is the FILE that Open hands to ov_open_callbacks; vorbisfile passes it back to
// each of these callbacks.
size_t ReadFromFile(void* ptr, size_t size, size_t count, void* file) {
    return std::fread(ptr, size, count, static_cast<FILE*>(file));
}

int SeekInFile(void* file, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<FILE*>(file), static_cast<long>(offset), whence);
}

long TellInFile(void* file) {
    return std::ftell(static_cast<FILE*>(file));
}

// No close function: Release closes the file itself, and ov_clear must not close it again.
const ov_callbacks kFileCallbacks = {ReadFromFile, SeekInFile, nullptr, TellInFile};

const char* OpenErrorText(int code) {
    switch (code) {
        case OV_EVERSION:
            return "Vorbis version mismatch.";
        case OV_EBADHEADER:
            return "Invalid Vorbis header.";
        case OV_ENOTVORBIS:
            return "Not Vorbis data.";
        case OV_EINVAL:
            return "Invalid Argument Value";
        case OV_EFAULT:
            return "Internal logic fault (bug or heap/stack corruption.";
        case OV_EREAD:
            return "Read from media.";
        default:
            return "Unknown Ogg error.";
    }
}

OggStream g_musicStream;

}  // namespace

OggStream& GetMusicStream() {
    return g_musicStream;
}

OggStream::~OggStream() {
    if (open_) DebugTrace("OGG: Releasing Ogg Stream...\n");
    Release();
}

// A song still open is released first, so its file and sound names are not lost. Until open_ is
// set at the end, Release would do nothing, so each failing step below undoes the earlier ones by
// hand.
bool OggStream::Open(const char* path) {
    Release();
    playedToEnd_ = false;
    // Without a device the music does nothing at all.
    if (!ZorlSound::Initialize()) return false;

    file_ = platform::OpenFile(path, "rb");
    if (file_ == nullptr) return false;
    const int result = ov_open_callbacks(file_, &vorbis_, nullptr, 0, kFileCallbacks);
    // When ov_open_callbacks fails, the file still belongs to the caller and there is no decoder
    // state to clear.
    if (result < 0) {
        DebugTrace("%s\n", OpenErrorText(result));
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    // Both pointers lead into memory owned by vorbis_, so they have to be reset wherever ov_clear
    // runs.
    info_ = ov_info(&vorbis_, -1);
    comment_ = ov_comment(&vorbis_, -1);
    if (info_ == nullptr || info_->channels < 1 || info_->channels > 2) {
        DebugTrace("OGG: %d channels are not played\n", info_ != nullptr ? info_->channels : 0);
        ov_clear(&vorbis_);
        std::fclose(file_);
        file_ = nullptr;
        info_ = nullptr;
        comment_ = nullptr;
        return false;
    }
    format_ = info_->channels == 1 ? SoundFormat::Mono16 : SoundFormat::Stereo16;

    SoundBackend& al = ZorlSound::Backend();
    // Drops an error left by earlier calls; otherwise the check below would blame GenBuffers for
    // it.
    al.GetError();
    al.GenBuffers(2, buffers_);
    if (al.GetError() != kSoundNoError) {
        buffers_[0] = buffers_[1] = 0;
        ov_clear(&vorbis_);
        std::fclose(file_);
        file_ = nullptr;
        info_ = nullptr;
        comment_ = nullptr;
        return false;
    }
    al.GenSources(1, &source_);
    if (al.GetError() != kSoundNoError) {
        al.DeleteBuffers(2, buffers_);
        buffers_[0] = buffers_[1] = 0;
        source_ = 0;
        ov_clear(&vorbis_);
        std::fclose(file_);
        file_ = nullptr;
        info_ = nullptr;
        comment_ = nullptr;
        return false;
    }
    // On the listener, without distance fading: the music neither moves nor fades.
    al.SourceVector(source_, SourceParam::Position, 0.0f, 0.0f, 0.0f);
    al.SourceVector(source_, SourceParam::Velocity, 0.0f, 0.0f, 0.0f);
    al.SourceVector(source_, SourceParam::Direction, 0.0f, 0.0f, 0.0f);
    al.SourceFloat(source_, SourceParam::RolloffFactor, 0.0f);
    al.SourceInt(source_, SourceParam::Relative, 1);
    // gain_ starts at 0, so a song opened before any SetGain call is silent.
    al.SourceFloat(source_, SourceParam::Gain, gain_);

    open_ = true;
    queued_ = false;
    endOfStream_ = false;
    decodeError_ = false;
    anyQueued_ = false;
    return true;
}

void OggStream::Release() {
    playedToEnd_ = false;
    if (!open_) return;
    // The decoder is cleared only further down, which works because ov_clear has no close callback
    // and leaves the file alone.
    std::fclose(file_);
    file_ = nullptr;
    // The device may be gone already at exit: its sources and buffers went with it.
    if (ZorlSound::IsInitialized()) {
        SoundBackend& al = ZorlSound::Backend();
        // Stopping turns all queued buffers into processed ones. Only processed buffers can be
        // unqueued, and a buffer still attached to a source cannot be deleted.
        al.SourceStop(source_);
        std::int32_t queued = al.GetSourceInt(source_, SourceQuery::BuffersQueued);
        while (queued-- > 0) {
            std::uint32_t buffer = 0;
            al.UnqueueBuffers(source_, 1, &buffer);
        }
        al.DeleteSources(1, &source_);
        al.DeleteBuffers(2, buffers_);
    }
    source_ = 0;
    buffers_[0] = buffers_[1] = 0;
    ov_clear(&vorbis_);
    info_ = nullptr;
    comment_ = nullptr;
    open_ = false;
}

bool OggStream::Play() {
    if (!open_) return false;
    if (IsPlaying()) return true;
    SoundBackend& al = ZorlSound::Backend();
    if (queued_) {
        // A source that ran dry (a long frame) starts again with what it still has queued.
        if (al.GetSourceInt(source_, SourceQuery::BuffersQueued) == 0) return false;
        al.SourcePlay(source_);
        return true;
    }
    // First start since Open. If not even one buffer can be filled, queued_ stays false, and the
    // next Update returns false without reporting a played song.
    if (endOfStream_ || !FillBuffer(buffers_[0])) {
        endOfStream_ = true;
        return false;
    }
    std::int32_t count = 1;
    if (FillBuffer(buffers_[1]))
        count = 2;
    else
        endOfStream_ = true;  // a song that fills one buffer plays that one and ends
    al.QueueBuffers(source_, count, buffers_);
    al.SourcePlay(source_);
    queued_ = true;
    anyQueued_ = true;
    return true;
}

bool OggStream::IsPlaying() {
    return open_ && ZorlSound::Backend().GetSourceInt(source_, SourceQuery::State) ==
                        static_cast<std::int32_t>(SourceState::Playing);
}

bool OggStream::Update() {
    if (!open_) return false;
    SoundBackend& al = ZorlSound::Backend();
    // The count is read once, so a buffer that finishes during the loop waits for the next Update.
    std::int32_t processed = al.GetSourceInt(source_, SourceQuery::BuffersProcessed);
    while (processed-- > 0) {
        std::uint32_t buffer = 0;
        al.UnqueueBuffers(source_, 1, &buffer);
        // Past the end, buffers are still taken off the queue but not refilled, so the queued
        // count can fall to zero.
        if (endOfStream_) continue;
        // A buffer whose refill failed stays out of the queue: no stale audio again.
        if (FillBuffer(buffer)) {
            al.QueueBuffers(source_, 1, &buffer);
            anyQueued_ = true;
        } else {
            endOfStream_ = true;
        }
    }
    if (!endOfStream_) return true;
    // The decoder is done; the buffers still queued play out before the end is reported.
    if (queued_ && al.GetSourceInt(source_, SourceQuery::BuffersQueued) > 0) return true;
    // Example: a song of 100000 decoded bytes fills buffers of 65536 and 34464. When the first
    // finishes, its refill gets nothing and sets endOfStream_, but one buffer is still queued, so
    // Update returns true. When the second finishes the queue is empty, playedToEnd_ becomes true
    // and Update returns false.
    playedToEnd_ = anyQueued_ && !decodeError_;
    return false;
}

bool OggStream::FillBuffer(std::uint32_t buffer) {
    if (!open_) return false;
    std::int32_t size = 0;
    while (size < kBufferBytes) {
        int section = 0;
        // ov_read may return less than asked for, hence the loop. The arguments 0, 2, 1 ask for
        // little-endian, 16-bit, signed samples, matching format_. A full buffer of 44100 Hz
        // stereo lasts 65536 / 176400, about 0.37 seconds, which is how long one refill lasts.
        const long read = ov_read(&vorbis_, pcm_ + size, kBufferBytes - size, 0, 2, 1, &section);
        if (read > 0) {
            size += static_cast<std::int32_t>(read);
        } else if (read == 0) {
            break;
        } else if (read == OV_HOLE) {
            continue;  // a gap in the data: decoding goes on after it
        } else {
            // What was already decoded into pcm_ during this call is dropped, and Update will not
            // count the song as played to its end.
            decodeError_ = true;
            return false;
        }
    }
    if (size == 0) return false;
    // The last piece of a song is handed over with its own shorter size, so no old samples behind
    // it are heard.
    ZorlSound::Backend().BufferData(buffer, format_, pcm_, size, Rate());
    DebugTrace("OGG: Added %d byte buffer to the stream\n", size);
    return true;
}
