#pragma once

#include <cstdint>

// The special ability of a ship class, shared with the AI, the HUD and the network.
enum SpecialType : std::int32_t {
    SpecialUninitialised = -100,  // the ship has not been set up yet
    SpecialNone = -1,
    SpecialRing = 0,            // expanding fire ring
    SpecialHyperspace = 1,      // hyperspace jump
    SpecialVampire = 2,         // vampire drain
    SpecialShield = 3,          // protective shield
    SpecialMine = 4,            // mine
    SpecialRepulsor = 5,        // repulsor
    SpecialTripleMissiles = 6,  // three small missiles
    SpecialMineHyperspace = 7,  // mine plus hyperspace jump
    SpecialMirv = 8,            // MIRV missile
    SpecialLaserBeam = 9,       // laser beam
    SpecialDiamond = 10,        // diamond
};
