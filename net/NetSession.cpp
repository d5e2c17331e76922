/*
 * Runs the multiplayer session over the socket layer for both roles, host and client. Outgoing
 * calls fill a message record, encode it and send it either to the players seated in the table
 * (host) or to the one server connection (client). Incoming nodes are taken by the pump, matched
 * to a player slot by peer and incarnation, filtered by direction and sender, decoded in Dispatch
 * and passed to the handler, with some types relayed by the host. StartHost or JoinHost must
 * succeed in Setup before the pump does anything. The host also drops silent players and links
 * that never ask for entry.
 */
#include "net/NetSession.h"

#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/Timer.h"
#include "core/Version.h"
#include "net/NetMessageHandler.h"
#include "net/NetMessageType.h"
#include "net/PlayerTable.h"
#include "net/SocketLayer.h"
#include "net/ZORLNet.h"
#include "platform/clock/SystemClock.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kRawChat = 0x00FFFF00;
constexpr std::uint32_t kSystemStarChat = 0xFFFFC050;

// The lookup result is dereferenced unchecked, so a type passed here must have an entry in the
// message table. Numbers that come from the network go through FindNetMessageInfo in HandleNode
// instead, where a null result is handled.
const NetMessageInfo& Info(NetMessageType type) {
    return *FindNetMessageInfo(static_cast<std::int32_t>(type));
}

int Channel(NetMessageType type) {
    return Info(type).channel;
}

}  // namespace

// Leave does its waiting through m_sleep, which starts out as the platform's millisecond sleep.
NetSession::NetSession(ZORLNet& net, PlayerTable& players)
    : m_net(net), m_players(players), m_sleep(platform::SleepMilliseconds) {}

// Gives -1 while no handler is set. BroadcastToOthers then skips no slot as the local one, and the
// comparisons with the local ship in Dispatch match no valid slot.
int NetSession::LocalShip() const {
    return m_handler ? m_handler->LocalShip() : -1;
}

// --- start-up and connection ---------------------------------------------------------

bool NetSession::StartHost(std::uint16_t port, const char* playerName) {
    // Setup comes first, so a failure leaves the role, the connection and the player table as they
    // were.
    if (!m_net.Setup(port, false)) return false;
    m_hosting = true;
    m_netStarted = true;
    m_serverConnection = -1;
    std::memset(m_awaitingEntry, 0, sizeof m_awaitingEntry);
    // The table is emptied before the host takes slot 0; the other way round the host would lose
    // its own seat.
    m_players.Clear();
    m_players.SetPlayer(playerName, 0, PlayerTable::kOwnConnection, true);
    return true;
}

bool NetSession::JoinHost(const char* hostName, std::uint16_t port) {
    // The role changes before Setup is tried, so even a failed join leaves the session as a client
    // with no server connection.
    m_hosting = false;
    m_serverConnection = -1;
    if (!m_net.Setup(port, true)) return false;
    const std::optional<std::uint32_t> address = ResolveHostAddress(hostName);
    if (!address) {
        DebugTrace("Could not resolve the host name %s", hostName ? hostName : "");
        return false;
    }
    const std::uint32_t a = *address;
    DebugTrace("Host IDDRESS = %d, port %d", static_cast<int>(a), port);
    // The lowest byte is the first part of the dotted form: for 0x04030201 the four numbers
    // printed are 1, 2, 3 and 4.
    DebugTrace("   (%d.%d.%d.%d)", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24);
    m_netStarted = true;
    // A result of 0 or more is only a connection index. Whether the link is up is asked
    // separately, through IsConnectedToHost.
    m_serverConnection = m_net.Connect(a);
    return m_serverConnection >= 0;
}

bool NetSession::IsConnectedToHost() const {
    return !m_hosting && m_serverConnection >= 0 && m_net.IsConnected(m_serverConnection);
}

// Resetting the index to -1 does two things: SendToServer refuses from here on, and the disconnect
// event that follows no longer matches the server connection in HandleNode, so it does not start
// another leave.
void NetSession::DisconnectFromHost() {
    if (m_hosting || m_serverConnection < 0) return;
    m_net.Disconnect(m_serverConnection);
    m_serverConnection = -1;
}

