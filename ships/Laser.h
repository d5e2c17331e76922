#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

class LaserShot;

// A ship's laser gun, held by its ShipSystems: gun ports, fire interval, energy cost and the
// look of its bolts. Every bolt, fired here or received from another machine, comes from the
// laser-shot pool and goes onto the Game's list of flying bolts.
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

    // A port's offset turned by the ship's rotation (as a direction) plus the ship's position.
    // A port outside 0..3 counts as the ship's position.
    void GetPortWorldPos(platform::Vec3& out, int port, const platform::Vec3& shipPosition,
                         const platform::Matrix4& shipRotation) const;
    // One trigger pull along direction: answers the weapon energy the caller draws, 0 when
    // nothing was fired. A pull inside the interval changes nothing; any other pull restarts
    // the interval, also when too little energy or an empty pool then refuses it. Alternate
    // mode fires the next port in turn; every-port mode fires each port and costs them all
    // even when the pool runs dry part way.
    float Fire(const platform::Matrix4& shipRotation, float weaponEnergy,
               const platform::Vec3& shipVelocity, const platform::Vec3& shipPosition,
               const platform::Vec3& direction, int damage);
    // The bolt of a received laser-fire record on this laser. A port outside 0..portCount-1
    // or an empty pool drops the record and leaves the laser as it was; otherwise the port
    // flashes and the next alternate port follows it.
    void FireFromNet(const platform::Vec3& start, const platform::Vec3& velocity, float life,
                     int damage, int cell, int port);
    // The class's gun: ports, GunCycle, the low 16 bits of GunType as the bolt cell, the
    // class interval 0.2 s and the cost 1.0 per port; colour, speed and life stay.
    void SetupFromClass(int shipClass);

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

private:
    // One bolt from port p onto the Game's list; false when the pool is empty.
    bool MakeBolt(int port, const platform::Vec3& start, const platform::Vec3& velocity, float life,
                  int damage);
};

// The sound of a trigger pull by the bolt cell: cells 1..4 shots 2..5, cell 5 the big gun 2
// for players and 1 for AI pilots, cell 6 the other way round, any other cell shot 1.
int LaserFireSound(int cell, bool aiPilot);

// The look of a bolt in cell 0..7 of "laser2.bmp" (4 columns, 2 rows).
void ApplyLaserCell(LaserShot& shot, int cell);
