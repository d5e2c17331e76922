// A hostile peer for a real hosting game, on libenet, run from a copy of the game folder
// (it reads the ship data there for the entry request's checksum).
//
//   korvane_fake_peer <port> hostile   malformed, forged and out-of-range packets before and
//                                      after a valid entry; the host must answer the entry,
//                                      keep relaying, and every message it sends must have
//                                      its type's size, channel and reliability
//   korvane_fake_peer <port> idle <n> <seconds>
//                                      n links that never ask to enter, held open
//   korvane_fake_peer <port> join <seconds>
//                                      links up, asks to enter and prints how long after
//                                      its link request the set-up came; then holds the
//                                      link for the seconds given
//   korvane_fake_peer <port> record <seconds> [diamonds]
//                                      enters a host's game with AI pilots (bringing in AI
//                                      ships of every special it checks) and records what the
//                                      host sends until every check has what it needs, for at
//                                      most <seconds>: every missile announced before its
//                                      states and exploding once, MIRV and special mines
//                                      announced, specials announced, and damage effects for
//                                      ships of its own parked beside AI ring and laser-beam
//                                      ships (and under saucers, with "diamonds")
//
// Prints "fakepeer: ok" and exits 0 when every check held; else prints what failed, exit 1.
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Version.h"
#include "net/NetMessageType.h"
#include "net/NetMessages.h"
#include "ships/ShipData.h"
#include "ships/SpecialAbility.h"
#include "ships/SpecialType.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

int g_failures = 0;

void Fail(const std::string& what) {
    std::printf("fakepeer: FAIL %s\n", what.c_str());
    ++g_failures;
}

Bytes Frame(const NetBytes& m, std::uint32_t sequence) {
    Bytes p(6 + m.size);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    p[4] = static_cast<std::uint8_t>(m.size);
    p[5] = static_cast<std::uint8_t>(m.size >> 8);
    std::memcpy(p.data() + 6, m.data(), m.size);
    return p;
}

// A message of a type with every field zero, as long as its table says.
NetBytes Forged(NetMessageType type) {
    const NetMessageInfo* info = FindNetMessageInfo(static_cast<std::int32_t>(type));
    NetBytes b;
    b.size = info ? info->size : 8;
    const auto t = static_cast<std::int32_t>(type);
    std::memcpy(b.bytes.data(), &t, 4);
    return b;
}

void PutFloat(NetBytes& b, std::size_t at, float v) {
    std::memcpy(b.bytes.data() + at, &v, 4);
}

void PutI32(NetBytes& b, std::size_t at, std::int32_t v) {
    std::memcpy(b.bytes.data() + at, &v, 4);
}

// Every packet from the host: its header's length is the payload's, its type known, and
// it has its type's size, channel and reliability.
void CheckFromHost(const ENetPacket* packet, int channel) {
    const std::size_t n = packet->dataLength;
    if (n < 10) return Fail("a packet of " + std::to_string(n) + " bytes from the host");
    const std::size_t length = packet->data[4] | (packet->data[5] << 8);
    if (length != n - 6) return Fail("a header length that is not the payload's");
    std::int32_t type = 0;
    std::memcpy(&type, packet->data + 6, 4);
    const NetMessageInfo* info = FindNetMessageInfo(type);
    if (!info) return Fail("an unknown type " + std::to_string(type) + " from the host");
    const bool chat = info->type == NetMessageType::Chat;
    if (chat ? length <= info->size : length != info->size)
        Fail(std::string(info->name) + " of " + std::to_string(length) + " bytes");
    if (channel != info->channel) Fail(std::string(info->name) + " on the wrong channel");
    const bool reliable = (packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
    bool expected = info->reliableFromHost;
    if (info->type == NetMessageType::MissileState) {
        // Launches and explosions go reliably, state updates not.
        NetMissileRecord record;
        record.event = packet->data[6 + 11];
        expected = MissileStateIsReliable(record);
    }
    if (reliable != expected)
        Fail(std::string(info->name) + (reliable ? " sent reliably" : " sent unreliably"));
}

struct Link {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    std::uint32_t sequence = 1;
    std::vector<Bytes> received;
    bool disconnected = false;

    void Send(const Bytes& p, int channel = 0, bool reliable = true) {
        ENetPacket* packet =
            enet_packet_create(p.data(), p.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0)
            enet_packet_destroy(packet);
        enet_host_flush(host);
    }
    void SendMessage(const NetBytes& m, int channel = 0, bool reliable = true) {
        Send(Frame(m, sequence++), channel, reliable);
    }
    // Services the link for a time, checking every packet the host sends.
    void Service(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            ENetEvent e;
            while (enet_host_service(host, &e, 10) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    Check(e.packet, e.channelID);
                    received.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
                    enet_packet_destroy(e.packet);
                } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                    disconnected = true;
                }
            }
        }
    }
    void Check(const ENetPacket* packet, int channel) { CheckFromHost(packet, channel); }
    // The received messages of a type.
    std::vector<Bytes> Of(NetMessageType type) const {
        std::vector<Bytes> out;
        for (const Bytes& p : received) {
            std::int32_t t = 0;
            std::memcpy(&t, p.data() + 6, 4);
            if (t == static_cast<std::int32_t>(type)) out.push_back(p);
        }
        return out;
    }
};

