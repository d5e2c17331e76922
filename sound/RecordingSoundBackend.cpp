/*
 * Stands in for a sound device in memory: it logs calls as text, keeps the state of sources,
 * buffers and listener, and copies OpenAL's main rules for queues and errors. No time passes by
 * itself; a playing source moves on only when Finish, FinishAll or Consume is called. Failures can
 * be switched on through public fields, and an error stays pending until GetError reads it. Most
 * source methods follow one path: log the call, look the source up with Find, then change its
 * record or raise an error.
 */
#include "sound/RecordingSoundBackend.h"

#include <algorithm>
#include <cstring>

namespace {

// These words become part of the log text, so a changed word also changes what CountCalls has to
// be given.
const char* ParamName(SourceParam param) {
    switch (param) {
        case SourceParam::Gain:
            return "Gain";
        case SourceParam::Pitch:
            return "Pitch";
        case SourceParam::ReferenceDistance:
            return "ReferenceDistance";
        case SourceParam::RolloffFactor:
            return "RolloffFactor";
        case SourceParam::Position:
            return "Position";
        case SourceParam::Velocity:
            return "Velocity";
        case SourceParam::Direction:
            return "Direction";
        case SourceParam::Looping:
            return "Looping";
        case SourceParam::Relative:
            return "Relative";
        case SourceParam::Buffer:
            return "Buffer";
    }
    return "?";
}

const char* ListenerName(ListenerParam param) {
    switch (param) {
        case ListenerParam::Gain:
            return "Gain";
        case ListenerParam::Position:
            return "Position";
        case ListenerParam::Velocity:
            return "Velocity";
        case ListenerParam::Orientation:
            return "Orientation";
    }
    return "?";
}

// Builds the common start of a log entry: Named("SourcePlay", 5) gives "SourcePlay 5".
std::string Named(const char* op, std::uint32_t name) {
    return std::string(op) + " " + std::to_string(name);
}

}  // namespace

// Keeps the first error until it is read, as OpenAL does: an invalid name followed by an invalid
// value is reported as the invalid name.
void RecordingSoundBackend::Raise(std::int32_t error) {
    if (error_ == kSoundNoError) error_ = error;
}

// Looks up whether a call is set to fail and raises the error stored for it. The entry is not
// removed, so the call goes on failing until failingCalls is changed.
bool RecordingSoundBackend::Failing(const char* op) {
    const auto it = failingCalls.find(op);
    if (it == failingCalls.end()) return false;
    Raise(it->second);
    return true;
}

// Raises the error for an unknown name itself, so callers only have to return on null.
RecordingSoundBackend::Source* RecordingSoundBackend::Find(std::uint32_t source) {
    const auto it = sources.find(source);
    if (it == sources.end()) {
        Raise(kSoundInvalidName);
        return nullptr;
    }
    return &it->second;
}

// Lets a source play out at once: it stops and its whole queue counts as processed. An unknown
// name raises no error, and no bytes are added to played, unlike in Consume.
void RecordingSoundBackend::Finish(std::uint32_t source) {
    const auto it = sources.find(source);
    if (it == sources.end()) return;
    it->second.state = SourceState::Stopped;
    it->second.processed = static_cast<std::int32_t>(it->second.queue.size());
}

void RecordingSoundBackend::FinishAll() {
    // Finish changes the record but adds or removes no source, so calling it inside this loop is
    // fine.
    for (auto& [name, source] : sources)
        if (source.state == SourceState::Playing) Finish(name);
}

// Plays up to n queued buffers of a playing source and returns how many it got through. With two
// unplayed buffers and n = 3 it returns 2 and the source stops, as a real one does when its queue
// runs dry. The buffers stay queued until UnqueueBuffers takes them.
std::int32_t RecordingSoundBackend::Consume(std::uint32_t source, std::int32_t n) {
    const auto it = sources.find(source);
    if (it == sources.end() || it->second.state != SourceState::Playing) return 0;
    Source& s = it->second;
    std::int32_t played = 0;
    while (played < n && s.processed < static_cast<std::int32_t>(s.queue.size())) {
        // The processed count is also the index of the next buffer to play, since played buffers
        // stay at the front of the queue.
        const auto buffer = buffers.find(s.queue[s.processed]);
        // A buffer deleted in the meantime still counts as played but adds no bytes.
        if (buffer != buffers.end())
            s.played.insert(s.played.end(), buffer->second.bytes.begin(),
                            buffer->second.bytes.end());
        ++s.processed;
        ++played;
    }
    // Also stops a playing source whose queue was empty from the start, although 0 is returned.
    if (s.processed == static_cast<std::int32_t>(s.queue.size())) s.state = SourceState::Stopped;
    return played;
}

