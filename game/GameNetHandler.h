#pragma once

#include "net/NetMessageHandler.h"
#include "net/PlayerTable.h"

class Game;

// The game as the message pump sees it: every decoded message goes to the Game's handler
// for it, and the pump's questions are answered from the Game's ships and connection state.
class GameNetHandler final : public NetMessageHandler {
public:
    explicit GameNetHandler(Game& game) : m_game(game) {}

    int LocalShip() const override;
    int ShipClassCount() const override;
    bool AwaitingEntryAnswer() const override;
    bool IsRemotePlayerShip(int ship) const override;

    void ShowChat(const char* text, std::uint32_t argb, bool toLog) override;
    void PublicGameTick() override;
    void LeaveMultiplayer() override;
    void DisconnectRemoteShip(int slot) override;

    void OnEntryRequest(const MsgRequestEntry& m, const NetSender& from) override;
    void OnMissileLaunchRequest(const MsgMissileFireRequest& m) override;
    void OnShipKilled(const MsgKillReport& m) override;
    void OnFireSpecialRequest(const MsgFireSpecialRequest& m) override;

    void OnGameSetup(const MsgGameSetup& m) override;
    void AddRemoteShip(const MsgPlayerInfo& m) override;
    void OnMissileMessage(const MsgMissileState& m) override;
    void OnSpecialEffect(const MsgSpecialEffect& m) override;
    void ApplyGravWellKick(const MsgGravWellHit& m) override;

    void UpdateRemoteShip(std::uint32_t sequence, const MsgShipUpdate& m) override;
    void OnLaserFire(MsgLaserFire& m) override;
    void ApplyRespawn(const MsgRespawn& m) override;
    void OnDamageEffect(const MsgDamageEffect& m) override;
    void OnScores(const MsgScores& m) override;
    void SetPickupsFromHost(const PickupBlock& pickups) override;
    void OnPickupEvent(const MsgPickupEvent& m) override;
    void ApplyMineEvent(const MsgMineEvent& m) override;
    void OnNameChange(const MsgNameChange& m) override;
    void OnShipChange(const MsgShipChange& m) override;

private:
    Game& m_game;
};

// The score table's side of the player table: a slot that gets a player gets its row.
class GameScoreRows final : public PlayerScoreRows {
public:
    void StartPlayerRow(int slot, const char* name) override;
};

// Registers the game's handler with its session and the score rows with the player table;
// with null, takes both away again.
void ConnectGameToNetwork(Game* game);
