/*
 * Runs NetSession as host and as client without a real network or real waiting. A ZORLNet sits on
 * a CaptureTransport, where tests queue connects, closes and framed packets and read back what was
 * sent. ProcessNetMessages carries the queued events through the session to FakeGame, which logs
 * handler calls as text. A TestClock, moved on by the tests and by the sleep hook, drives the
 * timeouts. The usual order is to start or join, queue the connect, pump, and then queue messages;
 * the checks compare the call log, chat lines and sent packets.
 */
#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "net/CaptureTransport.h"
#include "net/NetMessageHandler.h"
#include "net/NetMessageType.h"
#include "net/PlayerTable.h"
#include "net/ZORLNet.h"
#include "platform/clock/TestClock.h"

namespace {

class NetSessionTest;

// Records what the pump hands the game, one line per call.
class FakeGame : public NetMessageHandler {
public:
    int local = 0;
    // Set by a test to play a client whose entry request is still open. That is the one state in
    // which a client is expected to take a game setup.
    bool awaiting = false;
    // Read through IsRemotePlayerShip. A test that puts a player into the table by hand has to set
    // the flag here as well, as Enter does.
    bool remote[32] = {};
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::uint32_t>> chat;
    // Optional. Lets a test call back into the session from within LeaveMultiplayer, while the
    // pump is still running.
    std::function<void()> onLeave;

    int LocalShip() const override { return local; }
    int ShipClassCount() const override { return 6; }
    bool AwaitingEntryAnswer() const override { return awaiting; }
    bool IsRemotePlayerShip(int ship) const override { return ship >= 0 && remote[ship]; }
    void ShowChat(const char* text, std::uint32_t argb, bool toLog) override {
        // Folds toLog into the text, so one string comparison checks both what was shown and
        // whether it was meant for the log.
        chat.emplace_back(std::string(text) + (toLog ? " [log]" : ""), argb);
    }
    // Counted and not logged, so that tests can compare calls with an exact list.
    void PublicGameTick() override { ++ticks; }
    void LeaveMultiplayer() override {
        // Logged before the callback runs, so the entry exists whatever onLeave does to the
        // session.
        calls.push_back("LeaveMultiplayer");
        if (onLeave) onLeave();
    }
    void DisconnectRemoteShip(int slot) override { Call("DisconnectRemoteShip", slot); }
    void OnEntryRequest(const MsgRequestEntry& m, const NetSender& from) override {
        calls.push_back(std::string("OnEntryRequest ") + m.name + " " +
                        std::to_string(from.connection));
    }
    void OnMissileLaunchRequest(const MsgMissileFireRequest& m) override {
        Call("OnMissileLaunchRequest", m.ship);
    }
    void OnShipKilled(const MsgKillReport& m) override { Call("OnShipKilled", m.destroyed); }
    void OnFireSpecialRequest(const MsgFireSpecialRequest& m) override {
        Call("OnFireSpecialRequest", m.ship);
    }
    void OnGameSetup(const MsgGameSetup& m) override { Call("OnGameSetup", m.answer); }
    void AddRemoteShip(const MsgPlayerInfo& m) override { Call("AddRemoteShip", m.slot); }
    void OnMissileMessage(const MsgMissileState& m) override { Call("OnMissileMessage", m.owner); }
    void OnSpecialEffect(const MsgSpecialEffect& m) override { Call("OnSpecialEffect", m.ship); }
    void ApplyGravWellKick(const MsgGravWellHit& m) override { Call("ApplyGravWellKick", m.ship); }
    void UpdateRemoteShip(std::uint32_t, const MsgShipUpdate& m) override {
        Call("UpdateRemoteShip", m.ship);
    }
    void OnLaserFire(MsgLaserFire& m) override { Call("OnLaserFire", m.ship); }
    void ApplyRespawn(const MsgRespawn& m) override { Call("ApplyRespawn", m.ship); }
    void OnDamageEffect(const MsgDamageEffect& m) override { Call("OnDamageEffect", m.ship); }
    void OnScores(const MsgScores& m) override { Call("OnScores", m.scores[0]); }
    void SetPickupsFromHost(const PickupBlock& b) override { Call("SetPickupsFromHost", b.count); }
    void OnPickupEvent(const MsgPickupEvent& m) override { Call("OnPickupEvent", m.pickup); }
    void ApplyMineEvent(const MsgMineEvent& m) override { Call("ApplyMineEvent", m.mine); }
    void OnNameChange(const MsgNameChange& m) override { Call("OnNameChange", m.slot); }
    void OnShipChange(const MsgShipChange& m) override { Call("OnShipChange", m.slot); }