// Compares only the start of each entry, so "SourcePlay 1" counts "SourcePlay 12" as well. An
// empty prefix counts all entries.
int RecordingSoundBackend::CountCalls(const std::string& prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.compare(0, prefix.size(), prefix) == 0;
    }));
}

bool RecordingSoundBackend::OpenDevice() {
    Log("OpenDevice");
    // The attempt is in the log even when it is made to fail.
    if (failOpenDevice) return false;
    deviceOpen = true;
    return true;
}

bool RecordingSoundBackend::CreateContext() {
    Log("CreateContext");
    return deviceOpen && !failCreateContext;
}

bool RecordingSoundBackend::MakeContextCurrent() {
    Log("MakeContextCurrent");
    // Tests the same conditions as CreateContext, because that method keeps no record of having
    // succeeded.
    if (!deviceOpen || failCreateContext) return false;
    contextCurrent = true;
    return true;
}

// Returns the preset error once, then reads as no error until it is set again.
std::int32_t RecordingSoundBackend::ContextError() {
    const std::int32_t error = contextError;
    contextError = kSoundNoError;
    return error;
}

// Only the two flags change; sources and buffers stay on record and can still be looked at.
void RecordingSoundBackend::CloseDevice() {
    Log("CloseDevice");
    contextCurrent = false;
    deviceOpen = false;
}

std::int32_t RecordingSoundBackend::GetError() {
    const std::int32_t error = error_;
    error_ = kSoundNoError;
    return error;
}

void RecordingSoundBackend::GenBuffers(std::int32_t n, std::uint32_t* names) {
    Log("GenBuffers " + std::to_string(n));
    // On a forced failure the names array is left unwritten.
    if (Failing("GenBuffers")) return;
    for (std::int32_t i = 0; i < n; ++i) {
        // Buffers and sources draw from the same counter, so a buffer's number is not handed out
        // to a source as well.
        names[i] = nextName_++;
        buffers[names[i]] = Buffer{};
    }
}

void RecordingSoundBackend::DeleteBuffers(std::int32_t n, const std::uint32_t* names) {
    for (std::int32_t i = 0; i < n; ++i) {
        Log(Named("DeleteBuffers", names[i]));
        // Name 0 is accepted silently, as in OpenAL. An unknown name raises an error, and the loop
        // still goes on to the remaining names.
        if (names[i] != 0 && buffers.erase(names[i]) == 0) Raise(kSoundInvalidName);
    }
}

// Checks for a forced failure, then the name, then the values. A refused call leaves the buffer's
// earlier contents in place.
void RecordingSoundBackend::BufferData(std::uint32_t buffer, SoundFormat format, const void* data,
                                       std::int32_t size, std::int32_t frequency) {
    Log(Named("BufferData", buffer) + " " + std::to_string(size));
    if (Failing("BufferData")) return;
    const auto it = buffers.find(buffer);
    if (it == buffers.end()) return Raise(kSoundInvalidName);
    if (data == nullptr || size < 0 || frequency <= 0) return Raise(kSoundInvalidValue);
    it->second.format = format;
    it->second.frequency = frequency;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Takes a copy, so the caller can reuse its memory, as it can with OpenAL.
    it->second.bytes.assign(bytes, bytes + size);
}

void RecordingSoundBackend::GenSources(std::int32_t n, std::uint32_t* names) {
    Log("GenSources " + std::to_string(n));
    if (Failing("GenSources")) return;
    for (std::int32_t i = 0; i < n; ++i) {
        names[i] = nextName_++;
        sources[names[i]] = Source{};
    }
}

