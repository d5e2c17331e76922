/*
 * Turns a sound number into a WAV path by using the number as the index of a constant table, so
 * the table's order is the mapping itself.
 */
#include "sound/SoundId.h"

namespace {

// In SoundId order; some files serve two ids, each loaded into its own buffer.
constexpr const char* kSoundFiles[kSoundIdCount] = {
    "sounds/shot1.wav",     "sounds/shot2.wav",      "sounds/shot3.wav",   "sounds/shot4.wav",
    "sounds/shot5.wav",     "sounds/hit1.wav",       "sounds/hit2.wav",    "sounds/explode1.wav",
    "sounds/explode2.wav",  "sounds/explode3.wav",   "sounds/biggun1.wav", "sounds/biggun2.wav",
    "sounds/shot3.wav",     "sounds/rocket1.wav",    "sounds/rocket1.wav", "sounds/misslebeep.wav",
    "sounds/thrust.wav",    "sounds/pickup.wav",     "sounds/button.wav",  "sounds/button.wav",
    "sounds/vampire.wav",   "sounds/hyperspace.wav", "sounds/button.wav",  "sounds/alert.wav",
    "sounds/missilein.wav", "sounds/vampire.wav",    "sounds/shot0.wav",   "sounds/specshield.wav",
    "sounds/minedrop.wav",  "sounds/repulsor.wav",   "sounds/leech.wav",   "sounds/warpweb.wav",
    "sounds/emp.wav",       "sounds/ion.wav",        "sounds/mirv.wav",    "sounds/warpin.wav",
    "sounds/warpout.wav",
};

}  // namespace

const char* SoundFileName(std::int32_t id) {
    // The check guards the array index: -1 and 37 answer null, 36 answers "sounds/warpout.wav".
    // Ids 2 and 12 both answer "sounds/shot3.wav".
    if (id < 0 || id >= kSoundIdCount) return nullptr;
    return kSoundFiles[id];
}