    int ticks = 0;

private:
    // Makes entries such as "OnShipKilled 3", which the tests match as whole strings; a changed
    // format or name breaks those comparisons.
    void Call(const char* what, int value) {
        calls.push_back(std::string(what) + " " + std::to_string(value));
    }
};

// Builds a packet as it travels: four bytes of sequence and two of length, both low byte first,
// then the message. An 808-byte game setup gets the length bytes 28 03. Message byte 0 lands at
// packet byte 6, which is the 6 that tests add when they look into sent bytes.
std::vector<std::uint8_t> Frame(const NetBytes& b, std::uint32_t sequence = 1) {
    std::vector<std::uint8_t> p(6 + b.size);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    p[4] = static_cast<std::uint8_t>(b.size);
    p[5] = static_cast<std::uint8_t>(b.size >> 8);
    std::memcpy(p.data() + 6, b.data(), b.size);
    return p;
}

// The packet must hold at least its six header bytes, because the unsigned size - 6 would wrap
// otherwise.
std::int32_t TypeOf(const CaptureTransport::SentPacket& p) {
    std::int32_t t = 0;
    ReadNetMessageType(p.bytes.data() + 6, p.bytes.size() - 6, t);
    return t;
}

// A valid message of every type, naming `slot` wherever it names a ship or slot.
std::vector<NetBytes> EveryMessage(int slot) {
    const auto s16 = static_cast<std::int16_t>(slot);
    std::vector<NetBytes> out;
    MsgRequestEntry entry;
    std::strcpy(entry.name, "Newcomer");
    out.push_back(Encode(entry));
    MsgShipUpdate update;
    update.ship = slot;
    out.push_back(Encode(update));
    out.push_back(Encode(MsgPlayerLeft{slot}));
    MsgPlayerInfo info;
    // Never equal to slot: 3 as a rule, and 4 when slot is 3. The player info thus introduces
    // somebody other than the player the remaining messages name.
    info.slot = static_cast<std::int16_t>(slot == 3 ? 4 : 3);
    out.push_back(Encode(info));
    MsgLaserFire laser;
    laser.ship = slot;
    out.push_back(Encode(laser));
    MsgChat chat;
    chat.senderSlot = slot;
    std::strcpy(chat.text, "hello");
    out.push_back(Encode(chat));
    MsgMissileFireRequest fire;
    fire.ship = slot;
    out.push_back(Encode(fire));
    MsgMissileState missile;
    missile.owner = slot;
    // The owner stands both in the message and inside its missile record, and both copies are set
    // to agree.
    missile.missile.owner = s16;
    out.push_back(Encode(missile));
    MsgRespawn respawn;
    respawn.ship = slot;
    out.push_back(Encode(respawn));
    out.push_back(Encode(MsgDamageEffect{s16, 1, 10, -1}));
    out.push_back(Encode(MsgKillReport{s16, -1}));
    out.push_back(Encode(MsgScores{}));
    out.push_back(Encode(MsgPickupList{}));
    MsgPickupEvent pickup;
    pickup.pickup = 2;
    out.push_back(Encode(pickup));
    out.push_back(Encode(MsgLeaving{s16, 0}));
    MsgFireSpecialRequest special;
    special.ship = s16;
    out.push_back(Encode(special));
    MsgSpecialEffect effect;
    effect.ship = s16;
    out.push_back(Encode(effect));
    MsgMineEvent mine;
    mine.mine = 3;
    out.push_back(Encode(mine));
    out.push_back(Encode(MsgGravWellHit{s16, {}}));
    MsgNameChange name;
    name.slot = s16;
    std::strcpy(name.name, "Renamed");
    out.push_back(Encode(name));
    out.push_back(Encode(MsgShipChange{s16, 2}));
    MsgGameSetup setup;
    setup.answer = s16;
    out.push_back(Encode(setup));
    return out;
}

class NetSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the network objects are built, so a time they read while starting up is
        // already test time.
        SetTimerClock(&clock);
        TimerAbsoluteSeconds();
        auto t = std::make_unique<CaptureTransport>();
        // net takes ownership of the transport. The raw pointer stays valid because no test
        // replaces net, even where the session is built anew.
        capture = t.get();
        net = std::make_unique<ZORLNet>(std::move(t));
        session = std::make_unique<NetSession>(*net, players);
        // Handler and sleep hook belong to this one session object, so a test that builds another
        // NetSession has to set the handler again.
        session->SetHandler(&game);
        session->SetSleep([this](int ms) {
            sleeps.push_back(ms);
            // Waiting takes no real time but moves the clock on by the same amount, so a loop that
            // waits for a deadline reaches it.
            clock.AdvanceSeconds(ms / 1000.0);
        });
        players.ClearAll();
    }
    // The clock is a member of the fixture and is destroyed with it, so the timer has to let go of
    // it first.
    void TearDown() override { SetTimerClock(nullptr); }

    void Host() { ASSERT_TRUE(session->StartHost(5012, "Boss")); }
    // A host with clients entered on peer p for slot p + 1.
    void HostWithClients(std::initializer_list<int> peers) {
        Host();
        // Peer 2 gets slot 3 and peer 4 gets slot 5. Slot 0 stays with the host, for whom
        // StartHost has filled it.
        for (int p : peers) Enter(p, p + 1);
    }
    // Puts a player in directly, without an entry request or a game setup crossing the link. The
    // pump has to run before SetPlayer, since Incarnation(peer) must be that of the link just
    // opened.
    void Enter(int peer, int slot) {
        capture->QueueConnect(peer);
        session->ProcessNetMessages();
        players.SetPlayer(("P" + std::to_string(slot)).c_str(), slot, peer, true,
                          net->Incarnation(peer));
        game.remote[slot] = true;
    }
    // A failed ASSERT in a helper leaves just the helper and not the test that called it, so later
    // checks may fail as a consequence.
    void Client() {
        ASSERT_TRUE(session->JoinHost("127.0.0.1", 5012));
        // JoinHost alone does not bring the link up. The test plays the far end by queuing the
        // connect, and the pump then makes the session see it.
        capture->QueueConnect(session->ServerConnection());
        session->ProcessNetMessages();
        ASSERT_TRUE(session->IsConnectedToHost());
        // Makes slot 5 this machine's own, the slot that client tests use for messages the player
        // sends.
        game.local = 5;
    }
    void Receive(int peer, const NetBytes& b, std::uint32_t sequence = 1) {
        capture->QueueReceive(peer, Frame(b, sequence));
    }
    std::vector<CaptureTransport::SentPacket> SentOfType(NetMessageType type) const {
        std::vector<CaptureTransport::SentPacket> out;
        for (const auto& p : capture->sent) {
            if (TypeOf(p) == static_cast<std::int32_t>(type)) out.push_back(p);
        }
        return out;
    }
    std::vector<int> PeersOf(const std::vector<CaptureTransport::SentPacket>& sent) const {
        std::vector<int> peers;
        for (const auto& p : sent) peers.push_back(p.peer);
        // Sorted, so a test can state which peers were reached without depending on the order of
        // sending.
        std::sort(peers.begin(), peers.end());
        return peers;
    }

    platform::TestClock clock;
    CaptureTransport* capture = nullptr;
    // Declared before session, as players is, so that session, which was given both, is destroyed
    // first.
    std::unique_ptr<ZORLNet> net;
    PlayerTable players;
    std::unique_ptr<NetSession> session;
    FakeGame game;
    std::vector<int> sleeps;
};

