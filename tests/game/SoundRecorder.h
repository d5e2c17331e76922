#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/ZorlSound.h"

// The sound library on a recording backend for a game test: Start puts it on the backend,
// opens it and loads every sound; Stop shuts it and hands it the next backend (none by
// default). Played lists the one-shot sounds started since its last call, in order;
// Started the sound ids of the effects playing.
class SoundRecorder {
public:
    // The WAV file behind a one-shot sound and where it plays.
    struct Heard {
        std::string file;
        platform::Vec3 at;
    };

    // False when the library does not open (the sounds are then not loaded).
    bool Start() {
        ZorlSound::UseBackend(&recording_);
        if (!ZorlSound::Initialize()) return false;
        ZorlSound::LoadAllSounds();
        return true;
    }
    static void Stop(SoundBackend* next = nullptr) {
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(next);
    }

    std::vector<Heard> Played() {
        std::vector<Heard> heard;
        for (const auto& [name, source] : recording_.sources) {
            if (source.relative || name <= seen_) continue;
            const auto buffer = recording_.buffers.find(source.buffer);
            std::string file;
            if (buffer != recording_.buffers.end())
                file.assign(buffer->second.bytes.begin(), buffer->second.bytes.end());
            file = file.c_str();  // the recording pads the name with a zero byte
            heard.push_back(
                {file, platform::Vec3(source.position[0], source.position[1], source.position[2])});
            seen_ = name;
        }
        return heard;
    }
    // Only the files of Played.
    std::vector<std::string> PlayedFiles() {
        std::vector<std::string> files;
        for (const Heard& h : Played()) files.push_back(h.file);
        return files;
    }

    // The sound effects started since the last call, in the order of their sources: each the
    // place of its buffer among those loaded. Every source is then finished.
    std::vector<int> Started() {
        std::vector<std::uint32_t> buffers;
        for (const auto& [name, buffer] : recording_.buffers) buffers.push_back(name);
        std::vector<int> heard;
        for (auto& [name, source] : recording_.sources) {
            if (source.plays == 0 || source.state != SourceState::Playing) continue;
            for (std::size_t id = 0; id < buffers.size(); ++id)
                if (buffers[id] == source.buffer) heard.push_back(static_cast<int>(id));
        }
        recording_.FinishAll();
        return heard;
    }

private:
    RecordingSoundBackend recording_;
    std::uint32_t seen_ = 0;
};