// --- sending -------------------------------------------------------------------------

void NetSession::BroadcastToOthers(int channel, const NetBytes& message, bool reliable) {
    // On a client this does nothing, so the Broadcast methods without a role check of their own
    // send nothing there and still return true.
    if (!m_hosting) return;
    const int local = LocalShip();
    for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) {
        const PlayerEntry* e = m_players.Entry(slot);
        // Only the host's own slot is left out. A relayed message therefore also goes back to the
        // player who sent it, and the receiving side has to recognise its own.
        if (!e->inUse || slot == local || e->connection < 0) continue;
        // A peer index whose link was replaced belongs to someone else now.
        if (e->incarnation != 0 && m_net.Incarnation(e->connection) != e->incarnation) continue;
        m_net.Send(e->connection, channel, message.size, message.data(), reliable);
    }
}

bool NetSession::SendToServer(int channel, const NetBytes& message, bool reliable) {
    if (m_serverConnection < 0) return false;
    return m_net.Send(m_serverConnection, channel, message.size, message.data(), reliable);
}

// Picks the route by role, with a separate reliability for each direction. The result is true even
// when there was no one to send to, so callers cannot read delivery from it.
bool NetSession::SendFromEither(int channel, const NetBytes& message, bool reliableFromHost,
                                bool reliableFromClient) {
    if (m_hosting) {
        BroadcastToOthers(channel, message, reliableFromHost);
    } else {
        SendToServer(channel, message, reliableFromClient);
    }
    return true;
}

bool NetSession::SendRequestEntry(const char* name, int shipType, int teamWish, int shipChecksum) {
    // Needs a JoinHost that got a connection index; a host never asks for entry.
    if (m_hosting || !m_netStarted || m_serverConnection < 0) return false;
    MsgRequestEntry m;
    std::snprintf(m.name, sizeof m.name, "%s", name ? name : "");
    m.protocolVersion = static_cast<std::uint16_t>(GetProtocolVersion());
    // Only the low 16 bits travel: a checksum of 0x12345 is sent as 0x2345, so it can only be
    // compared with another value cut the same way.
    m.shipChecksum = static_cast<std::int16_t>(shipChecksum);
    m.shipType = static_cast<std::uint16_t>(shipType);
    m.teamWish = static_cast<std::int16_t>(teamWish);
    return SendToServer(Channel(NetMessageType::RequestEntry), Encode(m), true);
}

// False covers a refusal as well as a wrong role. An answer of -1 is sent, the link is closed and
// false comes back; an answer of 5 is sent and gives true, meaning the player is in.
bool NetSession::SendGameSetup(int connection, const MsgGameSetup& m) {
    if (!m_hosting || !m_netStarted) return false;
    const NetBytes b = Encode(m);
    m_net.Send(connection, Channel(NetMessageType::GameSetup), b.size, b.data(), true);
    if (m.answer < 0) {
        // The link closes once the refusal has arrived.
        m_net.Disconnect(connection);
        return false;
    }
    return true;
}

// Goes to one given connection, not through the player table, so the receiver need not be seated
// yet.
bool NetSession::SendPlayerInfo(int connection, const MsgPlayerInfo& m) {
    const NetBytes b = Encode(m);
    m_net.Send(connection, Channel(NetMessageType::PlayerInfo), b.size, b.data(), true);
    return true;
}

bool NetSession::SendShipUpdate(const MsgShipUpdate& m) {
    return SendFromEither(Channel(NetMessageType::ShipUpdate), Encode(m), false, false);
}

