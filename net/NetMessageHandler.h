#pragma once

#include <cstdint>

#include "net/NetMessages.h"

// Who a message came from: the peer index, the link of that index it arrived on, and the
// sender's player slot on this machine (-1 without an entry).
struct NetSender {
    int connection = -1;
    std::uint32_t incarnation = 0;
    int slot = -1;
};

// The game as the message pump sees it. net/ sits below the game, so the game registers
// one object with this interface (NetSession::SetHandler) and the pump reaches the match,
// the ships and the chat box only through it. Every message arrives decoded and checked:
// indices in range, floats finite, texts terminated and printable; on the host, a message
// that names a ship or slot names the sender's own. Handlers may start the leave sequence
// (LeaveMultiplayer); the pump then carries on with the next queued message.
class NetMessageHandler {
public:
    virtual ~NetMessageHandler() = default;

    // State the pump reads.
    virtual int LocalShip() const = 0;             // the ship this machine flies; -1 none
    virtual int ShipClassCount() const = 0;        // ship types below it are valid
    virtual bool AwaitingEntryAnswer() const = 0;  // a client waits for MsgGameSetup
    // Ship 0..31 is in use (alive, exploding or waiting to respawn), flown from another
    // machine and not by an AI pilot: the host drops its player after 20 s of silence.
    virtual bool IsRemotePlayerShip(int ship) const = 0;

    // A line for the chat box in ARGB colour, scrolled into view; also written to the game
    // log when toLog.
    virtual void ShowChat(const char* text, std::uint32_t argb, bool toLog) = 0;
    // The host's once-per-pump turn of the public game announcement.
    virtual void PublicGameTick() = 0;
    // The whole leave sequence (the game's side calls NetSession::Leave).
    virtual void LeaveMultiplayer() = 0;
    // The ship of a slot whose player has gone.
    virtual void DisconnectRemoteShip(int slot) = 0;

    // Host side.
    virtual void OnEntryRequest(const MsgRequestEntry& m, const NetSender& from) = 0;
    virtual void OnMissileLaunchRequest(const MsgMissileFireRequest& m) = 0;
    virtual void OnShipKilled(const MsgKillReport& m) = 0;
    virtual void OnFireSpecialRequest(const MsgFireSpecialRequest& m) = 0;

    // Client side.
    virtual void OnGameSetup(const MsgGameSetup& m) = 0;
    virtual void AddRemoteShip(const MsgPlayerInfo& m) = 0;
    virtual void OnMissileMessage(const MsgMissileState& m) = 0;
    virtual void OnSpecialEffect(const MsgSpecialEffect& m) = 0;
    virtual void ApplyGravWellKick(const MsgGravWellHit& m) = 0;

    // Both sides.
    virtual void UpdateRemoteShip(std::uint32_t sequence, const MsgShipUpdate& m) = 0;
    // The host may hold the shot to what the ship can fire: the relay sends it as left.
    virtual void OnLaserFire(MsgLaserFire& m) = 0;
    virtual void ApplyRespawn(const MsgRespawn& m) = 0;
    virtual void OnDamageEffect(const MsgDamageEffect& m) = 0;
    virtual void OnScores(const MsgScores& m) = 0;
    virtual void SetPickupsFromHost(const PickupBlock& pickups) = 0;
    virtual void OnPickupEvent(const MsgPickupEvent& m) = 0;
    virtual void ApplyMineEvent(const MsgMineEvent& m) = 0;
    virtual void OnNameChange(const MsgNameChange& m) = 0;
    virtual void OnShipChange(const MsgShipChange& m) = 0;
};