TEST_F(NetSessionTest, StartHostMakesSlotZeroTheHostsOwn) {
    Host();
    EXPECT_TRUE(session->IsHosting());
    EXPECT_TRUE(session->IsNetStarted());
    EXPECT_EQ(players.CountInUse(), 1);
    EXPECT_STREQ(players.Name(0), "Boss");
    // The host's row holds this marker in place of a link index, as no link leads to the host
    // itself.
    EXPECT_EQ(players.Entry(0)->connection, PlayerTable::kOwnConnection);
}

TEST_F(NetSessionTest, StartHostFailsWhenThePortCannotBeOpened) {
    capture->failCreate = true;
    EXPECT_FALSE(session->StartHost(5012, "Boss"));
    EXPECT_FALSE(session->IsHosting());
    EXPECT_FALSE(session->IsNetStarted());
    // The slot of the host must not stay behind after a failed start.
    EXPECT_EQ(players.CountInUse(), 0);
}

TEST_F(NetSessionTest, JoinHostFailsAtOnceOnAnUnresolvableName) {
    EXPECT_FALSE(session->JoinHost("", 5012));
    EXPECT_TRUE(capture->connects.empty());
    EXPECT_FALSE(session->IsNetStarted());
    ASSERT_TRUE(session->JoinHost("127.0.0.1", 6001));
    ASSERT_EQ(capture->connects.size(), 1u);
    // The first octet sits in the lowest byte, so the 127 of the loopback address is the 7F at the
    // end.
    EXPECT_EQ(capture->connects[0].address, 0x0100007Fu);
    EXPECT_EQ(capture->connects[0].port, 6001);
    EXPECT_FALSE(session->IsConnectedToHost());  // until the link comes up
    capture->QueueConnect(session->ServerConnection());
    session->ProcessNetMessages();
    EXPECT_TRUE(session->IsConnectedToHost());
    session->DisconnectFromHost();
    EXPECT_EQ(session->ServerConnection(), -1);
    EXPECT_FALSE(session->IsConnectedToHost());
}

TEST_F(NetSessionTest, HostTakesOnlyClientMessagesForTheSendersOwnSlot) {
    // Each type from the entered connection of slot 3, naming slot 3.
    for (const NetBytes& b : EveryMessage(3)) {
        std::int32_t type = 0;
        ReadNetMessageType(b.data(), b.size, type);
        SCOPED_TRACE(FindNetMessageInfo(type)->name);
        // A message from an earlier round, such as a leave, can free slot 3. Each type therefore
        // starts from an empty table and a newly entered client.
        players.ClearAll();
        capture->sent.clear();
        game.calls.clear();
        HostWithClients({2});
        game.remote[3] = true;
        Receive(2, b);
        session->ProcessNetMessages();
        const bool taken = FindNetMessageInfo(type)->fromClient;
        // A message counts as taken if it made a handler call or a packet was sent on. Chat needs
        // the second half, as ShowChat writes to chat and not to calls. Setting up the host and
        // its client must leave both lists empty, or refused types would look taken.
        EXPECT_EQ(!game.calls.empty() || !capture->sent.empty(), taken);
    }
}

TEST_F(NetSessionTest, HostIgnoresClientsSpeakingForOtherSlots) {
    HostWithClients({2, 4});  // slots 3 and 5
    for (const NetBytes& b : EveryMessage(5)) {
        std::int32_t type = 0;
        ReadNetMessageType(b.data(), b.size, type);
        if (type == 1) continue;  // names no slot
        // Peer 2 owns slot 3, while these messages name slot 5. That slot is in use by peer 4, so
        // the refusal comes from the mismatch of link and slot and not from an empty slot.
        Receive(2, b);
    }
    // Cleared before the pump that handles the queued messages, so records from entering the
    // clients do not count.
    game.calls.clear();
    capture->sent.clear();
    session->ProcessNetMessages();
    // front() needs a non-empty list. It is evaluated just when the check fails, and then there is
    // at least one call to print.
    EXPECT_TRUE(game.calls.empty()) << game.calls.front();
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(game.chat.empty());
}

