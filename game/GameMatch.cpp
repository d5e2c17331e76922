// Games and matches: what the menu's choices start, the line-up of a match, spawning,
// scoring and the end of a match.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/GameLog.h"
#include "core/NetworkPort.h"
#include "core/NoCase.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "game/GameNetMarker.h"
#include "game/GameSound.h"
#include "game/MPClient.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "input/Mouse.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "net/NetSession.h"
#include "net/PublicGame.h"
#include "platform/rand/Random.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Diamond.h"
#include "ships/Difficulty.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "ships/ShipData.h"
#include "ships/SpawnLightning.h"
#include "ships/SpecialEffects.h"
#include "ships/Turret.h"
#include "sound/ZorlSound.h"
#include "ui/Hud.h"

using platform::Vec3;

namespace {

// The most AI ships a match may have; CreateShips cuts larger requests down to it.
constexpr int kMaxAiShips = 38;
constexpr float kRespawnDelay = 6.0f;
const Vec3 kChaseOffset{0.0f, 15.0f, -40.0f};

// Battlefield types of the menu's battlefield choices 0..6; any other choice is type 0.
constexpr int kChoiceBattlefields[] = {1, 3, 2, 4, 5, 7, 6};

// Choice 0 gives type 1 and choice 1 gives type 3, while -1 or 7 gives type 0.
int BattlefieldOfChoice(int choice) {
    if (choice < 0 || choice >= static_cast<int>(std::size(kChoiceBattlefields))) return 0;
    return kChoiceBattlefields[choice];
}

// The number written after a hidden call-sign prefix: its leading decimal digits, held to
// 0..32767 however many there are.
int NumberAfter(const char* text) {
    // The cap is applied after each digit, so n never passes 327679 on the way and cannot
    // overflow. "99999" becomes 9999, then 99999, then 32767; text without a leading digit gives
    // 0.
    long n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        n = n * 10 + (*text - '0');
        if (n > 32767) n = 32767;
    }
    return static_cast<int>(n);
}

bool HasPrefix(const char* text, const char* prefix) {
    return std::strlen(text) >= std::strlen(prefix) && StartsWithNoCase(text, prefix);
}

// The gun emplacements of battlefield 8, all facing -z; the last two hang upside down.
struct TurretMount {
    Vec3 position;
    Vec3 up;
};
constexpr int kTurretBattlefield = 8;
const TurretMount kTurretMounts[Turret::kCount] = {{{4, 64, 168}, {0, 1, 0}},
                                                   {{4, 32, 420}, {0, 1, 0}},
                                                   {{8, -76, -222}, {0, -1, 0}},
                                                   {{8, -33, 122}, {0, -1, 0}}};

// The battlefield's turrets installed, or every turret cleared on any other battlefield.
void PlaceTurrets(int field) {
    // Clearing matters as much as installing: it keeps the emplacements of an earlier match from
    // staying on in another battlefield.
    if (field != kTurretBattlefield) {
        ClearTurrets();
        return;
    }
    for (int i = 0; i < Turret::kCount; ++i)
        GetTurret(i)->Install(kTurretMounts[i].position, Vec3(0, 0, -1), kTurretMounts[i].up);
}

}  // namespace

