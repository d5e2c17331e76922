/*
 * Drives ZORLNet through a CaptureTransport that holds scripted link events and records what is
 * sent. Incoming events take effect only when GetMessage or AddMessage runs a pass; outgoing
 * packets are read back from the capture's sent list. The send sequence is static and so outlives
 * each fixture, which is why tests read it first or set it instead of assuming a start value.
 * Packet parsing, the message queue and address look-up are tested directly, without a net object.
 */
#include "net/ZORLNet.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/CaptureTransport.h"
#include "net/SocketLayer.h"

namespace {

// Builds a little-endian header, four bytes of sequence then two of length, followed by
// payloadBytes copies of fill. The length field and the real payload size are separate arguments
// so that a header can disagree with its packet: Packet(7, 100, 50) is 56 bytes long but announces
// 100 bytes of payload.
std::vector<std::uint8_t> Packet(std::uint32_t sequence, std::uint16_t length,
                                 std::size_t payloadBytes, std::uint8_t fill = 0xAB) {
    std::vector<std::uint8_t> p(kPacketHeaderSize + payloadBytes, fill);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    p[4] = static_cast<std::uint8_t>(length);
    p[5] = static_cast<std::uint8_t>(length >> 8);
    return p;
}

std::uint32_t HeaderSequence(const std::vector<std::uint8_t>& p) {
    // Only the top byte needs the cast: the bytes promote to int, and 128 or more shifted left by
    // 24 does not fit a signed 32-bit int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

class ZORLNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = std::make_unique<CaptureTransport>();
        // The raw pointer has to be taken before the move, which leaves t null.
        capture = t.get();
        net = std::make_unique<ZORLNet>(std::move(t));
        ASSERT_TRUE(net->Setup(5012, false));
    }
    // Serves the scripted events one pass each and takes what got queued.
    std::vector<std::unique_ptr<ZNMessage>> Drain() {
        std::vector<std::unique_ptr<ZNMessage>> out;
        // A null from GetMessage does not end the loop, because an event that is dropped yields no
        // message while others still wait behind it. The loop relies on passes using up the
        // events, so call this only after a successful Setup.
        while (capture->PendingEvents() > 0 || net->QueuedCount() > 0) {
            if (auto m = net->GetMessage()) out.push_back(std::move(m));
        }
        return out;
    }
    // Queuing the event is not enough, as the flag changes only when a pass services it. Drain
    // runs that pass and also discards the connect message, so a test starts with an empty queue.
    // A failed assertion here returns from this helper only, not from the calling test.
    void ConnectPeer(int peer) {
        capture->QueueConnect(peer);
        Drain();
        ASSERT_TRUE(net->IsConnected(peer));
    }

    // Not owned: the transport belongs to net, so this pointer must not be used after net is gone.
    CaptureTransport* capture = nullptr;
    std::unique_ptr<ZORLNet> net;
};

TEST(ZNMessageParse, HeaderCases) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packet;
        // The bytes used up, header plus payload, or 0 when the packet is rejected. A length of 4
        // gives 6 + 4 = 10, whether 4 or 9 bytes follow the header.
        std::size_t answer;
        bool keepsData;
        // Checked for rejected packets too, as long as all six header bytes arrived: Parse stores
        // the announced length before it turns the packet down.
        std::uint16_t length;
    };
    const Case cases[] = {
        {"empty packet", {}, 0, false, 0},
        {"five bytes", {1, 2, 3, 4, 5}, 0, false, 0},
        {"header only, length 0", Packet(7, 0, 0), 6, false, 0},
        {"length 100, 50 bytes", Packet(7, 100, 50), 0, false, 100},
        {"length past the packet by one", Packet(7, 5, 4), 0, false, 5},
        {"length 0xFFFF in a small packet", Packet(7, 0xFFFF, 10), 0, false, 0xFFFF},
        {"exact fit", Packet(7, 4, 4), 10, true, 4},
        {"trailing bytes after the message", Packet(7, 4, 9), 10, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZNMessage m;
        // data() of an empty vector may or may not be null, so the empty case passes null
        // explicitly.
        EXPECT_EQ(m.Parse(3, c.packet.size(), c.packet.empty() ? nullptr : c.packet.data()),
                  c.answer);
        EXPECT_EQ(m.peer, 3);
        EXPECT_EQ(m.receivedLength, c.packet.size());
        EXPECT_EQ(m.HasData(), c.keepsData);
        if (c.packet.size() >= 6) {
            EXPECT_EQ(m.length, c.length);
        }
        if (c.keepsData) {
            EXPECT_EQ(m.sequence, 7u);
            // The kept data includes the header and stops at the announced length: of the 15 bytes
            // in the trailing case, the last 5 are cut off.
            ASSERT_EQ(m.data.size(), 10u);
            EXPECT_EQ(m.Payload()[0], 0xAB);
        }
    }
}