// Does the whole removal of a player, not just the message: it tells the other side, closes the
// link, frees the slot and informs the handler. HandleNode, DropSilentPlayers and the Leaving case
// all come through here.
bool NetSession::SendPlayerLeft(int slot) {
    const PlayerEntry* e = m_players.Entry(slot);
    if (!e) return false;
    MsgPlayerLeft m;
    m.slot = slot;
    const NetBytes b = Encode(m);
    const int channel = Channel(NetMessageType::PlayerLeft);
    if (m_hosting) {
        // The broadcast runs while the entry is still in use, so the departing player is among the
        // receivers; its link is closed only afterwards.
        BroadcastToOthers(channel, b, true);
        if (e->inUse && e->connection >= 0) m_net.Disconnect(e->connection, e->incarnation);
    } else if (m_serverConnection >= 0) {
        SendToServer(channel, b, false);
    } else if (e->connection >= 0 && e->connection < ZORLNet::kPeerCount) {
        m_net.Disconnect(e->connection);
    }
    char text[96];
    // The line is built before Free, because e points into the table entry that Free gives up.
    std::snprintf(text, sizeof text, "%s has left the game.", e->name);
    m_players.Free(slot);
    if (m_handler) {
        m_handler->ShowChat(text, kWhite, false);
        m_handler->DisconnectRemoteShip(slot);
    }
    return true;
}

bool NetSession::SendLaserFire(int ship, const NetLaserShot& shot) {
    MsgLaserFire m;
    m.ship = ship;
    m.shot = shot;
    return SendFromEither(Channel(NetMessageType::LaserFire), Encode(m), false, false);
}

bool NetSession::SendMissileFireRequest(int ship, int target, int kind) {
    // A host has nobody to ask, so this counts as done without sending. The request goes
    // unreliably and may be lost.
    if (m_hosting) return true;
    MsgMissileFireRequest m;
    m.ship = ship;
    m.target = static_cast<std::int16_t>(target);
    m.kind = static_cast<std::uint16_t>(kind);
    SendToServer(Channel(NetMessageType::MissileFireRequest), Encode(m), false);
    return true;
}

bool NetSession::BroadcastMissileLaunch(int owner, const NetMissileRecord& missile) {
    MsgMissileState m;
    m.owner = owner;
    m.missile = missile;
    // Reliability follows the record's event: a launch (1) or an explosion (2 or 3) goes reliably,
    // any other event as a state update that may be lost.
    BroadcastToOthers(Channel(NetMessageType::MissileState), Encode(m),
                      MissileStateIsReliable(missile));
    return true;
}

bool NetSession::SendChat(int senderSlot, const char* text) {
    if (!text) return false;
    MsgChat m;
    m.senderSlot = senderSlot;
    // The buffer holds 1025 bytes, so a longer text is cut to 1024 characters and stays
    // terminated. The line is not shown here, and raw keeps its default of false.
    std::snprintf(m.text, sizeof m.text, "%s", text);
    return SendFromEither(Channel(NetMessageType::Chat), Encode(m), true, true);
}

bool NetSession::BroadcastRespawn(int ship, int shipType, const ShipPlacement& placement) {
    MsgRespawn m;
    m.ship = ship;
    m.shipType = static_cast<std::uint16_t>(shipType);
    m.placement = placement;
    BroadcastToOthers(Channel(NetMessageType::Respawn), Encode(m), true);
    return true;
}

bool NetSession::SendKillReport(int destroyed, int destroyer) {
    // Client only. The host accepts the report only if the destroyed ship is the sender's own
    // slot, so a client reports its own loss: slot 3 naming ship 5 is ignored by the check in
    // Dispatch.
    if (m_hosting) return false;
    MsgKillReport m;
    m.destroyed = static_cast<std::int16_t>(destroyed);
    m.destroyer = static_cast<std::int16_t>(destroyer);
    return SendToServer(Channel(NetMessageType::KillReport), Encode(m), true);
}

bool NetSession::BroadcastScores(const MsgScores& m) {
    if (!m_hosting) return false;
    BroadcastToOthers(Channel(NetMessageType::Scores), Encode(m), true);
    return true;
}

bool NetSession::BroadcastDamageEffect(int ship, int damageType, int amount, int attacker) {
    if (!m_hosting) return false;
    MsgDamageEffect m;
    m.ship = static_cast<std::int16_t>(ship);
    m.damageType = static_cast<std::int16_t>(damageType);
    m.amount = static_cast<std::int16_t>(amount);
    m.attacker = static_cast<std::int16_t>(attacker);
    BroadcastToOthers(Channel(NetMessageType::DamageEffect), Encode(m), true);
    return true;
}