TEST_F(NetSessionTest, HostRelaysAShipUpdateToEveryInUseSlotButItsOwn) {
    HostWithClients({2, 4, 6});  // slots 3, 5, 7
    MsgShipUpdate m;
    m.ship = 5;
    // Peer 4 holds slot 5, so this sender may speak for ship 5. Handling it takes two steps: the
    // host's own game gets the update once, and the same update goes out to the clients.
    Receive(4, Encode(m), 77);
    session->ProcessNetMessages();
    EXPECT_EQ(game.calls, std::vector<std::string>{"UpdateRemoteShip 5"});
    const auto relayed = SentOfType(NetMessageType::ShipUpdate);
    EXPECT_EQ(PeersOf(relayed), (std::vector<int>{2, 4, 6}));  // slot 5's own link included
    for (const auto& p : relayed) {
        EXPECT_EQ(p.channel, 2);
        EXPECT_FALSE(p.reliable);
    }
}

TEST_F(NetSessionTest, HostHearsNothingButEntryRequestsFromLinksWithoutEntry) {
    Host();
    // The connect and the messages behind it are handled by the same pump, so the link has to be
    // registered before its first packet is looked at.
    capture->QueueConnect(9);
    for (const NetBytes& b : EveryMessage(9)) Receive(9, b);
    session->ProcessNetMessages();
    // All 22 types were sent, and one call is left: a link without a slot has nothing but its
    // entry request to be heard with.
    EXPECT_EQ(game.calls, std::vector<std::string>{"OnEntryRequest Newcomer 9"});
}

TEST_F(NetSessionTest, ClientTakesOnlyHostMessagesFromItsHost) {
    for (bool awaiting : {false, true}) {
        SCOPED_TRACE(awaiting ? "awaiting the entry answer" : "in the game");
        players.ClearAll();
        // The second pass joins again on the same session, so the state of the first pass must not
        // carry over into the new link.
        Client();
        game.awaiting = awaiting;
        const int server = session->ServerConnection();
        for (const NetBytes& b : EveryMessage(3)) {
            std::int32_t type = 0;
            ReadNetMessageType(b.data(), b.size, type);
            const NetMessageInfo* info = FindNetMessageInfo(type);
            SCOPED_TRACE(info->name);
            game.calls.clear();
            game.chat.clear();
            // Another peer is never heard.
            Receive(server + 1, b);
            session->ProcessNetMessages();
            EXPECT_TRUE(game.calls.empty() && game.chat.empty());
            Receive(server, b);
            session->ProcessNetMessages();
            bool taken = info->fromHost;
            // A game setup is taken as the reply to an open entry request. Once in the game, even
            // the host's own is ignored, whatever the table says about its direction.
            if (type == static_cast<std::int32_t>(NetMessageType::GameSetup)) taken = awaiting;
            EXPECT_EQ(!game.calls.empty() || !game.chat.empty(), taken);
        }
    }
}

TEST_F(NetSessionTest, UnknownTypesAreDroppedAndTheNextMessageIsHandled) {
    HostWithClients({2});
    for (std::int32_t type : {7, 200, 0, -1}) {
        NetBytes b;
        b.size = 12;
        // Writes the type alone. With 12 bytes there is enough to read it, so the refusal rests on
        // the number and not on a missing type.
        std::memcpy(b.bytes.data(), &type, 4);
        Receive(2, b);
    }
    // A good message behind four bad ones, handled in the same pump: an unknown type must neither
    // end the loop nor cost the player the link.
    Receive(2, Encode(MsgKillReport{3, 3}));
    session->ProcessNetMessages();
    EXPECT_EQ(game.calls, std::vector<std::string>{"OnShipKilled 3"});
}

TEST_F(NetSessionTest, SilentPlayersGoAtTwentySeconds) {
    HostWithClients({2, 4});  // slots 3 and 5
    clock.AdvanceSeconds(19.9);
    Receive(4, Encode(MsgKillReport{5, 5}));  // slot 5 speaks, slot 3 stays silent
    session->ProcessNetMessages();
    EXPECT_TRUE(players.IsInUse(3));
    // 19.9 + 0.1 reaches the limit for slot 3. Slot 5 was heard at 19.9, so its silence has lasted
    // just 0.1 seconds.
    clock.AdvanceSeconds(0.1);
    capture->sent.clear();
    session->ProcessNetMessages();
    EXPECT_FALSE(players.IsInUse(3));
    EXPECT_TRUE(players.IsInUse(5));
    const auto left = SentOfType(NetMessageType::PlayerLeft);
    // The notice goes to the removed player's link on peer 2 as well as to the player who stays,
    // and link 2 is closed in addition.
    EXPECT_EQ(PeersOf(left), (std::vector<int>{2, 4}));
    for (const auto& p : left) EXPECT_TRUE(p.reliable);
    EXPECT_EQ(capture->disconnects, std::vector<int>{2});
    ASSERT_FALSE(game.chat.empty());
    EXPECT_EQ(game.chat.back().first, "P3 has left the game.");
    EXPECT_NE(std::find(game.calls.begin(), game.calls.end(), "DisconnectRemoteShip 3"),
              game.calls.end());
}