// Clears the old game's scores and flags, settles the mode, and from the mode picks flags,
// battlefield and AI count for StartMatch or StartCampaign. Kind 1 is the title match; any other
// kind follows the menu's network choices. The mode has to be final before the flags are chosen,
// because a host that fails falls back to the title match.
void Game::StartGame(int kind) {
    for (int i = 0; i < kShipCount; ++i) ScoreTable::ResetPlayer(i);
    ScoreTable::SetTeamScore(0, 0);
    ScoreTable::SetTeamScore(1, 0);
    gameOverActive = false;
    gameOverTime = 0.0f;
    endGameRequest = false;
    ScoreList::ClearLabels();
    ScoreTable::ClearAll();
    ResetSpecialEffects();
    Mouse::CentreCursor();
    DebugTrace("<<<<< Starting a new game. >>>>>>>\n");

    mode = (kind == 1) ? GameModeTitle : GameModeLocal;
    if (kind != 1 && menu.networkChoice) {
        mode = menu.hostChoice ? GameModeHost : GameModeClient;
        if (mode == GameModeHost &&
            !Net().StartHost(static_cast<std::uint16_t>(NetworkPort), GetPlayerName())) {
            // The port cannot be opened: say so and stay in the title match.
            std::fprintf(stderr, "korvane: cannot host a game on port %d\n", NetworkPort);
            LogMessage("Cannot host a game: the network port cannot be opened.");
            // Both menu choices are dropped, so the next start does not try the network again
            // unless the player asks for it.
            menu.networkChoice = false;
            menu.hostChoice = false;
            mode = GameModeTitle;
        } else if (mode == GameModeHost) {
            NetMarker("hosting on port %d", NetworkPort);
        }
        if (mode == GameModeClient)
            Client().Connect(menu.ServerAddress(), static_cast<std::uint16_t>(NetworkPort));
    }

    ResetCampaignForNewGame(kind);

    // Reset on every start, so a host named as a server does not leave the setting behind for the
    // next game.
    standaloneServer = false;
    if (mode == GameModeHost && HasPrefix(menu.Callsign(), "server")) {
        standaloneServer = true;
        DebugTrace("SERVER: Setting standalone mode\n");
    }

    // The hidden call-sign prefixes: a start mission, and with the second one an
    // invulnerable own ship.
    int startMission = 0;
    invulnerableStart = false;
    const char* callsign = menu.Callsign();
    // The offsets 13 and 20 are the lengths of the two prefixes, closing dash included. A prefix
    // with no digits behind it gives mission 0.
    if (HasPrefix(callsign, "~plumbtrowel-")) startMission = NumberAfter(callsign + 13);
    if (HasPrefix(callsign, "~bluepelicansdances-")) {
        startMission = NumberAfter(callsign + 20);
        invulnerableStart = true;
    }
    campaignStartMission = startMission;

    // These are the title match's values; the branches below replace them for the other modes.
    MatchFlags flags = MatchFlagTitle | MatchFlagFreeForAll;
    int field = 0;
    int aiCount = 10;
    if (mode == GameModeHost) {
        flags = IsTeamGameSelected() ? MatchFlagTeam : MatchFlagFreeForAll;
        field = BattlefieldOfChoice(menu.battlefieldIndex);
        // One place is kept back for the host's own ship, so a limit of 8 players gives 7 AI
        // ships.
        aiCount = aiFill ? GetMaxPlayers() - 1 : 0;
        scoreGoal = menu.GetScoreGoal();
    } else if (mode == GameModeClient) {
        // With no flags StartMatch sets up no local ship, and no AI ships are asked for either.
        flags = 0;
        aiCount = 0;
    } else if (mode == GameModeLocal) {
        flags = MatchFlagFreeForAll;
        field = BattlefieldOfChoice(menu.battlefieldIndex);
        scoreGoal = menu.GetScoreGoal();
    } else {
        // The title match is played on battlefield 1, 2 or 3.
        field = platform::Random() % 3 + 1;
    }
    if (mode == GameModeLocal && menu.gameType != MenuGameFreeForAll)
        StartCampaign(startMission);
    else
        StartMatch(field, flags, aiCount);
    // A public game is announced once its battlefield stands.
    if (mode == GameModeHost && IsPublicGame())
        PostPublicGame(GetPlayerName(), battlefield.Name(), static_cast<std::uint16_t>(NetworkPort),
                       true);

    menu.startRequest = false;
    if (mode == GameModeTitle && menu.Screen() != MenuScreenCampaignScores)
        menu.SetScreen(MenuScreenNone);
    if (overlay)
        overlay->SetScoreListVisible(!IsTitleMatch() && (IsFreeForAllMatch() || IsTeamMatch()));
}