bool NetSession::SendFireSpecialRequest(int ship, const ShipPlacement& placement,
                                        const ShipMotion& motion, int target) {
    if (m_hosting) return false;
    DebugTrace("Sending fire special request.");
    MsgFireSpecialRequest m;
    m.ship = static_cast<std::int16_t>(ship);
    m.target = static_cast<std::int16_t>(target);
    m.placement = placement;
    m.motion = motion;
    return SendToServer(Channel(NetMessageType::FireSpecialRequest), Encode(m), false);
}

bool NetSession::SendLeaving() {
    MsgLeaving m;
    m.slot = static_cast<std::int16_t>(LocalShip());
    // The 1 sent by a host makes each client that receives it leave the game too; a 0 only removes
    // the named player.
    m.hostEnding = m_hosting ? 1 : 0;
    return SendFromEither(Channel(NetMessageType::Leaving), Encode(m), true, true);
}

bool NetSession::BroadcastSpecialEffect(int ship, int specialType, const platform::Vec3& point,
                                        int target) {
    MsgSpecialEffect m;
    m.ship = static_cast<std::int16_t>(ship);
    m.specialType = static_cast<std::uint8_t>(specialType);
    m.point = point;
    m.target = static_cast<std::int16_t>(target);
    BroadcastToOthers(Channel(NetMessageType::SpecialEffect), Encode(m), true);
    return true;
}

bool NetSession::BroadcastMineLaunched(int mine, int owner, int team, const NetMineRecord& record) {
    MsgMineEvent m;
    m.mine = static_cast<std::int16_t>(mine);
    m.event = kMineLaunched;
    m.owner = static_cast<std::int16_t>(owner);
    m.ownerTeam = static_cast<std::int16_t>(team);
    m.record = record;
    BroadcastToOthers(Channel(NetMessageType::MineEvent), Encode(m), true);
    return true;
}

// Owner and team stay at zero here, since they have a meaning only in a launch event.
bool NetSession::BroadcastMineUpdate(int mine, const NetMineRecord& record, bool explode) {
    MsgMineEvent m;
    m.mine = static_cast<std::int16_t>(mine);
    m.event = explode ? kMineExplode : kMineUpdate;
    m.record = record;
    BroadcastToOthers(Channel(NetMessageType::MineEvent), Encode(m), true);
    return true;
}

bool NetSession::BroadcastGravWellHit(int ship, const platform::Vec3& kick) {
    MsgGravWellHit m;
    m.ship = static_cast<std::int16_t>(ship);
    m.kick = kick;
    BroadcastToOthers(Channel(NetMessageType::GravWellHit), Encode(m), true);
    return true;
}

bool NetSession::BroadcastPickupEvent(int pickup, const PickupEntry& entry, int ship) {
    if (!m_hosting) return false;
    MsgPickupEvent m;
    // The pickup index is narrowed to 8 bits, so it has to lie in 0..255 to arrive unchanged.
    m.pickup = static_cast<std::uint8_t>(pickup);
    m.entry = entry;
    m.ship = static_cast<std::int16_t>(ship);
    BroadcastToOthers(Channel(NetMessageType::PickupEvent), Encode(m), true);
    return true;
}

bool NetSession::SendShipChange(int slot, int shipType) {
    MsgShipChange m;
    m.slot = static_cast<std::int16_t>(slot);
    m.shipType = static_cast<std::int16_t>(shipType);
    return SendFromEither(Channel(NetMessageType::ShipChange), Encode(m), true, true);
}

bool NetSession::SendNameChange(int slot, const char* name) {
    MsgNameChange m;
    m.slot = static_cast<std::int16_t>(slot);
    std::snprintf(m.name, sizeof m.name, "%s", name ? name : "");
    return SendFromEither(Channel(NetMessageType::NameChange), Encode(m), true, true);
}

// --- the pump ------------------------------------------------------------------------

