// A client's side of network games: the host's answer to the entry request, remote ships
// that appear and move, and the corrections that blend them toward the host's picture.
#include <cmath>
#include <cstdio>

#include "core/DebugTrace.h"
#include "game/Game.h"
#include "game/GameNetMarker.h"
#include "game/MPClient.h"
#include "game/ScoreTable.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "ui/ChatBox.h"

using platform::Vec3;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
const Vec3 kChaseOffset{0.0f, 15.0f, -40.0f};
constexpr float kCorrectionSeconds = 0.5f;
constexpr float kStandaloneRespawnSeconds = 10.0f;
// Farther out than any battlefield reaches: a placement there is not believed.
constexpr float kMaxPlacementDistance = 100000.0f;

bool IsUnitish(const Vec3& v) {
    const float lengthSq = platform::LengthSq(v);
    return lengthSq > 0.25f && lengthSq < 4.0f;
}

bool IsPlausible(const ShipPlacement& p) {
    return platform::LengthSq(p.position) < kMaxPlacementDistance * kMaxPlacementDistance &&
           IsUnitish(p.forward) && IsUnitish(p.up);
}

// Serial-number order, so that the sender's counter may wrap.
bool IsNewer(std::uint32_t sequence, std::uint32_t last) {
    return static_cast<std::int32_t>(sequence - last) > 0;
}

}  // namespace

void Game::OnGameSetup(const MsgGameSetup& m) {
    DebugTrace("I was added to the host's game!");
    if (m.answer < 0) {
        OnEntryRefused(m.answer);
        return;
    }
    SetMultiplayerGameMode(m.teamGame);
    OnEntryAccepted(m);
    SetPickupsFromHost(m.pickups);
    DebugTrace("Score List:");
    for (int i = 0; i < kNetSlotCount; i += 8)
        DebugTrace("%d %d %d %d %d %d %d %d", m.scores[i], m.scores[i + 1], m.scores[i + 2],
                   m.scores[i + 3], m.scores[i + 4], m.scores[i + 5], m.scores[i + 6],
                   m.scores[i + 7]);
    SetDifficulty(m.difficulty);
    MsgScores scores;
    for (int i = 0; i < kNetSlotCount; ++i) scores.scores[i] = m.scores[i];
    scores.teamScores[0] = m.teamScores[0];
    scores.teamScores[1] = m.teamScores[1];
    OnScores(scores);
}

void Game::OnEntryRefused(int answer) {
    const char* text = "Connection was refused by host";
    if (answer == kEntryGameFull) text = "Selected game is full.";
    if (answer == kEntryMismatch) text = "Incompatable game version.";
    if (answer == kEntryBanned) text = "You are on the host's BANNED list.";
    DebugTrace("Connection Refused By Host: %s", text);
    menu.ShowMessageBox(text, "Connection Refused By Host");
    NetMarker("entry refused: %s", text);
    LeaveMultiplayer(true);
}

void Game::OnEntryAccepted(const MsgGameSetup& m) {
    const int slot = m.answer;
    if (slot < 0 || slot >= kNetSlotCount) return;
    StartMatch(m.battlefield, matchFlags, 0);
    // The match made ship 0 the player's; the host gave another slot.
    if (slot != 0) {
        ScoreTable::SetActive(0, false);
        ships[0].ClearLifeState();
    }
    localShip = slot;
    MsgPlayerInfo own;
    std::snprintf(own.name, sizeof own.name, "%s", m.name);
    own.slot = static_cast<std::int16_t>(slot);
    own.shipType = m.shipType;
    own.team = m.team;
    own.placement = m.placement;
    AddRemoteShip(own);
    ScoreTable::SetName(slot, m.name);
    ScoreTable::SetActive(slot, true);
    ScoreList::Refresh();
    // The match started before the host's answer named its kind: the list shows now.
    if (overlay) overlay->SetScoreListVisible(true);
    // The chat box moves to the top right, two fifths of the screen wide.
    if (chatBox) {
        const int width = ScreenWidth * 2 / 5;
        chatBox->Place(ScreenWidth - width - 1, 0, width, ScreenHeight / 5);
    }
    menu.SetScreen(MenuScreenNone);
    camera.SetMode(Camera::Cockpit);
    camera.SetOffset(kChaseOffset);
    camera.SetTarget(slot, false);
    viewMode = 0;
    Ship& ship = ships[slot];
    ship.remote = false;
    ship.SetPlayerControlled();
    ship.specialNpc = 0;
    DebugTrace("MP CLIENT (Outside client): Accepted into game. Going to regular connection.");
    NetMarker("entered the game in slot %d on battlefield %d", slot, m.battlefield);
    Client().OnEntryAccepted();
}