// Sets up a match in a fixed order: old objects go first, then the local ship and the pilots are
// settled, then CreateShips loads the battlefield and spawns the line-up, and teams, pickups and
// AI score rows follow. CreateShips relies on localShip, matchFlags and the bound pilots, so those
// steps cannot move behind it.
void Game::StartMatch(int field, MatchFlags flags, int aiCount) {
    DrawLoadingFrame();
    ResetMatchObjects();
    PlayMatchSong(field, flags);
    LogMessage("Starting new match");
    matchFlags = flags;

    // True for a match with a local player: the title match carries its own flag and a client
    // comes in with none.
    const bool playersMatch = flags != 0 && !(flags & MatchFlagTitle);
    if (playersMatch) {
        localShip = 0;
        ScoreTable::SetName(0, menu.Callsign());
        ScoreTable::SetActive(0, true);
        ScoreList::Refresh();
        camera.SetTarget(0, false);
        camera.SetMode(Camera::Cockpit);
        camera.SetOffset(kChaseOffset);
        viewMode = 0;
    } else {
        localShip = -1;
    }

    respawnDelay = kRespawnDelay;
    // Must come before the loop below, which uses the result of GetAiPilot directly.
    BindAiPilots();

    // Leaving here also protects the loop below, where a class count of zero would make the
    // remainder a division by zero.
    if (ShipDataCount <= 0) {
        // Without ship classes there is nothing to fly; the start-up has said why.
        DebugTrace("GAME: no ship classes, no match\n");
        for (Ship& ship : ships) ship.ClearLifeState();
        localShip = -1;
        return;
    }

    // Puts every ship into a plain starting state with a random class. CreateShipLineUp then
    // chooses the real class and control for the ships that take part.
    for (Ship& ship : ships) {
        ship.ClearLifeState();
        ship.Init(nullptr, platform::Random() % ShipDataCount);
        ship.remote = false;
        ship.SetPlayerControlled();
        AiPilot& pilot = *GetAiPilot(ship.index);
        // The value worked out and clamped here stands for campaign matches. The title match
        // replaces it with 5..8, and other matches with twice the difficulty plus 4 to 7, so
        // difficulty 1 gives 6..9.
        int skill = GetDifficulty() + missionObjective.aiSkillOffset;
        if (skill < 0) skill = 0;
        if (skill > AiPilot::kMaxSkill) skill = AiPilot::kMaxSkill;
        if (flags & MatchFlagTitle)
            skill = (platform::Random() & 3) + 5;
        else if (!(flags & MatchFlagCampaign))
            skill = GetDifficulty() * 2 + 4 + (platform::Random() & 3);
        pilot.skill = skill;
    }

    BeginMissionDialogue(flags);
    battlefieldNumber = field;
    CreateShips(field, aiCount);

    // Invulnerability belongs to a local player's ship, and never to a network game.
    if (Ship* local = LocalShip()) local->invulnerable = invulnerableStart && !IsMultiplayer();

    // The teams are settled after CreateShips, because the line-up writes a team into each ship it
    // creates and would undo an earlier choice. This test asks for the campaign flag alone, not
    // for a match that has it among others.
    if (flags == MatchFlagCampaign) {
        ApplyCampaignTeams();
    } else if (!(flags & MatchFlagTeam)) {
        for (Ship& ship : ships) ship.team = -1;
    } else if (Ship* local = LocalShip()) {
        local->team = menu.team;
        DebugTrace("Setting player (ship %d) to team %d\n", localShip, menu.team);
    }
    viewMode = 0;
    StartMatchPickups();
    if (playersMatch) ScoreList::Refresh();
    if (mode != GameModeClient)
        PickupList::SetLocations(battlefield.PickupLocationCount(), battlefield.PickupLocations());
    StartMissionMatch(flags);
    PickupList::SetRespawnSuppressed(mindGuardPickupsAllowed);
    // AI pilots get score rows in free-for-all and team matches run on this machine; a network
    // host does this just when AI ships fill its empty places.
    if ((IsFreeForAllMatch() || IsTeamMatch()) && !IsTitleMatch() && IsNotClient() &&
        (!IsMultiplayer() || aiFill))
        RegisterAIPlayers();
}

