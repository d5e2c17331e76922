// The host's side of network games: entry requests and their answers, AI pilots that fill
// the match and take over the slots of players who left, and kill reports.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/DebugTrace.h"
#include "core/GameLog.h"
#include "core/Version.h"
#include "game/AiCallsign.h"
#include "game/Game.h"
#include "game/GameNetMarker.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "platform/rand/Random.h"
#include "ships/AiPilot.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kMinMaxPlayers = 4;
constexpr std::uint8_t kPickupGone = 101;
// An AI pilot that takes a slot over waits this long before it flies.
constexpr float kAiTakeOverSeconds = 2.0f;

ShipPlacement PlacementOf(const Ship& ship) {
    return {ship.position, ship.forward, ship.up};
}

// A player slot's name: its entry's while in use, else its score row's.
const char* SlotName(int slot) {
    const PlayerTable& table = GetPlayerTable();
    if (table.IsInUse(slot)) return table.Name(slot);
    const ScoreRow* row = ScoreTable::GetRecord(slot);
    return row ? row->name : "";
}

// Copies a name into a message's name field, cut to fit.
void CopyName(char (&field)[kNetNameSize], const char* name) {
    std::size_t n = name ? std::strlen(name) : 0;
    if (n > kNetNameSize - 1) n = kNetNameSize - 1;
    if (n > 0) std::memcpy(field, name, n);
    field[n] = '\0';
}

}  // namespace

void Game::OnEntryRequest(const MsgRequestEntry& m, int connection, std::uint32_t incarnation) {
    NetSession& net = Net();
    PlayerTable& table = GetPlayerTable();
    MsgGameSetup refusal;
    std::snprintf(refusal.name, sizeof refusal.name, "%s", m.name);

    // A connection that already has a slot gets the same one again, as it stands.
    int repeated = -1;
    for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) {
        const PlayerEntry* e = table.Entry(slot);
        if (e->inUse && e->connection == connection &&
            (e->incarnation == 0 || incarnation == 0 || e->incarnation == incarnation))
            repeated = slot;
    }
    if (repeated >= 0) {
        AnnounceNewPlayer(repeated);
        return;
    }

    if (m.protocolVersion != GetProtocolVersion() ||
        m.shipChecksum != static_cast<std::int16_t>(GetShipChecksum())) {
        DebugTrace(
            "I CANNOT ACCEPT player %s into the game due to MP Version number or ship "
            "changes",
            m.name);
        refusal.answer = kEntryMismatch;
        net.SendGameSetup(connection, refusal);
        return;
    }

    // An AI-held ship is taken whenever there is one (its AI entry gives way, the count
    // stays); a free ship only while the entries in use, the host's included, leave room.
    int f = -1;
    for (int i = 0; i < kNetSlotCount && f < 0; ++i)
        if (ships[i].aiControlled && ships[i].InPlay()) f = i;
    int maxPlayers = GetMaxPlayers();
    if (maxPlayers < kMinMaxPlayers) maxPlayers = kMinMaxPlayers;
    if (maxPlayers > kNetSlotCount) maxPlayers = kNetSlotCount;
    if (f < 0 && table.CountInUse() < maxPlayers) {
        for (int i = 0; i < kNetSlotCount && f < 0; ++i)
            if (!ships[i].InPlay() && i != localShip) f = i;
    }
    if (f < 0) {
        DebugTrace("I CANNOT ACCEPT player %s into the game due to too many players", m.name);
        refusal.answer = kEntryGameFull;
        net.SendGameSetup(connection, refusal);
        return;
    }

    Ship& ship = ships[f];
    if (ship.aiControlled) ship.SetPlayerControlled();
    ship.team = IsTeamMatch() ? (m.teamWish & 1) : -1;
    ship.shipClass = IsShipClass(m.shipType) ? m.shipType : 0;
    ship.specialNpc = 0;
    SetupShipModel(f);
    ship.alive = true;
    ship.exploding = false;
    ship.awaitingRespawn = false;
    ship.remote = true;
    ship.SetPlayerControlled();
    ship.netStatus = 0;
    lastNetSequence[f] = 0;
    killScored[f] = false;
    const int slot = table.SetPlayer(m.name, f, connection, true, incarnation);
    NetMarker("accepted %s into slot %d", m.name, slot);
    AnnounceNewPlayer(slot);

    MsgPlayerInfo info;
    std::snprintf(info.name, sizeof info.name, "%s", m.name);
    info.slot = static_cast<std::int16_t>(f);
    info.shipType = static_cast<std::int16_t>(ship.shipClass);
    info.team = static_cast<std::int16_t>(ship.team);
    info.placement = PlacementOf(ship);
    for (int i = 0; i < kNetSlotCount; ++i) {
        if (i == f || i == localShip || !ships[i].InPlay() || !ships[i].remote) continue;
        const PlayerEntry* e = table.Entry(i);
        if (e->inUse && e->connection >= 0) net.SendPlayerInfo(e->connection, info);
    }
}