void NetSession::ProcessNetMessages() {
    if (!m_netStarted) return;
    std::unique_ptr<ZNMessage> node = m_net.GetMessage();
    // One time stamp serves the whole pump. A player heard from in this call has a silence of 0
    // when DropSilentPlayers runs below.
    const double now = TimerAbsoluteSeconds();
    if (m_hosting && m_handler) m_handler->PublicGameTick();
    for (int handled = 0; node;) {
        HandleNode(*node, now);
        node.reset();
        // The limit is tested before the next message is fetched. Fetching first would take a node
        // out of the queue and then lose it on the break.
        if (++handled >= kMaxEventsPerPump) break;
        node = m_net.GetMessage();
    }
    if (m_hosting) {
        // These checks run after the messages, so traffic or an entry request handled in this pump
        // counts before anyone is timed out. They also run when no message came.
        DropSilentPlayers(now);
        DropLinksWithoutEntry(now);
    }
}

void NetSession::HandleNode(const ZNMessage& node, double now) {
    const int peer = node.peer;
    // The lookup uses peer and incarnation together, so a node left over from an earlier link on
    // the same peer index is not credited to the player there now. Any kind of node from a seated
    // player renews its last-heard time.
    const int slot = m_players.FindByLink(peer, node.incarnation);
    if (slot >= 0) m_players.SetLastHeard(slot, now);

    if (node.kind == ZNMessageConnect) {
        // A new link has no slot yet. The host only notes which incarnation came up and when, and
        // DropLinksWithoutEntry later uses both.
        if (m_hosting && peer >= 0 && peer < ZORLNet::kPeerCount) {
            m_awaitingEntry[peer] = true;
            m_awaitingIncarnation[peer] = node.incarnation;
            m_linkUpAt[peer] = now;
        }
        return;
    }
    if (node.kind == ZNMessageDisconnect) {
        // The incarnation must match, or a late close of an old link would end the wait for the
        // newer link on the same index.
        if (peer >= 0 && peer < ZORLNet::kPeerCount &&
            m_awaitingIncarnation[peer] == node.incarnation) {
            m_awaitingEntry[peer] = false;
        }
        if (!m_hosting) {
            // Only the link to the host matters; a close met after leaving is not a reason
            // to leave again.
            if (peer == m_serverConnection) LeaveFromPump();
        } else if (slot >= 0 && slot != LocalShip()) {
            SendPlayerLeft(slot);
            if (m_handler) m_handler->ShowChat("Removing a player.", kRed, false);
        }
        return;
    }

    std::int32_t type = 0;
    const std::uint8_t* payload = node.Payload();
    const std::size_t size = node.length;
    if (!payload || !ReadNetMessageType(payload, size, type)) return;
    const NetMessageInfo* info = FindNetMessageInfo(type);
    bool ignore = false;
    if (!m_hosting) {
        // A client listens only to its host, and only to what a host sends.
        ignore = peer != m_serverConnection || (info && !info->fromHost);
    } else {
        // On the host a link without a slot can get nothing through but an entry request. For the
        // types beyond this point that go to Dispatch, from.slot is therefore 0 or more, except
        // with RequestEntry.
        ignore = (info && !info->fromClient) ||
                 (slot < 0 && type != static_cast<std::int32_t>(NetMessageType::RequestEntry));
    }
    if (ignore) {
        DebugTrace("IGNORED MESSAGE from client %d, type %d", peer, static_cast<int>(type));
        return;
    }
    if (!info) {
        DebugTrace("ERROR (recoverable): Received unknown packet type %d", static_cast<int>(type));
        return;
    }
    Dispatch(type, payload, size, node.sequence, NetSender{peer, node.incarnation, slot});
}

