// The Game's side of network games: the per-frame network step, the packaging of the own
// ship's state, the leave sequence, chat lines, scores and the handlers both sides share.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/GameLog.h"
#include "game/Game.h"
#include "game/GameNetMarker.h"
#include "game/MPClient.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "platform/clock/SystemClock.h"
#include "ships/DamageType.h"
#include "ships/Laser.h"
#include "ships/ShipData.h"
#include "ships/VampireWeapon.h"

using platform::Vec3;

namespace {

constexpr float kShipUpdateInterval = 0.2f;
constexpr int kEndGameWaitMs = 200;
constexpr std::uint32_t kShipChangeColour = 0xFF00FFFF;
// The most a laser bolt of any ship does.
constexpr int kMaxLaserDamage = 15;

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and turn a
// strong shield into a negative one.
std::int16_t ToI16(int value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<std::int16_t>(value);
}

}  // namespace

// A session set on this Game goes before the shared one, so code here must go through Net() and
// not call GetNetSession itself. Client() works the same way.
NetSession& Game::Net() {
    return netSession ? *netSession : GetNetSession();
}

MPClient& Game::Client() {
    return mpClient ? *mpClient : GetMPClient();
}

// Sends first, then handles what has come in. The timer also runs while there is no local ship, so
// the first update goes out as soon as a ship is assigned.
void Game::UpdateNetwork(float dt) {
    if (!IsMultiplayer()) return;
    networkSendTimer += dt;
    if (localShip >= 0 && networkSendTimer > kShipUpdateInterval) {
        networkSendTimer = 0.0f;
        if (standaloneServer) {
            // The standalone server flies no ship of its own.
            ships[localShip].systems.hull = 0;
            if (ships[localShip].alive) ships[localShip].KillForRespawn();
        } else {
            SendShipUpdate(localShip);
        }
        // Inside the timer's block, so the AI ships go out at the same pace as the own ship, and
        // only while localShip is set.
        if (mode == GameModeHost && aiFill) {
            for (int i = 0; i < kNetSlotCount; ++i)
                if (ships[i].aiControlled && ships[i].InPlay()) SendShipUpdate(i);
        }
    }
    if (mode == GameModeHost) {
        Net().ProcessNetMessages();
    } else {
        MPClient& client = Client();
        // Filled anew each frame, so a name, ship or team changed in the menu reaches the client
        // code with the next update.
        EntryWish wish;
        wish.name = GetPlayerName();
        wish.shipType = GetChosenShipType();
        wish.teamWish = menu.team;
        wish.shipChecksum = GetShipChecksum();
        client.Update(FrameTime, wish);
        // Both must be false: a client still connecting is not active yet and must not be taken
        // for a lost one.
        if (!client.IsConnecting() && !client.IsActive()) {
            DebugTrace("GAME: MP Client is disconnected. Ending game\n");
            NetMarker("client disconnected, ending the game");
            endGameRequest = true;
        }
    }
}

// The order matters: the leave message is sent, the wait gives it and the answers time to travel,
// and the second pass handles what arrived meanwhile. The client is reset last. The call blocks
// for at least 200 ms.
void Game::EndNetworkGame() {
    NetSession& net = Net();
    net.SendLeaving();
    net.ProcessNetMessages();
    platform::SleepMilliseconds(kEndGameWaitMs);
    net.ProcessNetMessages();
    Client().Reset();
}

void Game::LeaveMultiplayer(bool /*flag*/) {
    Net().Leave();
    Client().Reset();
    GetPlayerTable().Clear();
    menu.hostChoice = false;
    menu.networkChoice = false;
    // With this flag and the after-match screen set, UpdateMenuFrame shows the end screen. The
    // game is not ended here; DrawEndScreen requests that once the player leaves the screen.
    matchFlags |= MatchFlagOver;
    menu.SetScreenIfChanged(MenuScreenAfterMatch);
    DebugTrace("Disconnected from Server.");
    NetMarker("left the network game");
}

// Serves the own ship and, on the host, the AI ships. A standalone server's own ship is held back,
// since it is not in play.
void Game::SendShipUpdate(int i) {
    if (i < 0 || i >= kNetShipCount) return;
    if (mode != GameModeClient && i == localShip && standaloneServer) return;
    const Ship& ship = ships[i];
    MsgShipUpdate m;
    m.ship = i;
    m.placement = {ship.position, ship.forward, ship.up};
    m.motion = {ship.velocity, ship.force, ship.angularVelocity};
    m.shields = ToI16(ship.systems.shields);
    m.hull = ToI16(ship.systems.hull);
    m.status = ships[i].GetNetStatus();
    Net().SendShipUpdate(m);
}