void RecordingSoundBackend::DeleteSources(std::int32_t n, const std::uint32_t* names) {
    for (std::int32_t i = 0; i < n; ++i) {
        Log(Named("DeleteSources", names[i]));
        const auto it = sources.find(names[i]);
        if (it == sources.end()) {
            Raise(kSoundInvalidName);
            continue;
        }
        // The record is moved aside before the erase, so what a source played and how it was set
        // can be examined after its deletion.
        deletedSources.push_back(std::move(it->second));
        sources.erase(it);
    }
}

void RecordingSoundBackend::SourceFloat(std::uint32_t source, SourceParam param, float value) {
    Log(Named("SourceFloat", source) + " " + ParamName(param));
    Source* s = Find(source);
    if (s == nullptr) return;
    switch (param) {
        case SourceParam::Gain:
            s->gain = value;
            break;
        case SourceParam::Pitch:
            s->pitch = value;
            break;
        case SourceParam::ReferenceDistance:
            s->referenceDistance = value;
            break;
        case SourceParam::RolloffFactor:
            s->rolloffFactor = value;
            break;
        // A vector or integer parameter given as one float is an error here and leaves the source
        // unchanged.
        default:
            Raise(kSoundInvalidEnum);
    }
}

void RecordingSoundBackend::SourceVector(std::uint32_t source, SourceParam param, float x, float y,
                                         float z) {
    Log(Named("SourceVector", source) + " " + ParamName(param));
    Source* s = Find(source);
    if (s == nullptr) return;
    float* target = nullptr;
    switch (param) {
        case SourceParam::Position:
            target = s->position;
            break;
        case SourceParam::Velocity:
            target = s->velocity;
            break;
        case SourceParam::Direction:
            target = s->direction;
            break;
        default:
            // Returns before target is used, since no array was chosen for it.
            return Raise(kSoundInvalidEnum);
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void RecordingSoundBackend::SourceInt(std::uint32_t source, SourceParam param, std::int32_t value) {
    Log(Named("SourceInt", source) + " " + ParamName(param));
    Source* s = Find(source);
    if (s == nullptr) return;
    switch (param) {
        case SourceParam::Looping:
            s->looping = value != 0;
            break;
        case SourceParam::Relative:
            s->relative = value != 0;
            break;
        case SourceParam::Buffer:
            // 0 detaches the buffer; any other value must be the name of a living buffer. A
            // negative value turns into a large unsigned number and is refused unless a buffer has
            // that name.
            if (value != 0 && buffers.count(static_cast<std::uint32_t>(value)) == 0)
                return Raise(kSoundInvalidValue);
            s->buffer = static_cast<std::uint32_t>(value);
            break;
        default:
            Raise(kSoundInvalidEnum);
    }
}

// The one source call that is not logged, so frequent polling does not fill the log. An unknown
// source gives 0 and raises an error.
std::int32_t RecordingSoundBackend::GetSourceInt(std::uint32_t source, SourceQuery query) {
    Source* s = Find(source);
    if (s == nullptr) return 0;
    switch (query) {
        case SourceQuery::State:
            return static_cast<std::int32_t>(s->state);
        case SourceQuery::BuffersQueued:
            return static_cast<std::int32_t>(s->queue.size());
        case SourceQuery::BuffersProcessed:
            return s->processed;
    }
    return 0;
}

void RecordingSoundBackend::SourcePlay(std::uint32_t source) {
    Log(Named("SourcePlay", source));
    Source* s = Find(source);
    if (s == nullptr) return;
    // A stopped or new source starts again from the first buffer of its queue.
    if (s->state != SourceState::Paused) s->processed = 0;
    // Counts starts and resumes after a pause, but not a call on a source already playing,
    // although that call does rewind it to the first buffer.
    if (s->state != SourceState::Playing) ++s->plays;
    s->state = SourceState::Playing;
}

void RecordingSoundBackend::SourcePause(std::uint32_t source) {
    Log(Named("SourcePause", source));
    Source* s = Find(source);
    // A new or stopped source keeps its state, so a later SourcePlay starts it from the front of
    // its queue and does not resume it.
    if (s != nullptr && s->state == SourceState::Playing) s->state = SourceState::Paused;
}

void RecordingSoundBackend::SourceStop(std::uint32_t source) {
    Log(Named("SourceStop", source));
    Source* s = Find(source);
    if (s == nullptr) return;
    s->state = SourceState::Stopped;
    // Makes the whole queue removable, which OggStream::Release relies on when it unqueues all
    // buffers after stopping.
    s->processed = static_cast<std::int32_t>(s->queue.size());
}

void RecordingSoundBackend::QueueBuffers(std::uint32_t source, std::int32_t n,
                                         const std::uint32_t* names) {
    Log(Named("QueueBuffers", source) + " " + std::to_string(n));
    Source* s = Find(source);
    if (s == nullptr) return;
    for (std::int32_t i = 0; i < n; ++i) {
        // All names are checked before the first is queued, so a call with one bad name queues
        // nothing.
        if (buffers.count(names[i]) == 0) return Raise(kSoundInvalidName);
    }
    for (std::int32_t i = 0; i < n; ++i) s->queue.push_back(names[i]);
}

void RecordingSoundBackend::UnqueueBuffers(std::uint32_t source, std::int32_t n,
                                           std::uint32_t* names) {
    Log(Named("UnqueueBuffers", source) + " " + std::to_string(n));
    Source* s = Find(source);
    if (s == nullptr) return;
    // Asking for more than has been played takes nothing off and leaves names unwritten.
    if (n > s->processed) return Raise(kSoundInvalidValue);
    for (std::int32_t i = 0; i < n; ++i) {
        names[i] = s->queue.front();
        s->queue.pop_front();
    }
    // The buffers removed were all played ones, so the count drops with the queue: with three
    // queued, two processed and n = 1, two stay queued and one processed.
    s->processed -= n;
}

void RecordingSoundBackend::ListenerFloat(ListenerParam param, float value) {
    Log(std::string("ListenerFloat ") + ListenerName(param));
    // The gain is the only listener value set by a single float; the others go through
    // ListenerFloats.
    if (param == ListenerParam::Gain)
        listener.gain = value;
    else
        Raise(kSoundInvalidEnum);
}

void RecordingSoundBackend::ListenerFloats(ListenerParam param, const float* values) {
    Log(std::string("ListenerFloats ") + ListenerName(param));
    switch (param) {
        case ListenerParam::Position:
            // The size copied is that of the listener's own array, so values must point to at
            // least that many floats.
            std::memcpy(listener.position, values, sizeof listener.position);
            break;
        case ListenerParam::Velocity:
            std::memcpy(listener.velocity, values, sizeof listener.velocity);
            break;
        case ListenerParam::Orientation:
            std::memcpy(listener.orientation, values, sizeof listener.orientation);
            break;
        default:
            Raise(kSoundInvalidEnum);
    }
}

void RecordingSoundBackend::LoadWav(const char* path, WavData& out) {
    Log(std::string("LoadWav ") + path);
    // Unreadable files are noted too, because this comes before the check for them.
    wavsLoaded.emplace_back(path);
    out = WavData{};
    if (unreadableWavs.count(path) != 0) return;
    // A short mono clip whose bytes name the file, so a test can tell buffers apart.
    std::vector<std::uint8_t> bytes(path, path + std::strlen(path));
    // Rounds up to an even size with a zero byte, since a 16-bit sample takes two bytes: the 5
    // characters of "a.wav" become 6 bytes, and 6 stay 6.
    bytes.resize((bytes.size() + 1) & ~std::size_t{1}, 0);
    // Taken before the move below. Moving a vector hands over its memory block, so this address
    // still points to the bytes once wavData_ owns them.
    void* key = bytes.data();
    out.format = SoundFormat::Mono16;
    out.size = static_cast<std::int32_t>(bytes.size());
    out.frequency = 22050;
    wavData_[key] = std::move(bytes);
    out.data = key;
    // Counts clips loaded and not yet freed; a value above zero at the end means that an UnloadWav
    // call was left out.
    ++liveWavs;
}

void RecordingSoundBackend::UnloadWav(WavData& wav) {
    Log("UnloadWav");
    Failing("UnloadWav");  // the data is freed all the same
    // The count drops only when this address is a clip still held here, so a repeated unload of
    // the same data does not lower it twice.
    if (wav.data != nullptr && wavData_.erase(wav.data) != 0) --liveWavs;
    wav = WavData{};
}
