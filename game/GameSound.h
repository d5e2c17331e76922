#pragma once

#include "game/MatchFlags.h"

// The game's side of the sound library and the music player: the sound device with every
// sound effect and the music list, the camera publishing the listener, and the end of a
// song reaching the Game. Called once from Game::Init.
void InitGameSound();

// The song of a new match: song 0 for the title match on battlefield 14, the mission's song
// (-1 random) in a campaign mission, a random one for any other match.
void PlayMatchSong(int battlefield, MatchFlags flags);
