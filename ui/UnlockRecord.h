#pragma once

#include <string>

// The ship-unlock record of the player options: which of the ship classes that start
// locked (3, 4 and 5, unlocked by finishing the campaign) the player has unlocked. Kept in
// "player.opt" as 8 scrambled letters and digits; a text that is not one of the eight
// valid records does not decode.
namespace UnlockRecord {

constexpr int kFirstLockedClass = 3;
constexpr int kLockedClassCount = 3;

// The record of a new player: every lockable class locked.
std::string Initial();
// The record for a set of unlocked classes (bit b for class 3 + b).
std::string Encode(int unlockedMask);
// The set of a record; false when the text is not a valid record.
bool Decode(const std::string& record, int& unlockedMask);
// Whether the class is locked by this record (a record that does not decode unlocks
// nothing); classes outside 3..5 are never locked.
bool IsLocked(const std::string& record, int shipClass);
// The record with the class unlocked as well.
std::string Unlock(const std::string& record, int shipClass);

}  // namespace UnlockRecord
