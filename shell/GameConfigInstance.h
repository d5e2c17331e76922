#pragma once

class GameConfig;

// The game's one configuration object, alive from before the entry function until exit.
// The game loads it once at start-up and only reads it.
GameConfig& GetGameConfig();