// Empties the world of the last match before anything new is built. The pylon models are freed
// while their handles and count still hold; after that both are reset so that no handle is freed
// twice.
void Game::ResetMatchObjects() {
    ZorlSound::KillAllManagedSounds();
    explosions.Reset();
    SpawnLightning::ClearAll();
    battlefield.FreeScenery();
    for (int i = 0; i < pylonCount && i < kMaxPylons; ++i) FreeModelInstance(pylonModels[i]);
    for (int& handle : pylonModels) handle = -1;
    pylonCount = 0;
    attractCameraTimer = 0.0f;
    networkSendTimer = 0.0f;
    GetHud().SetMissionStatus(Hud::StatusNone, 0.0f);
    GetHud().ShowMessage("");
    FreeLaserShots();
    debris.Reset();
    ReleaseMissiles();
    KillAllMines();
    ClearDiamonds();
}

// Loads the battlefield and fills it. The spawn points come from the loaded battlefield, so Load
// has to precede the line-up. buildingShips is true throughout, which makes SpawnShip spread ships
// that share a spawn point.
void Game::CreateShips(int field, int aiCount) {
    buildingShips = true;
    battlefield.FreePlanets();
    if (aiCount > kMaxAiShips) aiCount = kMaxAiShips;
    if (aiCount < 0) aiCount = 0;
    asteroidsPresent = false;
    ClearAsteroids();

    battlefield.Load(field);
    BuildPylonRings();
    GetScene().LoadBackgroundSky(battlefield.SkyName());
    GetScene().LoadForegroundSky("basesky1.ms3d");
    AddMissionAsteroids();

    CreateShipLineUp(aiCount);
    PlaceTurrets(field);
    buildingShips = false;
}

void Game::CreateShipLineUp(int aiCount) {
    // Ships below this index take part. Ten AI ships and a local ship 0 fill indices 0..10;
    // without a local ship they fill 0..9. This relies on localShip being 0 or -1, as StartMatch
    // sets it.
    const int activeCount = aiCount + (localShip >= 0 ? 1 : 0);
    for (int i = 0; i < kShipCount; ++i) {
        Ship& ship = ships[i];
        if (i >= activeCount) {
            ship.ClearLifeState();
            continue;
        }
        ship.specialNpc = 0;
        if (i == localShip) {
            DebugTrace("PLAYERSHIP: Creating player ship %d\n", i);
            const int chosen = GetChosenShipType();
            // A choice that is not a known class falls back to class 0, since the class is used as
            // an index into ShipData.
            ship.shipClass = IsShipClass(chosen) ? chosen : 0;
            ship.SetPlayerControlled();
            ship.team = 0;
        } else {
            if (IsCampaignMatch()) {
                ChooseCampaignShip(i);
            } else {
                ship.shipClass = PickRandomShip();
                if (IsFreeForAllMatch())
                    ship.team = -1;
                else if (IsTeamMatch())
                    ship.team = i % 2;
                else
                    ship.team = 1;
            }
            GetAiPilot(i)->wing = i % 3;
            ship.SetAiControlled();
        }
        // Comes last because it reads the class for the model and the team for the spawn point.
        SetupShipModel(i);
    }
}

