#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "game/GameNetHandler.h"
#include "game/MPClient.h"
#include "net/CaptureTransport.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "net/ZORLNet.h"
#include "tests/game/GameTestSupport.h"

// A Game whose network session runs over a capture transport: the test scripts what peers
// send and reads what the game sent.
class NetGameFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hosting from the menu, with AI fill on or off and a maximum of players.
    void Host(bool aiFill, int maxPlayers, const char* callsign = "Hostess");
    // Joining from the menu (the address resolves; the link is up once Link runs).
    void Join(const char* callsign = "Joiner");
    // Joining, then the host's link coming up over two frames: host becomes its peer.
    void JoinAndLink(int& host);
    // The host's acceptance of "Joiner" into slot 2 of battlefield 3, free-for-all.
    static MsgGameSetup JoinAccept(int shipType, const ShipPlacement& placement);
    // The host's own ship 0, "Hostess", free-for-all, as a client hears of it.
    static MsgPlayerInfo HostInfo(const ShipPlacement& placement);

    // A scripted packet from a peer: the message framed with a sequence.
    void Receive(int peer, const NetBytes& message, std::uint32_t sequence = 1);
    // A peer that links up, asks to enter and is pumped through the host.
    void EnterPeer(int peer, const char* name, int shipType = 0, int teamWish = 0);
    MsgRequestEntry EntryRequest(const char* name, int shipType = 0, int teamWish = 0) const;
    // Every message of a type sent to a peer (any peer for -1), decoded.
    template <typename Msg>
    std::vector<Msg> SentTo(int peer, NetMessageType type) const;
    void Pump() { session->ProcessNetMessages(); }

    CaptureTransport* capture = nullptr;
    std::unique_ptr<ZORLNet> net;
    std::unique_ptr<NetSession> session;
    std::unique_ptr<GameNetHandler> handler;
    std::unique_ptr<MPClient> client;
};

template <typename Msg>
std::vector<Msg> NetGameFixture::SentTo(int peer, NetMessageType type) const {
    std::vector<Msg> out;
    for (const CaptureTransport::SentPacket& p : capture->sent) {
        if (peer >= 0 && p.peer != peer) continue;
        std::int32_t t = 0;
        if (p.bytes.size() < 10 || !ReadNetMessageType(p.bytes.data() + 6, p.bytes.size() - 6, t))
            continue;
        if (t != static_cast<std::int32_t>(type)) continue;
        Msg m;
        if (Decode(p.bytes.data() + 6, p.bytes.size() - 6, NetDecodeLimits{32}, m))
            out.push_back(m);
    }
    return out;
}
