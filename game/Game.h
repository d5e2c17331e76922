#pragma once

#include <cstdint>
#include <memory>

#include "game/Asteroid.h"
#include "game/Battlefield.h"
#include "game/ChatLine.h"
#include "game/DebrisSystem.h"
#include "game/GameMode.h"
#include "game/GameScreenItems.h"
#include "game/MatchFlags.h"
#include "game/MissionObjective.h"
#include "input/ControlState.h"
#include "platform/math/Vec3.h"
#include "render/Camera.h"
#include "render/ExplosionManager.h"
#include "ships/Ship.h"
#include "ui/Menu.h"

class ChatBox;
class LaserShot;
class LightningBolt;
class ModelInstance;
class MPClient;
class NetSession;
class Overlay;
struct MsgDamageEffect;
struct NetMissileRecord;
struct MsgFireSpecialRequest;
struct MsgSpecialEffect;
struct MsgGameSetup;
struct MsgLaserFire;
struct MsgMineEvent;
struct MsgPickupEvent;
struct PickupBlock;
struct NetLaserShot;
struct MsgPlayerInfo;
struct MsgRequestEntry;
struct MsgRespawn;
struct MsgScores;
struct MsgShipUpdate;
// What the campaign asks of the HUD, menu, dialogue and world (game/CampaignHooks.h).
class CampaignHooks;
namespace platform {
struct Vec3;
}

// The one object that holds the running game. The entry function creates it, publishes it
// with SetGame, calls Init once the graphics device exists, Update once a frame and
// Shutdown before it returns; every other subsystem reaches it through GetGame.
//
// All members are fixed-size and live inside the object; Create value-initialises it, so
// every member not given a start value below starts at zero. One object, never copied.
class Game {
public:
    static constexpr int kShipCount = 40;
    // A ship index of the 40 (outside input and stored indices are checked with it).
    static constexpr bool IsShipIndex(int i) { return i >= 0 && i < kShipCount; }
    static constexpr int kMaxPylons = 32;
    static constexpr int kPylonLinks = 6;
    // Score rows used by ships and every score row of the table.
    static constexpr int kScoreRows = 64;
    // A score goal of this many points never ends a match.
    static constexpr int kNoScoreGoal = 9999;

    // The one Game, on the heap (it is large), every member zero or its start value.
    static std::unique_ptr<Game> Create();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() = default;

    // The one-time loading, after the graphics device and the overlay exist. Runs once.
    void Init();
    // One frame: input, menu, match flow, world, queued drawing. Main loop only.
    void Update();
    // Frees what Init and the matches loaded. Runs in every case, also when the device
    // could not be created.
    void Shutdown();

    // "-server": the text after the switch (host name, optional " -port <port>"). Sets
    // NetworkPort when a port is given.
    void JoinFromCommandLine(const char* text);
    // "-host": the text after the switch (optional "-port <port>"). Sets NetworkPort when
    // a port is given.
    void HostFromCommandLine(const char* text);

    // Kind 1 returns to the title match; any other kind starts what the menu chose.
    void StartGame(int kind);
    // A new match on a battlefield with match flags and a number of AI ships.
    void StartMatch(int battlefield, MatchFlags flags, int aiCount);
    // Clears what the last match left behind.
    void ResetMatchObjects();
    // Builds the battlefield and the ship line-up.
    void CreateShips(int battlefield, int aiCount);
    // Gives a ship its class's model and places it.
    void SetupShipModel(int ship);
    // Places a ship at a spawn point (in formation while the line-up is built).
    void SpawnShip(Ship& ship);
    SpawnPoint& RandomSpawnPoint();
    // Adds points to a ship's score row (and its team in a team game); the ship's new score,
    // 0 for a ship outside 0..39.
    int AwardScore(int ship, int points, const char* reason);
    void CheckMatchEnd();
    // The continuous-play restart: the result is announced and every score starts again.
    void EndMatch(bool teamGame);
    void SetMultiplayerGameMode(bool team);
    // The pylon rings of the battlefield's radius, 26 pylons with their links.
    void BuildPylonRings();

