#pragma once

// The game's side of the sound library and the music player: the sound device with every
// sound effect and the music list, the camera publishing the listener, and the end of a
// song reaching the Game. Called once from Game::Init.
void InitGameSound();