TEST(ZNMessageParse, FreeDropsTheData) {
    const auto p = Packet(1, 4, 4);
    ZNMessage m;
    m.Parse(0, p.size(), p.data());
    m.Free();
    EXPECT_FALSE(m.HasData());
    EXPECT_EQ(m.length, 0);
    EXPECT_EQ(m.Payload(), nullptr);
}

TEST(ZNMessageQueueTest, FirstInFirstOutAndClear) {
    ZNMessageQueue q;
    EXPECT_EQ(q.Take(), nullptr);
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_unique<ZNMessage>();
        m->peer = static_cast<std::int16_t>(i);
        q.Append(std::move(m));
    }
    EXPECT_EQ(q.Take()->peer, 0);
    // Appending to a half-emptied queue checks that the tail link is still right: 9 has to come
    // out behind 1 and 2.
    auto m = std::make_unique<ZNMessage>();
    m->peer = 9;
    q.Append(std::move(m));
    EXPECT_EQ(q.Take()->peer, 1);
    EXPECT_EQ(q.Take()->peer, 2);
    EXPECT_EQ(q.Take()->peer, 9);
    EXPECT_TRUE(q.Empty());
    EXPECT_EQ(q.Take(), nullptr);
    // The tail was cleared with the last node: appending again starts a fresh list.
    q.Append(std::make_unique<ZNMessage>());
    EXPECT_EQ(q.Size(), 1u);
    // A long queue is freed without recursing node by node.
    for (int i = 0; i < 200000; ++i) q.Append(std::make_unique<ZNMessage>());
    q.Clear();
    EXPECT_TRUE(q.Empty());
    EXPECT_EQ(q.Take(), nullptr);
}

TEST_F(ZORLNetTest, OnlyWellFormedPacketsAreQueued) {
    ConnectPeer(2);
    capture->QueueReceive(2, {});
    capture->QueueReceive(2, {1, 2, 3, 4, 5});
    capture->QueueReceive(2, Packet(1, 0, 0));
    capture->QueueReceive(2, Packet(1, 100, 50));
    capture->QueueReceive(2, Packet(5, 8, 8, 0x11));
    // Four of the five packets yield no message: two are shorter than a header, one announces no
    // payload and one announces 100 bytes but carries 50.
    auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->kind, ZNMessageData);
    EXPECT_EQ(got[0]->peer, 2);
    EXPECT_EQ(got[0]->sequence, 5u);
    EXPECT_EQ(got[0]->length, 8);
    EXPECT_EQ(got[0]->Payload()[7], 0x11);
}

TEST_F(ZORLNetTest, LinkEventsSetAndClearTheConnectedFlag) {
    capture->QueueConnect(4);
    capture->QueueDisconnect(4);
    capture->QueueConnect(-1);  // a peer outside the 32: dropped
    capture->QueueConnect(4);
    // Three connects are queued, yet nothing has been serviced, so the flag is still down.
    EXPECT_FALSE(net->IsConnected(4));
    auto first = net->GetMessage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, ZNMessageConnect);
    EXPECT_FALSE(first->HasData());
    // One call services one event here. Had the pass gone on to the queued disconnect, the flag
    // would already be down again.
    EXPECT_TRUE(net->IsConnected(4));
    const std::uint32_t firstLink = first->incarnation;
    auto closed = net->GetMessage();
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->kind, ZNMessageDisconnect);
    EXPECT_EQ(closed->incarnation, firstLink);
    EXPECT_FALSE(net->IsConnected(4));
    auto rest = Drain();
    // The connect from peer -1 produces no message at all, so just the second connect of peer 4 is
    // left.
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0]->kind, ZNMessageConnect);
    // Each new link of a peer gets a different incarnation, while a disconnect message carries
    // that of the link it closes. This is how a late close can be told from a current one.
    EXPECT_NE(rest[0]->incarnation, firstLink);
    EXPECT_TRUE(net->IsConnected(4));
    EXPECT_FALSE(net->IsConnected(-1));
    EXPECT_FALSE(net->IsConnected(32));
}