    // Kill and match texts, into the chat box in white (a name change in red).
    void AnnounceKill(int killer, int victim);
    void AnnounceTeamKill(int killer, int victim);
    void AnnounceSuicide(int ship);
    // Cuts the name to 31 characters in its own copy, announces it and renames the slot.
    void OnNameChange(int slot, const char* newName);
    // A line in the chat box, scrolled to the newest; nothing without a chat box.
    void AddChatLine(std::uint32_t colour, const char* text);
    // Forwarders to the HUD.
    void ShowHudMessage(const char* text);
    void ShowPushIndicator(bool on);
    void SetTargetPointerVisible(bool on);
    void PlaceTargetPointer(int x, int y, float angle);
    void AddRadarBlip(const platform::Vec3& position, bool friendly, bool selected);
    void SetTargetArrow(const platform::Vec3& direction);
    // The HUD's share of the frame: shown or hidden, radar frame and blips, its update.
    void UpdateHud(float dt);

    // The Game's own images and texts (before the title match), then the menu (after it).
    void InitScreenItems();
    void InitMenu();
    // The menu's frame; true when this frame was drawn here (end screen, credits).
    bool UpdateMenuFrame();
    // ESC: the menu steps back, or the main menu opens.
    void HandleEscape();
    void UpdateStatusReadout();
    // The frame shown while a match is built.
    void DrawLoadingFrame();
    // The end screen of a finished match, drawn by Update itself.
    void DrawEndScreen();
    // Lets go of the menu's and the screen items' device objects.
    void ShutdownScreens();

    // The player's own ship (no effect without one).
    void SteerPlayerShip(float dt);
    void HandlePlayerActions(float dt);
    void HandleEnergyKeys();
    // Selects a ship as the target, with the selection's flash.
    void SelectTarget(int ship);
    // The player looks at the own ship from outside (chase or front view).
    bool IsExternalView() const { return viewMode > 0; }

    // World queries over the 40 ships; -1 answers none.
    bool AreEnemies(int a, int b) const;
    int NextTargetInFront(int ship) const;
    int PickRandomTargetAhead(int ship) const;
    int FindNearestEnemy(int ship) const;
    int FindNearestShipInRange(const platform::Vec3& position, int team, int exclude,
                               float radius) const;
    // Pushes every other flying ship within 250 units away from the ship.
    void PushShipsAround(int ship);
    // Combat: the AI pilots of every AI ship in play, the walk of the flying laser shots
    // (spent ones back to the pool, hits counted), and the nearest collidable model a
    // segment hits (-1 none; two instances may be skipped).
    void UpdateAiPilots(bool debug);
    void UpdateLaserShots(bool paused);
    void FreeLaserShots();
    // The own ship's lasers while the fire control is on (part of HandlePlayerActions).
    void FirePlayerLaser();
    int RaycastModels(const platform::Vec3& from, const platform::Vec3& to, int skipA,
                      int skipB) const;

    // Missiles (GameMissiles.cpp). A launch from the ship (bookkeeping only: the stock and
    // reload alone, no missile) or from a point of a special weapon: the slot, -1 when all
    // 32 fly. The host's records of a slot (end code 1 in the air, 2 on a model), a client's
    // request as the host sees it and the host's records as a client sees them; missiles
    // ended within a radius; every slot in use one frame; the own ship's missile control.
    int LaunchMissile(int ship, int target, int kind, bool bookkeepingOnly);
    int LaunchWeaponMissile(int ship, int target, int kind, const platform::Vec3& position);
    void SendMissileState(int slot, int endCode, bool launched);
    void OnMissileLaunchRequest(int ship, int target, int kind);
    void OnMissileMessage(const NetMissileRecord& record);
    void DetonateMissilesNear(const platform::Vec3& position, float radius);
    void UpdateMissiles();
    void FirePlayerMissile();

    // The chat line typed in a network game (nothing until the overlay exists).
    void UpdateChatInput();
    // F1..F8 in a network game with a local ship: that taunt, naming the selected target's
    // player, goes out as the own ship's chat line and into the chat box.
    void SendTaunts();

    // Per-frame parts of Update.
    void UpdateShips(float dt);
    void UpdateCamera();
    void UpdateAttractCamera();
    // The cutscene camera: each new dialogue line sets its view.
    void UpdateScriptedCamera();
    // The title match's camera read-out in the bottom right corner.
    void ShowCameraLabel();

    // Effects: a white explosion (nothing without a position); the small random-coloured
    // explosion of a hull hit; at Init the two pylon bolts and the lens flare's model test;
    // the pylon bolts, which start anew between linked pylons while the game runs (never
    // with no pylons), and bolt i's state.
    void SpawnExplosion(const platform::Vec3* position, const platform::Vec3* velocity, float size,
                        float lifetime);
    void SpawnHitExplosion(const platform::Vec3& position, const platform::Vec3& velocity);
    void InitEffects();
    void UpdatePylonLightning(float dt);
    const LightningBolt& PylonLightning(int i) const;
    bool PylonLightningActive(int i) const;

