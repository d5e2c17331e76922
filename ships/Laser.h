#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

// A ship's laser gun, held by its ShipSystems: gun ports, fire interval, energy cost and the
// look of its bolts. Firing and the bolts themselves build on this record.
class Laser {
public:
    static constexpr int kMaxPorts = 4;

    Laser() = default;

    // The weapon energy of one trigger pull: shotCost in alternate mode, portCount x
    // shotCost when every port fires at once.
    float GetShotCost() const;
    // Whether the fire interval has passed since the last pull, by the Timer's application
    // time. A clock that went back (now <= lastFire) counts as ready. When restart is set
    // and the laser is ready, the interval restarts now.
    bool IsReady(bool restart);

    std::int32_t nextPort = 0;             // port that fires next in alternate mode
    std::int32_t portCount = 1;            // ports in use, 1..4
    platform::Vec3 ports[kMaxPorts] = {};  // port offsets in ship space
    bool alternate = true;                 // one port per pull, in turn; else all at once
    std::int32_t colour[3] = {255, 255, 255};
    float boltSpeed = 600.0f;        // units per second, added to the ship's velocity
    float boltLife = 1.25f;          // seconds
    float shotCost = 1.0f;           // weapon energy per port fired
    std::int32_t owner = 0;          // ship index stamped on the bolts
    float interval = 0.25f;          // seconds between trigger pulls
    float lastFire = -100.0f;        // application time of the last pull that passed the interval
    std::int16_t textureCell = 0;    // cell 0..7 of the bolt texture
    bool portFlash[kMaxPorts] = {};  // set when the port fires; the ship's effects clear it
};
