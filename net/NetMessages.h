#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/NetMessageType.h"
#include "platform/math/Vec3.h"

// The game's messages as plain records, and their wire form: little-endian, packed, each
// field at a fixed offset from the start of the message, every byte a sender does not fill
// zero. Encode writes a message; Decode takes one from a received payload only when it is
// long enough and every field is valid (indices in range, codes known, floats finite, texts
// terminated), copying names and texts with their printable characters only. A rejected
// message is traced and leaves the output record unchanged.

constexpr int kNetShipCount = 40;     // ship indices 0..39
constexpr int kNetSlotCount = 32;     // player slots 0..31 (= ship index)
constexpr int kNetMineCount = 26;     // mine slots 0..25
constexpr int kNetMissileCount = 32;  // missile slots 0..31
constexpr int kNetPickupCount = 32;   // pickups in a pickup block
constexpr int kNetNameSize = 32;      // a name field: 31 characters and the terminator
constexpr int kNetGameNameSize = 64;
// The longest chat text (the longest typed line), without its terminator.
constexpr int kMaxChatText = 1024;
constexpr std::size_t kMaxNetMessageSize = 12 + kMaxChatText + 1;

struct ShipPlacement {  // 36 bytes
    platform::Vec3 position;
    platform::Vec3 forward;
    platform::Vec3 up;
};

struct ShipMotion {  // 36 bytes
    platform::Vec3 velocity;
    platform::Vec3 force;
    platform::Vec3 angularVelocity;
};

struct PickupEntry {        // 16 bytes
    std::uint8_t type = 0;  // PowerUpType, or above 100 for a pickup that is gone
    platform::Vec3 position;
};

struct PickupBlock {         // 4 + 32 x 16 bytes
    std::uint8_t count = 0;  // 0..32; entries past it are sent as zeros
    PickupEntry entries[kNetPickupCount];
};

struct NetLaserShot {  // 36 bytes
    platform::Vec3 start;
    platform::Vec3 velocity;
    float life = 0.0f;
    std::int32_t damage = 0;
    std::uint8_t textureCell = 0;  // 0..7
    std::uint8_t gunPort = 0;
};

struct NetMissileRecord {    // 56 bytes
    std::uint16_t slot = 0;  // 0..31
    std::uint8_t kind = 0;   // MissileKind
    std::uint8_t event = 0;  // 1 launch, 2 and 3 explode, else a state update
    std::int16_t owner = 0;
    std::int16_t target = -1;
    platform::Vec3 position;
    platform::Vec3 forward;
    platform::Vec3 up;
    platform::Vec3 velocity;
};

struct NetMineRecord {  // 28 bytes
    platform::Vec3 position;
    platform::Vec3 velocity;
    std::int16_t netTag = 0;
};

// Answers of MsgGameSetup other than a slot.
constexpr std::int16_t kEntryGameFull = -1;
constexpr std::int16_t kEntryMismatch = -2;
constexpr std::int16_t kEntryBanned = -3;

struct MsgRequestEntry {  // type 1
    char name[kNetNameSize] = {};
    std::uint16_t protocolVersion = 0;
    std::int16_t shipChecksum = 0;
    std::uint16_t shipType = 0;
    std::int16_t teamWish = 0;  // only the lowest bit counts
};

struct MsgGameSetup {  // type 127
    char name[kNetNameSize] = {};
    std::int16_t answer = 0;  // a slot 0..31, or a refusal below 0
    // Ship, team and placement mean something only when the answer is a slot (zeros else).
    std::int16_t shipType = 0;
    std::int16_t team = 0;  // -1 free-for-all
    std::int16_t difficulty = 0;
    ShipPlacement placement;
    char gameName[kNetGameNameSize] = {};
    bool teamGame = false;
    std::int32_t battlefield = 0;
    PickupBlock pickups;
    std::int32_t scores[kNetSlotCount] = {};
    std::int32_t teamScores[2] = {};
};

struct MsgPlayerInfo {  // type 4
    char name[kNetNameSize] = {};
    std::int16_t slot = 0;
    std::int16_t shipType = 0;
    std::int16_t team = -1;
    bool standaloneServer = false;  // the slot is a host that flies no ship
    ShipPlacement placement;
};

struct MsgShipUpdate {  // type 2
    std::int32_t ship = 0;
    ShipPlacement placement;
    ShipMotion motion;
    std::int16_t shields = 0;
    std::int16_t hull = 0;
    std::int32_t status = 0;  // ShipNetStatus bits
};

struct MsgPlayerLeft {  // type 3
    std::int32_t slot = 0;
};

struct MsgLaserFire {  // type 5
    std::int32_t ship = 0;
    NetLaserShot shot;
};

struct MsgChat {                  // type 6
    std::int32_t senderSlot = 0;  // below 0: a system text
    bool raw = false;             // shown without a sender prefix
    char text[kMaxChatText + 1] = {};
};

struct MsgMissileFireRequest {  // type 8
    std::int32_t ship = 0;
    std::int16_t target = -1;
    std::uint16_t kind = 0;
};