bool Open(Link& link, ENetHost* host, std::uint16_t port) {
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    link.host = host;
    link.peer = enet_host_connect(host, &address, 9, 0);
    if (!link.peer) return false;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        ENetEvent e;
        if (enet_host_service(host, &e, 50) > 0 && e.type == ENET_EVENT_TYPE_CONNECT) return true;
    }
    return false;
}

NetBytes EntryRequest() {
    MsgRequestEntry m;
    std::snprintf(m.name, sizeof m.name, "FakePeer");
    m.protocolVersion = static_cast<std::uint16_t>(GetProtocolVersion());
    m.shipChecksum = static_cast<std::int16_t>(GetShipChecksum());
    return Encode(m);
}

// The answered slot of the last MsgGameSetup, checked to be an 808-byte acceptance on
// channel 0; -1 without one.
int AnsweredSlot(const Link& link) {
    const auto setups = link.Of(NetMessageType::GameSetup);
    if (setups.empty()) return -1;
    const Bytes& p = setups.back();
    if (p.size() != 6 + 808) Fail("MsgGameSetup is not 808 bytes");
    std::int16_t answer = 0;
    std::memcpy(&answer, p.data() + 6 + 36, 2);
    return answer;
}

// Packets that are no well-formed message at all, and every host-to-client type forged.
void SendGarbage(Link& link, int ownSlot) {
    link.Send({});
    link.Send({1, 2, 3, 4, 5});
    link.Send({9, 0, 0, 0, 0, 0});
    link.Send({9, 0, 0, 0, 100, 0, 2, 0, 0, 0, 1, 2});
    for (NetMessageType type :
         {NetMessageType::PlayerInfo, NetMessageType::MissileState, NetMessageType::Respawn,
          NetMessageType::DamageEffect, NetMessageType::Scores, NetMessageType::PickupList,
          NetMessageType::PickupEvent, NetMessageType::SpecialEffect, NetMessageType::MineEvent,
          NetMessageType::GravWellHit, NetMessageType::GameSetup})
        link.SendMessage(Forged(type));
    link.SendMessage(Forged(static_cast<NetMessageType>(7)));
    link.SendMessage(Forged(static_cast<NetMessageType>(200)));

    // Out-of-range indices and ships that are not the sender's.
    for (std::int32_t ship : {-1, 40, 99, 0}) {
        NetBytes update = Forged(NetMessageType::ShipUpdate);
        PutI32(update, 4, ship);
        PutFloat(update, 24, 1.0f);
        PutFloat(update, 40, 1.0f);
        link.SendMessage(update, 2, false);
    }
    NetBytes left = Forged(NetMessageType::PlayerLeft);
    PutI32(left, 4, 0);  // the host's own slot
    link.SendMessage(left);
    NetBytes leaving = Forged(NetMessageType::Leaving);
    leaving.bytes[4] = 0;  // the host's slot, with the host-ending flag
    leaving.bytes[6] = 1;
    link.SendMessage(leaving);

    if (ownSlot < 0) return;
    // The own ship with NaN and infinite placements.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        NetBytes update = Forged(NetMessageType::ShipUpdate);
        PutI32(update, 4, ownSlot);
        PutFloat(update, 12, bad);
        PutFloat(update, 24, 1.0f);
        PutFloat(update, 40, 1.0f);
        link.SendMessage(update, 2, false);
    }
    // Chat without a terminator, with its length past the payload, with the raw flag.
    MsgChat chat;
    chat.senderSlot = ownSlot;
    std::snprintf(chat.text, sizeof chat.text, "no terminator");
    NetBytes open = Encode(chat);
    open.bytes[open.size - 1] = 'X';
    link.SendMessage(open, 5);
    NetBytes past = Encode(chat);
    past.bytes[8] = 200;
    link.SendMessage(past, 5);
    chat.raw = true;
    std::snprintf(chat.text, sizeof chat.text, "raw line");
    link.SendMessage(Encode(chat), 5);
}

