// A hosting game under a full match of clients, on loopback.
//
// The host is the game's own network side without the rest of the game: a NetSession over a
// ZORLNet over ENet, with a small handler that gives every entry request the next free slot
// and ignores the rest (the session itself relays ship updates, lasers and chat to every
// other player, as in a real match). The host flies ship 0 and runs 60 frames a second,
// each frame one message pump plus its own ship update every 0.2 s and a laser now and then.
//
// 31 fake clients, each its own ENet host on a second thread, enter the game and then send
// a ship update every 0.2 s, a laser shot every 0.5 s and a chat line every 5 s.
//
// Printed, over the same measured window (after every client has entered):
//   the host thread's CPU time in network work per frame against the frame interval, and
//   the bytes ENet put on and took off the wire at the host against the game-message bytes
//   the host sent and received (the messages themselves, without the 6-byte frame header).
//
// Run with: bench_net [seconds] (10 by default).
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "net/EnetTransport.h"
#include "net/NetMessageHandler.h"
#include "net/NetMessageType.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "net/ZORLNet.h"
#include "platform/clock/ThreadCpuTime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 31;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kShipUpdateSeconds = 0.2;
constexpr double kLaserSeconds = 0.5;
constexpr double kChatSeconds = 5.0;
constexpr std::size_t kFrameHeader = 6;

using platform::ThreadCpuSeconds;

// The ENet transport, counting the game-message bytes that pass through it.
class CountingTransport final : public NetTransport {
public:
    explicit CountingTransport(EnetTransport& enet) : m_enet(enet) {}

    bool Create(std::uint16_t port, bool clientOnly) override {
        return m_enet.Create(port, clientOnly);
    }
    void Destroy() override { m_enet.Destroy(); }
    bool IsCreated() const override { return m_enet.IsCreated(); }
    int Connect(std::uint32_t address, std::uint16_t port) override {
        return m_enet.Connect(address, port);
    }
    bool Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
              bool reliable) override {
        const bool sent = m_enet.Send(peer, channel, bytes, size, reliable);
        if (sent && size > kFrameHeader) {
            sentMessageBytes += size - kFrameHeader;
            ++sentMessages;
        }
        return sent;
    }
    void Disconnect(int peer) override { m_enet.Disconnect(peer); }
    bool Service(TransportEvent& event, std::uint32_t timeoutMs) override {
        const bool got = m_enet.Service(event, timeoutMs);
        if (got && event.kind == TransportEventKind::Receive && event.size > kFrameHeader) {
            receivedMessageBytes += event.size - kFrameHeader;
            ++receivedMessages;
        }
        return got;
    }

    std::uint64_t sentMessageBytes = 0;
    std::uint64_t receivedMessageBytes = 0;
    std::uint64_t sentMessages = 0;
    std::uint64_t receivedMessages = 0;

private:
    EnetTransport& m_enet;
};

// The host's game: entry for everyone while a slot is free, nothing else.
class BenchHandler final : public NetMessageHandler {
public:
    BenchHandler(NetSession& session, PlayerTable& players)
        : m_session(session), m_players(players) {}

    int LocalShip() const override { return 0; }
    int ShipClassCount() const override { return 32; }
    bool AwaitingEntryAnswer() const override { return false; }
    bool IsRemotePlayerShip(int ship) const override { return ship > 0 && ship < 32; }
    void ShowChat(const char*, std::uint32_t, bool) override { ++chatLines; }
    void PublicGameTick() override {}
    void LeaveMultiplayer() override {}
    void DisconnectRemoteShip(int) override {}

