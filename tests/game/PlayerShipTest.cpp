/*
 * Checks the queries that find, choose and push ships around the player, and then the path from a
 * key press to the ship, the view, the target lock and the chat line. The query tests call Game
 * directly on ships that Place has laid out by hand. The key tests feed Input and run whole
 * frames, since a key takes effect when a frame reads it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/CommandSlot.h"
#include "input/Input.h"
#include "platform/rand/Random.h"
#include "render/Overlay.h"
#include "tests/game/GameTestSupport.h"
#include "ui/ChatBox.h"
#include "ui/TargetMarkers.h"

using platform::Vec3;

namespace {

// Places every ship: ship 0 at the origin looking along +z, the listed ones where the case
// puts them, every other one out of play.
void Place(Game& g, std::initializer_list<std::pair<int, Vec3>> ships) {
    // Ships that the case does not list stay out of play. Place leaves the team of ship 0 alone,
    // so a test that depends on it sets it itself.
    for (Ship& ship : g.ships) ship.ClearLifeState();
    Ship& self = g.ships[0];
    self.alive = true;
    self.position = Vec3();
    self.forward = Vec3(0, 0, 1);
    self.up = Vec3(0, 1, 0);
    self.Orient(0, 0, 0);
    for (const auto& [index, at] : ships) {
        g.ships[index].alive = true;
        g.ships[index].position = at;
        g.ships[index].team = -1;
        g.ships[index].systems.stealth.on = false;
        g.ships[index].specialType = SpecialNone;  // a saucer class is always cloaked
    }
}

using PlayerShip = GameFixture;

TEST_F(PlayerShip, TargetQueries) {
    Game& g = game();
    g.ships[0].team = -1;
    Place(g, {{3, Vec3(10, 0, 50)}, {4, Vec3(1, 1, 100)}, {5, Vec3(0, 0, -20)}});
    // The angle from the nose decides, not the distance: ship 4 is about 0.8 degrees off at 100
    // units, ship 3 about 11 degrees off at 50. Ship 5 is behind.
    EXPECT_EQ(g.NextTargetInFront(0), 4);
    g.ships[4].systems.stealth.on = true;  // cloaked ships are never chosen
    EXPECT_EQ(g.NextTargetInFront(0), 3);
    g.ships[0].team = 0;
    g.ships[3].team = 0;
    // Nobody is left to choose: ship 3 is now a team mate, ship 4 is cloaked and ship 5 is behind.
    EXPECT_EQ(g.NextTargetInFront(0), -1);
    EXPECT_EQ(g.NextTargetInFront(-1), -1);
    EXPECT_EQ(g.NextTargetInFront(40), -1);

    EXPECT_EQ(g.PickRandomTargetAhead(0), -1);
    g.ships[3].team = 1;
    // Ship 3 is the single candidate, so the random pick has one possible result and needs no
    // seed.
    EXPECT_EQ(g.PickRandomTargetAhead(0), 3);
    EXPECT_EQ(g.PickRandomTargetAhead(41), -1);

    // Team -1 means no team, so two ships that share it are still enemies, while two ships of team
    // 0 are not. An index without a ship is nobody's enemy.
    const struct {
        int a, b;
        int teamA, teamB;
        bool enemies;
    } pairs[] = {{0, 3, -1, -1, true},
                 {0, 3, 0, 0, false},
                 {0, 3, 0, 1, true},
                 {-1, 3, 0, 1, false},
                 {0, 40, 0, 1, false}};
    for (const auto& p : pairs) {
        // The table holds -1 and 40 on purpose, so the team is written just for indices that
        // exist.
        if (p.a >= 0 && p.a < 40) g.ships[p.a].team = p.teamA;
        if (p.b >= 0 && p.b < 40) g.ships[p.b].team = p.teamB;
        EXPECT_EQ(g.AreEnemies(p.a, p.b), p.enemies) << p.a << " " << p.b;
    }
}

TEST_F(PlayerShip, NearestShipsAndPushes) {
    Game& g = game();
    Place(g, {{3, Vec3(300, 0, 0)}, {4, Vec3(0, 301, 0)}, {6, Vec3(0, 0, 249)}});
    g.ships[0].team = -1;
    // Without teams every other ship is an enemy.
    EXPECT_EQ(g.FindNearestEnemy(0), 6);
    // Ship 0 asks from where it stands (it qualifies itself unless excluded); ship 3 is 300
    // units away, ship 4 301.
    const struct {
        float radius;
        int exclude;
        int team;
        int ship3Team;
        int expected;
    } cases[] = {
        {300, 0, -1, -1, 3}, {299.9f, 0, -1, -1, -1}, {400, 0, 2, -1, 3},
        {400, 0, 0, 0, 4},   {301, 3, -1, -1, 0},     {10, -1, -1, -1, 0},
    };
    // At 249 units ship 6 would win the wider searches, so it sits out until the push.
    g.ships[6].alive = false;
    // The radius is inclusive: 300 finds ship 3 and 299.9 finds none. Ship 3 is passed over when
    // it shares the asking team 0, which leaves ship 4 at 301. Excluding ship 3, or nobody with
    // -1, lets ship 0 answer at distance 0.
    for (const auto& c : cases) {
        g.ships[3].team = c.ship3Team;
        EXPECT_EQ(g.FindNearestShipInRange(Vec3(), c.team, c.exclude, c.radius), c.expected)
            << c.radius << " " << c.exclude << " " << c.team;
    }
    g.ships[6].alive = true;
    g.PushShipsAround(0);
    EXPECT_EQ(g.ships[6].pushTime, 1.0f);  // within 250 units
    EXPECT_LT(g.ships[3].pushTime, 0.0f);  // 300 units away
}

TEST_F(PlayerShip, KeysFlyTheOwnShip) {
    Game& g = game();
    StartSkirmish(g, 0, 1);
    auto tap = [&](int slot) {
        // Press and release each get a frame, so the game sees the key go up before the next tap
        // presses it again.
        Input::OnKey(Input::GetKey(slot), true);
        Frame();
        Input::OnKey(Input::GetKey(slot), false);
        Frame();
    };
    // The view key steps cockpit, chase, front and back to the cockpit.
    const int views[] = {1, 2, 0};
    for (int expected : views) {
        tap(SlotViewModes);
        EXPECT_EQ(g.viewMode, expected);
        EXPECT_EQ(g.IsExternalView(), expected > 0);
    }
    // The power keys: shields first.
    tap(SlotDefensiveModes);
    EXPECT_EQ(g.ships[0].systems.powerMode, 1);
    tap(SlotOffensiveModes);
    EXPECT_EQ(g.ships[0].systems.powerMode, 9);

    // Forward thrust moves the ship along its nose; the mouse at rest does not turn it.
    const Vec3 start = g.ships[0].position;
    const Vec3 nose = g.ships[0].forward;
    Input::OnKey(Input::GetKey(SlotForwardThrust), true);
    for (int i = 0; i < 30; ++i) Frame();
    Input::OnKey(Input::GetKey(SlotForwardThrust), false);
    Frame();
    // The movement is measured along the old nose direction, so drifting sideways would not count.
    // The second product is the cosine between the old and new nose, which allows a turn of less
    // than one degree.
    EXPECT_GT(platform::Dot(g.ships[0].position - start, nose), 1.0f);
    EXPECT_NEAR(platform::Dot(g.ships[0].forward, nose), 1.0f, 1e-4f);
}

TEST_F(PlayerShip, TargetLockSelectsTheShipNearestTheCentreOfView) {
    Game& g = game();
    StartSkirmish(g, 0);
    // Place comes after the start of the match, so that its positions are the ones the frame sees.
    // Ship 4 wins for its small angle, as in TargetQueries.
    Place(g, {{3, Vec3(10, 0, 50)}, {4, Vec3(1, 1, 100)}});
    Input::OnKey(Input::GetKey(SlotTargetLock), true);
    Frame();
    Input::OnKey(Input::GetKey(SlotTargetLock), false);
    EXPECT_EQ(TargetMarkers::Selected(), 4);
    // The bracket timer has just been started by the selection, so most of it is still left after
    // one frame.
    EXPECT_GT(TargetMarkers::BracketTimer(), 0.4f);
}

}  // namespace

namespace {

TEST_F(PlayerShip, TheChatLineIsTypedBehindItsPromptThenAddedToTheChatBox) {
    Game& g = game();
    Overlay overlay;
    ChatBox chat;
    g.overlay = &overlay;
    g.chatBox = &chat;
    StartSkirmish(g, 0);
    Input::SetTextEntry(true);
    Frame();
    EXPECT_STREQ(g.screenItems.chatEntryBox.Text(), "*>");
    // Keys arrive as capital key codes, and without shift they are typed as small letters.
    for (int key : {'H', 'I'}) {
        Input::OnKey(key, true);
        Input::OnKey(key, false);
    }
    Frame();
    EXPECT_STREQ(g.screenItems.chatEntryBox.Text(), "*>hi");
    Input::OnKey(0x08, true);  // backspace
    Input::OnKey(0x08, false);
    Frame();
    EXPECT_STREQ(g.screenItems.chatEntryBox.Text(), "*>h");
    // Ending text entry sends the line: the next frame adds it to the chat box without the prompt
    // and empties it.
    Input::SetTextEntry(false);
    Frame();
    ASSERT_EQ(chat.LineCount(), 1);
    EXPECT_STREQ(chat.Line(0), "h");
    EXPECT_TRUE(g.chatLine.IsEmpty());
    // Both objects are local to this test and end before TearDown runs, so the game must not keep
    // their addresses.
    g.overlay = nullptr;
    g.chatBox = nullptr;
}

}  // namespace
