/*
 * Runs a game's network session over a transport that records what is sent and queues what a test
 * scripts, so a test plays the peers by hand. SetUp builds net, session, handler and client on top
 * of each other and hangs session and client on the game. Host and Join then start a match through
 * the game's own menu fields. Packets queued by Receive wait until the session is pumped, and
 * SentTo reads the recorded answers back.
 */
#include "tests/game/NetGameSupport.h"

#include <cstdio>

#include "core/Version.h"
#include "net/PlayerTable.h"
#include "ships/ShipData.h"

void NetGameFixture::SetUp() {
    GameFixture::SetUp();
    // No announcements to a match server from these tests.
    SetPublicGameChosen(false);
    auto transport = std::make_unique<CaptureTransport>();
    // Taken before the move, because net owns the transport from then on; capture is valid until
    // TearDown resets net.
    capture = transport.get();
    net = std::make_unique<ZORLNet>(std::move(transport));
    session = std::make_unique<NetSession>(*net, GetPlayerTable());
    // An empty sleep, so waits in the session cost the tests no real time.
    session->SetSleep([](int) {});
    handler = std::make_unique<GameNetHandler>(game());
    session->SetHandler(handler.get());
    client = std::make_unique<MPClient>(*session, GetPlayerTable());
    game().netSession = session.get();
    game().mpClient = client.get();
}

void NetGameFixture::TearDown() {
    if (game_) {
        // The game holds plain pointers to both objects, so they are cleared while the objects
        // still live.
        game_->netSession = nullptr;
        game_->mpClient = nullptr;
        game_->mode = GameModeTitle;
    }
    GameFixture::TearDown();
    SetPublicGameChosen(true);
    // Users go before what they use: client refers to session, and session to handler and net.
    client.reset();
    session.reset();
    handler.reset();
    net.reset();
    GetPlayerTable().ClearAll();
}

void NetGameFixture::Host(bool aiFill, int maxPlayers, const char* callsign) {
    game().aiFill = aiFill;
    game().menu.maxPlayers = maxPlayers;
    game().menu.SetCallsign(callsign);
    game().menu.networkChoice = true;
    game().menu.hostChoice = true;
    game().menu.gameType = MenuGameFreeForAll;
    game().StartGame(2);
}

void NetGameFixture::Join(const char* callsign) {
    game().menu.SetCallsign(callsign);
    game().menu.SetServerAddress("127.0.0.1");
    game().menu.networkChoice = true;
    game().menu.hostChoice = false;
    game().StartGame(2);
}

void NetGameFixture::JoinAndLink(int& host) {
    Join();
    ASSERT_EQ(capture->connects.size(), 1u);
    host = capture->connects[0].answer;
    // The answer recorded for the connect is the peer number the game expects, so the link comes
    // up under that same number.
    capture->QueueConnect(host);
    Frame();
    Frame();
}

MsgGameSetup NetGameFixture::JoinAccept(int shipType, const ShipPlacement& placement) {
    MsgGameSetup m;
    std::snprintf(m.name, sizeof m.name, "Joiner");
    m.answer = 2;
    m.shipType = static_cast<std::int16_t>(shipType);
    m.team = -1;
    m.battlefield = 3;
    m.placement = placement;
    return m;
}

MsgPlayerInfo NetGameFixture::HostInfo(const ShipPlacement& placement) {
    MsgPlayerInfo info;
    std::snprintf(info.name, sizeof info.name, "Hostess");
    info.slot = 0;
    info.team = -1;
    info.placement = placement;
    return info;
}

void NetGameFixture::Receive(int peer, const NetBytes& b, std::uint32_t sequence) {
    // Six bytes go before the message: the sequence in four and the size in two, low byte first.
    // Sequence 258 gives 2, 1, 0, 0. SentTo skips the same six bytes.
    std::vector<std::uint8_t> p(6 + b.size);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    p[4] = static_cast<std::uint8_t>(b.size);
    p[5] = static_cast<std::uint8_t>(b.size >> 8);
    std::memcpy(p.data() + 6, b.data(), b.size);
    capture->QueueReceive(peer, std::move(p));
}

MsgRequestEntry NetGameFixture::EntryRequest(const char* name, int shipType, int teamWish) const {
    MsgRequestEntry m;
    std::snprintf(m.name, sizeof m.name, "%s", name);
    m.protocolVersion = static_cast<std::uint16_t>(GetProtocolVersion());
    m.shipChecksum = static_cast<std::int16_t>(GetShipChecksum());
    m.shipType = static_cast<std::uint16_t>(shipType);
    m.teamWish = static_cast<std::int16_t>(teamWish);
    return m;
}

void NetGameFixture::EnterPeer(int peer, const char* name, int shipType, int teamWish) {
    // The link is queued ahead of the request, so one Pump handles both in that order.
    capture->QueueConnect(peer);
    Receive(peer, Encode(EntryRequest(name, shipType, teamWish)));
    Pump();
}
