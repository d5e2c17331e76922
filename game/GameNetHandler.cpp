/*
 * Connects the network layer to one Game. Messages from the session reach a GameNetHandler, which
 * holds a reference to the Game and forwards them, some unpacked into plain arguments; scoring and
 * entry rules stay in Game. ConnectGameToNetwork owns the handler and must get null before that
 * Game is destroyed, or the reference dangles.
 */
#include "game/GameNetHandler.h"

#include <memory>

#include "game/Game.h"
#include "game/MPClient.h"
#include "game/ScoreTable.h"
#include "net/NetSession.h"
#include "net/PublicGame.h"
#include "ships/ShipData.h"

int GameNetHandler::LocalShip() const {
    return m_game.localShip;
}

int GameNetHandler::ShipClassCount() const {
    return ShipDataCount;
}

bool GameNetHandler::AwaitingEntryAnswer() const {
    return m_game.mode == GameModeClient && m_game.Client().GetState() == MPClient::EntryRequested;
}

// False for an index out of range, which is tested before the array is read, and for a ship an AI
// flies, even if it is marked remote.
bool GameNetHandler::IsRemotePlayerShip(int ship) const {
    if (!Game::IsShipIndex(ship)) return false;
    const Ship& s = m_game.ships[ship];
    return s.InPlay() && s.remote && !s.aiControlled;
}

void GameNetHandler::ShowChat(const char* text, std::uint32_t argb, bool toLog) {
    m_game.ShowChat(text, argb, toLog);
}

void GameNetHandler::PublicGameTick() {
    GetPublicGamePoster().TickOnClock();
}

void GameNetHandler::LeaveMultiplayer() {
    m_game.LeaveMultiplayer(true);
}

void GameNetHandler::DisconnectRemoteShip(int slot) {
    m_game.DisconnectRemoteShip(slot);
}

// The incarnation tells apart two users of one connection number: a repeated request that matches
// gets its old slot again, and 0 on either side matches too.
void GameNetHandler::OnEntryRequest(const MsgRequestEntry& m, const NetSender& from) {
    m_game.OnEntryRequest(m, from.connection, from.incarnation);
}

void GameNetHandler::OnMissileLaunchRequest(const MsgMissileFireRequest& m) {
    m_game.OnMissileLaunchRequest(m.ship, m.target, m.kind);
}

void GameNetHandler::OnMissileMessage(const MsgMissileState& m) {
    m_game.OnMissileMessage(m.missile);
}

void GameNetHandler::OnFireSpecialRequest(const MsgFireSpecialRequest& m) {
    m_game.OnFireSpecialRequest(m);
}

void GameNetHandler::OnSpecialEffect(const MsgSpecialEffect& m) {
    m_game.OnSpecialEffect(m);
}

// The index comes from the message and is used on the array right here, so a bad one is dropped.
void GameNetHandler::ApplyGravWellKick(const MsgGravWellHit& m) {
    if (Game::IsShipIndex(m.ship)) m_game.ships[m.ship].ApplyGravWellKick(m.kick);
}

void GameNetHandler::OnLaserFire(MsgLaserFire& m) {
    m_game.OnLaserFire(m);
}

void GameNetHandler::OnDamageEffect(const MsgDamageEffect& m) {
    m_game.OnDamageEffect(m);
}

void GameNetHandler::SetPickupsFromHost(const PickupBlock& pickups) {
    m_game.SetPickupsFromHost(pickups);
}

void GameNetHandler::OnPickupEvent(const MsgPickupEvent& m) {
    m_game.OnPickupEvent(m);
}

void GameNetHandler::ApplyMineEvent(const MsgMineEvent& m) {
    m_game.ApplyMineEvent(m);
}

// A negative destroyer counts as suicide: on the host, destroyed 3 with destroyer -1 costs slot 3
// one point. A second report for the same life is ignored.
void GameNetHandler::OnShipKilled(const MsgKillReport& m) {
    m_game.OnShipKilled(m.destroyed, m.destroyer);
}

void GameNetHandler::OnGameSetup(const MsgGameSetup& m) {
    m_game.OnGameSetup(m);
}

void GameNetHandler::AddRemoteShip(const MsgPlayerInfo& m) {
    m_game.AddRemoteShip(m);
}

// The sequence number lets the Game drop late updates: after 10, another 10 or a 9 is ignored.
void GameNetHandler::UpdateRemoteShip(std::uint32_t sequence, const MsgShipUpdate& m) {
    m_game.UpdateRemoteShip(sequence, m);
}

void GameNetHandler::ApplyRespawn(const MsgRespawn& m) {
    m_game.ApplyRespawn(m);
}

void GameNetHandler::OnScores(const MsgScores& m) {
    m_game.OnScores(m);
}

void GameNetHandler::OnNameChange(const MsgNameChange& m) {
    m_game.OnNameChange(m.slot, m.name);
}

void GameNetHandler::OnShipChange(const MsgShipChange& m) {
    m_game.OnShipChange(m.slot, m.shipType);
}

void GameScoreRows::StartPlayerRow(int slot, const char* name) {
    ScoreTable::SetName(slot, name);
    ScoreTable::SetActive(slot, true);
    // Because of this reset, Game::AddRemoteShip on a client reads the score before SetPlayer and
    // writes it back afterwards.
    ScoreTable::ResetPlayer(slot);
    // The list shows the new row at once, not only at the next change of a score.
    ScoreList::Refresh();
}

namespace {

// What the public game announcement tells of the hosted game.
PublicGameFields HostedGameFields() {
    PublicGameFields f;
    // Without a game the fields keep their defaults.
    if (const Game* game = GetGame()) {
        f.playerName = game->GetPlayerName();
        f.teamGame = game->IsTeamMatch();
        f.humanPlayers = game->CountHumanPlayers();
        f.maxPlayers = game->GetMaxPlayers();
    }
    return f;
}

}  // namespace

void ConnectGameToNetwork(Game* game) {
    static std::unique_ptr<GameNetHandler> handler;
    static GameScoreRows rows;
    if (!game) {
        // The session lets go of the handler before it is destroyed, so it is not left with a
        // dangling pointer.
        GetNetSession().SetHandler(nullptr);
        GetPlayerTable().SetScoreRows(nullptr);
        handler.reset();
        return;
    }
    handler = std::make_unique<GameNetHandler>(*game);
    GetNetSession().SetHandler(handler.get());
    GetPlayerTable().SetScoreRows(&rows);
    // This source looks the game up on each call, so it can stay set after a disconnect.
    GetPublicGamePoster().SetFieldsSource(HostedGameFields);
}
