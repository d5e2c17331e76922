/*
 * Runs whole matches through the game fixture and checks how they are set up, scored, ended and
 * replaced. The fixture hands each test a running title match; the tests then start skirmishes or
 * call StartMatch directly, and Frame carries out the requests left in the game and menu. Results
 * are read from the game object, the score table, the model pool and the text of gamelog.txt. That
 * log is a file shared by the tests, so a test removes it just before the step whose entries it
 * wants to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/ScoreTable.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/ShipData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

// The game log's entries without their time stamps (24 characters and a blank).
std::vector<std::string> LogTexts() {
    // If the file does not exist, the first read fails and the list comes back empty, which is how
    // a test sees that nothing was logged.
    std::ifstream in("gamelog.txt");
    std::vector<std::string> texts;
    // A line of 25 characters or fewer becomes an empty string instead of being dropped, so blank
    // log entries keep their place in the list.
    for (std::string line; std::getline(in, line);)
        texts.push_back(line.size() > 25 ? line.substr(25) : std::string());
    return texts;
}

const ModelInstance* Pylon(Game& game, int i) {
    return GetModelInstance(game.pylonModels[i]);
}

using MatchFlow = GameFixture;

TEST_F(MatchFlow, TitleMatchStandsOnTheCentrepieceBattlefield) {
    Game& g = game();
    EXPECT_EQ(g.mode, GameModeTitle);
    EXPECT_EQ(g.matchFlags, MatchFlagTitle | MatchFlagFreeForAll);
    EXPECT_EQ(g.battlefieldNumber, 14);
    EXPECT_STREQ(g.battlefield.Name(), "Korvane");
    EXPECT_EQ(g.battlefield.Radius(), 1500.0f);
    EXPECT_TRUE(GetScene().BackgroundSkyLoaded());
    EXPECT_TRUE(GetScene().ForegroundSkyLoaded());
    ASSERT_EQ(g.battlefield.SceneryCount(), 1);
    const ModelInstance* centre = GetModelInstance(g.battlefield.GetSceneryInstance(0));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Template(), BaseModelLib::GetTemplate(BaseModelLib::Find("korvane.ms3d")));
    EXPECT_EQ(centre->ownerType, ModelInstance::OwnerScenery);
    EXPECT_EQ(centre->ownerIndex, 2);
    EXPECT_EQ(g.localShip, -1);

    // Spawn points 0 and 32 stand on the two rings at a quarter of the radius either side.
    EXPECT_TRUE(Near(g.battlefield.Spawn(0).position, Vec3(1125, 0, -375), 0.01f));
    // With a radius of 1500, a quarter is 375 along z, and the ring's own radius is three
    // quarters, 1125.
    EXPECT_TRUE(Near(g.battlefield.Spawn(32).position, Vec3(1125, 0, 375), 0.01f));

    int active = 0;
    for (const Ship& ship : g.ships) {
        if (!ship.alive) continue;
        ++active;
        EXPECT_EQ(ship.team, -1);
        EXPECT_TRUE(ship.aiControlled);
        EXPECT_EQ(ShipData[ship.shipClass].BossShip, 0) << "ship " << ship.index;
        const int skill = GetAiPilot(ship.index)->skill;
        EXPECT_GE(skill, 5);
        EXPECT_LE(skill, 8);
        // Each ship stands at a spawn point, or in formation behind one: n x 30 back and
        // n x 15 to a side.
        bool placed = false;
        // The test does not know which point a ship drew, so it tries them all until one fits.
        for (int s = 0; s < g.battlefield.SpawnCount() && !placed; ++s) {
            const SpawnPoint& p = g.battlefield.Spawn(s);
            // A ship faces the way its spawn point does, so points with another facing are ruled
            // out before any distance is measured.
            if (!Near(ship.forward, p.facing, 1e-4f)) continue;
            const Vec3 d = ship.position - p.position;
            // Up cross facing gives the sideways axis. Its sign is dropped below because a ship
            // may stand on either side.
            const Vec3 side = platform::Cross(p.up, p.facing);
            // n = 0 is the spawn point itself; n = 2 is 60 back and 30 to a side, with no offset
            // along the point's up axis.
            for (int n = 0; n <= 5 && !placed; ++n)
                placed = std::fabs(-platform::Dot(d, p.facing) - 30.0f * n) < 0.01f &&
                         std::fabs(std::fabs(platform::Dot(d, side)) - 15.0f * n) < 0.01f &&
                         std::fabs(platform::Dot(d, p.up)) < 0.01f;
        }
        EXPECT_TRUE(placed) << "ship " << ship.index;
        const ModelInstance* model = GetModelInstance(ship.modelInstance);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ownerType, ModelInstance::OwnerShip);
        EXPECT_EQ(model->ownerIndex, ship.index);
        EXPECT_TRUE(model->collidable);
    }
    EXPECT_EQ(active, 10);
}

TEST_F(MatchFlow, PylonRingsStandOnTheSphereWithTheirLinks) {
    Game& g = game();
    ASSERT_EQ(g.pylonCount, 26);
    const float r = 1500.0f;
    // The cosine of 45 degrees, about 0.7071, puts the upper and lower rings about 1060.7 above
    // and below the centre.
    const float c = std::cos(3.1415927f / 4.0f);
    EXPECT_TRUE(Near(Pylon(g, 0)->position, Vec3(0, r, 0), 0.01f));
    EXPECT_TRUE(Near(Pylon(g, 1)->position, Vec3(0, -r, 0), 0.01f));
    EXPECT_TRUE(Near(Pylon(g, 2)->position, Vec3(0, c * r, c * r), 0.01f));     // upper, j 0
    EXPECT_TRUE(Near(Pylon(g, 12)->position, Vec3(r, 0, 0), 0.05f));            // middle, j 2
    EXPECT_TRUE(Near(Pylon(g, 22)->position, Vec3(0, -c * r, -c * r), 0.05f));  // lower, j 4
    // The 26 are two poles and three rings of eight: 2 to 9 upper, 10 to 17 middle, 18 to 25
    // lower.
    for (int i = 0; i < 26; ++i) {
        EXPECT_NEAR(platform::Length(Pylon(g, i)->position), r, 0.1f) << i;
        EXPECT_EQ(Pylon(g, i)->ownerType, ModelInstance::OwnerScenery);
        EXPECT_EQ(Pylon(g, i)->ownerIndex, 1);
    }
    // Unused link places hold -1. Pylon 9 closes the upper ring, so its neighbours are 2 and 8,
    // with pole 0 above and 17 below. Links need not be mutual: pylon 2 lists pole 0, but the pole
    // has six places for eight ring pylons and does not list 2.
    const struct {
        int pylon;
        int links[6];
    } cases[] = {
        {0, {3, 4, 6, 7, 8, 9}},    {1, {25, 24, 22, 21, 19, 18}}, {2, {0, 3, 9, 10, -1, -1}},
        {9, {0, 2, 8, 17, -1, -1}}, {10, {2, 11, 17, 18, -1, -1}}, {25, {17, 18, 24, 1, -1, -1}},
    };
    // Inside this loop c is a row of the table and hides the cosine of the same name.
    for (const auto& c : cases)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(g.pylonLinks[c.pylon][k], c.links[k]) << c.pylon << " " << k;
}

TEST_F(MatchFlow, EveryFrameQueuesShipsPylonsAndScenery) {
    Frame();
    // Ten ships, 26 pylons and the one centrepiece.
    EXPECT_EQ(GetScene().OpaqueCount(), 10u + 26u + 1u);
    // The pylons turn 180 degrees a second.
    const float yaw = Pylon(game(), 5)->yaw;
    Frame(0.1f);
    // A tenth of a second at that rate is 18 degrees, turned into radians by the factor.
    EXPECT_NEAR(Pylon(game(), 5)->yaw - yaw, 18.0f * 0.017453292f, 1e-4f);
}

TEST_F(MatchFlow, FormationPlacesShipsBehindAndBesideTheirSpawnPoint) {
    Game& g = game();
    g.buildingShips = true;
    // The use count decides a ship's place in the formation, so leftovers from the title match
    // would push the first ship off the point itself.
    for (int i = 0; i < g.battlefield.SpawnCount(); ++i) g.battlefield.Spawn(i).useCount = 0;
    Vec3 first;
    for (int n = 1; n <= 4; ++n) {
        platform::SeedRandom(77);  // the same spawn point each time
        g.SpawnShip(g.ships[n]);
        if (n == 1) first = g.ships[1].position;
    }
    g.buildingShips = false;
    const Ship& fourth = g.ships[4];
    const Vec3 d = fourth.position - first;
    // The first ship takes the point, the second and third share the first row, and the fourth
    // opens the second row: 2 x 30 back and 2 x 15 aside.
    EXPECT_NEAR(-platform::Dot(d, fourth.forward), 60.0f, 0.01f);
    EXPECT_NEAR(std::fabs(platform::Dot(d, platform::Cross(fourth.up, fourth.forward))), 30.0f,
                0.01f);
    EXPECT_NEAR(platform::Length(d), std::sqrt(60.0f * 60.0f + 30.0f * 30.0f), 0.01f);
    // The second and third stand on opposite sides.
    const Vec3 side = platform::Cross(g.ships[2].up, g.ships[2].forward);
    EXPECT_GT(platform::Dot(g.ships[2].position - first, side), 0.0f);
    EXPECT_LT(platform::Dot(g.ships[3].position - first, side), 0.0f);
}

TEST_F(MatchFlow, StartGameTurnsTheMenuChoicesIntoAMatch) {
    Game& g = game();
    // Menu order and battlefield numbers differ, so the pairs are spelled out. Choices 7 and -1
    // both lead to battlefield 0.
    const struct {
        int choice;
        int battlefield;
    } skirmishes[] = {{0, 1}, {1, 3}, {2, 2}, {3, 4}, {4, 5}, {5, 7}, {6, 6}, {7, 0}, {-1, 0}};
    for (const auto& c : skirmishes) {
        g.menu.SetCallsign("Ace");
        // Index 2 stands for a goal of 15 points, checked below.
        g.menu.scoreGoalIndex = 2;
        StartSkirmish(g, c.choice, 3);
        EXPECT_EQ(g.mode, GameModeLocal) << c.choice;
        EXPECT_EQ(g.matchFlags, MatchFlagFreeForAll);
        EXPECT_EQ(g.battlefieldNumber, c.battlefield) << c.choice;
        EXPECT_EQ(g.scoreGoal, 15);
        ASSERT_EQ(g.localShip, 0);
        EXPECT_EQ(g.ships[0].shipClass, 3);
        EXPECT_FALSE(g.ships[0].aiControlled);
        EXPECT_TRUE(g.ships[0].alive);
        EXPECT_STREQ(ScoreTable::GetRecord(0)->name, "Ace");
        EXPECT_TRUE(ScoreTable::GetRecord(0)->active);
        EXPECT_EQ(g.camera.Target(), 0);
        EXPECT_EQ(g.camera.GetMode(), Camera::Cockpit);
        EXPECT_EQ(g.camera.Offset(), Vec3(0, 15, -40));
        int active = 0;
        for (const Ship& ship : g.ships) active += ship.alive ? 1 : 0;
        // The local player's ship comes on top of the ten that the title match flies.
        EXPECT_EQ(active, 11);
    }
    // A preferred ship outside the table flies the first class.
    StartSkirmish(g, 0, 99);
    EXPECT_EQ(g.ships[0].shipClass, 0);

    // The title match may land on any battlefield from 1 to 3, so the range is checked over many
    // starts rather than one number.
    for (int i = 0; i < 20; ++i) {
        g.StartGame(1);
        EXPECT_EQ(g.mode, GameModeTitle);
        EXPECT_EQ(g.matchFlags, MatchFlagTitle | MatchFlagFreeForAll);
        EXPECT_GE(g.battlefieldNumber, 1);
        EXPECT_LE(g.battlefieldNumber, 3);
        EXPECT_EQ(g.localShip, -1);
        EXPECT_EQ(g.menu.Screen(), MenuScreenNone);
    }
}

TEST_F(MatchFlow, TeamMatchSplitsTheShipsAndSeatsThePlayerOnTheChosenTeam) {
    Game& g = game();
    // StartMatch is called without StartGame here, so the test sets the mode and the team itself
    // beforehand.
    g.mode = GameModeLocal;
    g.menu.team = 1;
    g.StartMatch(1, MatchFlagsTeamGame, 9);
    ASSERT_EQ(g.localShip, 0);
    EXPECT_EQ(g.ships[0].team, 1);
    // Ships from 1 up alternate by index: ship 1 on team 1, ship 2 on team 0. Ship 0 is left out
    // because it takes the menu's team.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(g.ships[i].team, i % 2) << i;
}

TEST_F(MatchFlow, HiddenCallsignPrefixes) {
    Game& g = game();
    // The prefix matches in any letter case but must be complete, tilde included. The number after
    // it ends at the first character that is not a digit, so 12x gives 12; no digits give 0, and a
    // number too large stops at 32767.
    const struct {
        const char* callsign;
        int mission;
        bool invulnerable;
    } cases[] = {
        {"Player", 0, false},
        {"~plumbtrowel-4", 4, false},
        {"~PLUMBTROWEL-12x", 12, false},
        {"~plumbtrowel-", 0, false},
        {"plumbtrowel-4", 0, false},
        {"~plumbtrowel-99999999999999999999", 32767, false},
        {"~bluepelicansdances-7", 7, true},
        {"~BluePelicansDances-", 0, true},
        {"~bluepelicans", 0, false},
    };
    for (const auto& c : cases) {
        g.menu.SetCallsign(c.callsign);
        StartSkirmish(g, 0);
        EXPECT_EQ(g.campaignStartMission, c.mission) << c.callsign;
        EXPECT_EQ(g.invulnerableStart, c.invulnerable) << c.callsign;
        EXPECT_EQ(g.ships[0].invulnerable, c.invulnerable) << c.callsign;
    }
    // The title match has no local ship, so no ship becomes invulnerable.
    g.StartGame(1);
    for (const Ship& ship : g.ships) EXPECT_FALSE(ship.invulnerable);
}

TEST_F(MatchFlow, ScoresEndAndRestartTheMatch) {
    Game& g = game();
    g.menu.SetCallsign("Ace");
    g.menu.scoreGoalIndex = 0;  // 7 points
    StartSkirmish(g, 0);
    ScoreTable::SetName(4, "Bot");
    ScoreTable::SetActive(4, true);
    EXPECT_EQ(g.AwardScore(4, 3, "kill"), 3);
    EXPECT_EQ(g.AwardScore(0, 6, "kill"), 6);
    // Points for an index without a player are dropped and 0 is returned; reading such a score
    // gives 0 as well.
    EXPECT_EQ(g.AwardScore(-1, 5, "kill"), 0);
    EXPECT_EQ(g.AwardScore(40, 5, "kill"), 0);
    EXPECT_EQ(g.GetPlayerScore(0), 6);
    EXPECT_EQ(g.GetPlayerScore(-1), 0);
    EXPECT_EQ(g.GetPlayerScore(64), 0);
    EXPECT_EQ(g.GetTeamScore(2), 0);

    // The AI pilots are players of the skirmish too: the best of them comes third.
    ASSERT_NE(ScoreList::GetRankedRecord(3), nullptr);
    // Copied before the goal is reached, because the restart clears the scores that this ranking
    // rests on.
    const std::string third = ScoreList::GetRankedRecord(3)->name;
    EXPECT_FALSE(third.empty());

    std::remove("gamelog.txt");
    g.AwardScore(0, 1, "kill");  // 7 reaches the goal: continuous play restarts at once
    const std::vector<std::string> expected = {"----------- Match Complete -----------",
                                               "",
                                               "1st Place: Ace",
                                               "2nd Place: Bot",
                                               "3rd Place: " + third,
                                               "****** GAME RESTARTING ******",
                                               ""};
    // The whole list is compared, so the order, the blank entries and the absence of anything
    // extra all count.
    EXPECT_EQ(LogTexts(), expected);
    EXPECT_EQ(g.GetPlayerScore(0), 0);
    EXPECT_EQ(g.GetPlayerScore(4), 0);
    EXPECT_EQ(g.matchFlags & MatchFlagOver, 0u);

    // Without continuous play the match is over and the menu shows the end screen.
    g.continuousPlay = false;
    // The restart put Bot back to 0, so it takes all 7 points at once to reach the goal again.
    g.AwardScore(4, 7, "kill");
    EXPECT_NE(g.matchFlags & MatchFlagOver, 0u);
    EXPECT_EQ(g.menu.Screen(), MenuScreenAfterMatch);
}

TEST_F(MatchFlow, TeamResultsGoToBravoOnATie) {
    Game& g = game();
    g.mode = GameModeLocal;
    g.menu.team = 0;
    g.scoreGoal = 7;
    g.StartMatch(1, MatchFlagsTeamGame, 3);
    // Bravo's 7 points are in place before Alpha scores, so the award below makes it 7 to 7 and
    // the end of the match has to settle a tie.
    ScoreTable::SetTeamScore(1, 7);
    std::remove("gamelog.txt");
    // Player 0 sits on team 0, so these points also count for Alpha.
    g.AwardScore(0, 7, "kill");
    const std::vector<std::string> texts = LogTexts();
    ASSERT_GE(texts.size(), 3u);
    // Entries 0 and 1 are the heading and a blank; the winner comes third.
    EXPECT_EQ(texts[2], "Bravo Team WINS!");
    EXPECT_EQ(g.GetTeamScore(0), 0);

    // The restart cleared both teams, so this round ends 7 to 3 and Alpha wins outright.
    ScoreTable::SetTeamScore(1, 3);
    std::remove("gamelog.txt");
    g.AwardScore(0, 7, "kill");
    EXPECT_EQ(LogTexts()[2], "Alpha Team WINS!");
}

TEST_F(MatchFlow, NoGoalNeverEndsAndTheTitleMatchScoresNothing) {
    Game& g = game();
    EXPECT_EQ(g.AwardScore(3, 50, "kill"), 0);  // the title match
    g.menu.scoreGoalIndex = 5;
    StartSkirmish(g, 0);
    EXPECT_EQ(g.scoreGoal, Game::kNoScoreGoal);
    std::remove("gamelog.txt");
    g.AwardScore(0, 100000, "kill");
    // The log was just removed, so an empty list means that even 100000 points did not end the
    // match.
    EXPECT_TRUE(LogTexts().empty());
    EXPECT_EQ(g.GetPlayerScore(0), 100000);
}

TEST_F(MatchFlow, ReturningToTheTitleMatchReusesThePoolAndLibrary) {
    Game& g = game();
    // Ships keep their model instances, so the first skirmish's extra ship holds one more;
    // from then on every return leaves the title match's scenery, pylons and ships alone.
    auto titleOn = [&](int field) {
        // StartGame picks its battlefield by itself, so a fixed one is started on top of it;
        // otherwise the counts could differ just because the scenery does.
        g.StartGame(1);
        g.StartMatch(field, MatchFlagTitle | MatchFlagFreeForAll, 10);
        return CountModelInstancesInUse();
    };
    StartSkirmish(g, 0);
    const int pool = titleOn(2);
    const int slot = BaseModelLib::Find("korvane.ms3d");
    const int asteroid = BaseModelLib::Find("asteroid1.ms3d");
    // The rounds cycle through the eight menu choices, and each one goes back to the title match
    // by way of a request and a frame, as in play.
    for (int i = 0; i < 100; ++i) {
        StartSkirmish(g, i % 8);
        g.endGameRequest = true;
        Frame();
    }
    EXPECT_EQ(titleOn(2), pool);
    // Unchanged indices show that the library found the loaded models again instead of adding them
    // anew.
    EXPECT_EQ(BaseModelLib::Find("korvane.ms3d"), slot);
    EXPECT_EQ(BaseModelLib::Find("asteroid1.ms3d"), asteroid);
    EXPECT_EQ(g.mode, GameModeTitle);
}

TEST_F(MatchFlow, EndGameRequestReturnsToTheTitleMatchAndMainMenu) {
    Game& g = game();
    StartSkirmish(g, 1);
    g.endGameRequest = true;
    // The request is only a flag until a frame acts on it and clears it, so a second frame does
    // not end the match again.
    Frame();
    EXPECT_EQ(g.mode, GameModeTitle);
    EXPECT_FALSE(g.endGameRequest);
    EXPECT_EQ(g.menu.Screen(), MenuScreenMain);
    // The menu's start request starts what it chose.
    g.menu.startRequest = true;
    Frame();
    EXPECT_EQ(g.mode, GameModeLocal);
    EXPECT_FALSE(g.menu.startRequest);
}

}  // namespace
