#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include <enet/enet.h>

#include "net/EnetTransport.h"
#include "net/SocketLayer.h"
#include "net/ZORLNet.h"
#include "platform/clock/SystemClock.h"

namespace {

constexpr std::uint32_t kLoopback = 0x0100007F;  // 127.0.0.1 in network byte order

struct Side {
    EnetTransport* enet = nullptr;
    std::unique_ptr<ZORLNet> net;
    std::vector<std::unique_ptr<ZNMessage>> got;

    Side() {
        auto t = std::make_unique<EnetTransport>();
        enet = t.get();
        net = std::make_unique<ZORLNet>(std::move(t));
    }
    void Poll() {
        while (auto m = net->GetMessage()) got.push_back(std::move(m));
    }
    int Count(std::uint8_t kind) const {
        int n = 0;
        for (const auto& m : got) n += m->kind == kind;
        return n;
    }
};

// Services both sides until `done` holds or the time runs out; answers `done`.
bool PumpUntil(Side& a, Side& b, const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        a.Poll();
        b.Poll();
        if (done()) return true;
        platform::SleepMilliseconds(1);
    }
    a.Poll();
    b.Poll();
    return done();
}

class EnetLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0: the system picks a free one, which the client is then set up with.
        ASSERT_TRUE(host.net->Setup(0, false));
        port = host.enet->BoundPort();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(client.net->Setup(port, true));
    }
    // The client links up; answers its peer index of the host and fills hostPeer with the
    // host's index of the client.
    int Link() {
        const int server = client.net->Connect(kLoopback);
        EXPECT_GE(server, 0);
        EXPECT_TRUE(PumpUntil(host, client, [&] {
            return host.Count(ZNMessageConnect) >= 1 && client.Count(ZNMessageConnect) >= 1;
        }));
        for (const auto& m : host.got) {
            if (m->kind == ZNMessageConnect) hostPeer = m->peer;
        }
        host.got.clear();
        client.got.clear();
        return server;
    }

    Side host;
    Side client;
    std::uint16_t port = 0;
    int hostPeer = -1;
};

TEST_F(EnetLoopbackTest, ClientConnectsAndBothSeeTheLink) {
    const int server = Link();
    ASSERT_GE(server, 0);
    ASSERT_GE(hostPeer, 0);
    EXPECT_TRUE(client.net->IsConnected(server));
    EXPECT_TRUE(host.net->IsConnected(hostPeer));
    // Asking again for the same address and port answers the same peer, no second link.
    EXPECT_EQ(client.net->Connect(kLoopback), server);
    PumpUntil(
        host, client, [] { return false; }, 200);
    EXPECT_EQ(host.Count(ZNMessageConnect), 0);
}