struct MsgMissileState {  // type 9
    std::int32_t owner = 0;
    NetMissileRecord missile;
};

struct MsgRespawn {  // type 10
    std::int32_t ship = 0;
    std::uint16_t shipType = 0;
    ShipPlacement placement;
};

struct MsgDamageEffect {  // type 13
    std::int16_t ship = 0;
    std::int16_t damageType = 0;
    std::int16_t amount = 0;
    std::int16_t attacker = -1;
};

struct MsgKillReport {  // type 14
    std::int16_t destroyed = 0;
    std::int16_t destroyer = -1;  // the same ship or below 0 for a suicide
};

struct MsgScores {  // type 15
    std::int32_t scores[kNetSlotCount] = {};
    std::int32_t teamScores[2] = {};
};

struct MsgPickupList {  // type 16
    PickupBlock pickups;
};

struct MsgPickupEvent {  // type 17
    std::uint8_t pickup = 0;
    PickupEntry entry;
    // The ship that took it; -1 when it (re)appeared (255 on the wire; any value of 100 or
    // more reads as none).
    std::int16_t ship = -1;
};

struct MsgLeaving {  // type 18
    std::int16_t slot = 0;
    std::int16_t hostEnding = 0;  // 1 from a host ending the game
};

struct MsgFireSpecialRequest {  // type 19
    std::int16_t ship = 0;
    std::int16_t target = -1;
    ShipPlacement placement;
    ShipMotion motion;
};

struct MsgSpecialEffect {  // type 20
    std::int16_t ship = 0;
    std::uint8_t specialType = 0;
    platform::Vec3 point;
    std::int16_t target = -1;
};

enum : std::uint8_t {
    kMineUpdate = 0,
    kMineLaunched = 1,
    kMineExplode = 2,
};

struct MsgMineEvent {  // type 21
    std::int16_t mine = 0;
    std::uint8_t event = kMineUpdate;
    // Launch only (zeros otherwise).
    std::int16_t owner = 0;
    std::int16_t ownerTeam = 0;
    NetMineRecord record;
};

struct MsgGravWellHit {  // type 22
    std::int16_t ship = 0;
    platform::Vec3 kick;
};

struct MsgNameChange {  // type 23
    std::int16_t slot = 0;
    char name[kNetNameSize] = {};
};

struct MsgShipChange {  // type 24
    std::int16_t slot = 0;
    std::int16_t shipType = 0;
};

// One encoded message.
struct NetBytes {
    std::array<std::uint8_t, kMaxNetMessageSize> bytes{};
    std::uint16_t size = 0;
    const std::uint8_t* data() const { return bytes.data(); }
};

// What a decoder checks ship types against.
struct NetDecodeLimits {
    int shipClassCount = 32;
};

// The type at the start of a payload; false when it is shorter than 4 bytes.
bool ReadNetMessageType(const std::uint8_t* payload, std::size_t size, std::int32_t& type);

// Launches and explosions go reliably, state updates not.
bool MissileStateIsReliable(const NetMissileRecord& missile);

NetBytes Encode(const MsgRequestEntry& m);
NetBytes Encode(const MsgGameSetup& m);
NetBytes Encode(const MsgPlayerInfo& m);
NetBytes Encode(const MsgShipUpdate& m);
NetBytes Encode(const MsgPlayerLeft& m);
NetBytes Encode(const MsgLaserFire& m);
// The text is cut to kMaxChatText characters.
NetBytes Encode(const MsgChat& m);
NetBytes Encode(const MsgMissileFireRequest& m);
NetBytes Encode(const MsgMissileState& m);
NetBytes Encode(const MsgRespawn& m);
NetBytes Encode(const MsgDamageEffect& m);
NetBytes Encode(const MsgKillReport& m);
NetBytes Encode(const MsgScores& m);
// The count is held to 32; only counted entries are written.
NetBytes Encode(const MsgPickupList& m);
NetBytes Encode(const MsgPickupEvent& m);
NetBytes Encode(const MsgLeaving& m);
NetBytes Encode(const MsgFireSpecialRequest& m);
NetBytes Encode(const MsgSpecialEffect& m);
NetBytes Encode(const MsgMineEvent& m);
NetBytes Encode(const MsgGravWellHit& m);
NetBytes Encode(const MsgNameChange& m);
NetBytes Encode(const MsgShipChange& m);

bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgRequestEntry& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgGameSetup& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgPlayerInfo& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgShipUpdate& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgPlayerLeft& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgLaserFire& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgChat& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgMissileFireRequest& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgMissileState& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgRespawn& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgDamageEffect& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgKillReport& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgScores& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgPickupList& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgPickupEvent& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgLeaving& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgFireSpecialRequest& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgSpecialEffect& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgMineEvent& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgGravWellHit& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgNameChange& out);
bool Decode(const std::uint8_t* payload, std::size_t size, const NetDecodeLimits& limits,
            MsgShipChange& out);