TEST_F(ZORLNetTest, DisconnectOfAnOldLinkSparesTheNewOne) {
    capture->QueueConnect(1);
    capture->QueueDisconnect(1);
    capture->QueueConnect(1);
    // All three are serviced (each Send or GetMessage runs a pass) before the pump acts on
    // the first close.
    auto up = net->GetMessage();
    auto down = net->GetMessage();
    auto again = net->GetMessage();
    ASSERT_TRUE(up && down && again);
    // Peer 1 is already on its second link, so the incarnation from the first close no longer
    // matches and nothing reaches the transport.
    net->Disconnect(1, down->incarnation);
    EXPECT_TRUE(capture->disconnects.empty());
    net->Disconnect(1, again->incarnation);
    EXPECT_EQ(capture->disconnects, std::vector<int>{1});
}

TEST_F(ZORLNetTest, SendFramesThePayloadWithConsecutiveSequences) {
    ConnectPeer(0);
    const std::uint8_t payload[] = {6, 0, 0, 0, 'h', 'i'};
    const std::uint32_t before = ZORLNet::SendSequence();
    ASSERT_TRUE(net->Send(0, 5, sizeof payload, payload, true));
    ASSERT_TRUE(net->Send(0, 2, sizeof payload, payload, false));
    ASSERT_EQ(capture->sent.size(), 2u);
    const auto& a = capture->sent[0];
    EXPECT_EQ(a.peer, 0);
    EXPECT_EQ(a.channel, 5);
    EXPECT_TRUE(a.reliable);
    ASSERT_EQ(a.bytes.size(), 6u + sizeof payload);
    EXPECT_EQ(a.bytes[4], sizeof payload);
    EXPECT_EQ(a.bytes[5], 0);
    EXPECT_EQ(0, std::memcmp(a.bytes.data() + 6, payload, sizeof payload));
    EXPECT_FALSE(capture->sent[1].reliable);
    EXPECT_EQ(capture->sent[1].channel, 2);
    EXPECT_EQ(HeaderSequence(capture->sent[1].bytes),
              static_cast<std::uint32_t>(HeaderSequence(a.bytes) + 1));
    // The counter is raised before it is written, so it holds the last number used: from 10, the
    // two packets carry 11 and 12 and the counter ends at 12.
    EXPECT_EQ(HeaderSequence(a.bytes), static_cast<std::uint32_t>(before + 1));
    EXPECT_EQ(ZORLNet::SendSequence(), static_cast<std::uint32_t>(before + 2));
}

TEST_F(ZORLNetTest, SequenceWrapsAtTwoToThe32) {
    ConnectPeer(0);
    const std::uint8_t payload[4] = {2, 0, 0, 0};
    // One below the maximum, because Send raises the counter first: the packets carry 0xFFFFFFFF,
    // 0 and 1. Zero is an ordinary number and is not skipped.
    ZORLNet::SetSendSequence(0xFFFFFFFEu);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(net->Send(0, 2, 4, payload, false));
    ASSERT_EQ(capture->sent.size(), 3u);
    EXPECT_EQ(HeaderSequence(capture->sent[0].bytes), 0xFFFFFFFFu);
    EXPECT_EQ(HeaderSequence(capture->sent[1].bytes), 0u);
    EXPECT_EQ(HeaderSequence(capture->sent[2].bytes), 1u);
}