void Game::BroadcastScores() {
    if (mode != GameModeHost) return;
    MsgScores m;
    for (int i = 0; i < kNetSlotCount; ++i) m.scores[i] = GetPlayerScore(i);
    m.teamScores[0] = GetTeamScore(0);
    m.teamScores[1] = GetTeamScore(1);
    Net().BroadcastScores(m);
}

// The line always reaches the screen, the trace and the marker; toLog decides only about the game
// log. A null text is dropped.
void Game::ShowChat(const char* text, std::uint32_t argb, bool toLog) {
    if (!text) return;
    AddChatLine(argb, text);
    DebugTrace("CHAT (%08x): %s", static_cast<unsigned>(argb), text);
    NetMarker("chat: %s", text);
    if (toLog) LogMessage(text);
}

void Game::SendLaserFire(int ship, const NetLaserShot& shot) {
    if (IsMultiplayer()) Net().SendLaserFire(ship, shot);
}

void Game::SendKillReport(int destroyed, int destroyer) {
    // The host takes a report only about the sender's own ship.
    if (mode == GameModeClient && destroyed == localShip)
        Net().SendKillReport(destroyed, destroyer);
}

void Game::SendDamageEffect(int ship, int damageType, int amount, int attacker) {
    if (mode == GameModeHost) Net().BroadcastDamageEffect(ship, damageType, amount, attacker);
}

void Game::SendSpecialEffect(int ship, int target, const platform::Vec3* point) {
    if (mode != GameModeHost || !IsShipIndex(ship)) return;
    // The message has a point in any case: without one, a zero vector is sent.
    const platform::Vec3 copy = point ? *point : platform::Vec3{};
    Net().BroadcastSpecialEffect(ship, ships[ship].special.type, copy, target);
}

// The message is not const because the host corrects the shot in place, so the caller sees the
// corrected values afterwards. A client fires the record as it came.
void Game::OnLaserFire(MsgLaserFire& m) {
    if (!IsShipIndex(m.ship)) return;
    Ship& ship = ships[m.ship];
    Laser& laser = ship.systems.laser;
    NetLaserShot& shot = m.shot;
    if (mode == GameModeHost) {
        // A client's bolt does what its ship can fire, whatever the record says.
        if (shot.damage > kMaxLaserDamage) shot.damage = kMaxLaserDamage;
        if (shot.damage < 0) shot.damage = 0;
        // Written as a negated comparison so that a NaN, which fails every comparison, is replaced
        // too. A shorter life than the ship's own is kept.
        if (!(shot.life <= laser.boltLife)) shot.life = laser.boltLife;
        // The mask keeps the cell within 0 to 7.
        shot.textureCell = static_cast<std::uint8_t>(laser.textureCell & 7);
    }
    laser.FireFromNet(shot.start, shot.velocity, shot.life, shot.damage, shot.textureCell,
                      shot.gunPort);
}

void Game::OnDamageEffect(const MsgDamageEffect& m) {
    if (!IsShipIndex(m.ship)) return;
    Ship& ship = ships[m.ship];
    if (m.damageType == kVampireDrainDamage) {
        // The drain moves energy, gained from an amount of 1 or more; on a client that is
        // all it does (the host already hit the ships).
        ship.TransferEnergy(m.amount >= 1, GetVampireFraction());
        if (mode == GameModeClient) return;
    }
    // The message carries no point of impact, so the ship's own position stands in for it.
    ship.TakeDamage(ship.position, static_cast<DamageType>(m.damageType), m.amount, nullptr,
                    m.attacker);
}

void Game::SetPickupsFromHost(const PickupBlock& b) {
    // Clears the old set first, so a pickup missing from the host's block does not linger here.
    PickupList::DeactivateAll();
    // The cap protects the fixed array below from a count larger than it can hold.
    const int count = b.count < kNetPickupCount ? b.count : kNetPickupCount;
    Vec3 positions[kNetPickupCount];
    for (int i = 0; i < count; ++i) positions[i] = b.entries[i].position;
    PickupList::SetLocations(count, positions);
    for (int i = 0; i < count; ++i) PickupList::SetState(i, b.entries[i].type);
}

void Game::OnPickupEvent(const MsgPickupEvent& m) {
    if (m.pickup >= PickupList::Count()) return;
    const Vec3& at = m.entry.position;
    // Moved before its state changes, so it appears at the new place and not at the old one.
    PickupList::SetPosition(m.pickup, at.x, at.y, at.z);
    if (!IsShipIndex(m.ship)) {
        // It appears, or vanishes for a type above 100.
        PickupList::SetState(m.pickup, m.entry.type);
        return;
    }
    PickupList::Remove(m.pickup);
    ships[m.ship].AcquirePowerUp(m.entry.type);
}

// The colour is not sent; it applies only to the line shown here. On a client the text stays
// local.
void Game::SendMatchText(const char* text, std::uint32_t argb) {
    if (mode == GameModeHost) Net().SendChat(-1, text);
    ShowChat(text, argb, false);
}