int Hostile(std::uint16_t port) {
    ENetHost* host = enet_host_create(nullptr, 1, 9, 0, 0);
    Link link;
    if (!host || !Open(link, host, port)) {
        Fail("no link to the host");
        return 1;
    }
    SendGarbage(link, -1);
    link.Service(0.5);
    if (!link.received.empty()) Fail("the host answered packets from a link without an entry");

    link.SendMessage(EntryRequest());
    link.Service(1.5);
    const int slot = AnsweredSlot(link);
    if (slot < 0) Fail("no entry after the garbage");

    SendGarbage(link, slot);
    link.Service(0.5);
    // The raw line comes back as a plain line; the host is still relaying.
    MsgChat chat;
    chat.senderSlot = slot;
    std::snprintf(chat.text, sizeof chat.text, "fake peer still here");
    link.SendMessage(Encode(chat), 5);
    link.Service(1.0);
    bool relayed = false;
    for (const Bytes& p : link.Of(NetMessageType::Chat)) {
        if (p[6 + 10] != 0) Fail("the host relayed a raw chat line");
        const std::string text(p.begin() + 6 + 12, p.end());
        relayed = relayed || text.find("fake peer still here") != std::string::npos;
        if (text.find("no terminatoX") != std::string::npos)
            Fail("the host relayed a chat text without a terminator");
    }
    if (!relayed) Fail("the host did not relay a valid chat line after the garbage");

    // Asking again gets the same slot.
    link.received.clear();
    link.SendMessage(EntryRequest());
    link.Service(1.0);
    if (AnsweredSlot(link) != slot) Fail("a repeated entry request got another slot");
    if (link.disconnected) Fail("the host dropped the link");

    enet_peer_disconnect(link.peer, 0);
    link.Service(0.5);
    enet_host_destroy(host);
    return g_failures == 0 ? 0 : 1;
}

int Join(std::uint16_t port, double hold) {
    ENetHost* host = enet_host_create(nullptr, 1, 9, 0, 0);
    Link link;
    const auto start = Clock::now();
    if (!host || !Open(link, host, port)) {
        Fail("no link to the host");
        if (host) enet_host_destroy(host);
        return 1;
    }
    link.SendMessage(EntryRequest());
    int slot = -1;
    const auto end = start + std::chrono::seconds(10);
    while (slot < 0 && Clock::now() < end && !link.disconnected) {
        link.Service(0.01);
        slot = AnsweredSlot(link);
    }
    const double taken = std::chrono::duration<double>(Clock::now() - start).count();
    if (slot < 0) {
        Fail("no set-up within 10 s");
    } else {
        std::printf("fakepeer: set-up after %.3f s in slot %d\n", taken, slot);
        std::fflush(stdout);
        link.Service(hold);
    }
    enet_peer_disconnect(link.peer, 0);
    link.Service(0.3);
    enet_host_destroy(host);
    return g_failures == 0 ? 0 : 1;
}

int Idle(std::uint16_t port, int count, double seconds) {
    ENetHost* host = enet_host_create(nullptr, static_cast<size_t>(count), 9, 0, 0);
    if (!host) return 1;
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    for (int i = 0; i < count; ++i) enet_host_connect(host, &address, 9, 0);
    int connected = 0, dropped = 0;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        ENetEvent e;
        while (enet_host_service(host, &e, 10) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) ++connected;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) ++dropped;
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        }
    }
    std::printf("fakepeer: %d linked, %d dropped by the host\n", connected, dropped);
    enet_host_destroy(host);
    return 0;
}

// ---- record: a client of a host with AI pilots that records the host's weapon traffic ----

using platform::Vec3;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The special a class flies with, by its name as the ship data gives it.
SpecialType SpecialOfClass(int shipClass) {
    if (shipClass < 0 || shipClass >= ShipDataCount) return SpecialUninitialised;
    return SpecialForShipName(ShipData[shipClass].ShipName).type;
}

// The largest class by its model's name is unknown here; the boss classes are the big ones.
int ParkingClass() {
    for (int i = 0; i < ShipDataCount; ++i)
        if (std::strcmp(ShipData[i].ShipName, "Dominator") == 0) return i;
    return 0;
}

// One of the fake peer's own links into the game.
struct Entrant {
    ENetPeer* peer = nullptr;
    bool linked = false;
    bool closed = false;
    int slot = -1;  // the answered slot; -1 before the answer
    std::uint32_t sequence = 1;
    ShipPlacement placement;
    // A parker waits beside AI ships of one special for a damage effect of that special.
    SpecialType waitsFor = SpecialNone;
    int rank = 0;     // among the parkers of its special
    int turns = 0;    // how often it went on to the next ship
    int beside = -1;  // the ship it parks beside
    double besideSince = 0.0;
    bool hit = false;
};

struct Sighting {
    ShipPlacement placement;
    Vec3 velocity;
    double at = -1.0;
};

struct MissileTrack {
    bool live = false;
    bool announced = false;
    double launchedAt = 0.0;
    int kind = 0;
    int owner = -1;
};

struct Stamp {  // something a ship did, and when
    double at = 0.0;
    int ship = -1;
    int code = 0;  // a special type, a missile kind, a mine slot, a damage type, a record event
    int amount = 0;
    int other = -1;  // a damage effect's attacker, a special's target, a MIRV's ms of flight
    float distance = -1.0f;  // from a MIRV's explosion to its target's last place
};

// Whether a parker had the damage effect of its special: one from a ship of that special
// shortly after the ship announced it.
bool DamageOfSpecial(SpecialType special, const Stamp& d) {
    // The beam's EMP 30, the ring's 100, a diamond's 50 a size (an EMP missile does 50, an
    // explosive one 65).
    if (special == SpecialLaserBeam) return d.code == 2 && d.amount == 30;
    if (special == SpecialRing) return d.code == 0 && d.amount == 100;
    return d.code == 0 && d.amount % 50 == 0 && d.amount > 0 && d.amount <= 150;
}