    // Score of a score row, 0 outside 0..63; team score of team 0 or 1, else 0.
    int GetPlayerScore(int slot) const;
    int GetTeamScore(int team) const;
    const char* GetPlayerName() const { return menu.Callsign(); }
    int GetChosenShipType() const { return menu.chosenShip; }
    int GetMaxPlayers() const { return menu.maxPlayers; }
    bool IsTeamGameSelected() const { return menu.gameType == MenuGameTeamBattle; }
    bool IsPublicGame() const { return IsPublicGameChosen(); }
    // Ships in play that no AI flies; at least 1.
    int CountHumanPlayers() const;
    // The state of the campaign's escort (1 waiting, 2 docking); 0 outside escort missions.
    int EscortState() const { return missionObjective.escortState; }
    bool IsTitleMatch() const { return (matchFlags & MatchFlagTitle) != 0; }
    bool IsTeamMatch() const { return (matchFlags & MatchFlagTeam) != 0; }
    bool IsFreeForAllMatch() const { return (matchFlags & MatchFlagFreeForAll) != 0; }
    bool IsCampaignMatch() const { return (matchFlags & MatchFlagCampaign) != 0; }
    // The ship the player flies, or null.
    Ship* LocalShip() { return IsShipIndex(localShip) ? &ships[localShip] : nullptr; }

    // A sound effect (SoundId) at a world position, or at the listener when position is null.
    void PlaySoundEffect(int sound, const platform::Vec3* position);
    // In the title match only: the match ends and the main menu opens.
    void EndAttractMode();

    bool IsMultiplayer() const { return mode == GameModeHost || mode == GameModeClient; }
    bool IsNotClient() const { return mode != GameModeClient; }
    // The pooled model instance of a handle; null outside the pool.
    ModelInstance* GetModelInstance(int handle) const;
    // The size of the model-instance pool.
    int GetModelInstanceCount() const;

    // 1 / the clamped frame time of the current frame.
    float inverseFrameTime;
    // This frame's controls; its pause toggle is the game's paused state.
    ControlState controls;
    // Battlefield type of the running match (0..14).
    int battlefieldNumber;
    Battlefield battlefield;
    Menu menu;
    Camera camera;
    MatchFlags matchFlags = MatchFlagTitle;
    GameMode mode = GameModeTitle;
    // Steering inverted (from the configuration).
    bool invertedControls;
    // AI ships fill a hosted game and the host sends their state (player option useBots).
    bool aiFill = true;
    // The host plays no ship of its own.
    bool standaloneServer;
    // A finished match restarts at once instead of ending the game.
    bool continuousPlay;
    // Points that end a match; 9999 means no limit.
    int scoreGoal;
    // Steer with the joystick instead of the mouse.
    bool joystickMode;
    // Update drew this frame itself (end screen, credits): the main loop draws nothing more.
    bool frameDrawn;
    // Leave the running game at the start of the next frame.
    bool endGameRequest;
    // The 5-second game-over sequence is running, and seconds since it started.
    bool gameOverActive;
    float gameOverTime;
    // Seconds since the own ship's state was last sent.
    float networkSendTimer;
    // Index 0..39 of the ship the player flies; -1 for none.
    int localShip = -1;
    // Model-instance handles of the pylon rings (-1 free) and how many are in use.
    int pylonModels[kMaxPylons];
    int pylonCount;
    Ship ships[kShipCount];
    // The overlay owned by the entry function; null until it is stored.
    Overlay* overlay = nullptr;
    // The message box owned by the entry function beside the overlay; null until stored.
    ChatBox* chatBox = nullptr;
    // Seconds until the title-match camera switches.
    float attractCameraTimer;
    // The asteroid slots are in use in this match.
    bool asteroidsPresent;
    static constexpr int kAsteroidSlots = 64;
    Asteroid asteroids[kAsteroidSlots];
    // Ship-explosion debris.
    DebrisSystem debris;