void Game::AddRemoteShip(const MsgPlayerInfo& m) {
    const int slot = m.slot;
    if (slot < 0 || slot >= kNetSlotCount || !IsShipClass(m.shipType)) return;
    Ship& ship = ships[slot];
    ship.shipClass = m.shipType;
    SetupShipModel(slot);
    ship.Init(&m.placement.position, m.shipType);
    ship.forward = m.placement.forward;
    ship.up = m.placement.up;
    ship.alive = true;
    ship.exploding = false;
    ship.awaitingRespawn = false;
    if (mode == GameModeClient && m.standaloneServer) {
        // A host that flies no ship: its slot waits and is never seen.
        ship.alive = false;
        ship.awaitingRespawn = true;
        ship.lifeTimer = kStandaloneRespawnSeconds;
    }
    ship.remote = slot != localShip;
    ship.SetPlayerControlled();
    ship.team = m.team;
    lastNetSequence[slot] = 0;
    killScored[slot] = false;
    if (mode == GameModeClient) {
        // The host's scores stand: a player the host announces keeps the score it has.
        const int score = GetPlayerScore(slot);
        GetPlayerTable().SetPlayer(m.name, slot, PlayerTable::kViaHost, true);
        ScoreTable::SetScore(slot, score);
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s has entered the game.", m.name);
    ShowChat(text, kWhite, false);
    NetMarker("ship %d flown by %s%s", slot, m.name, ship.alive ? "" : " (not shown)");
}

void Game::UpdateRemoteShip(std::uint32_t sequence, const MsgShipUpdate& m) {
    if (!IsShipIndex(m.ship)) return;
    Ship& ship = ships[m.ship];
    if (!ship.InPlay() || !(ship.remote || ship.aiControlled)) return;
    std::uint32_t& last = lastNetSequence[m.ship];
    if (last != 0 && !IsNewer(sequence, last)) return;

    const bool fromClient = mode == GameModeHost;
    if (fromClient && !IsPlausible(m.placement)) {
        DebugTrace("Refusing an implausible placement of ship %d", m.ship);
        return;
    }
    if (last == 0) NetMarker("mirroring ship %d", m.ship);
    last = sequence;

    ship.positionCorrection = m.placement.position - ship.position;
    ship.forwardCorrection = m.placement.forward - ship.forward;
    ship.upCorrection = m.placement.up - ship.up;
    ship.correctionTime = kCorrectionSeconds;
    ship.velocity = m.motion.velocity;
    ship.force = m.motion.force;
    ship.angularVelocity = m.motion.angularVelocity;

    int shields = m.shields;
    int hull = m.hull;
    if (fromClient) {
        // The host believes no more than the ship can hold, and no repair it did not give.
        if (shields > ship.systems.maxShields) shields = ship.systems.maxShields;
        if (hull > ship.systems.hull) hull = ship.systems.hull;
    }
    ship.systems.shields = shields;
    ship.SetNetStatus(m.status);

    if (hull > 0) {
        ship.systems.hull = hull;
    } else if (ship.systems.hull > 0 && !ship.awaitingRespawn) {
        DebugTrace("Blowing up ship %d - stats shield = %d, health = %d", m.ship, shields, hull);
        ship.Destroy();
    } else {
        ship.systems.hull = hull;
    }
}