double SpecialWindow(SpecialType special) {
    if (special == SpecialRing) return 2.5;
    if (special == SpecialLaserBeam) return 4.0;
    return 60.0;
}

// A MIRV whose life (4.5 s) ran out, with room in the mine pool for its three mines. One
// that hit a model has record event 3; one whose fuse went off near its target ends within
// some 20 of the target's place (as last heard, so up to some 50 off).
bool MirvRanOut(const Stamp& end) {
    return end.code == 2 && end.other >= 4400 && end.distance > 80.0f &&
           end.amount <= kNetMineCount - 3;
}

class Recorder {
public:
    Recorder(std::uint16_t port, bool diamonds) : m_port(port), m_diamonds(diamonds) {}
    ~Recorder() {
        if (m_host) enet_host_destroy(m_host);
    }
    int Run(double seconds);

private:
    Entrant* Enter(int shipClass);
    void Leave(Entrant& e);
    void Pump(double seconds);
    void Receive(Entrant& e, const ENetPacket* packet);
    void Record(std::int32_t type, const std::uint8_t* payload, std::size_t size);
    void RecordMissile(const MsgMissileState& m);
    void RecordMine(const MsgMineEvent& m);
    void SendUpdates();
    void Park(Entrant& e);
    bool OursOrHost(int slot) const;
    bool IsAi(int slot) const {
        return slot > 0 && slot < kNetSlotCount && !OursOrHost(slot) && m_class[slot] >= 0;
    }
    std::vector<std::vector<SpecialType>> Missing() const;
    void Reroll(double until);
    bool Done() const;
    int MinesAround(const Stamp& end) const;
    void Check();
    double Now() const { return SecondsSince(m_start); }

    std::uint16_t m_port;
    bool m_diamonds;
    ENetHost* m_host = nullptr;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastUpdate = Clock::now();
    std::vector<std::unique_ptr<Entrant>> m_entrants;
    Entrant* m_main = nullptr;
    double m_enteredAt = 0.0;
    int m_class[kNetShipCount];
    int m_infoCount[kNetShipCount] = {};
    Sighting m_seen[kNetShipCount];
    MissileTrack m_missiles[kNetMissileCount];
    double m_mineHeard[kNetMineCount];
    std::vector<Stamp> m_launches;  // missile launches: code = kind
    // MIRV explosions: code = the record's event, amount = mines live then.
    std::vector<Stamp> m_mirvEnds;
    std::vector<Stamp> m_mines;     // mines launched: code = mine slot
    std::vector<Stamp> m_specials;  // special effects: code = special type
    std::vector<Stamp> m_damage;    // damage effects on our own ships
    int m_explosions = 0;
    int m_rerolls = 0;
};

bool Recorder::OursOrHost(int slot) const {
    if (slot == 0) return true;
    for (const auto& e : m_entrants)
        if (!e->closed && e->slot == slot) return true;
    return false;
}

Entrant* Recorder::Enter(int shipClass) {
    ENetAddress address;
    enet_address_set_host(&address, "127.0.0.1");
    address.port = m_port;
    auto e = std::make_unique<Entrant>();
    // Links that left wait for their close before the peer takes their place again.
    const double until = Now() + 5.0;
    while (!(e->peer = enet_host_connect(m_host, &address, 9, 0)) && Now() < until) Pump(0.05);
    if (!e->peer) {
        std::printf("fakepeer: no free link to open\n");
        return nullptr;
    }
    Entrant* entrant = e.get();
    e->peer->data = entrant;
    // The first link records: from its entry on, as the host tells it of every ship.
    if (!m_main) m_main = entrant;
    m_entrants.push_back(std::move(e));
    while (!entrant->linked && !entrant->closed && Now() < until) Pump(0.02);
    if (!entrant->linked) {
        std::printf("fakepeer: a link was not answered\n");
        return nullptr;
    }
    MsgRequestEntry m;
    std::snprintf(m.name, sizeof m.name, "FakePeer%zu", m_entrants.size());
    m.protocolVersion = static_cast<std::uint16_t>(GetProtocolVersion());
    m.shipChecksum = static_cast<std::int16_t>(GetShipChecksum());
    m.shipType = static_cast<std::uint16_t>(shipClass);
    const NetBytes entry = Encode(m);
    Bytes p = Frame(entry, entrant->sequence++);
    ENetPacket* packet = enet_packet_create(p.data(), p.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(entrant->peer, 0, packet) != 0) enet_packet_destroy(packet);
    while (entrant->slot < 0 && !entrant->closed && Now() < until + 5.0) Pump(0.02);
    if (entrant->slot < 0) std::printf("fakepeer: an entry request was not answered\n");
    return entrant->slot >= 0 ? entrant : nullptr;
}