TEST_F(NetSessionTest, LinksThatNeverAskToEnterAreDroppedAfterFiveSeconds) {
    Host();
    capture->QueueConnect(1);
    capture->QueueConnect(2);
    session->ProcessNetMessages();
    // Both links opened in the same pump. Peer 2 now has a slot and peer 1 does not, so the entry
    // alone decides which of them is dropped at 4.9 + 0.1 seconds.
    players.SetPlayer("Entered", 3, 2, true, net->Incarnation(2));
    clock.AdvanceSeconds(4.9);
    session->ProcessNetMessages();
    EXPECT_TRUE(capture->disconnects.empty());
    clock.AdvanceSeconds(0.1);
    session->ProcessNetMessages();
    EXPECT_EQ(capture->disconnects, std::vector<int>{1});
}

TEST_F(NetSessionTest, ChatIsShownLoggedAndRelayed) {
    HostWithClients({2});  // slot 3
    MsgChat line;
    line.senderSlot = 3;
    line.raw = true;  // a client may not send unprefixed lines
    std::strcpy(line.text, "gg");
    Receive(2, Encode(line));
    session->ProcessNetMessages();
    ASSERT_EQ(game.chat.size(), 1u);
    // P3 is the name Enter stored for slot 3. The message carries no name, so the host takes the
    // prefix from its own player table.
    EXPECT_EQ(game.chat[0].first, "(3:P3) gg [log]");
    EXPECT_EQ(game.chat[0].second, 0xFFFFFFFFu);
    const auto relayed = SentOfType(NetMessageType::Chat);
    // The sender is the only client here, so a single relayed packet means that a player's line
    // comes back to that player as well.
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].channel, 5);
    EXPECT_TRUE(relayed[0].reliable);
    // Packet byte 16 is message byte 10. The client had set the flag, so the host must have
    // changed the message before passing it on.
    EXPECT_EQ(relayed[0].bytes[6 + 10], 0);  // raw flag cleared
}

TEST_F(NetSessionTest, ClientShowsSystemRawAndOwnChatLines) {
    Client();
    const int server = session->ServerConnection();
    struct Case {
        int sender;
        bool raw;
        const char* text;
        // Null when nothing may be shown for the line.
        const char* shown;
        std::uint32_t argb;
    };
    // A line from sender -1 gets "* " in front and goes to the log, and the one wrapped in stars
    // gets a colour of its own. A raw line appears unchanged and unlogged. The line from slot 5
    // stays hidden, because Client() makes 5 the local ship.
    const Case cases[] = {
        {-1, false, "Viper destroyed Nova", "* Viper destroyed Nova [log]", 0xFFFFFFFF},
        {-1, false, "*Match over*", "* *Match over* [log]", 0xFFFFC050},
        {2, true, "announcement", "announcement", 0x00FFFF00},
        {5, false, "my own line", nullptr, 0},  // slot 5 is this machine's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.chat.clear();
        MsgChat m;
        m.senderSlot = c.sender;
        m.raw = c.raw;
        std::strcpy(m.text, c.text);
        Receive(server, Encode(m));
        session->ProcessNetMessages();
        if (!c.shown) {
            EXPECT_TRUE(game.chat.empty());
            continue;
        }
        ASSERT_EQ(game.chat.size(), 1u);
        EXPECT_EQ(game.chat[0].first, c.shown);
        EXPECT_EQ(game.chat[0].second, c.argb);
    }
    EXPECT_TRUE(capture->sent.empty());  // clients relay nothing
}

TEST_F(NetSessionTest, LeavingFromTheHostEndsTheClientsGameOnly) {
    Client();
    // Gives slot 0 to the host in the client's table, so the notice below names a player who is in
    // use.
    players.SetPlayer("Boss", 0, PlayerTable::kViaHost, true);
    Receive(session->ServerConnection(), Encode(MsgLeaving{0, 1}));
    session->ProcessNetMessages();
    ASSERT_FALSE(game.chat.empty());
    EXPECT_EQ(game.chat.back().first, "Host is ending the game. Exiting.");
    EXPECT_EQ(game.chat.back().second, 0xFFFF0000u);
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "LeaveMultiplayer"), 1);

    // The same message from a client only frees that client's slot.
    players.ClearAll();
    // Assigning a fresh object clears the log, flags and callback but keeps the address of game.
    // The new session still needs SetHandler, as the handler was set on the old one.
    game = FakeGame{};
    session = std::make_unique<NetSession>(*net, players);
    session->SetHandler(&game);
    HostWithClients({2});
    // Carries the same second value 1 as the host's notice. It is the sender, not that value, that
    // decides whether the game ends.
    Receive(2, Encode(MsgLeaving{3, 1}));
    session->ProcessNetMessages();
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "LeaveMultiplayer"), 0);
    EXPECT_FALSE(players.IsInUse(3));
    EXPECT_TRUE(players.IsInUse(0));
}