// Each case decodes first and returns without effect if that fails, then checks who may send it,
// then calls the handler. HandleNode has already made sure that the type is in the message table.
void NetSession::Dispatch(std::int32_t type, const std::uint8_t* payload, std::size_t size,
                          std::uint32_t sequence, const NetSender& from) {
    // Without a handler the ship class limit is 0, not the default 32 of the struct.
    const NetDecodeLimits limits{m_handler ? m_handler->ShipClassCount() : 0};
    const int local = LocalShip();
    // On the host a client may speak only for its own slot.
    const auto own = [&](int named) {
        if (!m_hosting || named == from.slot) return true;
        DebugTrace("IGNORED MESSAGE type %d naming slot %d from the connection of slot %d",
                   static_cast<int>(type), named, from.slot);
        return false;
    };
    NetMessageHandler* h = m_handler;
    switch (static_cast<NetMessageType>(type)) {
        case NetMessageType::RequestEntry: {
            MsgRequestEntry m;
            if (!Decode(payload, size, limits, m)) return;
            DebugTrace("I got a request to enter packet!!!!");
            if (h) h->OnEntryRequest(m, from);
            return;
        }
        case NetMessageType::GameSetup: {
            MsgGameSetup m;
            // An answer counts only while the handler is waiting for one, so a repeated or late
            // setup message cannot replace the state of a running game.
            if (!h || !h->AwaitingEntryAnswer() || !Decode(payload, size, limits, m)) return;
            h->OnGameSetup(m);
            return;
        }
        case NetMessageType::ShipUpdate: {
            MsgShipUpdate m;
            if (!Decode(payload, size, limits, m)) return;
            if (m_hosting && m.ship != from.slot) {
                DebugTrace(
                    "Warning! Got a ship update from someone not of that ship (ship %d, "
                    "connection ID %d)",
                    m.ship, from.connection);
                return;
            }
            if (m_hosting && m.ship != local) {
                // The host sends on the decoded record encoded afresh, not the received bytes, so
                // only fields that passed Decode are relayed.
                BroadcastToOthers(Channel(NetMessageType::ShipUpdate), Encode(m), false);
            }
            // The host's relay also returns to the ship's own player, who drops it here. Otherwise
            // its ship would be set back to an older state.
            if (m.ship != local && h) h->UpdateRemoteShip(sequence, m);
            return;
        }
        case NetMessageType::PlayerInfo: {
            MsgPlayerInfo m;
            if (!Decode(payload, size, limits, m) || m.slot == local) return;
            DebugTrace("Player successfully added to game!");
            if (h) h->AddRemoteShip(m);
            return;
        }
        case NetMessageType::LaserFire: {
            MsgLaserFire m;
            if (!Decode(payload, size, limits, m) || !own(m.ship)) return;
            // As with ship updates, the relay brings a player's own shot back; this test keeps it
            // from being handled a second time.
            if (m.ship != local && h) h->OnLaserFire(m);
            if (m_hosting) BroadcastToOthers(Channel(NetMessageType::LaserFire), Encode(m), false);
            return;
        }
        case NetMessageType::Chat: {
            MsgChat m;
            if (!Decode(payload, size, limits, m) || !own(m.senderSlot)) return;
            OnChatMessage(m);
            return;
        }
        case NetMessageType::MissileFireRequest: {
            MsgMissileFireRequest m;
            if (!Decode(payload, size, limits, m) || !own(m.ship)) return;
            if (m.ship != local && h) h->OnMissileLaunchRequest(m);
            return;
        }
        case NetMessageType::MissileState: {
            MsgMissileState m;
            if (Decode(payload, size, limits, m) && h) h->OnMissileMessage(m);
            return;
        }
        case NetMessageType::Respawn: {
            MsgRespawn m;
            if (Decode(payload, size, limits, m) && h) h->ApplyRespawn(m);
            return;
        }
        case NetMessageType::PlayerLeft: {
            MsgPlayerLeft m;
            // On the host the named slot equals from.slot at this point, so it is a seated slot
            // and the entry looked up below exists.
            if (!Decode(payload, size, limits, m) || !own(m.slot) || m.slot == local) return;
            if (m_hosting) {
                BroadcastToOthers(Channel(NetMessageType::PlayerLeft), Encode(m), true);
                const PlayerEntry* e = m_players.Entry(m.slot);
                if (e->inUse && e->connection >= 0) {
                    m_net.Disconnect(e->connection, e->incarnation);
                }
            }
            if (h) h->DisconnectRemoteShip(m.slot);
            return;
        }
        case NetMessageType::DamageEffect: {
            MsgDamageEffect m;
            if (Decode(payload, size, limits, m) && h) h->OnDamageEffect(m);
            return;
        }
        case NetMessageType::KillReport: {
            MsgKillReport m;
            if (!Decode(payload, size, limits, m) || !own(m.destroyed)) return;
            if (h) h->OnShipKilled(m);
            return;
        }
        case NetMessageType::Scores: {
            MsgScores m;
            if (Decode(payload, size, limits, m) && h) h->OnScores(m);
            return;
        }
        case NetMessageType::PickupList: {
            MsgPickupList m;
            if (Decode(payload, size, limits, m) && h) h->SetPickupsFromHost(m.pickups);
            return;
        }
        case NetMessageType::PickupEvent: {
            MsgPickupEvent m;
            if (Decode(payload, size, limits, m) && h) h->OnPickupEvent(m);
            return;
        }
        case NetMessageType::Leaving: {
            MsgLeaving m;
            if (!Decode(payload, size, limits, m) || !own(m.slot)) return;
            // Only a host can end the game; from a client the flag means nothing.
            const bool hostEnding = !m_hosting && m.hostEnding == 1;
            // The host passes the news on as a PlayerLeft message, sent by this call, not as
            // Leaving. On a client it clears the host's slot before the game itself is left.
            SendPlayerLeft(m.slot);
            if (hostEnding) {
                if (h) h->ShowChat("Host is ending the game. Exiting.", kRed, false);
                LeaveFromPump();
            }
            return;
        }
        case NetMessageType::FireSpecialRequest: {
            MsgFireSpecialRequest m;
            if (!Decode(payload, size, limits, m) || !own(m.ship)) return;
            if (h) h->OnFireSpecialRequest(m);
            return;
        }
        case NetMessageType::SpecialEffect: {
            MsgSpecialEffect m;
            if (Decode(payload, size, limits, m) && h) h->OnSpecialEffect(m);
            return;
        }
        case NetMessageType::MineEvent: {
            MsgMineEvent m;
            if (Decode(payload, size, limits, m) && h) h->ApplyMineEvent(m);
            return;
        }
        case NetMessageType::GravWellHit: {
            MsgGravWellHit m;
            if (Decode(payload, size, limits, m) && h) h->ApplyGravWellKick(m);
            return;
        }
        case NetMessageType::NameChange: {
            MsgNameChange m;
            if (!Decode(payload, size, limits, m) || !own(m.slot)) return;
            DebugTrace("NetMessage::Got a namechange message");
            if (h) h->OnNameChange(m);
            return;
        }
        case NetMessageType::ShipChange: {
            MsgShipChange m;
            if (!Decode(payload, size, limits, m) || !own(m.slot)) return;
            DebugTrace("NetMessage::Got a ship change message");
            if (h) h->OnShipChange(m);
            return;
        }
    }
}

