/*
 * Plays one fuzz input as transport events into a hosting session and then, from the start again,
 * into a client session. The input is cut into records, and each is queued on a capture transport
 * or moves a test clock before the session pumps its messages. A stub game answers the pump's
 * questions from the same player table the session uses. The timer clock is global, so one side
 * must be destroyed before the next is built.
 */
#include <memory>
#include <string>

#include "core/Timer.h"
#include "net/CaptureTransport.h"
#include "net/NetMessageHandler.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "net/ZORLNet.h"
#include "platform/clock/TestClock.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

// The game as far as the pump needs one: it takes every answer it is handed, keeps the
// slots it is told of and asks to leave when told to.
class FuzzGame final : public NetMessageHandler {
public:
    explicit FuzzGame(PlayerTable& players) : m_players(players) {}

    int local = 0;
    bool awaiting = false;
    bool leaveAsked = false;

    int LocalShip() const override { return local; }
    int ShipClassCount() const override { return 6; }
    bool AwaitingEntryAnswer() const override { return awaiting; }
    // Reads the table shared with the session, so a slot the pump fills or clears counts here at
    // once. The range check comes first, as ship numbers can come from a packet.
    bool IsRemotePlayerShip(int ship) const override {
        return ship >= 0 && ship < kNetSlotCount && ship != local && m_players.IsInUse(ship);
    }
    void ShowChat(const char*, std::uint32_t, bool) override {}
    void PublicGameTick() override {}
    // Only notes the wish, since the pump is still running when it calls this; Play leaves once
    // ProcessNetMessages has returned.
    void LeaveMultiplayer() override { leaveAsked = true; }
    void DisconnectRemoteShip(int) override {}
    void OnEntryRequest(const MsgRequestEntry&, const NetSender&) override {}
    void OnMissileLaunchRequest(const MsgMissileFireRequest&) override {}
    void OnShipKilled(const MsgKillReport&) override {}
    void OnFireSpecialRequest(const MsgFireSpecialRequest&) override {}
    void OnGameSetup(const MsgGameSetup& m) override {
        // A negative answer gives no slot, so the game goes on waiting; 0 or more is the slot it
        // now plays.
        if (m.answer >= 0) {
            awaiting = false;
            local = m.answer;
        }
    }
    void AddRemoteShip(const MsgPlayerInfo&) override {}
    void OnMissileMessage(const MsgMissileState&) override {}
    void OnSpecialEffect(const MsgSpecialEffect&) override {}
    void ApplyGravWellKick(const MsgGravWellHit&) override {}
    void UpdateRemoteShip(std::uint32_t, const MsgShipUpdate&) override {}
    void OnLaserFire(MsgLaserFire&) override {}
    void ApplyRespawn(const MsgRespawn&) override {}
    void OnDamageEffect(const MsgDamageEffect&) override {}
    void OnScores(const MsgScores&) override {}
    void SetPickupsFromHost(const PickupBlock&) override {}
    void OnPickupEvent(const MsgPickupEvent&) override {}
    void ApplyMineEvent(const MsgMineEvent&) override {}
    void OnNameChange(const MsgNameChange&) override {}
    void OnShipChange(const MsgShipChange&) override {}

private:
    PlayerTable& m_players;
};

// One session over a capture transport on a test clock.
struct FuzzSide {
    // Members are destroyed in reverse order, so the session goes before the game, players, net
    // and clock it points to.
    platform::TestClock clock;
    // Points into the transport that net owns; valid as long as net is.
    CaptureTransport* capture = nullptr;
    std::unique_ptr<ZORLNet> net;
    PlayerTable players;
    FuzzGame game{players};
    std::unique_ptr<NetSession> session;
    bool done = false;