// Overwrites the local table with the host's. The message always has team scores, but they are
// taken only in a team match.
void Game::OnScores(const MsgScores& m) {
    for (int i = 0; i < kNetSlotCount; ++i) ScoreTable::SetScore(i, m.scores[i]);
    if (IsTeamMatch()) {
        ScoreTable::SetTeamScore(0, m.teamScores[0]);
        ScoreTable::SetTeamScore(1, m.teamScores[1]);
    }
    ScoreList::Refresh();
}

void Game::AnnounceSpawn(const Ship& ship) {
    if (!IsShipIndex(ship.index)) return;
    // Reset ahead of the mode check, so clients and quiet spawns start the new life with fresh
    // marks too; only the broadcast is limited to the host.
    killScored[ship.index] = false;
    lastNetSequence[ship.index] = 0;
    if (mode != GameModeHost || spawnQuietly) return;
    DebugTrace("RESPAWN: Sending Respawn message to other ship...\n");
    Net().BroadcastRespawn(ship.index, ship.shipClass, {ship.position, ship.forward, ship.up});
}

void Game::ApplyRespawn(const MsgRespawn& m) {
    DebugTrace("RESPAWN: I received a respawn command for ship ID %d (I am # %d)", m.ship,
               localShip);
    if (!IsShipIndex(m.ship) || !IsShipClass(m.shipType)) return;
    Ship& ship = ships[m.ship];
    // A ship that is alive is left alone, so a repeated respawn message does not move it or refill
    // it.
    if (ship.alive) return;
    ship.velocity = Vec3();
    // ChangeType takes no argument, so the wanted class has to be stored before the call.
    ship.pendingClass = m.shipType;
    if (ship.shipClass != m.shipType) ship.ChangeType();
    ship.Init(&m.placement.position, m.shipType);
    // Init is given only the position, so the facing is set after it.
    ship.forward = m.placement.forward;
    ship.up = m.placement.up;
    ship.alive = true;
    ship.exploding = false;
    ship.awaitingRespawn = false;
    killScored[m.ship] = false;
}

void Game::DisconnectRemoteShip(int slot) {
    if (!IsShipIndex(slot)) return;
    Ship& ship = ships[slot];
    // Kept now because the flag is cleared two lines on, while the choice about an AI replacement
    // still needs it.
    const bool wasRemote = ship.remote;
    ship.ClearLifeState();
    ship.remote = false;
    if (ship.aiControlled) {
        DebugTrace(
            "Game::DisconnectRemoteShip - WHAT THE HECK?!?!? Remote ship thought it was AI.");
        ship.SetPlayerControlled();
    }
    ScoreTable::SetActive(slot, false);
    ScoreList::Refresh();
    // A client knows its players only through the host: the slot's entry goes with it.
    if (mode == GameModeClient && slot < kNetSlotCount) GetPlayerTable().Free(slot);
    // Without AI fill the slot simply stays empty. With it, only a slot that was really remote
    // gets a new AI ship, and a client leaves that to the host.
    if (!aiFill) return;
    if (!wasRemote) {
        DebugTrace("Game::DisconnectRemoteShip FUNKYSHIP WARNING");
        return;
    }
    if (IsNotClient()) ReplaceWithAI(slot);
}

// The class is only marked as pending, not changed on the spot. A client stores nothing here; it
// gets the new class with the host's respawn message, in ApplyRespawn.
void Game::OnShipChange(int slot, int shipType) {
    if (slot < 0 || slot >= kNetSlotCount || !IsShipClass(shipType)) return;
    if (IsNotClient()) {
        ships[slot].pendingClass = shipType;
        Net().SendShipChange(slot, shipType);
    }
    if (slot == localShip) ShowChat("Ship Change approved by server", kShipChangeColour, false);
}

// Alone or as host the wish is stored at once, and the host also tells the others. A client only
// asks, and its confirmation comes back through OnShipChange.
void Game::RequestShipChange(int shipType) {
    if (localShip < 0 || !IsShipClass(shipType)) return;
    if (!IsMultiplayer()) {
        ships[localShip].pendingClass = shipType;
    } else if (mode == GameModeHost) {
        ships[localShip].pendingClass = shipType;
        Net().SendShipChange(localShip, shipType);
    } else {
        Net().SendShipChange(localShip, shipType);
    }
}

void Game::RequestNameChange(const char* name) {
    if (!IsMultiplayer() || localShip < 0 || localShip >= kNetSlotCount || !name) return;
    // The host has nobody to ask, so it runs the handler directly.
    if (mode == GameModeHost)
        OnNameChange(localShip, name);
    else
        Net().SendNameChange(localShip, name);
}
