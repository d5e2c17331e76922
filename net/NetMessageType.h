#pragma once

#include <cstdint>
#include <span>

// The i32 at the start of every game message. Numbers not listed carry no message.
enum class NetMessageType : std::int32_t {
    RequestEntry = 1,
    ShipUpdate = 2,
    PlayerLeft = 3,
    PlayerInfo = 4,
    LaserFire = 5,
    Chat = 6,
    MissileFireRequest = 8,
    MissileState = 9,
    Respawn = 10,
    DamageEffect = 13,
    KillReport = 14,
    Scores = 15,
    PickupList = 16,
    PickupEvent = 17,
    Leaving = 18,
    FireSpecialRequest = 19,
    SpecialEffect = 20,
    MineEvent = 21,
    GravWellHit = 22,
    NameChange = 23,
    ShipChange = 24,
    GameSetup = 127,
};

// How one message type travels: its size, channel, reliability and direction.
struct NetMessageInfo {
    NetMessageType type;
    const char* name;
    // The whole message; for MsgChat and MsgPickupList the fixed part before the text or
    // the pickup entries.
    std::uint16_t size;
    // The channel it is sent on; -1 for a message nothing sends.
    std::int8_t channel;
    bool reliableFromHost;
    bool reliableFromClient;
    // The host takes it from clients / clients take it from the host.
    bool fromClient;
    bool fromHost;
};

// Every message type, in type order.
std::span<const NetMessageInfo> NetMessageTable();
// The entry of a type; null for a number without a message.
const NetMessageInfo* FindNetMessageInfo(std::int32_t type);
