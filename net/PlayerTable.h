#pragma once

#include <cstdint>

// One player slot of the running match.
struct PlayerEntry {
    char name[32] = {};  // call-sign, at most 31 characters
    // On the host the player's peer index 0..31; kOwnConnection for the host's own entry and
    // AI pilots; kViaHost on a client for players it knows through the host.
    std::int32_t connection = -1;
    // The link of that peer index the entry belongs to (ZORLNet::Incarnation).
    std::uint32_t incarnation = 0;
    std::uint8_t inUse = 0;
    // TimerAbsoluteSeconds when something last arrived from the player's connection.
    double lastHeard = 0.0;
};

// What the table tells the score table when a slot gets a player: the row takes the name,
// becomes active, and its score and per-player counters start at 0. game/ provides it.
class PlayerScoreRows {
public:
    virtual ~PlayerScoreRows() = default;
    virtual void StartPlayerRow(int slot, const char* name) = 0;
};

// The players of the running match, one entry per slot; a player's slot is the index of
// the ship it flies (ships 32..39 have no entries). On the host a connection of 0 or more
// belongs to at most one in-use entry.
class PlayerTable {
public:
    static constexpr int kSlotCount = 32;
    static constexpr std::int32_t kOwnConnection = -1;
    static constexpr std::int32_t kViaHost = -2;

    // Both free every slot; names and connections stay behind but mean nothing.
    void ClearAll();
    void Clear();

    // Gives the slot to a player: name (cut to 31 characters), connection, in use, heard
    // now, and a fresh score row. -1, changing nothing, for a slot outside 0..31 or an
    // in-use slot without force; else the slot.
    int SetPlayer(const char* name, int slot, std::int32_t connection, bool force,
                  std::uint32_t incarnation = 0);
    // Renames a slot 0..31 (cut to 31 characters); the score row is left alone.
    void SetName(int slot, const char* name);
    // Frees a slot 0..31.
    void Free(int slot);
    // Marks that something arrived from the slot's player at `now` seconds.
    void SetLastHeard(int slot, double now);

    static int SlotOfShip(int ship) { return ship; }
    // The first in-use entry with this connection, or -1.
    int FindByConnection(std::int32_t connection) const;
    // The first in-use entry with this connection made for that link of it (an entry
    // recorded with incarnation 0 matches any link), or -1.
    int FindByLink(std::int32_t connection, std::uint32_t incarnation) const;
    int CountInUse() const;
    bool IsInUse(int slot) const;
    // The entry of a slot 0..31; null outside.
    const PlayerEntry* Entry(int slot) const;
    // The slot's name; "" outside 0..31.
    const char* Name(int slot) const;

    // The score table that hears of new players; null: none.
    void SetScoreRows(PlayerScoreRows* rows) { m_scoreRows = rows; }

private:
    PlayerEntry m_entries[kSlotCount];
    PlayerScoreRows* m_scoreRows = nullptr;
};

// The one table of the game.
PlayerTable& GetPlayerTable();