TEST_F(NetSessionTest, LostLinksEndTheGameOrFreeTheSlot) {
    HostWithClients({2});
    capture->QueueDisconnect(2);
    session->ProcessNetMessages();
    EXPECT_FALSE(players.IsInUse(3));
    ASSERT_FALSE(game.chat.empty());
    // A link that closes without a Leaving message gets this line, not the "has left the game."
    // used for a silent player.
    EXPECT_EQ(game.chat.back().first, "Removing a player.");

    players.ClearAll();
    game = FakeGame{};
    session = std::make_unique<NetSession>(*net, players);
    session->SetHandler(&game);
    Client();
    capture->QueueDisconnect(session->ServerConnection());
    session->ProcessNetMessages();
    // For a client the link to the host is the game, so its loss ends the game, and does so once.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "LeaveMultiplayer"), 1);
}

TEST_F(NetSessionTest, AnOldLinksCloseSparesTheNewPlayerOnTheSameIndex) {
    Host();
    // One peer index is used twice: opened, closed and opened again before the session has handled
    // any of it.
    capture->QueueConnect(2);
    capture->QueueDisconnect(2);
    capture->QueueConnect(2);
    // All three are taken from the link before the pump gets to the close.
    net->AddMessage();
    net->AddMessage();
    net->AddMessage();
    // Incarnation(2) is read after all three events were taken in, so it stands for the second
    // opening. The close still waiting for the pump belongs to the first, and the difference is
    // what saves the new player.
    players.SetPlayer("Newcomer", 3, 2, true, net->Incarnation(2));
    game.remote[3] = true;
    session->ProcessNetMessages();
    EXPECT_TRUE(players.IsInUse(3));
    // Taking the old close for a current one could also cut off the new link, so no disconnect may
    // be asked for either.
    EXPECT_TRUE(capture->disconnects.empty());
}

TEST_F(NetSessionTest, PumpCarriesOnAfterALeaveStartedInsideIt) {
    Client();
    const int server = session->ServerConnection();
    // Leave runs inside the pump here, called by the handler of the very message being processed,
    // and the player table is emptied under it.
    game.onLeave = [&] {
        session->Leave();
        players.Clear();
    };
    Receive(server, Encode(MsgLeaving{0, 1}));
    // What follows reaches a session that has already left. The later close must not bring a
    // second LeaveMultiplayer, and the remaining events must still be drained from the transport.
    Receive(server, Encode(MsgScores{}));
    capture->QueueDisconnect(server);
    Receive(server, Encode(MsgScores{}));
    session->ProcessNetMessages();
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "LeaveMultiplayer"), 1);
    EXPECT_EQ(capture->PendingEvents(), 0u);
    // The three waits belong to a single Leave, 600 ms in all; a second one would make the list
    // longer.
    EXPECT_EQ(sleeps, (std::vector<int>{200, 200, 200}));
}

TEST_F(NetSessionTest, PumpHandlesABoundedNumberOfEvents) {
    HostWithClients({2});
    // Queues ten more than one pump may handle. Each kill report makes exactly one call, so the
    // length of calls counts the events handled.
    for (int i = 0; i < NetSession::kMaxEventsPerPump + 10; ++i) {
        Receive(2, Encode(MsgKillReport{3, 3}));
    }
    game.calls.clear();
    session->ProcessNetMessages();
    EXPECT_EQ(game.calls.size(), static_cast<std::size_t>(NetSession::kMaxEventsPerPump));
    session->ProcessNetMessages();
    // The ten left over wait for the next pump and are not dropped, so a flood delays messages
    // without losing them.
    EXPECT_EQ(game.calls.size(), static_cast<std::size_t>(NetSession::kMaxEventsPerPump + 10));
    EXPECT_GE(game.ticks, 2);
}

TEST_F(NetSessionTest, HostLeavesWithAReliableNoticeAndClosesEveryLink) {
    HostWithClients({2, 4});
    game.local = 0;
    capture->sent.clear();
    // Queued before Leave, so the closes are there to be found while it waits for the links to go.
    capture->QueueDisconnect(2);
    capture->QueueDisconnect(4);
    session->Leave();
    const auto notices = SentOfType(NetMessageType::Leaving);
    ASSERT_FALSE(notices.empty());
    for (const auto& p : notices) {
        EXPECT_TRUE(p.reliable);
        EXPECT_EQ(p.channel, 0);
        // Message byte 6 holds the second value of MsgLeaving, behind the four-byte type and the
        // two-byte slot.
        EXPECT_EQ(p.bytes[6 + 6], 1);  // the host is ending the game
    }
    EXPECT_FALSE(net->IsConnected(2));
    EXPECT_FALSE(net->IsConnected(4));

    // Links that never close are given up after a second.
    HostWithClients({6});
    sleeps.clear();
    session->Leave();
    int waited = 0;
    for (int ms : sleeps) waited += ms;
    // The recorded sleeps stand in for elapsed time. They must add up to at least the limit, and
    // the 700 ms above it leaves room for the other waits in Leave.
    EXPECT_GE(waited, NetSession::kLeaveDisconnectMs);
    EXPECT_LE(waited, NetSession::kLeaveDisconnectMs + 700);
    // Once the wait is over, the host must close the link itself.
    EXPECT_NE(std::find(capture->disconnects.begin(), capture->disconnects.end(), 6),
              capture->disconnects.end());
}

