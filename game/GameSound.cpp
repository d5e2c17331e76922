/*
 * Ties the sound library and the music player to the game. Setup loads the sounds and the song
 * list, then registers the camera's listener and the song-end handler; after that, matches choose
 * songs and the Game plays effects through here. The song-end handler leads back into the Game,
 * which ends the title match.
 */
#include "game/GameSound.h"

#include "game/Game.h"
#include "platform/math/Vec3.h"
#include "render/Camera.h"
#include "sound/Music.h"
#include "sound/ZorlSound.h"

namespace {

// The end of a song: in the title match the menu takes over.
void EndOfSong() {
    if (Game* game = GetGame()) game->EndAttractMode();
}

}  // namespace

void InitGameSound() {
    ZorlSound::Initialize();
    ZorlSound::LoadAllSounds();
    LoadMusicList();
    Camera::SetListener(&ZorlSound::CameraListener);
    SetEndOfSongHandler(&EndOfSong);
}

void PlayMatchSong(int battlefield, MatchFlags flags) {
    constexpr int kTitleBattlefield = 14;
    const Game* game = GetGame();
    // The title test comes first, so a match carrying both flags on that battlefield gets song 0.
    if ((flags & MatchFlagTitle) != 0 && battlefield == kTitleBattlefield)
        PlaySong(0);
    else if ((flags & MatchFlagCampaign) != 0 && game)
        PlaySong(game->missionObjective.song);
    else
        PlaySong(-1);
}

void Game::PlaySoundEffect(int sound, const platform::Vec3* position) {
    if (position != nullptr)
        ZorlSound::PlaySoundAt(sound, position->x, position->y, position->z, 1.0f);
    else
        ZorlSound::PlaySound(sound);
}

// Only raises the request and switches the menu; the match itself ends when Game::Update next
// checks endGameRequest.
void Game::EndAttractMode() {
    if (!IsTitleMatch()) return;
    endGameRequest = true;
    if (menu.Screen() != MenuScreenMain) menu.SetScreen(MenuScreenMain);
}