    void OnEntryRequest(const MsgRequestEntry& m, const NetSender& from) override {
        MsgGameSetup setup;
        std::snprintf(setup.name, sizeof setup.name, "%s", m.name);
        setup.answer = kEntryGameFull;
        int slot = from.slot;
        for (int s = 1; slot < 0 && s < PlayerTable::kSlotCount; ++s) {
            if (!m_players.IsInUse(s)) slot = s;
        }
        if (slot > 0) {
            m_players.SetPlayer(m.name, slot, from.connection, true, from.incarnation);
            setup.answer = static_cast<std::int16_t>(slot);
            setup.team = -1;
            setup.placement.forward = {0.0f, 1.0f, 0.0f};
            setup.placement.up = {0.0f, 0.0f, 1.0f};
        }
        m_session.SendGameSetup(from.connection, setup);
    }
    void OnMissileLaunchRequest(const MsgMissileFireRequest&) override {}
    void OnShipKilled(const MsgKillReport&) override {}
    void OnFireSpecialRequest(const MsgFireSpecialRequest&) override {}
    void OnGameSetup(const MsgGameSetup&) override {}
    void AddRemoteShip(const MsgPlayerInfo&) override {}
    void OnMissileMessage(const MsgMissileState&) override {}
    void OnSpecialEffect(const MsgSpecialEffect&) override {}
    void ApplyGravWellKick(const MsgGravWellHit&) override {}
    void UpdateRemoteShip(std::uint32_t, const MsgShipUpdate&) override { ++shipUpdates; }
    void OnLaserFire(MsgLaserFire&) override { ++lasers; }
    void ApplyRespawn(const MsgRespawn&) override {}
    void OnDamageEffect(const MsgDamageEffect&) override {}
    void OnScores(const MsgScores&) override {}
    void SetPickupsFromHost(const PickupBlock&) override {}
    void OnPickupEvent(const MsgPickupEvent&) override {}
    void ApplyMineEvent(const MsgMineEvent&) override {}
    void OnNameChange(const MsgNameChange&) override {}
    void OnShipChange(const MsgShipChange&) override {}

    long shipUpdates = 0;
    long lasers = 0;
    long chatLines = 0;

private:
    NetSession& m_session;
    PlayerTable& m_players;
};

MsgShipUpdate ShipUpdate(int ship, double t) {
    MsgShipUpdate m;
    m.ship = ship;
    m.placement.position = {static_cast<float>(t), static_cast<float>(ship), 0.0f};
    m.placement.forward = {0.0f, 1.0f, 0.0f};
    m.placement.up = {0.0f, 0.0f, 1.0f};
    m.motion.velocity = {10.0f, 0.0f, 0.0f};
    m.shields = 100;
    m.hull = 100;
    return m;
}

NetLaserShot LaserShot(double t) {
    NetLaserShot s;
    s.start = {static_cast<float>(t), 0.0f, 0.0f};
    s.velocity = {0.0f, 400.0f, 0.0f};
    s.life = 1.5f;
    s.damage = 10;
    s.textureCell = 2;
    return s;
}

// One fake client: a raw ENet host with one link to the game host.
struct Shared {
    std::uint16_t port = 0;
    std::atomic<int> entered{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> stop{false};
    // What the clients handed to ENet and what reached them: game-message bytes and counts.
    std::atomic<std::uint64_t> sentBytes{0};
    std::atomic<std::uint64_t> sentMessages{0};
    std::atomic<std::uint64_t> receivedBytes{0};
    std::atomic<std::uint64_t> receivedMessages{0};
};

struct FakeClient {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool linked = false;
    int slot = -1;
    std::uint32_t sequence = 1;
    double nextUpdate = 0.0;
    double nextLaser = 0.0;
    double nextChat = 0.0;

    void Send(Shared& shared, const NetBytes& m, NetMessageType type) {
        const NetMessageInfo* info = FindNetMessageInfo(static_cast<std::int32_t>(type));
        std::uint8_t packet[kFrameHeader + kMaxNetMessageSize];
        for (int i = 0; i < 4; ++i) packet[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
        ++sequence;
        packet[4] = static_cast<std::uint8_t>(m.size);
        packet[5] = static_cast<std::uint8_t>(m.size >> 8);
        std::memcpy(packet + kFrameHeader, m.data(), m.size);
        ENetPacket* p =
            enet_packet_create(packet, kFrameHeader + m.size,
                               info->reliableFromClient ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peer, static_cast<enet_uint8>(info->channel), p) != 0) {
            enet_packet_destroy(p);
        } else {
            shared.sentBytes += m.size;
            ++shared.sentMessages;
        }
        enet_host_flush(host);
    }

    // Everything that has arrived; the game setup's answer becomes the slot.
    void Service(Shared& shared) {
        ENetEvent e;
        while (enet_host_service(host, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) linked = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) linked = false;
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const std::uint8_t* d = e.packet->data;
            if (e.packet->dataLength > kFrameHeader) {
                shared.receivedBytes += e.packet->dataLength - kFrameHeader;
                ++shared.receivedMessages;
            }
            std::int32_t type = 0;
            if (e.packet->dataLength >= kFrameHeader + 38) {
                std::memcpy(&type, d + kFrameHeader, 4);
                if (type == static_cast<std::int32_t>(NetMessageType::GameSetup)) {
                    std::int16_t answer = 0;
                    std::memcpy(&answer, d + kFrameHeader + 36, 2);
                    slot = answer;
                }
            }
            enet_packet_destroy(e.packet);
        }
    }
};