    // The asteroid slots: a rock in the first free slot (a full table adds nothing), with a
    // random orientation and spin; the slot holding a model handle (null when asteroids are
    // not present); the slots in use (0 when not present).
    void AddAsteroid(int type, const platform::Vec3& position, const platform::Vec3& velocity);
    Asteroid* FindAsteroidByModel(int handle);
    int CountAsteroids() const;
    // The six communication nodes of a node mission, in slots 0..5.
    void BuildStationRing();
    void ClearAsteroids();
    // Pushed back inside the battlefield and moved; queued to be drawn.
    void UpdateAsteroids();
    void QueueAsteroids();
    // The match start's pickups: all taken away, the model of every power-up type named,
    // and (except on a client) the battlefield's locations.
    void StartMatchPickups();
    // The chat entry box has been given its prompt since text entry began.
    bool chatPromptShown;
    // The chat line being typed.
    ChatLine chatLine;
    GameScreenItems screenItems;
    // The live explosions.
    ExplosionManager explosions;

    // The game is paused (the pause toggle of this frame's controls).
    bool paused;
    // The player's view of the own ship: 0 cockpit, 1 chase, 2 front; 0 at every match.
    int viewMode;
    // The local ship starts invulnerable (a hidden call-sign prefix).
    bool invulnerableStart;
    // Game::CreateShips is placing the line-up: spawning places formations only then.
    bool buildingShips;
    // Linked pylons of every pylon (-1 none), for the lightning between them.
    int pylonLinks[kMaxPylons][kPylonLinks];
    // The mission a campaign starts from (a hidden call-sign prefix may name it).
    int campaignStartMission;
    // The campaign: the running mission and its progress.
    MissionObjective missionObjective;
    MissionState missionState;
    // Mind-Guard power-ups may appear (a Mind-Guard mission).
    bool mindGuardPickupsAllowed;

    // One frame of the mission: the start delay, the time bonus, the completion test and
    // sequence, then the next mission. Paused frames count no time.
    void UpdateMission(bool paused);
    // The training missions' hints (levels 1 and 2), each once when its moment comes.
    void ShowTutorialHints(MissionObjective& objective, const MissionState& state);
    // A ship of the mission was destroyed (called by the damage code).
    void OnMissionShipDestroyed(int ship);
    // The Mind-Guard device hit (2), hit a shield (1) or missed (0).
    void OnMindGuardResult(int result);
    // The escort reached its docking point and leaves play (called by its AI pilot).
    void OnEscortDocked(int ship);
    // A dialogue starts (on) or ends: the dialogue light and the chat box.
    void SetDialogueMode(bool on);
    // The game-over sequence: false stops it; true starts it or runs it on.
    void UpdateGameOver(bool active);
    // Whether a destroyed enemy may fly again; the own ship never respawns in a mission.
    bool MayRespawnEnemy() const;
    bool MayRespawnPlayer() const { return !IsCampaignMatch(); }
    int GetMissionLevel() const { return missionObjective.level; }
    bool IsCutsceneMission() const { return missionObjective.kind == MissionKindCutscene; }
    // What the campaign asks of the HUD, menu, dialogue and world; null restores the
    // do-nothing default.
    void SetCampaignHooks(CampaignHooks* hooks) { campaignHooks_ = hooks; }
    CampaignHooks& Hooks() const;

    // Seconds a dead ship waits before it flies again.
    float respawnDelay;
    // No ship class could be read: no match starts (the game says why once, at Init).
    bool noShipClasses;
    // Head of the list of flying laser shots, newest first; and the shots that ended and hit
    // since the program started (the hit-ratio read-out).
    LaserShot* laserShots;
    float laserShotsEnded;
    float laserShotsHit;

