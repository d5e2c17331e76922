// The campaign's line-up: the classes and teams of a mission's ships, where they enter the
// battlefield, and the rocks of an asteroid mission.
#include "core/DebugTrace.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "ships/ShipData.h"

using platform::Vec3;

namespace {

// A rock mission's asteroidCount is held between these two, ends included; a station mission sets
// kStationNodes instead.
constexpr int kMinAsteroids = 6;
constexpr int kMaxAsteroids = 16;
constexpr int kStationNodes = 6;
constexpr int kRockType = 0;
constexpr int kRedRockType = 3;

// Anything IsShipClass rejects becomes class 0, so a bad mission value or lookup result still
// gives the slot a class.
int ValidClass(int shipClass) {
    return IsShipClass(shipClass) ? shipClass : 0;
}

}  // namespace

void Game::ChooseCampaignShip(int i) {
    Ship& ship = ships[i];
    const MissionObjective& mission = missionObjective;
    // The first slot that is not the own ship's carries the boss or the ally: slot 1 when the
    // player sits in slot 0, otherwise slot 0.
    const int firstAi = (localShip == 0) ? 1 : 0;
    const bool first = i == firstAi;

    ship.specialNpc = 0;
    if (IsCutsceneMission()) {
        // The dialogue names the cutscene's enemies, counted without the own ship.
        const int count = (localShip >= 0 && i > localShip) ? i - 1 : i;
        // With the own ship in slot 0, slot 3 asks for enemy 2. A negative answer means no class
        // is prescribed, and a random one is taken.
        const int named = Hooks().MissionEnemyShipClass(count);
        ship.shipClass = ValidClass(named >= 0 ? named : PickRandomShip());
        ship.team = mission.alliedClass >= 0 ? 0 : 1;
    } else if (first && (mission.condition == MissionConditionKillTarget ||
                         mission.condition == MissionConditionMindGuard)) {
        const int boss = FindBossShip(mission.bossKey);
        // A boss lookup below 1 falls back to class 1 here, while the last branch lets ValidClass
        // turn an unknown class into 0.
        ship.shipClass = ValidClass(boss < 1 ? 1 : boss);
        ship.specialNpc = 1;
        ship.team = 1;
    } else if (first && mission.alliedClass >= 0) {
        ship.shipClass = ValidClass(mission.alliedClass);
        ship.specialNpc = 1;
        ship.team = 0;
    } else {
        ship.shipClass =
            (first && mission.bossKey > 0) ? FindBossShip(mission.bossKey) : PickRandomShip();
        ship.shipClass = ValidClass(ship.shipClass);
        ship.team = 1;
    }
}

SpawnPoint& Game::CampaignSpawnPoint(const Ship& ship) {
    const int count = battlefield.SpawnCount();
    int point = -1;
    if (IsCutsceneMission() && buildingShips) {
        DebugTrace("Setting SPECIFIC spawn points for team %d.\n", ship.team);
        if (ship.team == 0)
            point = 0;
        else if (ship.team > 0)
            point = 13 + count / 2;
    } else {
        // With 16 points, team 0 gets 0, 1, 8 or 9 and the others 4, 5, 12 or 13, so the sides
        // start in separate groups.
        point = platform::Random() & 1;
        if (ship.team != 0) point += count / 4;
        if (platform::Random() & 1) point += count / 2;
    }
    // The cutscene's 13 + count / 2 is in range only from 27 points on; smaller battlefields, and
    // a negative team, let the battlefield pick.
    if (point < 0 || point >= count) return battlefield.PickSpawnPoint(ship.team);
    return battlefield.Spawn(point);
}

void Game::AddMissionAsteroids() {
    MissionObjective& mission = missionObjective;
    if (!IsCampaignMatch()) return;
    if (mission.kind == MissionKindRocks || mission.kind == MissionKindRedRocks) {
        asteroidsPresent = true;
        // The limited number is written back into the objective, so later readers see as many
        // rocks as the loop below adds.
        if (mission.asteroidCount < kMinAsteroids) mission.asteroidCount = kMinAsteroids;
        if (mission.asteroidCount > kMaxAsteroids) mission.asteroidCount = kMaxAsteroids;
        const int type = mission.kind == MissionKindRocks ? kRockType : kRedRockType;
        for (int n = 0; n < mission.asteroidCount; ++n) {
            Vec3 position;
            // A remainder of 0 to 999 becomes -500 to 499 on each axis; the velocity likewise
            // spans -50 to 49.
            position.x = static_cast<float>(platform::Random() % 1000 - 500);
            position.y = static_cast<float>(platform::Random() % 1000 - 500);
            position.z = static_cast<float>(platform::Random() % 1000 - 500);
            Vec3 velocity;
            velocity.x = static_cast<float>(platform::Random() % 100 - 50);
            velocity.y = static_cast<float>(platform::Random() % 100 - 50);
            velocity.z = static_cast<float>(platform::Random() % 100 - 50);
            Hooks().AddAsteroid(type, position, velocity);
        }
    } else if (mission.condition == MissionConditionNodes) {
        mission.asteroidCount = kStationNodes;
        Hooks().BuildStationRing();
        asteroidsPresent = true;
    }
}
