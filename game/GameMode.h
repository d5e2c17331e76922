#pragma once

#include <cstdint>

// What kind of game is running.
enum GameMode : std::int32_t {
    GameModeTitle = 0,   // title match: AI ships only, no local player ship, the menu over it
    GameModeLocal = 1,   // local game (skirmish or campaign mission)
    GameModeHost = 2,    // multiplayer host
    GameModeClient = 3,  // multiplayer client
};
