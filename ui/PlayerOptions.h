#pragma once

#include <functional>
#include <string>

// The player's own choices kept between runs in "player.opt": call-sign, last server,
// preferred ship, paint and team, difficulty, the ship-unlock record and the host
// settings. The menu owns one and reads it once at start; every change rewrites the file
// whole. Main thread only.
struct PlayerOptions {
    static constexpr const char* FileName = "player.opt";
    static constexpr std::size_t kNameLength = 32;
    static constexpr std::size_t kServerLength = 255;

    std::string name = "Player";
    std::string server = "127.0.0.1";
    int preferredShip = 0;
    int paint = 0;
    // 0..2; the value in force when the file does not give a valid one.
    int difficulty = 1;
    int team = 0;
    std::string unlockRecord;
    int maxPlayers = 8;
    int scoreGoalIndex = 3;
    bool useBots = true;
    bool continuousServer = true;
};

// Answers whether a ship class may be the preferred one: loaded, playable and not locked
// by the given unlock record.
using ShipChoiceCheck = std::function<bool(int shipClass, const std::string& unlockRecord)>;

// Reads the file (a missing one reads as empty) into options, each value held to the range
// the menu works with; absent keys take their defaults. Without a valid unlock record the
// initial one is set, and when the file had none it is rewritten at once. False when the
// file could not be read.
bool LoadPlayerOptions(PlayerOptions& options, const char* path, const ShipChoiceCheck& shipOk);
// Writes the eleven keys in their fixed order; false when the file cannot be written.
bool SavePlayerOptions(const PlayerOptions& options, const char* path);
