#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/ZorlSound.h"

// The sound library on a recording backend for a game test: Start puts it on the backend,
// opens it and loads every sound; Stop shuts it and takes the backend away. Played lists
// the one-shot sounds started since its last call, in order.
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
    static void Stop() {
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(nullptr);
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

private:
    RecordingSoundBackend recording_;
    std::uint32_t seen_ = 0;
};