// Taken by value because raw may be cleared below, and the changed copy is both shown and relayed.
// On the host the sender is a real slot here, since Dispatch matched it to the connection; a
// system text (sender below 0) thus reaches only clients.
void NetSession::OnChatMessage(MsgChat m) {
    // A player's own line comes back from the host: it was shown when it was typed.
    if (m.senderSlot >= 0 && m.senderSlot == LocalShip()) return;
    // Clients cannot send unprefixed lines.
    if (m_hosting) m.raw = false;
    if (m_handler) {
        if (m.raw) {
            m_handler->ShowChat(m.text, kRawChat, false);
        } else {
            // The 64 extra bytes hold the prefix: with slot 31 and a 31-character name it takes 37
            // characters, so with 1024 of text and the terminator 1062 of the 1088 bytes are used.
            char shown[kMaxChatText + 64];
            std::uint32_t colour = kWhite;
            if (m.senderSlot < 0) {
                std::snprintf(shown, sizeof shown, "* %s", m.text);
                // The star is looked for in the text itself, not in the added prefix: "*hello" is
                // shown as "* *hello" in the star colour, "hello" as "* hello" in white.
                if (m.text[0] == '*') colour = kSystemStarChat;
            } else {
                std::snprintf(shown, sizeof shown, "(%d:%s) %s", m.senderSlot,
                              m_players.Name(m.senderSlot), m.text);
            }
            m_handler->ShowChat(shown, colour, true);
        }
    }
    if (m_hosting) BroadcastToOthers(Channel(NetMessageType::Chat), Encode(m), true);
}

