#pragma once

#include <cstdint>

// The kind of a missile: its model, damage, blast and fuse radius, and the status effect its
// explosion applies (the code goes to the ship's damage entry as its DamageType). Shared with
// the ships' missile stock, the pickups, the HUD and the network records.
enum MissileKind : std::int32_t {
    MissileExplosive = 0,
    MissileLeech = 1,
    MissileEmp = 2,
    MissileWarpWeb = 3,
    MissileIon = 4,
    MissileMirv = 6,       // splits into three mines when its life runs out
    MissileMindGuard = 7,  // turns at half rate; a miss is reported to the Game
    MissileSmall = 10,     // the triple-missile special's
};

// What a kind is made of.
struct MissileKindInfo {
    const char* model;
    std::int32_t damage;
    float blastRadius;
    float fuseDistance;
};

// Whether a code is one of the kinds above.
bool IsMissileKind(int code);
// The kind a code stands for: any code that is not a kind is an explosive missile.
MissileKind ToMissileKind(int code);
// The table entry of a code (of its kind by ToMissileKind).
const MissileKindInfo& GetMissileKindInfo(int code);