void Recorder::Leave(Entrant& e) {
    if (e.closed) return;
    MsgPlayerLeft m;
    m.slot = e.slot;
    const NetBytes left = Encode(m);
    const NetMessageInfo* info =
        FindNetMessageInfo(static_cast<std::int32_t>(NetMessageType::PlayerLeft));
    Bytes p = Frame(left, e.sequence++);
    ENetPacket* packet = enet_packet_create(p.data(), p.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(e.peer, static_cast<enet_uint8>(info ? info->channel : 0), packet) != 0)
        enet_packet_destroy(packet);
    enet_peer_disconnect_later(e.peer, 0);
    e.closed = true;
}

void Recorder::Pump(double seconds) {
    const double until = Now() + seconds;
    do {
        ENetEvent ev;
        while (enet_host_service(m_host, &ev, 2) > 0) {
            auto* e = static_cast<Entrant*>(ev.peer ? ev.peer->data : nullptr);
            if (ev.type == ENET_EVENT_TYPE_CONNECT && e) e->linked = true;
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT && e) {
                if (!e->closed && e == m_main) Fail("the host dropped the recording link");
                e->closed = true;
            }
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                CheckFromHost(ev.packet, ev.channelID);
                if (e) Receive(*e, ev.packet);
                enet_packet_destroy(ev.packet);
            }
        }
        if (std::chrono::duration<double>(Clock::now() - m_lastUpdate).count() >= 0.05) {
            m_lastUpdate = Clock::now();
            SendUpdates();
        }
    } while (Now() < until);
}

void Recorder::Receive(Entrant& e, const ENetPacket* packet) {
    if (packet->dataLength < 10) return;
    const std::uint8_t* payload = packet->data + 6;
    const std::size_t size = packet->dataLength - 6;
    std::int32_t type = 0;
    std::memcpy(&type, payload, 4);
    const NetDecodeLimits limits{ShipDataCount};
    if (type == static_cast<std::int32_t>(NetMessageType::GameSetup)) {
        MsgGameSetup m;
        if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgGameSetup");
        if (m.answer < 0) return Fail("the host refused an entry: " + std::to_string(m.answer));
        if (e.slot < 0) {
            e.slot = m.answer;
            e.placement = m.placement;
            m_class[e.slot] = m.shipType;
        }
        return;
    }
    if (type == static_cast<std::int32_t>(NetMessageType::DamageEffect)) {
        MsgDamageEffect m;
        if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgDamageEffect");
        if (m.ship == e.slot && e.slot >= 0)
            m_damage.push_back({Now(), m.ship, m.damageType, m.amount, m.attacker});
    }
    if (&e == m_main) Record(type, payload, size);
}

void Recorder::Record(std::int32_t type, const std::uint8_t* payload, std::size_t size) {
    const NetDecodeLimits limits{ShipDataCount};
    const double now = Now();
    switch (static_cast<NetMessageType>(type)) {
        case NetMessageType::PlayerInfo: {
            MsgPlayerInfo m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgPlayerInfo");
            m_class[m.slot] = m.shipType;
            ++m_infoCount[m.slot];
            return;
        }
        case NetMessageType::Respawn: {
            MsgRespawn m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgRespawn");
            m_class[m.ship] = m.shipType;
            m_seen[m.ship].placement = m.placement;
            m_seen[m.ship].velocity = Vec3();
            m_seen[m.ship].at = now;
            return;
        }
        case NetMessageType::ShipUpdate: {
            MsgShipUpdate m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgShipUpdate");
            m_seen[m.ship].placement = m.placement;
            m_seen[m.ship].velocity = m.motion.velocity;
            m_seen[m.ship].at = m.hull > 0 ? now : -1.0;
            return;
        }
        case NetMessageType::MissileState: {
            MsgMissileState m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgMissileState");
            return RecordMissile(m);
        }
        case NetMessageType::MineEvent: {
            MsgMineEvent m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgMineEvent");
            return RecordMine(m);
        }
        case NetMessageType::SpecialEffect: {
            MsgSpecialEffect m;
            if (!Decode(payload, size, limits, m)) return Fail("an undecodable MsgSpecialEffect");
            const SpecialType own = m.ship >= 0 && m.ship < kNetShipCount
                                        ? SpecialOfClass(m_class[m.ship])
                                        : SpecialUninitialised;
            if (own != SpecialUninitialised && own != m.specialType)
                Fail("ship " + std::to_string(m.ship) + " announced special " +
                     std::to_string(m.specialType) + ", its class has " + std::to_string(own));
            m_specials.push_back({now, m.ship, m.specialType, 0, m.target});
            return;
        }
        default:
            return;
    }
}

