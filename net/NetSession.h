#pragma once

#include <cstdint>
#include <functional>

#include "net/NetMessages.h"

class NetMessageHandler;
struct NetSender;
class PlayerTable;
class ZORLNet;
struct ZNMessage;

// The game's side of the protocol: hosting and joining, one sender per message, the
// per-frame message pump that checks every message and hands it to the game's handler,
// the host's relays, and the host's dropping of silent players and of links that never
// ask to enter. The host owns the match; clients talk only to the host, which forwards
// what every player must see. Main thread only.
class NetSession {
public:
    // A host drops a player whose connection has been silent this long.
    static constexpr double kSilenceTimeout = 20.0;
    // A host drops a link that has not asked to enter within this time.
    static constexpr double kEntryTimeout = 5.0;
    // At most this many events per pump; the rest wait for the next frame.
    static constexpr int kMaxEventsPerPump = 256;
    // Leaving as host waits this long for the clients' links to close.
    static constexpr int kLeaveDisconnectMs = 1000;

    NetSession(ZORLNet& net, PlayerTable& players);

    // The game's handler; null: messages are checked and then dropped.
    void SetHandler(NetMessageHandler* handler) { m_handler = handler; }
    // How the leave sequence sleeps (tests step a test clock instead).
    void SetSleep(std::function<void(int ms)> sleep) { m_sleep = std::move(sleep); }

    // Hosting: sets the network layer up on `port` and makes slot 0 the host's own entry
    // (connection -1, the call-sign cut to 31 characters). False, changing nothing else,
    // when the port cannot be opened.
    bool StartHost(std::uint16_t port, const char* playerName);
    // Joining: a client host, the host's address looked up, a link started. False when the
    // network layer cannot be set up or the name does not resolve, or no link can start;
    // the join fails then at once instead of waiting for a time-out.
    bool JoinHost(const char* hostName, std::uint16_t port);
    bool IsConnectedToHost() const;
    // A client closes its link to the host; nothing otherwise.
    void DisconnectFromHost();

    bool IsHosting() const { return m_hosting; }
    bool IsNetStarted() const { return m_netStarted; }
    int ServerConnection() const { return m_serverConnection; }

    // The per-frame pump: every queued event (at most kMaxEventsPerPump), then the host's
    // time-outs.
    void ProcessNetMessages();

    // The network half of the game's leave sequence: the leaving notice, pumps and short
    // waits, the link to the host closed; a host closes every client's link and waits up
    // to kLeaveDisconnectMs for them to go. Disconnect events met on the way do not start
    // a second leave.
    void Leave();

    // Host: the same bytes to every in-use player entry except the local ship's slot (the
    // first sender included, so a client sees its own relayed lines).
    void BroadcastToOthers(int channel, const NetBytes& message, bool reliable);

    // Senders: each builds its message (unfilled bytes zero) and sends it to all others on
    // the host or to the host on a client. A sender meant for one side does nothing on the
    // other. False comes back where a caller needs to know that nothing went out: an entry
    // request, kill report or special request without a link, a chat without text, a
    // host-only broadcast on a client, a game set-up that refused entry. A broadcast that
    // reaches nobody still answers true.
    // shipChecksum: the ship data's checksum, which the host compares with its own.
    bool SendRequestEntry(const char* name, int shipType, int teamWish, int shipChecksum);
    // The answer to an entry request. A refusal closes the link once the answer is there.
    bool SendGameSetup(int connection, const MsgGameSetup& m);
    bool SendPlayerInfo(int connection, const MsgPlayerInfo& m);
    bool SendShipUpdate(const MsgShipUpdate& m);
    // Tells the others a slot is gone, closes its link on the host, frees the entry, shows
    // "%s has left the game." and takes the slot's ship out.
    bool SendPlayerLeft(int slot);
    bool SendLaserFire(int ship, const NetLaserShot& shot);
    bool SendMissileFireRequest(int ship, int target, int kind);
    bool BroadcastMissileLaunch(int owner, const NetMissileRecord& missile);
    bool SendChat(int senderSlot, const char* text);
    bool BroadcastRespawn(int ship, int shipType, const ShipPlacement& placement);
    bool SendKillReport(int destroyed, int destroyer);
    bool BroadcastScores(const MsgScores& m);
    bool BroadcastDamageEffect(int ship, int damageType, int amount, int attacker);
    bool SendFireSpecialRequest(int ship, const ShipPlacement& placement, const ShipMotion& motion,
                                int target);
    bool SendLeaving();
    bool BroadcastSpecialEffect(int ship, int specialType, const platform::Vec3& point, int target);
    bool BroadcastMineLaunched(int mine, int owner, int team, const NetMineRecord& record);
    bool BroadcastMineUpdate(int mine, const NetMineRecord& record, bool explode);
    bool BroadcastGravWellHit(int ship, const platform::Vec3& kick);
    // ship: the ship that took the pickup, or -1 when it (re)appeared.
    bool BroadcastPickupEvent(int pickup, const PickupEntry& entry, int ship);
    bool SendShipChange(int slot, int shipType);
    bool SendNameChange(int slot, const char* name);

private:
    void HandleNode(const ZNMessage& node, double now);
    void Dispatch(std::int32_t type, const std::uint8_t* payload, std::size_t size,
                  std::uint32_t sequence, const NetSender& from);
    void OnChatMessage(MsgChat m);
    void DropSilentPlayers(double now);
    void DropLinksWithoutEntry(double now);
    void LeaveFromPump();
    int LocalShip() const;
    bool SendToServer(int channel, const NetBytes& message, bool reliable);
    // Host: all others; client: the server.
    bool SendFromEither(int channel, const NetBytes& message, bool reliableFromHost,
                        bool reliableFromClient);
    void Pump() { ProcessNetMessages(); }

    ZORLNet& m_net;
    PlayerTable& m_players;
    NetMessageHandler* m_handler = nullptr;
    std::function<void(int)> m_sleep;
    bool m_hosting = false;
    bool m_netStarted = false;
    int m_serverConnection = -1;
    int m_leaving = 0;
    // Host: links up and not yet entered, since when.
    bool m_awaitingEntry[32] = {};
    std::uint32_t m_awaitingIncarnation[32] = {};
    double m_linkUpAt[32] = {};
};

// The game's one session over GetNet and GetPlayerTable.
NetSession& GetNetSession();