    FuzzSide() {
        SetTimerClock(&clock);
        TimerAbsoluteSeconds();
        auto t = std::make_unique<CaptureTransport>();
        capture = t.get();
        net = std::make_unique<ZORLNet>(std::move(t));
        session = std::make_unique<NetSession>(*net, players);
        session->SetHandler(&game);
        // Waits inside the session move the test clock and take no real time: 50 ms adds 0.05
        // seconds.
        session->SetSleep([this](int ms) { clock.AdvanceSeconds(ms / 1000.0); });
        players.ClearAll();
    }
    // The global timer must not keep a pointer to this side's clock.
    ~FuzzSide() { SetTimerClock(nullptr); }

    // A host whose peers 0..2 have entered as slots 1..3.
    bool StartHost() {
        if (!session->StartHost(5012, "Host")) return false;
        for (int peer = 0; peer < 3; ++peer) {
            capture->QueueConnect(peer);
            // The link must be up before the slot is filled, because SetPlayer is given the
            // incarnation net reports for this peer.
            session->ProcessNetMessages();
            const int slot = peer + 1;
            players.SetPlayer(("P" + std::to_string(slot)).c_str(), slot, peer, true,
                              net->Incarnation(peer));
        }
        return true;
    }
    // A client linked to its host and waiting for the answer to its entry request.
    bool StartClient() {
        if (!session->JoinHost("127.0.0.1", 5012)) return false;
        capture->QueueConnect(session->ServerConnection());
        session->ProcessNetMessages();
        game.awaiting = true;
        // No slot is held until a game setup message brings one.
        game.local = -1;
        return session->IsConnectedToHost();
    }

    // Applies one record and pumps at once, so the session meets the events one by one in input
    // order. After the game has asked to leave, the remaining records do nothing.
    void Play(int op, int peer, const std::uint8_t* bytes, std::size_t size, int quarters) {
        if (done) return;
        switch (op) {
            case 0:
                capture->QueueReceive(peer, std::vector<std::uint8_t>(bytes, bytes + size));
                break;
            case 1:
                capture->QueueConnect(peer);
                break;
            case 2:
                capture->QueueDisconnect(peer);
                break;
            default:
                // A count of 24 moves the clock 6 seconds.
                clock.AdvanceSeconds(quarters * 0.25);
                break;
        }
        session->ProcessNetMessages();
        if (game.leaveAsked) {
            session->Leave();
            done = true;
        }
    }
};

// Any byte string is a playable script: a record cut short by the end of the input is shortened,
// not refused.
const char* PlayInto(FuzzSide& side, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        const int op = data[at] & 3;
        // Byte 165 is op 1 with upper bits 41, a link up from peer 40. The range is -1 to 62.
        const int peer = (data[at] >> 2) - 1;
        ++at;
        const std::uint8_t* bytes = nullptr;
        std::size_t length = 0;
        int quarters = 0;
        if (op == 0) {
            if (at + 2 <= size) {
                length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
                at += 2;
            } else {
                // Half a size field uses up the input and plays an empty packet.
                at = size;
            }
            // A size of 500 with 10 bytes left gives a packet of 10, which keeps the read inside
            // the input.
            if (length > size - at) length = size - at;
            bytes = data + at;
            at += length;
        } else if (op == 3 && at < size) {
            quarters = data[at++];
        }
        side.Play(op, peer, bytes, length, quarters);
    }
    // Whatever was played, the slots stay consistent with the links.
    if (side.session->IsHosting() && !side.done && !side.players.IsInUse(0)) {
        return "the host lost its own slot";
    }
    return nullptr;
}

}  // namespace

const char* FuzzSessionReceive(const std::uint8_t* data, std::size_t size) {
    {
        // The block ends this side's life, and with it its hold on the timer clock, before the
        // client sets its own.
        FuzzSide host;
        if (!host.StartHost()) return "the host did not start";
        if (const char* failure = PlayInto(host, data, size)) return failure;
    }
    {
        FuzzSide client;
        if (!client.StartClient()) return "the client did not link";
        if (const char* failure = PlayInto(client, data, size)) return failure;
    }
    return nullptr;
}