void RunClients(Shared& shared) {
    std::vector<FakeClient> clients(kClients);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = shared.port;
    for (FakeClient& c : clients) {
        c.host = enet_host_create(nullptr, 1, ZORLNet::kChannelCount, 0, 0);
        if (c.host) c.peer = enet_host_connect(c.host, &address, ZORLNet::kChannelCount, 0);
        if (!c.peer) {
            shared.failed = true;
            break;
        }
    }
    const auto start = Clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool asked[kClients] = {};
    // Entry: every client links up and asks to enter; 10 s at most.
    while (!shared.failed && !shared.stop && shared.entered < kClients) {
        if (seconds() > 10.0) {
            shared.failed = true;
            break;
        }
        int entered = 0;
        for (int i = 0; i < kClients; ++i) {
            FakeClient& c = clients[i];
            c.Service(shared);
            if (c.linked && !asked[i]) {
                MsgRequestEntry m;
                std::snprintf(m.name, sizeof m.name, "Bench%02d", i + 1);
                c.Send(shared, Encode(m), NetMessageType::RequestEntry);
                asked[i] = true;
            }
            entered += c.slot > 0;
        }
        shared.entered = entered;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Traffic, each client on its own phase.
    const double t0 = seconds();
    for (int i = 0; i < kClients; ++i) {
        clients[i].nextUpdate = t0 + kShipUpdateSeconds * i / kClients;
        clients[i].nextLaser = t0 + kLaserSeconds * i / kClients;
        clients[i].nextChat = t0 + kChatSeconds * i / kClients;
    }
    while (!shared.failed && !shared.stop) {
        const double t = seconds();
        for (FakeClient& c : clients) {
            c.Service(shared);
            if (c.slot <= 0 || !c.linked) continue;
            if (t >= c.nextUpdate) {
                c.Send(shared, Encode(ShipUpdate(c.slot, t)), NetMessageType::ShipUpdate);
                c.nextUpdate += kShipUpdateSeconds;
            }
            if (t >= c.nextLaser) {
                MsgLaserFire m;
                m.ship = c.slot;
                m.shot = LaserShot(t);
                c.Send(shared, Encode(m), NetMessageType::LaserFire);
                c.nextLaser += kLaserSeconds;
            }
            if (t >= c.nextChat) {
                MsgChat m;
                m.senderSlot = c.slot;
                std::snprintf(m.text, sizeof m.text, "Bench%02d: still flying at %.1f s", c.slot,
                              t);
                c.Send(shared, Encode(m), NetMessageType::Chat);
                c.nextChat += kChatSeconds;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (FakeClient& c : clients) {
        if (c.host) enet_host_destroy(c.host);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(runSeconds > 0.0)) {
        std::fprintf(stderr, "usage: bench_net [seconds]\n");
        return 2;
    }

    auto enetOwned = std::make_unique<EnetTransport>();
    EnetTransport& enet = *enetOwned;
    auto counting = std::make_unique<CountingTransport>(enet);
    CountingTransport& counter = *counting;
    ZORLNet net(std::move(counting));
    PlayerTable players;
    NetSession session(net, players);
    BenchHandler handler(session, players);
    session.SetHandler(&handler);
    if (!session.StartHost(0, "BenchHost")) {
        std::fprintf(stderr, "net: could not host on loopback\n");
        return 1;
    }

    Shared shared;
    shared.port = enet.BoundPort();
    std::thread clients(RunClients, std::ref(shared));

    // Entry: the host pumps until every client has its slot.
    const auto entryEnd = Clock::now() + std::chrono::seconds(12);
    while (shared.entered < kClients && !shared.failed && Clock::now() < entryEnd) {
        session.ProcessNetMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (shared.entered < kClients) {
        shared.stop = true;
        clients.join();
        std::fprintf(stderr, "net: only %d of %d clients entered\n", shared.entered.load(),
                     kClients);
        return 1;
    }

    // The measured window.
    const std::uint32_t wireSent0 = enet.TotalSentBytes();
    const std::uint32_t wireReceived0 = enet.TotalReceivedBytes();
    const std::uint64_t hostSent0 = counter.sentMessages;
    const std::uint64_t hostReceived0 = counter.receivedMessages;
    const std::uint64_t messageReceived0 = counter.receivedMessageBytes;
    const std::uint64_t clientSent0 = shared.sentMessages;
    const std::uint64_t clientReceived0 = shared.receivedMessages;
    const std::uint64_t clientReceivedBytes0 = shared.receivedBytes;
    const long updates0 = handler.shipUpdates;
    const long lasers0 = handler.lasers;
    const long chat0 = handler.chatLines;

    const auto start = Clock::now();
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto nextFrame = start;
    double cpu = 0.0;
    double worstFrameCpu = 0.0;
    long frames = 0;
    double nextHostUpdate = 0.0;
    double nextHostLaser = 0.0;
    for (;;) {
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t >= runSeconds) break;
        const double c0 = ThreadCpuSeconds();
        session.ProcessNetMessages();
        if (t >= nextHostUpdate) {
            session.SendShipUpdate(ShipUpdate(0, t));
            nextHostUpdate += kShipUpdateSeconds;
        }
        if (t >= nextHostLaser) {
            session.SendLaserFire(0, LaserShot(t));
            nextHostLaser += kLaserSeconds;
        }
        const double spent = ThreadCpuSeconds() - c0;
        cpu += spent;
        if (spent > worstFrameCpu) worstFrameCpu = spent;
        ++frames;
        nextFrame += frame;
        std::this_thread::sleep_until(nextFrame);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // ENet's counters are 32 bits: the differences stay right across one wrap.
    const std::uint64_t wireSent = static_cast<std::uint32_t>(enet.TotalSentBytes() - wireSent0);
    const std::uint64_t wireReceived =
        static_cast<std::uint32_t>(enet.TotalReceivedBytes() - wireReceived0);
    const std::uint64_t hostSent = counter.sentMessages - hostSent0;
    const std::uint64_t hostReceived = counter.receivedMessages - hostReceived0;
    const std::uint64_t messageReceived = counter.receivedMessageBytes - messageReceived0;
    const bool clientsFailed = shared.failed;
    shared.stop = true;
    clients.join();
    // What the clients took off their links after the window closed was sent in it.
    const std::uint64_t clientSent = shared.sentMessages - clientSent0;
    const std::uint64_t clientReceived = shared.receivedMessages - clientReceived0;
    // The host's outgoing game-message bytes are counted where they arrived: ENet may drop
    // unreliable packets at the sender before they reach the wire.
    const std::uint64_t messageSent = shared.receivedBytes - clientReceivedBytes0;
    if (clientsFailed) {
        std::fprintf(stderr, "net: the fake clients failed\n");
        return 1;
    }

    const double perFrameMs = frames > 0 ? 1000.0 * cpu / static_cast<double>(frames) : 0.0;
    const double cpuRatio = perFrameMs / (1000.0 * kFrameSeconds);
    const std::uint64_t wire = wireSent + wireReceived;
    const std::uint64_t messages = messageSent + messageReceived;
    const double wireRatio =
        messages > 0 ? static_cast<double>(wire) / static_cast<double>(messages) : 0.0;

    std::printf(
        "net: %d clients, %ld frames in %.2f s (%.1f Hz); the host took %ld ship "
        "updates, %ld lasers, %ld chat lines\n",
        kClients, frames, elapsed, static_cast<double>(frames) / elapsed,
        handler.shipUpdates - updates0, handler.lasers - lasers0, handler.chatLines - chat0);
    std::printf(
        "net: host network CPU %.3f ms per frame (worst %.3f ms) of a %.2f ms frame; "
        "ratio %.4f (goal at most 0.06)\n",
        perFrameMs, 1000.0 * worstFrameCpu, 1000.0 * kFrameSeconds, cpuRatio);
    std::printf(
        "net: host to clients %llu messages handed to ENet, %llu arrived; clients to "
        "host %llu handed to ENet, %llu arrived\n",
        static_cast<unsigned long long>(hostSent), static_cast<unsigned long long>(clientReceived),
        static_cast<unsigned long long>(clientSent), static_cast<unsigned long long>(hostReceived));
    std::printf(
        "net: wire bytes %llu (sent %llu, received %llu) for %llu game-message bytes "
        "(sent and arrived %llu, received %llu); ratio %.3f (goal at most 1.3)\n",
        static_cast<unsigned long long>(wire), static_cast<unsigned long long>(wireSent),
        static_cast<unsigned long long>(wireReceived), static_cast<unsigned long long>(messages),
        static_cast<unsigned long long>(messageSent),
        static_cast<unsigned long long>(messageReceived), wireRatio);
    return 0;
}
