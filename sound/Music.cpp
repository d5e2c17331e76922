/*
 * Keeps the chosen song of the list playing. PlaySong opens it, and UpdateMusic, called each
 * frame, feeds the stream, starts it once it is ready and reopens the song after it ends or fails.
 * The choice, the retry timer and the gain live in one shared player state.
 */
#include "sound/Music.h"

#include <cmath>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "platform/rand/Random.h"
#include "sound/MusicList.h"
#include "sound/OggStream.h"

namespace {

struct Player {
    bool enabled = false;
    std::int32_t current = -1;
    bool justChosen = false;
    // Starts well above the one-second wait, so the first attempt in UpdateMusic is not delayed.
    float timer = 100.0f;
    float gain = 0.0f;
};

Player g_player;
MusicList g_list;
EndOfSongHandler g_endOfSong = nullptr;

bool IsMidi(const char* name) {
    return std::strstr(name, ".mid") != nullptr || std::strstr(name, ".MID") != nullptr;
}

// A MIDI entry is never handed to the Vorbis decoder: it leaves the stream closed.
void OpenSong(std::int32_t index) {
    const char* name = g_list.Song(index);
    if (!IsMidi(name)) GetMusicStream().Open(name);
}

}  // namespace

void SetMusicEnabled(bool on) {
    g_player.enabled = on;
}

void SetMusicVolume(float x) {
    // An x of 0.28 gives sqrt(0.64) = 0.8. Just above 0.05 the gain is already about 0.72, so it
    // jumps there from silence.
    g_player.gain = x > 0.05f ? std::fmin(1.0f, std::sqrt((x + 1.0f) / 2.0f)) : 0.0f;
    GetMusicStream().SetGain(g_player.gain);
}

float MusicGain() {
    return g_player.gain;
}

void LoadMusicList() {
    g_list.Read();
}

const MusicList& GetMusicList() {
    return g_list;
}

bool PlaySong(std::int32_t index) {
    const std::int32_t count = g_list.Count();
    if (count == 0 || !g_player.enabled) return false;
    // With 10 songs this picks 0 to 7. Fewer than three would make the divisor zero or negative,
    // so the first song is taken.
    if (index < 0)
        index = count >= 3 ? platform::Random() % (count - 2) : 0;
    else
        index %= count;
    g_player.current = index;
    DebugTrace("Choosing new song #%d of %d\n", index, count);
    GetMusicStream().Release();
    OpenSong(index);
    // Makes UpdateMusic pass over this song's first end without calling the handler.
    g_player.justChosen = true;
    return true;
}

std::int32_t CurrentSong() {
    return g_player.current;
}

void UpdateMusic() {
    if (!g_player.enabled) return;
    if (!g_list.Loaded()) g_list.Read();
    g_player.timer += FrameTime;

    OggStream& stream = GetMusicStream();
    if (stream.Update()) {
        if (stream.IsPlaying()) return;
        stream.Play();
        if (g_player.timer > 1.0f) g_player.timer = 0.0f;
        return;
    }
    if (g_player.timer < 1.0f) return;
    g_player.timer = 0.0f;
    // Only a song that really played to its end counts: no list, a song that cannot be
    // opened or decoded, or a MIDI entry are retried without ending anything.
    const bool playedToEnd = stream.PlayedToEnd();
    // Released only after PlayedToEnd was asked, while the stream still held the finished song.
    stream.Release();
    if (playedToEnd) {
        if (g_player.justChosen)
            g_player.justChosen = false;
        else if (g_endOfSong != nullptr)
            g_endOfSong();
    }
    // The current song is read after the handler has run, so a song chosen there is the one
    // opened.
    if (g_player.current >= 0) OpenSong(g_player.current);
}

void StopMusic() {
    GetMusicStream().Release();
}

void SetEndOfSongHandler(EndOfSongHandler handler) {
    g_endOfSong = handler;
}

void ResetMusic() {
    GetMusicStream().Release();
    g_player = Player{};
    GetMusicStream().SetGain(0.0f);
    g_list.Clear();
}