void NetSession::DropSilentPlayers(double now) {
    if (!m_handler) return;
    for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) {
        const PlayerEntry* e = m_players.Entry(slot);
        if (!e->inUse || e->connection < 0 || !m_handler->IsRemotePlayerShip(slot)) continue;
        // Removal frees the slot during the loop, which is fine as each round fetches its entry
        // anew by index. A silence of exactly kSilenceTimeout already counts.
        if (now - e->lastHeard >= kSilenceTimeout) SendPlayerLeft(slot);
    }
}

void NetSession::DropLinksWithoutEntry(double now) {
    for (int peer = 0; peer < ZORLNet::kPeerCount; ++peer) {
        if (!m_awaitingEntry[peer]) continue;
        // The wait ends without a disconnect if the link now has a slot, is down, or was replaced
        // by another incarnation. Only a link that is still the same one and still has no slot can
        // time out.
        if (m_players.FindByLink(peer, m_awaitingIncarnation[peer]) >= 0 ||
            !m_net.IsConnected(peer) || m_net.Incarnation(peer) != m_awaitingIncarnation[peer]) {
            m_awaitingEntry[peer] = false;
        } else if (now - m_linkUpAt[peer] >= kEntryTimeout) {
            DebugTrace("Dropping connection %d: no entry request within %.0f s", peer,
                       kEntryTimeout);
            // Clearing the flag makes the timeout fire once, not again in each pump until the link
            // is down.
            m_awaitingEntry[peer] = false;
            m_net.Disconnect(peer, m_awaitingIncarnation[peer]);
        }
    }
}

void NetSession::LeaveFromPump() {
    // Leave pumps between its steps and can meet another reason to leave there. The counter is
    // above 0 for that whole time, so such a nested call ends here instead of starting the
    // sequence again.
    if (m_leaving > 0) return;
    if (m_handler) {
        m_handler->LeaveMultiplayer();
    } else {
        Leave();
    }
}

// Announces the departure, gives it time to go out, then closes the links. The fixed waits add up
// to 600 ms; a host then waits up to kLeaveDisconnectMs more for its peers to go down.
void NetSession::Leave() {
    ++m_leaving;
    SendLeaving();
    Pump();
    m_sleep(200);
    Pump();
    m_sleep(200);
    DisconnectFromHost();
    // Only a host still sends something here: on a client DisconnectFromHost has just cleared the
    // server connection, so SendToServer refuses.
    SendLeaving();
    Pump();
    m_sleep(200);
    Pump();
    if (m_hosting) {
        for (int peer = 0; peer < ZORLNet::kPeerCount; ++peer) {
            if (m_net.IsConnected(peer)) m_net.Disconnect(peer);
        }
        // Checks all peers every 10 ms and stops early once none is connected. The count covers
        // only the sleeps, and running out of time just ends the wait.
        for (int waited = 0; waited < kLeaveDisconnectMs; waited += 10) {
            bool anyLeft = false;
            for (int peer = 0; peer < ZORLNet::kPeerCount; ++peer) {
                anyLeft = anyLeft || m_net.IsConnected(peer);
            }
            if (!anyLeft) break;
            // The closes are all this wait is for; what else arrives now is dropped.
            while (m_net.GetMessage()) {}
            m_sleep(10);
        }
        // No link from this game may stay marked as waiting for entry, or a later pump would still
        // act on it.
        std::memset(m_awaitingEntry, 0, sizeof m_awaitingEntry);
    }
    --m_leaving;
}

// The one session is built on the first call and tied to the shared net and player table; later
// calls return the same object with its state.
NetSession& GetNetSession() {
    static NetSession session(GetNet(), GetPlayerTable());
    return session;
}