// Gives the ship a model, spawns it and sets up its laser. If no model instance can be had, the
// ship is still spawned, just without a model.
void Game::SetupShipModel(int i) {
    if (!IsShipIndex(i)) return;
    Ship& ship = ships[i];
    // A handle from an earlier match is used again, so a ship takes at most one instance from the
    // pool.
    if (ship.modelInstance < 0) ship.modelInstance = AllocModelInstance();
    if (ModelInstance* instance = ::GetModelInstance(ship.modelInstance)) {
        const ShipDataRecord& data = ShipData[ship.shipClass];
        const int slot = BaseModelLib::FindOrLoad(data.ShipModelFile);
        if (slot >= 0) {
            const ModelTemplate::TextureNames* names = BaseModelLib::GetTextureNames(slot);
            // The names are changed in a local copy, so the library's own list, which other ships
            // of this model may use, stays as it is.
            ModelTemplate::TextureNames skinned = {};
            if (data.Texture[0] != '\0' && names) {
                // The class's skin takes the place of one of the model's first seven
                // textures: texture 0 for classes 1 and 12, texture 1 for the others.
                for (int t = 0; t < 7; ++t)
                    std::memcpy(skinned[t], (*names)[t], sizeof(skinned[t]));
                const int replaced = (ship.shipClass == 1 || ship.shipClass == 12) ? 0 : 1;
                std::snprintf(skinned[replaced], sizeof(skinned[replaced]), "%s", data.Texture);
                names = &skinned;
            }
            instance->SetTemplate(BaseModelLib::GetTemplate(slot), names);
        }
        // Links the instance back to its ship, so code that finds the model can tell whose it is.
        instance->ownerType = ModelInstance::OwnerShip;
        instance->ownerIndex = i;
        instance->collidable = true;
    }
    if (i == localShip && !IsCampaignMatch()) SpawnLightning::StartFree(i, false);
    SpawnShip(ship);
    ship.SetupLaser();
    // SpawnShip has just moved the ship, so the model is brought to the same place at once.
    if (ModelInstance* instance = ::GetModelInstance(ship.modelInstance))
        instance->SetPosition(ship.position.x, ship.position.y, ship.position.z);
    // After the spawn, which starts the ship's life afresh.
    if (IsCampaignMatch() && missionObjective.arriveWarping) Hooks().StartSpawnEffect(i, false);
}

SpawnPoint& Game::RandomSpawnPoint() {
    return battlefield.PickSpawnPoint(-1);
}

// Places a ship at a spawn point and starts its life afresh. A client returns at once and leaves
// the ship as it is. Team and class must be set beforehand: the team picks the spawn point outside
// the campaign, and the class is passed to Init.
void Game::SpawnShip(Ship& ship) {
    if (mode == GameModeClient) return;
    SpawnPoint& spawn =
        IsCampaignMatch() ? CampaignSpawnPoint(ship) : battlefield.PickSpawnPoint(ship.team);

    ship.velocity = Vec3();
    ship.Init(&spawn.position, ship.shipClass);
    ship.position = spawn.position;
    ship.forward = spawn.facing;
    ship.up = spawn.up;
    ship.Orient(0.0f, 0.0f, 0.0f);
    ship.alive = true;
    ship.exploding = false;
    ship.awaitingRespawn = false;
    spawn.team = ship.team;

    ++spawn.useCount;
    if (buildingShips && spawn.useCount > 1) {
        DebugTrace("Setting up formation position # %d\n", spawn.useCount);
        // Ships that share a point form a wedge behind the first. The second use gives n = 1, 30
        // units back and 15 to one side; the third also gives n = 1 but the other side; the fourth
        // gives n = 2, 60 back and 30 aside.
        const int n = spawn.useCount / 2;
        const Vec3 side = platform::Normalise(platform::Cross(ship.up, ship.forward));
        const float sign = (spawn.useCount % 2 == 0) ? 1.0f : -1.0f;
        ship.position -= ship.forward * (30.0f * static_cast<float>(n));
        ship.position += side * (15.0f * static_cast<float>(n) * sign);
    }
    // During play the count returns to zero after each spawn, so respawning ships appear at the
    // point itself and not in formation.
    if (!buildingShips) spawn.useCount = 0;
    AnnounceSpawn(ship);
}

