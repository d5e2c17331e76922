#pragma once

#include <cstdint>

// The game's sound effects, each loaded at start from its WAV file into the buffer of the
// same number. Callers pass these numbers; buffers 37..63 stay empty.
enum SoundId : std::int32_t {
    SoundShot1 = 0,
    SoundShot2 = 1,
    SoundShot3 = 2,
    SoundShot4 = 3,
    SoundShot5 = 4,
    SoundHit1 = 5,
    SoundHit2 = 6,
    SoundExplode1 = 7,
    SoundExplode2 = 8,
    SoundExplode3 = 9,
    SoundBigGun1 = 10,
    SoundBigGun2 = 11,
    SoundShot3b = 12,
    SoundRocket1 = 13,
    SoundRocketQuiet = 14,  // played at 0.8 of the master gain
    SoundMissileBeep = 15,
    SoundThrust = 16,  // the local ship's engine loop
    SoundPickup = 17,
    SoundButton1 = 18,
    SoundButton2 = 19,
    SoundVampire1 = 20,
    SoundHyperspace = 21,
    SoundMenuSelect = 22,
    SoundAlert = 23,
    SoundMissileIn = 24,
    SoundVampire = 25,
    SoundShot0 = 26,
    SoundSpecShield = 27,
    SoundMineDrop = 28,
    SoundRepulsor = 29,
    SoundLeech = 30,
    SoundWarpWeb = 31,
    SoundEmp = 32,
    SoundIon = 33,
    SoundMirv = 34,
    SoundWarpIn = 35,
    SoundWarpOut = 36,
};

// How many sound effects the game loads, and the size of the buffer table.
constexpr std::int32_t kSoundIdCount = 37;
constexpr std::int32_t kSoundBufferCount = 64;

// The WAV file of a sound effect ("sounds/shot1.wav"); null outside 0..36.
const char* SoundFileName(std::int32_t id);
