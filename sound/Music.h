#pragma once

#include <cstdint>

class MusicList;

// The music player: one song at a time from the music list, streamed by the music stream,
// repeated until another is chosen. Runs from the frame update on the main thread.

// Music on or off (the opposite of the configuration's musicmute).
void SetMusicEnabled(bool on);
// The music gain becomes min(1, sqrt((x + 1) / 2)) for x above 0.05, else 0; a stream
// opened afterwards plays at it (the master volume applies on top).
void SetMusicVolume(float x);
float MusicGain();
// Reads the music list (once).
void LoadMusicList();
const MusicList& GetMusicList();

// Chooses song index (index mod the count), or for a negative index a random one of all but
// the last two, and opens it; an entry naming a ".mid" file stays silent. False when the
// list is empty or the music is off.
bool PlaySong(std::int32_t index);
// The song last chosen; -1 before the first.
std::int32_t CurrentSong();
// Once a frame: keeps the stream fed, restarts a song that ended and retries one that
// could not be opened, once a second. The second time a chosen song plays to its end, and
// every time after, the end-of-song handler runs.
void UpdateMusic();
// Releases the stream.
void StopMusic();

// What the end of a song means to the game (the title match ends); null for nothing.
using EndOfSongHandler = void (*)();
void SetEndOfSongHandler(EndOfSongHandler handler);

// Back to the start state, list forgotten and stream released (tests).
void ResetMusic();