void Game::AnnounceNewPlayer(int slot) {
    PlayerTable& table = GetPlayerTable();
    if (slot < 0 || slot >= kNetSlotCount || !table.IsInUse(slot)) return;
    const PlayerEntry& entry = *table.Entry(slot);
    const Ship& ship = ships[slot];
    NetSession& net = Net();

    MsgGameSetup setup;
    std::snprintf(setup.name, sizeof setup.name, "%s", entry.name);
    setup.answer = static_cast<std::int16_t>(slot);
    setup.shipType = static_cast<std::int16_t>(ship.shipClass);
    setup.team = static_cast<std::int16_t>(ship.team);
    setup.difficulty = static_cast<std::int16_t>(GetDifficulty());
    setup.placement = PlacementOf(ship);
    std::snprintf(setup.gameName, sizeof setup.gameName, "%s", GetPlayerName());
    setup.teamGame = IsTeamMatch();
    setup.battlefield = battlefieldNumber;
    const int pickups = PickupList::Count();
    setup.pickups.count =
        static_cast<std::uint8_t>(pickups < kNetPickupCount ? pickups : kNetPickupCount);
    for (int i = 0; i < setup.pickups.count; ++i) {
        PickupEntry& e = setup.pickups.entries[i];
        // A pickup that is gone is sent with a type above 100.
        e.type = static_cast<std::uint8_t>(PickupList::IsActive(i) ? PickupList::GetType(i)
                                                                   : kPickupGone);
        if (const Pickup* p = PickupList::GetPosition(i)) e.position = p->position;
    }
    for (int i = 0; i < kNetSlotCount; ++i) setup.scores[i] = GetPlayerScore(i);
    setup.teamScores[0] = GetTeamScore(0);
    setup.teamScores[1] = GetTeamScore(1);
    net.SendGameSetup(entry.connection, setup);

    // Every other ship in play, once each; the standalone server's own slot goes with its
    // flag set, so that the newcomer shows no ship for it.
    for (int i = 0; i < kNetSlotCount; ++i) {
        if (i == slot || !ships[i].InPlay()) continue;
        MsgPlayerInfo info;
        CopyName(info.name, SlotName(i));
        info.slot = static_cast<std::int16_t>(i);
        info.shipType = static_cast<std::int16_t>(ships[i].shipClass);
        info.team = static_cast<std::int16_t>(ships[i].team);
        info.standaloneServer = i == localShip && standaloneServer;
        info.placement = PlacementOf(ships[i]);
        net.SendPlayerInfo(entry.connection, info);
    }

    char text[96];
    std::snprintf(text, sizeof text, "%s has entered the game.", entry.name);
    ShowChat(text, kWhite, false);
}

void Game::RegisterAIPlayers() {
    DebugTrace("ADDING AI PLAYERS TO SCORE LIST");
    PlayerTable& table = GetPlayerTable();
    // The host's own entry stays: without it one player more than the maximum gets in.
    PlayerEntry own;
    const bool keepOwn = mode == GameModeHost && table.IsInUse(0);
    if (keepOwn) own = *table.Entry(0);
    table.Clear();
    if (keepOwn) table.SetPlayer(own.name, 0, own.connection, true, own.incarnation);
    for (int i = 0; i < kNetSlotCount; ++i) {
        if (!ships[i].alive || i == localShip || table.IsInUse(i)) continue;
        table.SetPlayer(MakeAiCallsign(ships[i].shipClass).c_str(), i, PlayerTable::kOwnConnection,
                        true);
    }
}

void Game::ReplaceWithAI(int slot) {
    if (slot < 0 || slot >= kNetSlotCount || ShipDataCount <= 0) return;
    Ship& ship = ships[slot];
    if (AiPilot* pilot = GetAiPilot(slot)) pilot->Reset();
    ship.team = IsTeamMatch() ? (slot & 1) : -1;
    ship.shipClass = platform::Random() % ShipDataCount;
    ship.specialNpc = 0;
    // The new pilot waits to fly; its first life is announced when it respawns.
    spawnQuietly = true;
    SetupShipModel(slot);
    spawnQuietly = false;
    ship.alive = false;
    ship.exploding = false;
    ship.awaitingRespawn = true;
    ship.lifeTimer = kAiTakeOverSeconds;
    ship.SetAiControlled();
    lastNetSequence[slot] = 0;

    const std::string callsign = MakeAiCallsign(ship.shipClass);
    ScoreTable::ResetPlayer(slot);
    GetPlayerTable().SetPlayer(callsign.c_str(), slot, PlayerTable::kOwnConnection, true);
    ScoreTable::SetActive(slot, true);
    ScoreList::Refresh();
    char text[96];
    std::snprintf(text, sizeof text, "%s (AI) has entered the game.", callsign.c_str());
    ShowChat(text, kWhite, false);

    MsgPlayerInfo info;
    std::snprintf(info.name, sizeof info.name, "%s", callsign.c_str());
    info.slot = static_cast<std::int16_t>(slot);
    info.shipType = static_cast<std::int16_t>(ship.shipClass);
    info.team = static_cast<std::int16_t>(ship.team);
    info.placement = PlacementOf(ship);
    const PlayerTable& table = GetPlayerTable();
    for (int i = 0; i < kNetSlotCount; ++i) {
        if (i == slot || i == localShip || !ships[i].InPlay() || !ships[i].remote) continue;
        const PlayerEntry* e = table.Entry(i);
        if (e->inUse && e->connection >= 0) Net().SendPlayerInfo(e->connection, info);
    }
    BroadcastScores();
}

void Game::OnShipKilled(int destroyed, int destroyer) {
    if (!IsShipIndex(destroyed) || destroyer >= kShipCount) return;
    Ship& victim = ships[destroyed];
    // One score per life, also when the host already blew the ship up on its hull-0 update.
    if (!(victim.alive || victim.exploding) || killScored[destroyed]) return;
    killScored[destroyed] = true;
    const bool scoring = mode == GameModeLocal || mode == GameModeHost;

    if (destroyer < 0 || destroyer == destroyed) {
        if (scoring) AwardScore(destroyed, -1, "Suicide");
        AnnounceSuicide(destroyed);
    } else if (victim.team >= 0 && ships[destroyer].team == victim.team) {
        AwardScore(destroyer, -1, "Killed Teammate");
        AnnounceTeamKill(destroyer, destroyed);
    } else {
        if (scoring) AwardScore(destroyer, 1, "Kill");
        AnnounceKill(destroyer, destroyed);
    }
    BroadcastScores();
}