TEST_F(NetSessionTest, RefusedEntryIsAnsweredThenClosed) {
    Host();
    capture->QueueConnect(7);
    session->ProcessNetMessages();
    MsgGameSetup refusal;
    refusal.answer = kEntryGameFull;
    // False tells the caller that the peer was not let in, although the refusal did go out: one
    // packet of 6 header bytes and the 808 of a game setup.
    EXPECT_FALSE(session->SendGameSetup(7, refusal));
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0].bytes.size(), 6u + 808u);
    EXPECT_TRUE(capture->sent[0].reliable);
    EXPECT_EQ(capture->disconnects, std::vector<int>{7});
    MsgGameSetup accepted;
    accepted.answer = 4;
    // An answer of zero or more is a slot, as 4 is here, and the result is true for such an entry.
    EXPECT_TRUE(session->SendGameSetup(7, accepted));
}

// What each sender puts on the wire, on the side that sends it.
TEST_F(NetSessionTest, SendersUseTheirChannelsAndReliability) {
    struct Row {
        const char* what;
        bool host;
        std::function<bool(NetSession&)> send;
        NetMessageType type;
        int channel;
        bool reliable;
    };
    const ShipPlacement p{};
    // Rows marked host run with a single client on peer 2, so a broadcast makes exactly one
    // packet; the others run as a client whose own ship is 5. The two missile rows differ in the
    // event alone: 1 goes out reliably, the default record does not. Lambdas that need p hold a
    // copy of it.
    const Row rows[] = {
        {"request entry", false, [](NetSession& s) { return s.SendRequestEntry("Me", 2, 1, 77); },
         NetMessageType::RequestEntry, 0, true},
        {"ship update from a client", false,
         [](NetSession& s) { return s.SendShipUpdate(MsgShipUpdate{}); },
         NetMessageType::ShipUpdate, 2, false},
        {"ship update from the host", true,
         [](NetSession& s) { return s.SendShipUpdate(MsgShipUpdate{}); },
         NetMessageType::ShipUpdate, 2, false},
        {"laser", false, [](NetSession& s) { return s.SendLaserFire(5, NetLaserShot{}); },
         NetMessageType::LaserFire, 1, false},
        {"missile request", false, [](NetSession& s) { return s.SendMissileFireRequest(5, -1, 2); },
         NetMessageType::MissileFireRequest, 1, false},
        {"missile launch", true,
         [](NetSession& s) {
             NetMissileRecord r;
             r.event = 1;
             return s.BroadcastMissileLaunch(0, r);
         },
         NetMessageType::MissileState, 1, true},
        {"missile state", true,
         [](NetSession& s) { return s.BroadcastMissileLaunch(0, NetMissileRecord{}); },
         NetMessageType::MissileState, 1, false},
        {"chat from a client", false, [](NetSession& s) { return s.SendChat(5, "hi"); },
         NetMessageType::Chat, 5, true},
        {"system chat from the host", true, [](NetSession& s) { return s.SendChat(-1, "x"); },
         NetMessageType::Chat, 5, true},
        {"respawn", true, [p](NetSession& s) { return s.BroadcastRespawn(3, 1, p); },
         NetMessageType::Respawn, 0, true},
        {"kill report", false, [](NetSession& s) { return s.SendKillReport(5, 2); },
         NetMessageType::KillReport, 3, true},
        {"scores", true, [](NetSession& s) { return s.BroadcastScores(MsgScores{}); },
         NetMessageType::Scores, 4, true},
        {"damage effect", true, [](NetSession& s) { return s.BroadcastDamageEffect(3, 5, 1, 0); },
         NetMessageType::DamageEffect, 3, true},
        {"special request", false,
         [p](NetSession& s) { return s.SendFireSpecialRequest(5, p, ShipMotion{}, -1); },
         NetMessageType::FireSpecialRequest, 1, false},
        {"leaving from a client", false, [](NetSession& s) { return s.SendLeaving(); },
         NetMessageType::Leaving, 0, true},
        {"special effect", true,
         [](NetSession& s) { return s.BroadcastSpecialEffect(3, 2, {}, -1); },
         NetMessageType::SpecialEffect, 1, true},
        {"mine launch", true,
         [](NetSession& s) { return s.BroadcastMineLaunched(4, 3, -1, NetMineRecord{}); },
         NetMessageType::MineEvent, 1, true},
        {"mine update", true,
         [](NetSession& s) { return s.BroadcastMineUpdate(4, NetMineRecord{}, true); },
         NetMessageType::MineEvent, 1, true},
        {"grav-well kick", true, [](NetSession& s) { return s.BroadcastGravWellHit(3, {}); },
         NetMessageType::GravWellHit, 8, true},
        {"pickup event", true,
         [](NetSession& s) { return s.BroadcastPickupEvent(2, PickupEntry{}, -1); },
         NetMessageType::PickupEvent, 6, true},
        {"ship change", false, [](NetSession& s) { return s.SendShipChange(5, 2); },
         NetMessageType::ShipChange, 8, true},
        {"name change", true, [](NetSession& s) { return s.SendNameChange(0, "New"); },
         NetMessageType::NameChange, 8, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        players.ClearAll();
        capture->sent.clear();
        // The side changes from row to row, so each row gets a session that has been neither host
        // nor client before.
        session = std::make_unique<NetSession>(*net, players);
        session->SetHandler(&game);
        if (r.host) {
            HostWithClients({2});
            game.local = 0;
        } else {
            Client();
        }
        // Drops what the set-up may have sent, so the count below covers the one call under test.
        capture->sent.clear();
        EXPECT_TRUE(r.send(*session));
        ASSERT_EQ(capture->sent.size(), 1u);
        const auto& sent = capture->sent[0];
        EXPECT_EQ(TypeOf(sent), static_cast<std::int32_t>(r.type));
        EXPECT_EQ(sent.channel, r.channel);
        EXPECT_EQ(sent.reliable, r.reliable);
        EXPECT_EQ(sent.peer, r.host ? 2 : session->ServerConnection());
        // The message decodes as its type's layout says.
        const NetMessageInfo* info = FindNetMessageInfo(static_cast<std::int32_t>(r.type));
        // At least and not equal, because a chat message is longer than the size in the table. The
        // 6 takes off the packet header.
        EXPECT_GE(sent.bytes.size() - 6, info->size);
    }
}

TEST_F(NetSessionTest, SendersOnTheWrongSideSendNothing) {
    Host();
    EXPECT_FALSE(session->SendRequestEntry("Me", 0, 0, 0));
    EXPECT_FALSE(session->SendKillReport(1, 2));
    EXPECT_FALSE(session->SendFireSpecialRequest(1, {}, {}, -1));
    // Unlike the calls above, chat is something a host may send; the null text is what stops it
    // here.
    EXPECT_FALSE(session->SendChat(0, nullptr));
    players.ClearAll();
    session = std::make_unique<NetSession>(*net, players);
    session->SetHandler(&game);
    Client();
    EXPECT_FALSE(session->BroadcastScores(MsgScores{}));
    EXPECT_FALSE(session->BroadcastDamageEffect(1, 0, 1, 2));
    EXPECT_FALSE(session->BroadcastPickupEvent(1, {}, 3));
    EXPECT_FALSE(session->SendGameSetup(0, MsgGameSetup{}));
    // sent is not cleared between the halves, so this covers the refused calls of the host as well
    // as those of the client.
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(NetSessionTest, ReceivePathSurvivesRandomisedTraffic) {
    // Links coming and going on random peers and mutated messages of every type, through a
    // host and then a client: whatever arrives is handled without a crash or a read out of
    // bounds (the sanitizer build runs this too), and a client only ever hears its host.
    std::minstd_rand rng(7031);
    for (bool hosting : {true, false}) {
        SCOPED_TRACE(hosting ? "host" : "client");
        players.ClearAll();
        game = FakeGame{};
        // Makes Leave run from within the pump here too, at whatever point the random traffic ends
        // the game.
        game.onLeave = [&] { session->Leave(); };
        session = std::make_unique<NetSession>(*net, players);
        session->SetHandler(&game);
        // A sleep that does nothing, so the clock moves just by the 1.5-second steps of the loop.
        session->SetSleep([](int) {});
        if (hosting) {
            HostWithClients({1, 2, 3});
        } else {
            Client();
        }
        for (int round = 0; round < 3000; ++round) {
            const int peer = static_cast<int>(rng() % 6);
            const int what = static_cast<int>(rng() % 10);
            // One round in ten opens a link and one in ten closes one, on peers 0 to 5, including
            // links in the wrong state for it. The rest deliver a packet, whether or not the link
            // is open.
            if (what == 0) {
                capture->QueueConnect(peer);
            } else if (what == 1) {
                capture->QueueDisconnect(peer);
            } else {
                const auto all = EveryMessage(static_cast<int>(rng() % 8));
                std::vector<std::uint8_t> p = Frame(all[rng() % all.size()], rng());
                const int flips = static_cast<int>(rng() % 4);
                for (int i = 0; i < flips; ++i) {
                    // Changes the message and leaves the six header bytes alone. This has to
                    // happen before the cut below, since a packet of exactly six bytes would make
                    // the modulus zero and a shorter one would wrap it.
                    p[6 + rng() % (p.size() - 6)] = static_cast<std::uint8_t>(rng());
                }
                // One packet in eight is cut to a length from zero to its full size, so some end
                // inside the header and others disagree with the length written there.
                if (rng() % 8 == 0) p.resize(rng() % (p.size() + 1));
                capture->QueueReceive(peer, std::move(p));
            }
            if (what == 2 && hosting) {
                // Some links get entries, as the game's entry handling would give them.
                const int slot = 1 + static_cast<int>(rng() % 8);
                // Asks for an open link that has no slot yet, so that no link ends up holding two.
                if (net->IsConnected(peer) && players.FindByConnection(peer) < 0) {
                    players.SetPlayer("R", slot, peer, true, net->Incarnation(peer));
                    game.remote[slot] = true;
                }
            }
            // Pumping once in seven rounds lets opens, closes and messages of one peer pile up in
            // a batch. At 1.5 seconds each, four pumps pass the 5-second limit for links without
            // entry and fourteen pass the 20-second limit for silent players.
            if (round % 7 == 0) {
                clock.AdvanceSeconds(1.5);
                session->ProcessNetMessages();
            }
        }
        session->ProcessNetMessages();
        if (!hosting) {
            for (const std::string& call : game.calls) {
                // rfind from position 0 tests for a prefix. These two calls belong to messages
                // that the table allows from clients only, so a client must never make them.
                EXPECT_EQ(call.rfind("OnEntryRequest", 0), std::string::npos);
                EXPECT_EQ(call.rfind("OnShipKilled", 0), std::string::npos);
            }
        }
    }
}

}  // namespace