TEST_F(EnetLoopbackTest, ReliableAndUnreliableMessagesArriveFramed) {
    const int server = Link();
    const std::uint8_t reliable[] = {6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::uint8_t unreliable[] = {2, 0, 0, 0, 9, 9, 9, 9};
    ASSERT_TRUE(client.net->Send(server, 5, sizeof reliable, reliable, true));
    const std::uint32_t first = ZORLNet::SendSequence();
    ASSERT_TRUE(client.net->Send(server, 2, sizeof unreliable, unreliable, false));
    ASSERT_TRUE(host.net->Send(hostPeer, 0, sizeof reliable, reliable, true));
    ASSERT_TRUE(PumpUntil(host, client, [&] {
        return host.Count(ZNMessageData) >= 2 && client.Count(ZNMessageData) >= 1;
    }));
    const ZNMessage* r = nullptr;
    const ZNMessage* u = nullptr;
    for (const auto& m : host.got) {
        if (m->kind != ZNMessageData) continue;
        EXPECT_EQ(m->peer, hostPeer);
        if (m->length == sizeof reliable) r = m.get();
        if (m->length == sizeof unreliable) u = m.get();
    }
    ASSERT_TRUE(r && u);
    EXPECT_EQ(r->sequence, first);
    EXPECT_EQ(u->sequence, static_cast<std::uint32_t>(first + 1));
    EXPECT_EQ(0, std::memcmp(r->Payload(), reliable, sizeof reliable));
    EXPECT_EQ(0, std::memcmp(u->Payload(), unreliable, sizeof unreliable));
    EXPECT_EQ(client.got.back()->length, sizeof reliable);
}

TEST_F(EnetLoopbackTest, OversizedPacketIsRefusedWithoutMovingTheSequence) {
    const int server = Link();
    std::vector<std::uint8_t> big(EnetTransport::kMaximumPacketSize, 1);
    const std::uint32_t before = ZORLNet::SendSequence();
    EXPECT_FALSE(
        client.net->Send(server, 0, static_cast<std::uint16_t>(big.size()), big.data(), true));
    EXPECT_EQ(ZORLNet::SendSequence(), before);
}

TEST_F(EnetLoopbackTest, AnswerSentBeforeTheCloseArrivesFirst) {
    Link();
    std::vector<std::uint8_t> answer(808, 0);
    answer[0] = 127;
    ASSERT_TRUE(host.net->Send(hostPeer, 0, static_cast<std::uint16_t>(answer.size()),
                               answer.data(), true));
    host.net->Disconnect(hostPeer);
    ASSERT_TRUE(PumpUntil(host, client, [&] { return client.Count(ZNMessageDisconnect) == 1; }));
    ASSERT_EQ(client.got.size(), 2u);
    EXPECT_EQ(client.got[0]->kind, ZNMessageData);
    EXPECT_EQ(client.got[0]->length, 808);
    EXPECT_EQ(client.got[1]->kind, ZNMessageDisconnect);
    ASSERT_TRUE(PumpUntil(host, client, [&] { return host.Count(ZNMessageDisconnect) == 1; }));
    EXPECT_FALSE(host.net->IsConnected(hostPeer));
}

TEST_F(EnetLoopbackTest, ClosedPeerIndexTakesANewLink) {
    const int server = Link();
    const int firstPeer = hostPeer;
    const std::uint32_t firstLink = host.net->Incarnation(firstPeer);
    client.net->Disconnect(server);
    ASSERT_TRUE(PumpUntil(host, client, [&] {
        return host.Count(ZNMessageDisconnect) == 1 && client.Count(ZNMessageDisconnect) == 1;
    }));
    EXPECT_FALSE(client.net->IsConnected(server));
    EXPECT_FALSE(host.net->IsConnected(firstPeer));
    host.got.clear();
    client.got.clear();
    Link();
    EXPECT_EQ(hostPeer, firstPeer);
    EXPECT_NE(host.net->Incarnation(hostPeer), firstLink);
}

TEST_F(EnetLoopbackTest, SilentPeerTimesOut) {
    host.enet->SetPeerTimeout(4, 200, 400);
    Link();
    // The client vanishes without closing its link.
    client.net.reset();
    Side unused;
    ASSERT_TRUE(PumpUntil(
        host, unused, [&] { return host.Count(ZNMessageDisconnect) == 1; }, 5000));
    EXPECT_FALSE(host.net->IsConnected(hostPeer));
}

TEST_F(EnetLoopbackTest, NoListenerMeansNoLink) {
    Side lonely;
    ASSERT_TRUE(lonely.net->Setup(port, true));
    host.net.reset();  // nobody listens on the port any more
    const int peer = lonely.net->Connect(kLoopback);
    ASSERT_GE(peer, 0);
    PumpUntil(
        lonely, client, [] { return false; }, 300);
    EXPECT_EQ(lonely.Count(ZNMessageConnect), 0);
    EXPECT_FALSE(lonely.net->IsConnected(peer));
    const std::uint8_t payload[4] = {1, 0, 0, 0};
    EXPECT_FALSE(lonely.net->Send(peer, 0, 4, payload, true));
}

// A peer that does not share our packet limit: its oversized packet is refused by the host
// before it is reassembled, and the host goes on serving other peers.
TEST_F(EnetLoopbackTest, HostRefusesPacketsOverItsLimitFromAnyPeer) {
    ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(raw, nullptr);
    ENetAddress to{};
    to.host = kLoopback;
    to.port = port;
    ENetPeer* peer = enet_host_connect(raw, &to, 2, 0);
    ASSERT_NE(peer, nullptr);
    const auto serviceRaw = [&] {
        ENetEvent e;
        while (enet_host_service(raw, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        }
    };
    ASSERT_TRUE(PumpUntil(host, client, [&] {
        serviceRaw();
        return host.Count(ZNMessageConnect) == 1 && peer->state == ENET_PEER_STATE_CONNECTED;
    }));
    std::vector<std::uint8_t> big(6 + 20000, 0x5A);
    big[4] = static_cast<std::uint8_t>(20000 & 0xFF);
    big[5] = static_cast<std::uint8_t>(20000 >> 8);
    ASSERT_EQ(enet_peer_send(peer, 0,
                             enet_packet_create(big.data(), big.size(), ENET_PACKET_FLAG_RELIABLE)),
              0);
    enet_host_flush(raw);
    PumpUntil(
        host, client,
        [&] {
            serviceRaw();
            return false;
        },
        300);
    EXPECT_EQ(host.Count(ZNMessageData), 0);

    host.got.clear();
    const int server = Link();
    const std::uint8_t payload[] = {2, 0, 0, 0};
    ASSERT_TRUE(client.net->Send(server, 2, sizeof payload, payload, true));
    EXPECT_TRUE(PumpUntil(host, client, [&] {
        serviceRaw();
        return host.Count(ZNMessageData) == 1;
    }));
    enet_host_destroy(raw);
}

TEST(EnetUseCountTest, OnlyTheLastObjectStopsEnet) {
    const int base = EnetTransport::UseCount();
    ASSERT_EQ(base, 0) << "another transport is alive";
    {
        ZORLNet first;
        EXPECT_EQ(EnetTransport::UseCount(), 1);
        {
            ZORLNet second;
            EXPECT_EQ(EnetTransport::UseCount(), 2);
        }
        EXPECT_EQ(EnetTransport::UseCount(), 1);
        // ENet still works for the survivor.
        EXPECT_TRUE(first.Setup(0, false));
    }
    EXPECT_EQ(EnetTransport::UseCount(), 0);
}

TEST(EnetSetupTest, PortInUseFailsSetup) {
    ZORLNet a;
    auto t = std::make_unique<EnetTransport>();
    EnetTransport* enet = t.get();
    ZORLNet owner(std::move(t));
    ASSERT_TRUE(owner.Setup(0, false));
    EXPECT_FALSE(a.Setup(enet->BoundPort(), false));
    EXPECT_FALSE(a.HostCreated());
}

}  // namespace
