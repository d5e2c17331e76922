#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

// The ship classes, read once at start from "shipdata\shiplist.txt" and one key:value file
// per class. Everything else reads a class by its index 0..ShipDataCount-1.

constexpr int kMaxShipClasses = 32;

// One ship class. Text fields are NUL-terminated inside their own arrays; vectors are in the
// model's own space.
struct ShipDataRecord {
    char ShipName[64];         // display name; also selects the class's special ability
    char ShipModelFile[128];   // model name handed to the model library
    char Texture[64];          // skin replacing one texture of the model; empty: the model's own
    std::int32_t NumGunPorts;  // gun ports in use, 1..4
    platform::Vec3 Gunport1Pos;
    platform::Vec3 Gunport2Pos;
    platform::Vec3 Gunport3Pos;
    platform::Vec3 Gunport4Pos;
    bool GunCycle;         // the ports fire in turn instead of together
    std::int32_t GunType;  // laser type (texture cell of the bolts)
    std::int32_t shieldMax;
    std::int32_t HealthMax;    // at least 1
    std::int32_t shieldRegen;  // shield points per regeneration tick
    std::int32_t NumEngines;   // engines with exhaust flames, 0..2
    platform::Vec3 Engine1Pos;
    platform::Vec3 Engine2Pos;
    // The eleven flight constants, copied as one block into every ship of the class.
    float Mass;
    float MaxThrust;
    float MaxAB;           // counts only in the checksum
    float ManeuverThrust;  // stored multiplied by pi
    float MaxVelocity;
    float MaxAngular;  // radians per second (the file gives half-turns per second)
    float spacedrag;
    float SpaceAngularDrag;
    platform::Vec3 CockpitPosition;
    bool playable;            // offered to players in the ship choice
    std::int32_t BossShip;    // 0 for an ordinary class, else the key FindBossShip looks for
    std::int16_t pilotClass;  // key "class": 0 Beginner, 1 Intermediate, 2 Advanced
    char desc[1024];          // description shown in the ship choice
};

// The class table (zero at program start) and how many of its records are loaded.
extern ShipDataRecord ShipData[kMaxShipClasses];
extern std::int32_t ShipDataCount;

// True when index names a loaded class (0..ShipDataCount-1).
bool IsShipClass(int index);

// Empties the table: every record zero, no classes, the checksum not computed.
void ClearShipData();

// Fills the table from "shipdata\shiplist.txt" in the current folder: one class file name
// per line, each read from "shipdata\<name>". A line shorter than 4 characters with its line
// end (or the end of the file) ends the list; a file that cannot be read is skipped and its
// record index offered to the next line; at most 32 classes. Then computes the checksum.
// A missing list leaves no classes.
void LoadShipList();

// Reads one class file into record index; false (record untouched) when the file cannot be
// read or the index is outside the table. Missing keys give 0, false or an empty skin;
// a missing ShipName, ShipModelFile, desc or vector leaves that field as it was. Gun ports
// are kept to 1..4, engines to 0..2, HealthMax to at least 1, and a MaxAngular of 0 or less
// takes the default turn rate 1.2566371.
bool LoadShipFile(int index, const char* path);

// The 16-bit sum over the gameplay fields of the loaded classes that host and client
// compare. ComputeShipChecksum computes and caches it; GetShipChecksum answers the cached
// value, computing it first when it has not been computed yet.
std::uint16_t ComputeShipChecksum();
std::uint16_t GetShipChecksum();

// A random ordinary (non-boss) class: one draw, r = Random() mod n over the n ordinary
// classes, answering the r-th of them in index order. 0 without a draw when there is none.
int PickRandomShip();

// The first class whose BossShip equals key; 0 when none does.
int FindBossShip(int key);

// The next playable class after current, wrapping; 0 when no other class is playable.
int NextPlayableShip(int current);
