/*
 * Owns the configuration object and hands out references to it.
 */
#include "shell/GameConfigInstance.h"

#include "config/GameConfig.h"

namespace {
GameConfig g_gameConfig;
}

GameConfig& GetGameConfig() {
    return g_gameConfig;
}
