/*
 * Turns a set of unlocked ship classes into an eight-character text and back. Decode has no
 * inverse formula: it encodes each possible set and compares, so the two directions cannot drift
 * apart. Changing a table here makes records already stored undecodable.
 */
#include "ui/UnlockRecord.h"

namespace UnlockRecord {
namespace {

constexpr char kAlphabet[] = "8MKt3S9pYr6HgEeawjoDVqXhs2uidcRxZ1BklPvWnINLJbUfy70TAGOCzm5QF4";
constexpr int kAlphabetSize = sizeof kAlphabet - 1;
constexpr int kLength = 8;
constexpr int kOffset[kLength] = {17, 4, 29, 11, 40, 23, 8, 35};
// Odd steps below the alphabet's size: the eight sets give eight distinct records.
constexpr int kStep[kLength] = {3, 5, 7, 9, 11, 13, 15, 17};
// Three classes give (1 << 3) - 1 = 7, so the sets run from 0 to 7.
constexpr int kAllMask = (1 << kLockedClassCount) - 1;

}  // namespace

std::string Encode(int unlockedMask) {
    const int mask = unlockedMask & kAllMask;
    std::string record(kLength, ' ');
    for (int i = 0; i < kLength; ++i) {
        // For set 5, position 0 takes index 17 + 5 x 3 = 32; the remainder keeps larger sums
        // inside the alphabet.
        record[static_cast<std::size_t>(i)] =
            kAlphabet[(kOffset[i] + mask * kStep[i]) % kAlphabetSize];
    }
    return record;
}

std::string Initial() {
    return Encode(0);
}

bool Decode(const std::string& record, int& unlockedMask) {
    for (int mask = 0; mask <= kAllMask; ++mask) {
        if (Encode(mask) == record) {
            unlockedMask = mask;
            return true;
        }
    }
    return false;
}

bool IsLocked(const std::string& record, int shipClass) {
    const int bit = shipClass - kFirstLockedClass;
    if (bit < 0 || bit >= kLockedClassCount) return false;
    int mask = 0;
    if (!Decode(record, mask)) mask = 0;
    // Class 4 is bit 1, so set 2 unlocks it and set 5 leaves it locked.
    return (mask & (1 << bit)) == 0;
}

std::string Unlock(const std::string& record, int shipClass) {
    int mask = 0;
    // An undecodable record starts again from the empty set, so the result always decodes.
    if (!Decode(record, mask)) mask = 0;
    const int bit = shipClass - kFirstLockedClass;
    if (bit >= 0 && bit < kLockedClassCount) mask |= 1 << bit;
    return Encode(mask);
}

}  // namespace UnlockRecord