// A failed Send must not use up a number, or the sequence would show a gap for a packet that never
// left. The last case has valid arguments and fails in the transport, so the counter may move only
// once the transport has accepted the packet.
TEST_F(ZORLNetTest, UnsentMessagesLeaveTheSequence) {
    ConnectPeer(3);
    const std::uint8_t payload[4] = {2, 0, 0, 0};
    const std::uint32_t before = ZORLNet::SendSequence();
    struct Case {
        const char* what;
        int peer;
        int channel;
        std::uint16_t length;
        bool refuse;
    };
    const Case cases[] = {
        {"peer never connected", 4, 0, 4, false},
        {"peer -1", -1, 0, 4, false},
        {"peer 32", 32, 0, 4, false},
        {"channel 9", 3, 9, 4, false},
        {"channel -1", 3, -1, 4, false},
        {"length 0", 3, 0, 0, false},
        {"link refuses the packet", 3, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        capture->failSends = c.refuse;
        EXPECT_FALSE(net->Send(c.peer, c.channel, c.length, payload, true));
        EXPECT_EQ(ZORLNet::SendSequence(), before);
    }
    capture->failSends = false;
    EXPECT_TRUE(capture->sent.empty());
    // Channel 8 is accepted and 9 is refused above, which pins the upper bound. It also shows that
    // the failures did not disturb the link.
    EXPECT_TRUE(net->Send(3, 8, 4, payload, true));
}

TEST_F(ZORLNetTest, SetupStartsOverWithNoLinksAndAnEmptyQueue) {
    ConnectPeer(6);
    capture->QueueConnect(7);
    capture->QueueReceive(7, Packet(1, 4, 4));
    // AddMessage runs a pass and leaves the message in the queue, so Setup finds both a connect
    // and a data message to throw away.
    net->AddMessage();
    net->AddMessage();
    ASSERT_EQ(net->QueuedCount(), 2u);
    ASSERT_TRUE(net->Setup(6000, true));
    EXPECT_EQ(net->Port(), 6000);
    EXPECT_TRUE(capture->createdClientOnly);
    EXPECT_EQ(net->QueuedCount(), 0u);
    EXPECT_FALSE(net->IsConnected(6));
    EXPECT_FALSE(net->IsConnected(7));
    EXPECT_EQ(net->GetMessage(), nullptr);
}

TEST_F(ZORLNetTest, FailedSetupLeavesTheLayerInert) {
    ConnectPeer(0);
    capture->failCreate = true;
    EXPECT_FALSE(net->Setup(5012, false));
    EXPECT_FALSE(net->HostCreated());
    // Peer 0 was connected before the failed Setup; its flag must not survive the host it belonged
    // to.
    EXPECT_FALSE(net->IsConnected(0));
    EXPECT_EQ(net->Connect(0x0100007F), -1);
    const std::uint8_t payload[4] = {1, 0, 0, 0};
    EXPECT_FALSE(net->Send(0, 0, 4, payload, true));
    net->Disconnect(0);
    EXPECT_TRUE(capture->disconnects.empty());
    capture->QueueConnect(1);
    EXPECT_EQ(net->GetMessage(), nullptr);
}

TEST_F(ZORLNetTest, ConnectUsesTheStoredPortAndDisconnectOnlyPeerIndices) {
    // Connect takes only an address, so the port has to come from the latest Setup: 6123 here, not
    // the fixture's 5012.
    ASSERT_TRUE(net->Setup(6123, true));
    EXPECT_EQ(net->Connect(0x0100007F), 0);
    ASSERT_EQ(capture->connects.size(), 1u);
    EXPECT_EQ(capture->connects[0].port, 6123);
    net->Disconnect(-1);
    net->Disconnect(32);
    // No connect event of peer 0 was serviced, yet the request is passed on: without an
    // incarnation, Disconnect needs a valid index but not an established link.
    net->Disconnect(0);
    EXPECT_EQ(capture->disconnects, std::vector<int>{0});
}

TEST(ZORLNetWithoutHost, AnswersNothing) {
    auto t = std::make_unique<CaptureTransport>();
    CaptureTransport* capture = t.get();
    ZORLNet net(std::move(t));
    capture->QueueConnect(0);
    EXPECT_EQ(net.GetMessage(), nullptr);
    EXPECT_EQ(net.Connect(0x0100007F), -1);
    EXPECT_FALSE(net.HostCreated());
}

TEST(ResolveHostAddressTest, DottedAddressesAndFailures) {
    EXPECT_EQ(ResolveHostAddress("127.0.0.1"), std::optional<std::uint32_t>(0x0100007Fu));
    EXPECT_EQ(ResolveHostAddress("10.1.2.3"), std::optional<std::uint32_t>(0x0302010Au));
    // All bits set is a real answer here, told apart from a failed look-up.
    EXPECT_EQ(ResolveHostAddress("255.255.255.255"), std::optional<std::uint32_t>(0xFFFFFFFFu));
    // Only success is checked, since the address behind this name depends on the machine's own
    // configuration.
    EXPECT_EQ(ResolveHostAddress("localhost").has_value(), true);
    EXPECT_FALSE(ResolveHostAddress("").has_value());
    EXPECT_FALSE(ResolveHostAddress(nullptr).has_value());
}

}  // namespace
