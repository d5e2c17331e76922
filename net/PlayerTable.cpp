/*
 * Keeps the players in a fixed array where inUse alone tells whether an entry counts: freeing
 * clears that flag and leaves the other fields, so both searches test it first. SetPlayer is the
 * one method that fills a whole entry, and it starts the score row as well. Entry and Name check
 * only the slot's range, so they also answer for a freed slot.
 */
#include "net/PlayerTable.h"

#include <cstring>

#include "core/DebugTrace.h"
#include "core/Timer.h"

namespace {

bool IsSlot(int slot) {
    return slot >= 0 && slot < PlayerTable::kSlotCount;
}

void CopyName(char (&to)[32], const char* name) {
    std::memset(to, 0, sizeof to);
    if (!name) return;
    // Stops at 31 characters, so the last byte keeps its zero from the memset.
    std::size_t n = 0;
    while (n + 1 < sizeof to && name[n]) ++n;
    std::memcpy(to, name, n);
}

}  // namespace

void PlayerTable::ClearAll() {
    for (PlayerEntry& e : m_entries) e.inUse = 0;
}

void PlayerTable::Clear() {
    ClearAll();
}

int PlayerTable::SetPlayer(const char* name, int slot, std::int32_t connection, bool force,
                           std::uint32_t incarnation) {
    if (!IsSlot(slot)) return -1;
    PlayerEntry& e = m_entries[slot];
    if (e.inUse && !force) return -1;
    DebugTrace("Setting information (%s,%d) to entry/ship ID %d", name ? name : "", connection,
               slot);
    CopyName(e.name, name);
    e.inUse = 1;
    e.connection = connection;
    e.incarnation = incarnation;
    e.lastHeard = TimerAbsoluteSeconds();
    // The row gets the cut copy in the entry, since the caller's name may be null.
    if (m_scoreRows) m_scoreRows->StartPlayerRow(slot, e.name);
    return slot;
}

void PlayerTable::SetName(int slot, const char* name) {
    if (IsSlot(slot)) CopyName(m_entries[slot].name, name);
}

void PlayerTable::Free(int slot) {
    if (IsSlot(slot)) m_entries[slot].inUse = 0;
}

void PlayerTable::SetLastHeard(int slot, double now) {
    if (IsSlot(slot)) m_entries[slot].lastHeard = now;
}

int PlayerTable::FindByConnection(std::int32_t connection) const {
    for (int i = 0; i < kSlotCount; ++i) {
        // Several entries can share a negative connection; the lowest slot wins then.
        if (m_entries[i].inUse && m_entries[i].connection == connection) return i;
    }
    return -1;
}

int PlayerTable::FindByLink(std::int32_t connection, std::uint32_t incarnation) const {
    for (int i = 0; i < kSlotCount; ++i) {
        const PlayerEntry& e = m_entries[i];
        // An entry made with incarnation 5 is not found for incarnation 6, so a reused peer index
        // does not pass for the earlier player.
        if (e.inUse && e.connection == connection &&
            (e.incarnation == 0 || e.incarnation == incarnation)) {
            return i;
        }
    }
    return -1;
}

int PlayerTable::CountInUse() const {
    int n = 0;
    for (const PlayerEntry& e : m_entries) n += e.inUse ? 1 : 0;
    return n;
}

bool PlayerTable::IsInUse(int slot) const {
    return IsSlot(slot) && m_entries[slot].inUse;
}

const PlayerEntry* PlayerTable::Entry(int slot) const {
    return IsSlot(slot) ? &m_entries[slot] : nullptr;
}

const char* PlayerTable::Name(int slot) const {
    return IsSlot(slot) ? m_entries[slot].name : "";
}

PlayerTable& GetPlayerTable() {
    static PlayerTable table;
    return table;
}