// Adds points just in local and hosted games, and not once the mission is completed. In each case
// the ship's present score is returned, or 0 for an index that is no ship. Every award checks the
// goal, so a match can end inside this call.
int Game::AwardScore(int ship, int points, const char* /*reason*/) {
    if (!IsShipIndex(ship)) return 0;
    if ((mode == GameModeLocal || mode == GameModeHost) && !missionState.completed) {
        ScoreTable::AddScore(ship, points);
        if (IsTeamMatch()) ScoreTable::AddTeamScore(ships[ship].team, points);
        CheckMatchEnd();
    }
    return GetPlayerScore(ship);
}

void Game::CheckMatchEnd() {
    if (IsTitleMatch()) return;
    ScoreList::Refresh();
    // A client refreshes its list but does not decide the end of a match.
    if (mode == GameModeClient || scoreGoal == kNoScoreGoal) return;

    bool reached = false;
    if (IsTeamMatch()) {
        reached =
            ScoreTable::GetTeamScore(0) >= scoreGoal || ScoreTable::GetTeamScore(1) >= scoreGoal;
    } else if (IsFreeForAllMatch()) {
        for (int i = 0; i < kShipCount && !reached; ++i) {
            const ScoreRow* row = ScoreTable::GetRecord(i);
            // At or above the goal counts, as one award may jump past it: 9 plus 2 ends a match to
            // 10.
            reached = row->active && row->score >= scoreGoal;
        }
    }
    if (!reached) return;
    // Continuous play announces the result, zeroes the scores and plays on. Otherwise the match is
    // marked as over and the menu's after-match screen opens.
    if (continuousPlay) {
        EndMatch(IsTeamMatch());
        return;
    }
    matchFlags |= MatchFlagOver;
    // Scores can still come in after the end, so the screen is not set again while it is already
    // showing.
    if (menu.Screen() != MenuScreenAfterMatch) menu.SetScreen(MenuScreenAfterMatch);
}

// Announces the result and starts the scores afresh. The winners must be read before ZeroScores,
// and BroadcastScores follows it so that the zeroed scores are what goes out.
void Game::EndMatch(bool teamGame) {
    const std::uint32_t colour = teamGame ? 0xFFFF5050 : 0xFFFFC050;
    SendMatchText("*****************************", teamGame ? 0xFFFF505F : 0xFFFFC050);
    LogMessage("----------- Match Complete -----------\n");
    if (teamGame) {
        const bool alphaWins = ScoreTable::GetTeamScore(0) > ScoreTable::GetTeamScore(1);
        SendMatchText(alphaWins ? "Alpha Team WINS!" : "Bravo Team WINS!", colour);
        LogMessage(alphaWins ? "Alpha Team WINS!" : "Bravo Team WINS!");
    } else {
        static constexpr const char* kPlaces[] = {"1st Place: %s", "2nd Place: %s",
                                                  "3rd Place: %s"};
        for (int rank = 1; rank <= 3; ++rank) {
            const ScoreRow* row = ScoreList::GetRankedRecord(rank);
            // With fewer than three ranked players the list simply ends early.
            if (!row) break;
            char line[96];
            std::snprintf(line, sizeof(line), kPlaces[rank - 1], row->name);
            SendMatchText(line, colour);
            LogMessage(line);
        }
    }
    SendMatchText("****** GAME RESTARTING ******", colour);
    LogMessage("****** GAME RESTARTING ******\n");

    ScoreTable::ZeroScores();
    BroadcastScores();
}

void Game::SetMultiplayerGameMode(bool team) {
    // The flags are replaced as a whole, so bits of the previous match, such as the one for a
    // finished match, do not carry over unless the new set has them.
    matchFlags = team ? MatchFlagsTeamGame : MatchFlagsFreeForAllGame;
}