void Recorder::RecordMissile(const MsgMissileState& m) {
    const NetMissileRecord& r = m.missile;
    MissileTrack& t = m_missiles[r.slot];
    const double now = Now();
    const std::string which = "missile slot " + std::to_string(r.slot) + " of ship " +
                              std::to_string(r.owner) + " (kind " + std::to_string(r.kind) + ")";
    // Missiles in flight when the peer entered were announced before it listened.
    const bool early = now < m_enteredAt + 8.0;
    if (r.event == 1) {
        if (t.live) Fail(which + " launched again with no explosion record for the last");
        t = {true, true, now, r.kind, r.owner};
        m_launches.push_back({now, r.owner, r.kind});
        return;
    }
    if (r.event == 2 || r.event == 3) {
        if (!t.live) {
            if (t.announced)
                Fail("a second explosion record for " + which);
            else if (!early)
                Fail("an explosion record for " + which + ", never announced");
            return;
        }
        t.live = false;
        ++m_explosions;
        if (t.kind == 6) {
            int live = 0;
            for (double heard : m_mineHeard) live += heard > now - 0.6 ? 1 : 0;
            float distance = -1.0f;
            if (r.target >= 0 && r.target < kNetShipCount && m_seen[r.target].at >= 0.0) {
                const Sighting& target = m_seen[r.target];
                const Vec3 place = target.placement.position +
                                   target.velocity * static_cast<float>(now - target.at);
                distance = platform::Length(place - r.position);
            }
            m_mirvEnds.push_back({now, t.owner, r.event, live,
                                  static_cast<int>((now - t.launchedAt) * 1000.0), distance});
        }
        return;
    }
    if (!t.live) {
        if (t.announced)
            Fail("a state record for " + which + " after its explosion");
        else if (!early)
            Fail("a state record for " + which + " before any launch record");
    }
}

void Recorder::RecordMine(const MsgMineEvent& m) {
    const double now = Now();
    if (m.event == kMineLaunched) {
        m_mines.push_back({now, m.owner, m.mine});
        m_mineHeard[m.mine] = now;
    } else if (m.event == kMineExplode) {
        m_mineHeard[m.mine] = -100.0;
    } else {
        m_mineHeard[m.mine] = now;
    }
}

void Recorder::SendUpdates() {
    for (const auto& e : m_entrants) {
        if (e->closed || e->slot < 0) continue;
        Park(*e);
        MsgShipUpdate m;
        m.ship = e->slot;
        m.placement = e->placement;
        if (e->beside >= 0) m.motion.velocity = m_seen[e->beside].velocity;
        m.shields = 30000;  // the host believes no more than the ship holds
        m.hull = 30000;
        const NetBytes update = Encode(m);
        Bytes p = Frame(update, e->sequence++);
        ENetPacket* packet = enet_packet_create(p.data(), p.size(), 0);
        if (enet_peer_send(e->peer, 2, packet) != 0) enet_packet_destroy(packet);
    }
    enet_host_flush(m_host);
}

// A parker keeps its ship a little ahead of an AI ship of its special, in its line of fire,
// and moves on to another such ship after a while without the damage it waits for.
void Recorder::Park(Entrant& e) {
    if (e.waitsFor != SpecialNone && !e.hit) {
        for (const Stamp& d : m_damage) {
            if (d.ship != e.slot || d.other < 0 || d.other >= kNetShipCount ||
                SpecialOfClass(m_class[d.other]) != e.waitsFor || !DamageOfSpecial(e.waitsFor, d))
                continue;
            for (const Stamp& s : m_specials)
                if (s.ship == d.other && s.code == e.waitsFor && s.at <= d.at + 0.2 &&
                    s.at > d.at - SpecialWindow(e.waitsFor))
                    e.hit = true;
        }
        if (e.hit) {
            std::printf("fakepeer: ship %d took the damage of special %d at %.1f s\n", e.slot,
                        e.waitsFor, Now());
            for (const auto& other : m_entrants)
                if (other->waitsFor == e.waitsFor) other->hit = true;
        }
    }
    if (e.waitsFor == SpecialNone || e.hit) {
        e.beside = -1;
        return;
    }
    const double now = Now();
    const bool diamond = e.waitsFor == SpecialDiamond;
    const bool stale = e.beside < 0 || m_seen[e.beside].at < now - 1.0 || !IsAi(e.beside) ||
                       SpecialOfClass(m_class[e.beside]) != e.waitsFor;
    // Ring and beam parkers go from one such ship to the next every 15 s; the diamond
    // parkers keep to their saucers, as one large diamond flies at a time. Parkers of one
    // special start at different ships, and where there are fewer ships than parkers, wait
    // at different places beside them.
    const bool turn = !diamond && now - e.besideSince > 15.0;
    if (turn) ++e.turns;
    std::vector<int> candidates;
    for (int i = 0; i < kNetSlotCount; ++i)
        if (IsAi(i) && SpecialOfClass(m_class[i]) == e.waitsFor && m_seen[i].at > now - 0.5)
            candidates.push_back(i);
    const int n = static_cast<int>(candidates.size());
    if (stale || diamond || turn) {
        if (n == 0) {
            e.beside = -1;
            return;
        }
        const int next = candidates[(e.rank + e.turns) % n];
        if (next != e.beside)
            std::printf("fakepeer: ship %d parks beside ship %d (special %d)\n", e.slot, next,
                        e.waitsFor);
        if (next != e.beside || turn) e.besideSince = now;
        e.beside = next;
    }
    const int variant = n > 0 ? (e.rank / n) % 3 : 0;
    // Ahead of a ring or beam ship, in its line of fire; under a saucer, where its diamond
    // comes out, 6 below it, flying down at 70 a second without the saucer's speed.
    const Sighting& s = m_seen[e.beside];
    constexpr float kAhead[] = {30.0f, 50.0f, 20.0f};
    constexpr float kDepths[] = {16.0f, 22.0f, 12.0f};
    const float depth = kDepths[variant];
    const float ahead = e.waitsFor == SpecialRing ? 40.0f : kAhead[variant];
    const Vec3 offset = diamond ? s.placement.up * -depth - s.velocity * ((depth - 6.0f) / 70.0f)
                                : s.placement.forward * ahead;
    const float since = static_cast<float>(now - s.at);
    e.placement.position = s.placement.position + offset + s.velocity * since;
    e.placement.forward = s.placement.forward;
    e.placement.up = s.placement.up;
}