    // --- network games (GameNet*.cpp) ---
    // The session and the client connection the game talks through: GetNetSession and
    // GetMPClient unless a test hands in its own.
    NetSession& Net();
    MPClient& Client();
    // Once a frame in a network game: the own (and on the host the AI ships') state every
    // 0.2 s, then the host's pump or the client's connection step.
    void UpdateNetwork(float dt);
    // The end of a network game: the leaving notice, pumps, a short wait, the client idle.
    void EndNetworkGame();
    // The whole leave sequence (link loss, the host ending, quitting, program exit).
    void LeaveMultiplayer(bool flag = true);
    void SendShipUpdate(int ship);
    void BroadcastScores();
    // A chat-box line in ARGB colour; also written to the game log when toLog.
    void ShowChat(const char* text, std::uint32_t argb, bool toLog);
    // Host side.
    void OnEntryRequest(const MsgRequestEntry& m, int connection, std::uint32_t incarnation);
    void AnnounceNewPlayer(int slot);
    void RegisterAIPlayers();
    void ReplaceWithAI(int slot);
    void OnShipKilled(int destroyed, int destroyer);
    // Client side.
    void OnGameSetup(const MsgGameSetup& m);
    void OnEntryRefused(int answer);
    void OnEntryAccepted(const MsgGameSetup& m);
    void AddRemoteShip(const MsgPlayerInfo& m);
    // Both sides.
    void UpdateRemoteShip(std::uint32_t sequence, const MsgShipUpdate& m);
    void DisconnectRemoteShip(int slot);
    void ApplyRespawn(const MsgRespawn& m);
    void OnScores(const MsgScores& m);
    void OnShipChange(int slot, int shipType);
    void RequestShipChange(int shipType);
    // The menu's new call-sign for the others of a network game.
    void RequestNameChange(const char* name);
    // A match text for every player: sent as a system chat line in a network game, and
    // added to the chat box.
    void SendMatchText(const char* text, std::uint32_t argb);
    // The own events the combat code hands over: a bolt fired, a client's own death
    // reported to the host.
    void SendLaserFire(int ship, const NetLaserShot& shot);
    void SendKillReport(int destroyed, int destroyer);
    // The host tells the others what a weapon did to a ship (mines, missiles, the drain),
    // and which special a ship started (point: a jump's destination, the drain's offset).
    void SendDamageEffect(int ship, int damageType, int amount, int attacker);
    void SendSpecialEffect(int ship, int target, const platform::Vec3* point);
    // The host's records of a mine (slot 0..25): its launch, its state every 0.25 s and its
    // explosion; and a client's handling of them.
    void SendMineLaunched(int mine);
    void SendMineUpdate(int mine, bool explode);
    void ApplyMineEvent(const MsgMineEvent& m);
    // The host holds a client's shot to what its ship can fire, also for the relay.
    void OnLaserFire(MsgLaserFire& m);
    void OnDamageEffect(const MsgDamageEffect& m);
    // Specials: the own ship's fire-special control (a client asks the host), the host
    // firing a client's special, and a client showing the special the host announced.
    void FirePlayerSpecial();
    void OnFireSpecialRequest(const MsgFireSpecialRequest& m);
    void OnSpecialEffect(const MsgSpecialEffect& m);
    // The host's pickups: the whole list, and one taken or (re)appearing.
    void SetPickupsFromHost(const PickupBlock& pickups);
    void OnPickupEvent(const MsgPickupEvent& m);
    // SpawnShip's network step: a new life, which the host announces to the others.
    void AnnounceSpawn(const Ship& ship);

    NetSession* netSession = nullptr;
    MPClient* mpClient = nullptr;
    // The sequence of the last network update applied to each ship; 0 none.
    std::uint32_t lastNetSequence[kShipCount];
    // The host has scored this ship's death in its current life.
    bool killScored[kShipCount];
    // Set while a ship is spawned without announcing it (an AI pilot taking a slot over).
    bool spawnQuietly;

private:
    // Campaign steps of the game and match set-up.
    void ResetCampaignForNewGame(int kind);
    void StartCampaign(int startMission);
    void BeginMissionDialogue(MatchFlags flags);
    void ChooseCampaignShip(int ship);
    SpawnPoint& CampaignSpawnPoint(const Ship& ship);
    void ApplyCampaignTeams();
    void StartMissionMatch(MatchFlags flags);
    void AddMissionAsteroids();
    void CompleteMission();
    void EndCampaignAfterDialogue();
    void UnlockBonusShips();
    // The own ship lost (or the sequence running) moves the campaign's game over on.
    void UpdateCampaignGameOver(float dt);

    CampaignHooks* campaignHooks_ = nullptr;

    Game() = default;
    // One frame drawn by Update itself: the overlay alone.
    void DrawOwnFrame();
    void CreateShipLineUp(int aiCount);
    // Another flying, visible ship that the ship may target (any ship without a team).
    bool IsTargetFor(const Ship& self, const Ship& other) const;
};

// An explosion at the position (size 2, 0.5 s, drifting with the velocity), or without one a
// random one ahead of the origin (size 5..12, 1 s); its colour one of four at random.
void SpawnRandomExplosion(ExplosionManager& manager, const platform::Vec3* position,
                          const platform::Vec3* velocity);

// The frame time the per-frame updates count with: FrameTime held to 0.00001..0.25 s.
float ClampedFrameTime(float frameTime);

// Publishes the one Game (null when it is gone); called by the entry function only.
void SetGame(Game* game);
// The published Game; null before the entry function published it.
Game* GetGame();
