// The client's connection steps over a capture transport: the link, the entry request, and
// every wait that gives up.
#include "game/MPClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "net/CaptureTransport.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "net/ZORLNet.h"

namespace {

// Destruction runs from the last member to the first: client goes first, then the session it uses,
// then the net layer, and the player table last, so no object outlives what it was built on.
class MPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto transport = std::make_unique<CaptureTransport>();
        // The raw pointer is taken before the move, because ZORLNet owns the transport from then
        // on. It stays usable for as long as net lives.
        capture = transport.get();
        net = std::make_unique<ZORLNet>(std::move(transport));
        session = std::make_unique<NetSession>(*net, table);
        // An empty sleep keeps waits inside the session from costing real time.
        session->SetSleep([](int) {});
        client = std::make_unique<MPClient>(*session, table);
        wish.name = "Joiner";
        wish.shipType = 2;
        wish.teamWish = 1;
        wish.shipChecksum = 77;
    }

    // Steps of dt seconds for a span of seconds.
    void Run(float seconds, float dt = 0.5f) {
        // Adding dt repeatedly can leave t a hair under the span, and the margin stops that from
        // causing an extra step. Run(15.0f) makes 30 updates of 0.5 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) client->Update(dt, wish);
    }
    int Sent(NetMessageType type) const {
        int n = 0;
        for (const auto& p : capture->sent) {
            std::int32_t t = 0;
            // The message type is read from the seventh byte on, so the six bytes ahead of it are
            // skipped here and in each decode below.
            if (ReadNetMessageType(p.bytes.data() + 6, p.bytes.size() - 6, t) &&
                t == static_cast<std::int32_t>(type))
                ++n;
        }
        return n;
    }

    PlayerTable table;
    CaptureTransport* capture = nullptr;
    std::unique_ptr<ZORLNet> net;
    std::unique_ptr<NetSession> session;
    std::unique_ptr<MPClient> client;
    EntryWish wish;
};

TEST_F(MPClientTest, ALinkThatComesUpLateStillLeadsToTheEntryRequest) {
    client->Connect("127.0.0.1", 6000);
    EXPECT_EQ(client->GetState(), MPClient::Connecting);
    EXPECT_TRUE(client->IsConnecting());
    EXPECT_EQ(client->Port(), 6000);
    ASSERT_EQ(capture->connects.size(), 1u);
    EXPECT_EQ(capture->connects[0].port, 6000);
    EXPECT_TRUE(capture->createdClientOnly);

    // 28 updates use 14 of the 15 seconds, so the link arrives just before the wait would give up.
    Run(14.0f);
    EXPECT_EQ(client->GetState(), MPClient::Connecting);
    capture->QueueConnect(capture->connects[0].answer);
    client->Update(0.5f, wish);
    EXPECT_EQ(client->GetState(), MPClient::Connected);
    // Taking the link and asking for entry are separate steps, one update each.
    client->Update(0.5f, wish);
    EXPECT_EQ(client->GetState(), MPClient::EntryRequested);
    EXPECT_EQ(Sent(NetMessageType::RequestEntry), 1);
    MsgRequestEntry sent;
    const auto& p = capture->sent.back();
    ASSERT_TRUE(Decode(p.bytes.data() + 6, p.bytes.size() - 6, NetDecodeLimits{32}, sent));
    EXPECT_STREQ(sent.name, "Joiner");
    EXPECT_EQ(sent.shipType, 2);
    EXPECT_EQ(sent.teamWish, 1);
    EXPECT_EQ(sent.shipChecksum, 77);
    // The entry request starts a full wait of its own; the 14 seconds spent on the link do not
    // count against it.
    EXPECT_FLOAT_EQ(client->TimeLeft(), MPClient::kWaitSeconds);
}

TEST_F(MPClientTest, EveryWaitGivesUpAfterFifteenSeconds) {
    // No link at all.
    client->Connect("127.0.0.1", 6000);
    // This entry is there only to show that giving up empties the table.
    table.SetPlayer("someone", 3, PlayerTable::kViaHost, true);
    Run(15.0f);
    EXPECT_EQ(client->GetState(), MPClient::Connecting);
    // Exactly 15 s is still within the wait; the 31st step goes past it.
    client->Update(0.5f, wish);
    EXPECT_EQ(client->GetState(), MPClient::Idle);
    EXPECT_FALSE(client->IsActive());
    EXPECT_EQ(table.CountInUse(), 0);

    // A link but no answer: the leaving notice, the link closed, then idle.
    client->Connect("127.0.0.1", 6000);
    // The list still holds the first attempt, so the answer must come from the newest one.
    capture->QueueConnect(capture->connects.back().answer);
    client->Update(0.5f, wish);
    client->Update(0.5f, wish);
    ASSERT_EQ(client->GetState(), MPClient::EntryRequested);
    Run(15.0f);
    EXPECT_EQ(client->GetState(), MPClient::EntryRequested);
    client->Update(0.5f, wish);
    EXPECT_EQ(client->GetState(), MPClient::Leaving);
    EXPECT_EQ(Sent(NetMessageType::Leaving), 1);
    EXPECT_FALSE(capture->disconnects.empty());
    client->Update(0.5f, wish);
    EXPECT_EQ(client->GetState(), MPClient::Idle);
}

TEST_F(MPClientTest, AcceptanceEndsTheWaitAndConnectAgainStartsOver) {
    client->Connect("127.0.0.1", 6000);
    capture->QueueConnect(capture->connects.back().answer);
    client->Update(0.5f, wish);
    client->Update(0.5f, wish);
    client->OnEntryAccepted();
    // 40 s is well past any wait, so a timer still running after acceptance would show here.
    Run(40.0f);
    EXPECT_EQ(client->GetState(), MPClient::InGame);
    EXPECT_TRUE(client->IsActive());

    table.SetPlayer("someone", 3, PlayerTable::kViaHost, true);
    client->Connect("127.0.0.1", 6000);
    EXPECT_EQ(table.CountInUse(), 0);
    EXPECT_EQ(client->GetState(), MPClient::Connecting);
    EXPECT_FLOAT_EQ(client->TimeLeft(), MPClient::kWaitSeconds);
}

TEST_F(MPClientTest, AHostNameThatDoesNotResolveFailsAtOnce) {
    // The name .invalid is reserved and never resolves. The state is checked without an update, so
    // the failure has to happen inside Connect.
    client->Connect("no-such-host.invalid", 6000);
    EXPECT_EQ(client->GetState(), MPClient::Idle);
    EXPECT_TRUE(capture->connects.empty());
}

}  // namespace
