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
//
// Prints "fakepeer: ok" and exits 0 when every check held; else prints what failed, exit 1.
#include <enet/enet.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/Version.h"
#include "net/NetMessageType.h"
#include "net/NetMessages.h"
#include "ships/ShipData.h"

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
    void Check(const ENetPacket* packet, int channel) {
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
        // A missile's launch and explosion go reliably, its state updates do not.
        MsgMissileState missile;
        if (info->type == NetMessageType::MissileState &&
            Decode(packet->data + 6, length, NetDecodeLimits{}, missile))
            expected = MissileStateIsReliable(missile.missile);
        if (reliable != expected)
            Fail(std::string(info->name) + (reliable ? " sent reliably" : " sent unreliably"));
    }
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: korvane_fake_peer <port> hostile | idle <n> <seconds> | join "
                     "<seconds>\n");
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
    if (code == 0 && std::strcmp(argv[2], "hostile") == 0) std::printf("fakepeer: ok\n");
    enet_deinitialize();
    return code;
}