// The specials the checks need among the AI ships, as many ships of each as make them come
// often enough: a MIRV runs its life out only now and then, and one large diamond flies at
// a time.
std::vector<std::vector<SpecialType>> Recorder::Missing() const {
    std::vector<std::pair<std::vector<SpecialType>, int>> needs = {
        {{SpecialRing}, 1},
        {{SpecialLaserBeam}, 2},
        {{SpecialMirv}, 3},
        {{SpecialMine, SpecialMineHyperspace}, 1}};
    if (m_diamonds) needs.push_back({{SpecialDiamond}, 2});
    std::vector<std::vector<SpecialType>> missing;
    for (const auto& [need, count] : needs) {
        int flown = 0;
        for (int s = 0; s < kNetSlotCount; ++s)
            flown += IsAi(s) &&
                     std::find(need.begin(), need.end(), SpecialOfClass(m_class[s])) != need.end();
        for (int i = flown; i < count; ++i) missing.push_back(need);
    }
    return missing;
}

// The host picks the AI ships' classes at random, and again for a slot a player leaves. Links
// of the peer's own enter (taking the lowest AI-held slots) and leave again until an AI ship
// of every special the checks need flies: the last link taken in is the one that leaves, and
// while a special is still missing a new link takes its slot again.
void Recorder::Reroll(double until) {
    std::vector<Entrant*> held;
    while (Now() < until) {
        const std::size_t missing = Missing().size();
        if (missing == 0) break;
        if (held.size() < missing) {
            Entrant* e = Enter(0);
            if (!e) {
                Fail("a link of the peer's own was not taken in");
                break;
            }
            held.push_back(e);
            continue;
        }
        Entrant* top = held.back();
        held.pop_back();
        const int slot = top->slot;
        const int before = m_infoCount[slot];
        Leave(*top);
        const double wait = Now() + 3.0;
        while (m_infoCount[slot] == before && Now() < wait) Pump(0.02);
        ++m_rerolls;
    }
    for (Entrant* e : held) Leave(*e);
}

int Recorder::MinesAround(const Stamp& end) const {
    int n = 0;
    for (const Stamp& m : m_mines) n += m.ship == end.ship && std::fabs(m.at - end.at) < 0.5;
    return n;
}

bool Recorder::Done() const {
    for (const auto& e : m_entrants)
        if (e->waitsFor != SpecialNone && !e->hit) return false;
    bool split = false;
    for (const Stamp& end : m_mirvEnds) split = split || (MirvRanOut(end) && MinesAround(end) >= 3);
    bool mine = false;
    for (const Stamp& s : m_specials)
        mine = mine || s.code == SpecialMine || s.code == SpecialMineHyperspace;
    return split && mine && Now() > m_enteredAt + 20.0;
}

