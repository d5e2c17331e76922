// Drives the sound library on the real OpenAL Soft for test_sound_wave.py, which points
// OpenAL Soft's wave-file backend at a file and measures what was written. The backend
// writes in real time, so "mark <bytes>" lines report the output file's length at the
// moment an input was given: that many bytes into the file is when it happened.
//
//   sound_wave_probe pan <wave file> <game folder> <x>
//       sound 22 at (x, 0, 0), the listener at the origin looking along +z
//   sound_wave_probe stream <wave file> <game folder> <seconds> <stall at> <stall length>
//       song 0 from the folder's music list through the music player, with one stall of
//       the update loop; writes the song as decoded here to <wave file>.ref (int16)
//   sound_wave_probe short <wave file> <empty folder> <seconds>
//       a song shorter than one stream buffer, written into the folder, through the player

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/FrameTime.h"
#include "platform/fs/FileSystem.h"
#include "sound/Music.h"
#include "sound/MusicList.h"
#include "sound/OggStream.h"
#include "sound/ZorlSound.h"
#include "tests/sound/OggFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_wavePath;

long FileLength() {
    struct stat info {};
    return ::stat(g_wavePath.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

void Mark(const char* what) {
    std::printf("mark %s %ld\n", what, FileLength());
    std::fflush(stdout);
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool WriteReference(const std::string& song) {
    const std::vector<std::uint8_t> pcm = DecodeOgg(platform::ResolvePath(song));
    OggStream probe;
    if (pcm.empty() || !probe.Open(song.c_str())) return false;
    std::printf("song %d %d\n", probe.Channels(), probe.Rate());
    probe.Release();
    std::FILE* out = std::fopen((g_wavePath + ".ref").c_str(), "wb");
    if (out == nullptr) return false;
    std::fwrite(pcm.data(), 1, pcm.size(), out);
    return std::fclose(out) == 0;
}

// The music player as the game runs it: one UpdateMusic per frame of about 1/60 s, with
// FrameTime the measured interval. One stall of stallLength seconds at stallAt.
void RunPlayer(double seconds, double stallAt, double stallLength) {
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool started = false;
    bool stalled = stallLength <= 0.0;
    for (;;) {
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - start).count();
        if (elapsed >= seconds) break;
        FrameTime = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        UpdateMusic();
        const bool playing = GetMusicStream().IsPlaying();
        if (playing && !started) Mark("start");
        started = started || playing;
        if (!stalled && started && elapsed >= stallAt) {
            Mark("stall");
            Sleep(stallLength);
            Mark("resume");
            stalled = true;
        }
        Sleep(1.0 / 60.0);
    }
}

int Pan(const std::string& folder, float x) {
    std::filesystem::current_path(folder);
    if (!ZorlSound::Initialize()) return 2;
    if (!ZorlSound::LoadSound(SoundFileName(SoundMenuSelect), SoundMenuSelect)) return 3;
    ZorlSound::SetMasterVolume(1.0f);
    ZorlSound::CameraListener({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Sleep(0.3);
    Mark("play");
    ZorlSound::PlaySoundAt(SoundMenuSelect, x, 0.0f, 0.0f, 1.0f);
    Sleep(0.6);
    Mark("end");
    return 0;
}

int Stream(const std::string& folder, double seconds, double stallAt, double stallLength) {
    std::filesystem::current_path(folder);
    if (!ZorlSound::Initialize()) return 2;
    ZorlSound::SetMasterVolume(1.0f);
    SetMusicEnabled(true);
    SetMusicVolume(1.0f);
    LoadMusicList();
    if (GetMusicList().Count() == 0 || !WriteReference(GetMusicList().Song(0))) return 3;
    Sleep(0.2);
    if (!PlaySong(0)) return 4;
    RunPlayer(seconds, stallAt, stallLength);
    Mark("end");
    return 0;
}

int Short(const std::string& folder, double seconds) {
    std::filesystem::current_path(folder);
    std::filesystem::create_directory("music");
    if (!WriteToneOgg("music/short.ogg", 1, 44100, 0.3, 660.0)) return 3;
    std::FILE* list = std::fopen("music/music.txt", "wb");
    if (list == nullptr) return 3;
    std::fputs("short.ogg\n", list);
    std::fclose(list);
    if (!ZorlSound::Initialize()) return 2;
    if (!WriteReference("music/short.ogg")) return 3;
    SetMusicEnabled(true);
    SetMusicVolume(1.0f);
    LoadMusicList();
    Sleep(0.2);
    if (!PlaySong(0)) return 4;
    RunPlayer(seconds, 0.0, 0.0);
    Mark("end");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sound_wave_probe pan|stream|short <wave> <folder> ...\n");
        return 1;
    }
    const std::string mode = argv[1];
    g_wavePath = std::filesystem::absolute(argv[2]).string();
    const std::string folder = argv[3];
    int code = 1;
    if (mode == "pan" && argc == 5) code = Pan(folder, std::strtof(argv[4], nullptr));
    if (mode == "stream" && argc == 7)
        code = Stream(folder, std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]));
    if (mode == "short" && argc == 5) code = Short(folder, std::atof(argv[4]));
    StopMusic();
    // Closing the device finishes the wave file.
    ZorlSound::Shutdown();
    return code;
}
