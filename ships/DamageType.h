#pragma once

#include <cstdint>

// The kind of a hit handed to the ship's damage entry. Codes 1, 2, 3, 4, 7 and 8 do no
// shield or hull damage; 0, 5, 6, 9 and every code not listed are plain hits.
enum DamageType : std::int32_t {
    DamagePlain = 0,
    DamageLeech = 1,        // leech missile: power plant off for amount / 10 s
    DamageEmp = 2,          // EMP burst missile: controls off, the ship spins, amount / 10 s
    DamageWarpWeb = 3,      // warp-web missile: manoeuvrability cut for amount / 10 s
    DamageIon = 4,          // ion disruptor missile: special ability off for amount / 10 s
    DamageMindGuard = 7,    // mind-guard device: no damage, the campaign decides
    DamageGravityWell = 8,  // gravity well: EMP effect for amount / 10 s
    DamageHull = 10,        // hull hit: a third of what the shields do not cover
};

// The codes that start a status effect or ask the campaign instead of doing shield or hull
// damage (1, 2, 3, 4, 7 and 8).
constexpr bool IsStatusDamage(DamageType type) {
    return type == DamageLeech || type == DamageEmp || type == DamageWarpWeb || type == DamageIon ||
           type == DamageMindGuard || type == DamageGravityWell;
}