void Recorder::Check() {
    const double now = Now();
    for (int i = 0; i < kNetMissileCount; ++i)
        if (m_missiles[i].live && m_missiles[i].launchedAt < now - 9.0)
            Fail("missile slot " + std::to_string(i) + " of ship " +
                 std::to_string(m_missiles[i].owner) + " had no explosion record in 9 s");
    const auto near = [](const std::vector<Stamp>& list, int ship, double at, auto&& match) {
        int n = 0;
        for (const Stamp& s : list)
            if (s.ship == ship && s.at > at - 0.5 && s.at < at + 0.5 && match(s)) ++n;
        return n;
    };
    const auto any = [](const Stamp&) { return true; };

    int splits = 0;
    for (const Stamp& end : m_mirvEnds) {
        const int mines = MinesAround(end);
        std::printf(
            "fakepeer: MIRV of ship %d ended after %.2f s (record %d), %.0f from its target, %d "
            "mines\n",
            end.ship, end.other / 1000.0, end.code, static_cast<double>(end.distance), mines);
        if (!MirvRanOut(end)) continue;
        ++splits;
        if (mines < 3)
            Fail("a MIRV of ship " + std::to_string(end.ship) + " ran out with " +
                 std::to_string(mines) + " mines announced");
    }
    if (splits == 0) Fail("no MIRV ran its life out");

    int mineSpecials = 0;
    for (const Stamp& s : m_specials) {
        if (s.code != SpecialMine && s.code != SpecialMineHyperspace) continue;
        ++mineSpecials;
        if (near(m_mines, s.ship, s.at, any) == 0)
            Fail("ship " + std::to_string(s.ship) +
                 " fired its mine special with no mine announced");
    }
    if (mineSpecials == 0) Fail("no mine special fired");
    const auto isMineSpecial = [](const Stamp& s) {
        return s.code == SpecialMine || s.code == SpecialMineHyperspace;
    };
    for (const Stamp& mine : m_mines) {
        if (mine.at < m_enteredAt + 8.0) continue;
        if (near(m_mirvEnds, mine.ship, mine.at, any) == 0 &&
            near(m_specials, mine.ship, mine.at, isMineSpecial) == 0)
            Fail("mine " + std::to_string(mine.code) + " of ship " + std::to_string(mine.ship) +
                 " launched with no MIRV split or mine special");
    }
    // The triple-missile special's small missiles come with its announcement.
    const auto isTriple = [](const Stamp& s) { return s.code == SpecialTripleMissiles; };
    for (const Stamp& launch : m_launches)
        if (launch.code == 10 && near(m_specials, launch.ship, launch.at, isTriple) == 0)
            Fail("a small missile of ship " + std::to_string(launch.ship) +
                 " with no triple-missile special announced");

    for (const auto& e : m_entrants)
        if (e->waitsFor != SpecialNone && !e->hit) {
            for (const Stamp& d : m_damage)
                if (d.ship == e->slot)
                    std::printf("fakepeer:   damage %d/%d by %d at %.1f\n", d.code, d.amount,
                                d.other, d.at);
            for (const Stamp& sp : m_specials)
                if (sp.code == e->waitsFor)
                    std::printf("fakepeer:   special %d of ship %d at %.1f\n", sp.code, sp.ship,
                                sp.at);
        }
    for (const auto& e : m_entrants)
        if (e->waitsFor != SpecialNone && !e->hit && e->rank == 0)
            Fail("no ship parked beside special " + std::to_string(e->waitsFor) +
                 " ships had its damage effect");
    if (m_launches.empty()) Fail("no missile launched");
}

int Recorder::Run(double seconds) {
    for (int& c : m_class) c = -1;
    for (double& t : m_mineHeard) t = -100.0;
    m_host = enet_host_create(nullptr, 64, 9, 0, 0);
    if (!m_host) return 2;
    if (!Enter(ParkingClass())) {
        Fail("the host did not take the peer in");
        return 1;
    }
    m_enteredAt = Now();
    Pump(1.0);
    std::vector<SpecialType> parked = {SpecialRing, SpecialLaserBeam, SpecialLaserBeam};
    if (m_diamonds) parked.insert(parked.end(), 6, SpecialDiamond);
    m_main->waitsFor = parked[0];
    for (std::size_t i = 1; i < parked.size(); ++i) {
        Entrant* e = Enter(ParkingClass());
        if (!e) {
            Fail("a parking link was not taken in");
            return 1;
        }
        e->waitsFor = parked[i];
        e->rank = parked[i] == parked[i - 1] ? m_entrants[m_entrants.size() - 2]->rank + 1 : 0;
    }
    Reroll(Now() + 25.0);
    for (const auto& need : Missing())
        Fail("no AI ship flies special " + std::to_string(need.front()) + " after " +
             std::to_string(m_rerolls) + " rerolls");
    std::printf("fakepeer: %d rerolls, parking from %.1f s\n", m_rerolls, Now());
    while (Now() < seconds && !Done()) Pump(0.1);
    Check();
    std::printf(
        "fakepeer: %.1f s, %zu launches, %d explosions, %zu MIRV ends, %zu mines, %zu specials, "
        "%zu damage effects\n",
        Now(), m_launches.size(), m_explosions, m_mirvEnds.size(), m_mines.size(),
        m_specials.size(), m_damage.size());
    for (const auto& e : m_entrants) {
        if (!e->closed) enet_peer_disconnect_later(e->peer, 0);
        e->closed = true;
    }
    Pump(0.5);
    return g_failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: korvane_fake_peer <port> hostile | idle <n> <seconds> | join "
                     "<seconds> | record <seconds> [diamonds]\n");
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
    LoadShipList();
    if (enet_initialize() != 0) return 2;
    int code = 2;
    if (std::strcmp(argv[2], "hostile") == 0) code = Hostile(port);
    if (std::strcmp(argv[2], "idle") == 0 && argc >= 5)
        code = Idle(port, std::atoi(argv[3]), std::atof(argv[4]));
    if (std::strcmp(argv[2], "join") == 0 && argc >= 4) code = Join(port, std::atof(argv[3]));
    const bool record = std::strcmp(argv[2], "record") == 0 && argc >= 4;
    if (record) {
        Recorder recorder(port, argc >= 5 && std::strcmp(argv[4], "diamonds") == 0);
        code = recorder.Run(std::atof(argv[3]));
    }
    if (code == 0 && (record || std::strcmp(argv[2], "hostile") == 0))
        std::printf("fakepeer: ok\n");
    enet_deinitialize();
    return code;
}
