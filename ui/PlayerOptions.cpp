/*
 * Turns a key/value file into a PlayerOptions and writes one back. Loading cuts over-long texts,
 * replaces numbers outside their ranges, and settles the unlock record before the preferred ship,
 * because the ship check judges a class by that record. When the file held no record, loading ends
 * by calling the save, so a first run leaves a file behind.
 */
#include "ui/PlayerOptions.h"

#include "core/KeyValueFile.h"
#include "ui/UnlockRecord.h"

namespace {

constexpr int kMinPlayers = 4;
constexpr int kMaxPlayers = 32;
constexpr int kDefaultPlayers = 8;
constexpr int kScoreGoals = 6;
constexpr int kDefaultScoreGoal = 3;

// The key is looked up first, so an absent one yields the caller's default and not whatever
// GetBool gives for it.
bool BoolOr(const KeyValueFile& file, const char* key, bool absent) {
    return file.HasKey(key) ? file.GetBool(key) : absent;
}

}  // namespace

bool LoadPlayerOptions(PlayerOptions& options, const char* path, const ShipChoiceCheck& shipOk) {
    KeyValueFile file;
    const bool read = file.Load(path);

    const char* name = file.GetString("name");
    options.name = name ? name : "Player";
    // A longer name is cut, not refused: of 40 characters the first 32 stay.
    if (options.name.size() > PlayerOptions::kNameLength)
        options.name.resize(PlayerOptions::kNameLength);
    const char* server = file.GetString("server");
    options.server = server ? server : "127.0.0.1";
    if (options.server.size() > PlayerOptions::kServerLength)
        options.server.resize(PlayerOptions::kServerLength);
    options.preferredShip = file.GetInt("preferred_ship");
    options.paint = file.GetInt("preferred_paint");
    options.team = file.GetInt("preferred_team");
    if (options.team != 0 && options.team != 1) options.team = 0;
    const int difficulty = file.GetInt("difficulty");
    // A value out of range leaves what the caller passed in, 1 for a freshly made PlayerOptions.
    if (difficulty >= 0 && difficulty <= 2) options.difficulty = difficulty;

    const char* record = file.GetString("ldata");
    int unlocked = 0;
    // Noted before the record is replaced below. Only an absent key causes the rewrite; a record
    // that is present but does not decode is corrected in memory alone.
    const bool recordMissing = record == nullptr;
    options.unlockRecord = record ? record : "";
    // A record that does not decode counts as a new player's.
    if (!UnlockRecord::Decode(options.unlockRecord, unlocked))
        options.unlockRecord = UnlockRecord::Initial();
    // A locked or unplayable class is no choice.
    if (!shipOk || !shipOk(options.preferredShip, options.unlockRecord)) options.preferredShip = 0;

    options.maxPlayers = file.GetInt("maxShips");
    // 3 and 33 both become 8; they are not moved to the nearer limit.
    if (options.maxPlayers < kMinPlayers || options.maxPlayers > kMaxPlayers)
        options.maxPlayers = kDefaultPlayers;
    options.useBots = BoolOr(file, "useBots", true);
    options.continuousServer = BoolOr(file, "continuousServer", true);
    options.scoreGoalIndex =
        file.HasKey("maxscoreidx") ? file.GetInt("maxscoreidx") : kDefaultScoreGoal;
    if (options.scoreGoalIndex < 0 || options.scoreGoalIndex >= kScoreGoals)
        options.scoreGoalIndex = kDefaultScoreGoal;

    // Written once every value is in, so the file keeps what it held.
    if (recordMissing) SavePlayerOptions(options, path);
    // Tells of the reading only: options is filled in either case, and a failed save is not
    // reported here.
    return read;
}

bool SavePlayerOptions(const PlayerOptions& options, const char* path) {
    KeyValueFile file;
    file.SetString("name", options.name.c_str());
    file.SetString("server", options.server.c_str());
    file.SetInt("preferred_ship", options.preferredShip);
    file.SetInt("preferred_paint", options.paint);
    file.SetInt("difficulty", options.difficulty);
    file.SetInt("preferred_team", options.team);
    file.SetString("ldata", options.unlockRecord.c_str());
    file.SetInt("maxships", options.maxPlayers);
    file.SetInt("maxscoreidx", options.scoreGoalIndex);
    file.SetString("useBots", options.useBots ? "1" : "0");
    file.SetString("continuousServer", options.continuousServer ? "1" : "0");
    return file.Save(path);
}
