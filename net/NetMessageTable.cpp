#include "net/NetMessageType.h"

namespace {

// Chat, scores and the leaving notice go reliably: a lost kill text, score table or
// farewell is never repaired by a later message. Missile launches and explosions go
// reliably too (see MissileStateIsReliable); missile state updates do not.
constexpr NetMessageInfo kTable[] = {
    // type, name, size, channel, R from host, R from client, host takes, client takes
    {NetMessageType::RequestEntry, "MsgRequestEntry", 76, 0, true, true, true, false},
    {NetMessageType::ShipUpdate, "MsgShipUpdate", 92, 2, false, false, true, true},
    {NetMessageType::PlayerLeft, "MsgPlayerLeft", 8, 0, true, false, true, true},
    {NetMessageType::PlayerInfo, "MsgPlayerInfo", 80, 0, true, true, false, true},
    {NetMessageType::LaserFire, "MsgLaserFire", 44, 1, false, false, true, true},
    {NetMessageType::Chat, "MsgChat", 12, 5, true, true, true, true},
    {NetMessageType::MissileFireRequest, "MsgMissileFireRequest", 12, 1, false, false, true, false},
    {NetMessageType::MissileState, "MsgMissileState", 64, 1, false, false, false, true},
    {NetMessageType::Respawn, "MsgRespawn", 48, 0, true, true, false, true},
    {NetMessageType::DamageEffect, "MsgDamageEffect", 12, 3, true, true, false, true},
    {NetMessageType::KillReport, "MsgKillReport", 8, 3, true, true, true, false},
    {NetMessageType::Scores, "MsgScores", 140, 4, true, true, false, true},
    {NetMessageType::PickupList, "MsgPickupList", 8, -1, false, false, false, true},
    {NetMessageType::PickupEvent, "MsgPickupEvent", 28, 6, true, true, false, true},
    {NetMessageType::Leaving, "MsgLeaving", 8, 0, true, true, true, true},
    {NetMessageType::FireSpecialRequest, "MsgFireSpecialRequest", 80, 1, false, false, true, false},
    {NetMessageType::SpecialEffect, "MsgSpecialEffect", 24, 1, true, true, false, true},
    {NetMessageType::MineEvent, "MsgMineEvent", 40, 1, true, true, false, true},
    {NetMessageType::GravWellHit, "MsgGravWellHit", 20, 8, true, true, false, true},
    {NetMessageType::NameChange, "MsgNameChange", 40, 8, true, true, true, true},
    {NetMessageType::ShipChange, "MsgShipChange", 8, 8, true, true, true, true},
    {NetMessageType::GameSetup, "MsgGameSetup", 808, 0, true, true, false, true},
};

}  // namespace

std::span<const NetMessageInfo> NetMessageTable() {
    return kTable;
}

const NetMessageInfo* FindNetMessageInfo(std::int32_t type) {
    for (const NetMessageInfo& info : kTable) {
        if (static_cast<std::int32_t>(info.type) == type) return &info;
    }
    return nullptr;
}
