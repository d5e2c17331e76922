// Diamonds on the recording device with a fixed frame time: launch under the ship and the
// choice of target, the turn rate, the splits with their weight, the arm time, bolts and the
// blast.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/FrameTime.h"
#include "models/ModelInstancePool.h"
#include "ships/AiPilot.h"
#include "ships/Diamond.h"
#include "ships/Difficulty.h"
#include "ships/LaserShot.h"
#include "tests/game/CombatFixture.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

// The turn rate in radians a second. With kDt at 1/60 s, one frame turns a diamond by at most
// 0.785 / 60 = 0.0131 radians, three quarters of a degree.
constexpr float kQuarterPi = 0.78539816f;

float AngleBetween(const Vec3& a, const Vec3& b) {
    float c = platform::Dot(platform::Normalise(a), platform::Normalise(b));
    // Rounding can carry the dot product of two unit vectors just past 1 or -1, where acos gives
    // NaN and a comparison with the result would fail.
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    return std::acos(c);
}

// Damage may fall on the shields, the hull or both, so the tests compare this sum before and after
// a hit and need not know how it was shared out.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// Goes through the pool slot by slot, so the result is in pool order, not in order of launch. The
// split test relies on this: the diamond that was shot keeps its slot and comes first, and its new
// pieces follow.
std::vector<Diamond*> Live() {
    std::vector<Diamond*> out;
    for (int i = 0; i < Diamond::kPoolSize; ++i)
        if (GetDiamond(i)->IsLive()) out.push_back(GetDiamond(i));
    return out;
}

class Diamonds : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
        ClearDiamonds();
        game().mode = GameModeLocal;
        game().localShip = -1;
        // Update takes no time step, so the frame length comes from this global. A fixed value
        // lets the tests turn frame counts into distances: 60 frames at 70 units a second make 70
        // units.
        FrameTime = kDt;
    }
    void TearDown() override {
        // The pool is reached through free functions and does not belong to the fixture, so it is
        // emptied here as well as in SetUp.
        ClearDiamonds();
        game().localShip = -1;
        CombatFixture::TearDown();
    }
    // A large diamond at a place flying forward, owned by ship 9 (out of play), homing on a
    // ship, armed.
    Diamond& At(const Vec3& at, const Vec3& forward, const Vec3& up, int target = -1) {
        // The fields are filled by hand instead of by Launch, so no firing ship has to be in play.
        // The pool must have a free slot, as the pointer is used right after the check.
        Diamond* d = AllocDiamond();
        EXPECT_NE(d, nullptr);
        d->SetSize(Diamond::Large);
        d->position = at;
        d->forward = forward;
        d->up = up;
        d->velocity = Vec3();
        d->owner = 9;
        d->target = target;
        // With no arm time left, a bolt splits the diamond at once; a freshly launched one would
        // absorb it for 0.25 s.
        d->armTime = 0.0f;
        return *d;
    }
};

TEST_F(Diamonds, ALaunchLeavesTheShipsUndersideAsALargeDiamond) {
    Game& g = game();
    g.localShip = 0;
    Ship& own = Place(0, Vec3(10, 20, 30), Vec3(0, 0, 1), false);
    own.velocity = Vec3(0, 0, 40);
    Place(1, Vec3(10, 20, 500), Vec3(0, 0, 1), true);
    Diamond* d = AllocDiamond();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Launch(0));
    EXPECT_EQ(d->owner, 0);
    EXPECT_EQ(d->target, 1);
    // The diamond leaves along the ship's down axis, with its own up along the ship's nose. It
    // starts 6 units below the ship, 20 - 6 = 14, and adds 3 units a second downwards to the
    // ship's own 40 forwards.
    EXPECT_TRUE(Near(d->forward, Vec3(0, -1, 0)));
    EXPECT_TRUE(Near(d->up, Vec3(0, 0, 1)));
    EXPECT_TRUE(Near(d->position, Vec3(10, 14, 30)));
    EXPECT_TRUE(Near(d->velocity, Vec3(0, -3, 40)));
    EXPECT_EQ(d->size, Diamond::Large);
    EXPECT_FLOAT_EQ(d->armTime, 0.25f);
    EXPECT_FLOAT_EQ(d->lifetime, 90.0f);
    EXPECT_GT(d->model.BoundingRadius(), 0.0f) << "diamond3.ms3d is loaded";
    // A diamond weighs as much as the small ones it can break into: small 1, medium 2, large 4 x 2
    // = 8.
    EXPECT_EQ(CountDiamondWeight(), 8);
    EXPECT_FALSE(d->Launch(-1));
}

// The kind of firer decides the search. The local player and a client's ship take the nearest
// enemy. An AI saucer goes for the local ship, here even from 2100 units, and takes another enemy
// when the local ship is a team mate; with no local ship it launches nothing, though ship 0 is
// only 300 away. A team of -1 means no team, so two ships that both have -1 are still enemies.
TEST_F(Diamonds, ADiamondNeverHomesOnATeamMateOfItsFirer) {
    // Ship 0 is the local player; ships 1 and 4 AI saucers; ship 2 a client's ship on this
    // host.
    struct Case {
        const char* name;
        int firer;
        bool local;    // the game has a local ship (0)
        int teams[5];  // ships 0..4
        int expected;  // target, -1 nothing launched
    };
    // Places below: ship 0 at the origin, 1 at z 300, 2 at z 900, 3 700 above 2, 4 at z 2100.
    const Case cases[] = {
        {"player: nearest enemy", 0, true, {-1, -1, -1, -1, -1}, 1},
        {"player: team mate skipped", 0, true, {0, 0, 1, 1, 1}, 2},
        {"AI: the local enemy in a team game", 1, true, {1, 0, 1, 1, 1}, 0},
        {"AI: the local enemy beyond 1000", 4, true, {-1, -1, -1, -1, -1}, 0},
        {"AI: local is a team mate", 1, true, {0, 0, 1, 1, 1}, 2},
        {"AI: no local ship", 1, false, {-1, -1, -1, -1, -1}, -1},
        {"client's ship: nearest enemy", 2, true, {0, 1, 0, 1, 1}, 1},
        {"client's ship: none within 1000", 2, true, {0, 0, 0, 0, 1}, -1},
    };
    // Two cases traced by distance: for "client's ship: nearest enemy", ship 2 has ship 1 at 600
    // and ship 3 at 700, so 1 is chosen. For "none within 1000" its one enemy, ship 4, is 2100 -
    // 900 = 1200 away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearField();
        ClearDiamonds();
        Game& g = game();
        g.localShip = c.local ? 0 : -1;
        const Vec3 where[5] = {Vec3(0, 0, 0), Vec3(0, 0, 300), Vec3(0, 0, 900), Vec3(0, 700, 900),
                               Vec3(0, 0, 2100)};
        for (int i = 0; i < 5; ++i) {
            Ship& s = Place(i, where[i], Vec3(0, 0, 1), i == 1 || i == 4);
            s.team = c.teams[i];
            s.remote = i == 2;
        }
        Diamond* d = AllocDiamond();
        const bool launched = d->Launch(c.firer);
        EXPECT_EQ(launched, c.expected >= 0);
        if (launched) {
            EXPECT_EQ(d->target, c.expected);
        }
        // A refused launch has to leave its slot free, or shots without a target would use up the
        // pool.
        EXPECT_EQ(d->IsLive(), launched);
    }
}

TEST_F(Diamonds, HomingTurnsAtMostAQuarterPiASecondWithTheDiamondsOwnAxes) {
    struct Case {
        const char* name;
        Vec3 target;  // relative to the diamond, which looks along +z with +y up
        float turn;   // radians turned in one frame
        Vec3 toward;  // where the new forward leans
    };
    const float limit = kDt * kQuarterPi;
    const Case cases[] = {
        {"right", Vec3(500, 0, 0), limit, Vec3(1, 0, 0)},
        {"left", Vec3(-500, 0, 0), limit, Vec3(-1, 0, 0)},
        {"above", Vec3(0, 500, 0), limit, Vec3(0, 1, 0)},
        {"below", Vec3(0, -500, 1), limit, Vec3(0, -1, 0)},
        {"nearly ahead", Vec3(0.5f, 0, 500), std::atan2(0.5f, 500.0f), Vec3(1, 0, 0)},
    };
    // The same in a tilted frame: the diamond's own axes decide, whatever its model drew.
    const Vec3 axes[2][2] = {{Vec3(0, 0, 1), Vec3(0, 1, 0)}, {Vec3(1, 0, 0), Vec3(0, 0, -1)}};
    // The second frame looks along +x with up at -z, so its right is u x f = (0, -1, 0) and the
    // "right" target lands at (0, -500, 0). Steering about the world's axes would fail there.
    for (const auto& frame : axes) {
        const Vec3 f = frame[0];
        const Vec3 u = frame[1];
        const Vec3 r = platform::Cross(u, f);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ClearField();
            ClearDiamonds();
            const Vec3 at(0, 0, 0);
            const Vec3 rel = r * c.target.x + u * c.target.y + f * c.target.z;
            Place(3, at + rel, Vec3(0, 0, 1), false);
            Diamond& d = At(at, f, u, 3);
            // Home is called by itself, so one frame of steering is measured without the rest of
            // Update.
            ASSERT_FALSE(d.Home(kDt, d.Reach()));
            // The limit holds the first four cases to 0.0131. The last target is only 0.001 off
            // the nose, less than a frame's turn, so the diamond has to stop on it and not swing
            // past. The tolerance leaves room for acos, which loses precision at such small
            // angles.
            EXPECT_NEAR(AngleBetween(f, d.forward), c.turn, 2e-4f);
            const Vec3 leanWorld = r * c.toward.x + u * c.toward.y + f * c.toward.z;
            // The angle alone does not tell left from right; the sign of this product does.
            EXPECT_GT(platform::Dot(d.forward - f, leanWorld), 0.0f);
            // The next frame's turn starts from these axes, so a turn must leave them at unit
            // length and square to each other.
            EXPECT_NEAR(platform::Length(d.forward), 1.0f, 1e-4f);
            EXPECT_NEAR(platform::Length(d.up), 1.0f, 1e-4f);
            EXPECT_NEAR(platform::Dot(d.forward, d.up), 0.0f, 1e-4f);
        }
    }
}

TEST_F(Diamonds, ADiamondReachesItsTargetAndBlastsEveryShipInReachItsOwnerToo) {
    Game& g = game();
    Diamond& d = At(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 3);
    const float blast = d.model.BoundingRadius() + 2.0f;
    // The diamond holds its target as a ship number, so ship 3 can be placed after the diamond
    // that homes on it.
    Ship& target = Place(3, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    // The owner beside the point where the diamond will burst, a bystander far off.
    Ship& owner =
        Place(4, Vec3(0.5f * (ShipRadius(4) + blast), 0, 300 - blast), Vec3(0, 0, 1), false);
    Ship& far = Place(5, Vec3(0, 0, 400), Vec3(0, 0, 1), false);
    // The owner stands half the sum of the two radii to the side, which is inside the blast's
    // reach. Its model could end the flight early if the diamond still belonged to ship 9, as a
    // diamond passes only through its owner's ship.
    d.owner = 4;
    const int before[3] = {Health(target), Health(owner), Health(far)};
    int frames = 0;
    // 300 units at 70 a second take about 257 frames. The limit of 600 only keeps a diamond that
    // misses from hanging the test.
    while (d.IsLive() && frames < 600) {
        d.Update();
        ++frames;
    }
    ASSERT_FALSE(d.IsLive());
    // It burst on coming within its own radius + 2 of the target's centre.
    EXPECT_NEAR((frames - 1) * kDt * 70.0f, 300.0f - blast, 70.0f * kDt + 1e-3f);
    // The slot is free after the burst, but the position still holds the place where it happened.
    EXPECT_LT(platform::Length(d.position - target.position), blast);
    ASSERT_NE(g.explosions.Head(), nullptr);
    EXPECT_NEAR(g.explosions.Head()->size, blast, 1e-4f);
    EXPECT_EQ(before[0] - Health(target), 150);
    EXPECT_EQ(before[1] - Health(owner), 150);
    EXPECT_EQ(before[2] - Health(far), 0);
}

TEST_F(Diamonds, TheBlastDamageGrowsWithSizeAndMeetsShipsWithoutAModelAsPoints) {
    struct Case {
        int size;
        int damage;
    };
    // Damage is 50 x (size + 1). It does not fall off with distance: the owner at the centre and
    // the ship just inside the rim lose the same amount.
    for (const Case& c : {Case{0, 50}, Case{1, 100}, Case{2, 150}}) {
        SCOPED_TRACE(c.size);
        ClearField();
        ClearDiamonds();
        Diamond& d = At(Vec3(), Vec3(0, 0, 1), Vec3(0, 1, 0));
        d.SetSize(c.size);
        const float blast = d.model.BoundingRadius() + 2.0f;
        Ship& owner = Place(4, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
        Ship& bare = Place(5, Vec3(blast - 0.1f, 0, 0), Vec3(0, 0, 1), false);
        // Without a model instance the ship adds no radius of its own to the reach, so 0.1 inside
        // the blast is a hit and 0.1 outside is a miss.
        bare.modelInstance = -1;
        Ship& bareOut = Place(6, Vec3(0, blast + 0.1f, 0), Vec3(0, 0, 1), false);
        bareOut.modelInstance = -1;
        d.owner = 4;
        const int before[3] = {Health(owner), Health(bare), Health(bareOut)};
        d.Explode(d.Reach());
        EXPECT_FALSE(d.IsLive());
        EXPECT_EQ(before[0] - Health(owner), c.damage);
        EXPECT_EQ(before[1] - Health(bare), c.damage);
        EXPECT_EQ(before[2] - Health(bareOut), 0);
    }
}

TEST_F(Diamonds, ADiamondCurvesRoundOntoATargetBesideIt) {
    Ship& target = Place(3, Vec3(300, 0, 0), Vec3(0, 0, 1), false);
    const int before = Health(target);
    Diamond& d = At(Vec3(), Vec3(0, 0, 1), Vec3(0, 1, 0), 3);
    int frames = 0;
    float skew = 0.0f;
    // Thirty seconds are well under the lifetime of 90, so a diamond that ends in this loop did
    // not run out. Its turning circle has a radius of 70 / 0.785 = 89 units; a target 300 to the
    // side lies outside that circle and can be reached.
    while (d.IsLive() && frames < 60 * 30) {
        d.Update();
        // The worst value of the whole flight is kept, because small errors from one turn after
        // another could add up.
        skew = std::fmax(skew, std::fabs(platform::Dot(d.forward, d.up)));
        EXPECT_NEAR(platform::Length(d.forward), 1.0f, 1e-3f);
        ++frames;
    }
    EXPECT_FALSE(d.IsLive());
    EXPECT_LT(skew, 1e-3f) << "forward and up stay square";
    // A quarter turn takes 2 s at pi/4 per second; the curve is longer than the 300 units.
    EXPECT_GT(frames * kDt * 70.0f, 300.0f);
    // The full 150 shows that it ended on the target and not somewhere on the way.
    EXPECT_EQ(before - Health(target), 150);
}

TEST_F(Diamonds, AModelInTheDiamondsPathEndsItUnlessItIsTheOwnersShip) {
    for (const bool ownersShip : {true, false}) {
        SCOPED_TRACE(ownersShip);
        ClearField();
        ClearDiamonds();
        Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
        const float start = ShipRadius(1) + 5.0f;
        Diamond& d = At(Vec3(0, 0, -start), Vec3(0, 0, 1), Vec3(0, 1, 0));
        d.owner = ownersShip ? 1 : 9;
        // Enough frames to fly from one side of the ship to the other. With start at 40, 80 units
        // at 70 / 60 a frame give 68 whole frames, and 2 more make up for the rounding down.
        for (int i = 0; i < static_cast<int>(2.0f * start / (70.0f * kDt)) + 2; ++i) d.Update();
        EXPECT_EQ(d.IsLive(), ownersShip);
    }
}

TEST_F(Diamonds, ACloakedTargetIsNotFollowed) {
    Ship& target = Place(3, Vec3(300, 0, 0), Vec3(0, 0, 1), false);
    target.systems.stealth = {true, 10.0f};
    Diamond& d = At(Vec3(), Vec3(0, 0, 1), Vec3(0, 1, 0), 3);
    for (int i = 0; i < 60; ++i) d.Update();
    EXPECT_TRUE(Near(d.forward, Vec3(0, 0, 1)));
    // At leaves velocity at zero, so these 70 units come from the diamond's own speed along
    // forward.
    EXPECT_NEAR(d.position.z, 70.0f, 0.01f);
    EXPECT_TRUE(d.IsLive());
}

TEST_F(Diamonds, ShotsSplitLargeIntoFourMediumAndMediumIntoTwoSmallKeepingTheWeight) {
    const Vec3 p(0, 0, 0);
    Diamond& large = At(p, Vec3(0, 0, 1), Vec3(0, 1, 0), 3);
    large.owner = 2;
    large.velocity = Vec3(1, 2, 3);
    EXPECT_EQ(CountDiamondWeight(), 8);
    // The shot diamond becomes the first medium piece itself, and three more come from the pool.
    // It moves 4 units along the new forward, while the others are set 8 units out, one behind and
    // one to each side.
    large.OnShot();
    // Forward and up swap: f = (0, 1, 0), u = (0, 0, 1), c = f x u = (1, 0, 0).
    std::vector<Diamond*> live = Live();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(CountDiamondWeight(), 8);
    struct Piece {
        Vec3 position;
        Vec3 forward;
    };
    const Piece pieces[4] = {{Vec3(0, 4, 0), Vec3(0, 1, 0)},
                             {Vec3(0, -8, 0), Vec3(0, -1, 0)},
                             {Vec3(8, 0, 0), Vec3(1, 0, 0)},
                             {Vec3(-8, 0, 0), Vec3(-1, 0, 0)}};
    // Owner and target pass on to the pieces, but the arm time starts afresh: the large one had 0
    // left and each piece has 0.25 again, so one burst of bolts cannot break them all up at once.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(live[i]->size, Diamond::Medium);
        EXPECT_TRUE(Near(live[i]->position, pieces[i].position));
        EXPECT_TRUE(Near(live[i]->forward, pieces[i].forward));
        EXPECT_TRUE(Near(live[i]->up, Vec3(0, 0, 1)));
        EXPECT_EQ(live[i]->owner, 2);
        EXPECT_EQ(live[i]->target, 3);
        EXPECT_FLOAT_EQ(live[i]->armTime, 0.25f);
        EXPECT_FLOAT_EQ(live[i]->lifetime, 90.0f);
    }

    // A medium one: f = (0, 0, 1) after the swap, two small ones 4 units either way.
    Diamond& medium = *live[0];
    medium.OnShot();
    // One small piece, the three other medium ones and the small twin: 1 + 3 x 2 + 1 = 8.
    EXPECT_EQ(CountDiamondWeight(), 8);
    live = Live();
    ASSERT_EQ(live.size(), 5u);
    EXPECT_EQ(medium.size, Diamond::Small);
    EXPECT_TRUE(Near(medium.position, Vec3(0, 4, 4)));
    // The new piece took a slot behind the others, so it is the last in pool order.
    Diamond* twin = live.back();
    EXPECT_EQ(twin->size, Diamond::Small);
    EXPECT_TRUE(Near(twin->position, Vec3(0, 4, -4)));
    EXPECT_TRUE(Near(twin->forward, Vec3(0, 0, -1)));
    EXPECT_TRUE(Near(twin->up, Vec3(0, 1, 0)));

    // A small one is destroyed.
    twin->OnShot();
    EXPECT_FALSE(twin->IsLive());
    EXPECT_EQ(CountDiamondWeight(), 7);
}

TEST_F(Diamonds, AFullPoolDropsTheChildrenThatFindNoDiamond) {
    // Small ones far from the origin fill all slots but one, and the large one below takes the
    // last.
    for (int i = 0; i < Diamond::kPoolSize - 1; ++i)
        At(Vec3(0, 0, 5000.0f + 50.0f * i), Vec3(0, 0, 1), Vec3(0, 1, 0)).SetSize(0);
    Diamond& large = At(Vec3(), Vec3(0, 0, 1), Vec3(0, 1, 0));
    EXPECT_EQ(AllocDiamond(), nullptr);
    // The shot diamond turns medium in its own slot and needs no free one. Its three siblings are
    // dropped and their weight is lost, so the total falls from 15 + 8 to 15 + 2.
    large.OnShot();
    EXPECT_EQ(large.size, Diamond::Medium);
    EXPECT_EQ(Live().size(), 16u);
    ClearDiamonds();
    EXPECT_EQ(Live().size(), 0u);
    EXPECT_EQ(CountDiamondWeight(), 0);
}

TEST_F(Diamonds, ABoltWithinAQuarterSecondOfTheSplitIsAbsorbed) {
    Diamond& d = At(Vec3(0, 0, 100), Vec3(0, 1, 0), Vec3(0, 0, 1));
    d.armTime = 0.25f;
    struct Step {
        int frames;  // frames run before the shot
        bool splits;
    };
    // Both shots meet the same diamond, so the frames add up. After 14 frames 0.25 - 14 / 60 =
    // 0.017 s are left, after 16 the time is past. A shot at frame 15 would depend on rounding, as
    // 15 / 60 is exactly 0.25.
    for (const Step& s : {Step{14, false}, Step{2, true}}) {
        for (int i = 0; i < s.frames; ++i) d.Update();
        const Vec3 at = d.position;
        // The diamond flies along +y, so the segment is laid through its present place. The call
        // reports a hit both times: an absorbed bolt has met the diamond too, though it stays
        // whole.
        EXPECT_TRUE(DiamondsHitBySegment(Vec3(at.x, at.y, 0), Vec3(at.x, at.y, 200)));
        EXPECT_EQ(Live().size(), s.splits ? 4u : 1u);
    }
}

TEST_F(Diamonds, ABoltStepMeetsDiamondsInPoolOrderAlongTheShortenedSegment) {
    struct Case {
        float firstZ;
        float secondZ;
        bool secondShot;
    };
    // The first diamond is tested first wherever it lies. Hit at 150, it shortens the segment to
    // about 150, and the second at 50 is still on it and is shot as well. Hit at 50, it leaves the
    // one at 150 beyond the end.
    const Case cases[] = {{150.0f, 50.0f, true}, {50.0f, 150.0f, false}};
    for (const Case& c : cases) {
        ClearDiamonds();
        Diamond& a = At(Vec3(0, 0, c.firstZ), Vec3(0, 0, 1), Vec3(0, 1, 0));
        a.SetSize(0);
        a.armTime = 0.0f;
        Diamond& b = At(Vec3(0, 0, c.secondZ), Vec3(0, 0, 1), Vec3(0, 1, 0));
        b.SetSize(0);
        b.armTime = 0.0f;
        EXPECT_TRUE(DiamondsHitBySegment(Vec3(0, 0, 0), Vec3(0, 0, 200)));
        EXPECT_FALSE(a.IsLive());
        EXPECT_EQ(!b.IsLive(), c.secondShot);
    }
    ClearDiamonds();
    // 60 units beside the line even a large diamond is not touched.
    At(Vec3(60, 0, 100), Vec3(0, 0, 1), Vec3(0, 1, 0));
    EXPECT_FALSE(DiamondsHitBySegment(Vec3(0, 0, 0), Vec3(0, 0, 200)));
}

TEST_F(Diamonds, ALaserBoltSplitsADiamondInFlight) {
    Game& g = game();
    Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
    // Flying away from the shooter, out of the way of its model.
    At(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0));
    Laser& laser = g.ships[1].systems.laser;
    laser.portCount = 1;
    laser.FireFromNet(Vec3(0, 0, -20), Vec3(0, 0, 600), 1.0f, 15, 0, 0);
    LaserShot* bolt = g.laserShots;
    ASSERT_NE(bolt, nullptr);
    // Step brings bolt and diamond together through the running game and not by a direct call. The
    // loop stops at the split, so the checks see the pieces as they were made.
    for (int i = 0; i < 10 && Live().size() == 1; ++i) Step();
    EXPECT_EQ(Live().size(), 4u);
    EXPECT_EQ(CountDiamondWeight(), 8);
    EXPECT_FALSE(bolt->active);
}

TEST_F(Diamonds, ADiamondRunsOutAfter90SecondsAndTheMatchResetClearsThem) {
    Diamond& d = At(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    // 0.01 s is shorter than a frame of 0.0167 s, so a single update ends the diamond.
    d.lifetime = 0.01f;
    const int explosions = game().explosions.Count();
    d.Update();
    EXPECT_FALSE(d.IsLive());
    EXPECT_EQ(game().explosions.Count(), explosions + 1);

    At(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    // Diamonds of the last match must not fly on in the new one or count against its weight limit.
    StartSkirmish(game(), 0);
    EXPECT_EQ(CountDiamondWeight(), 0);
}

TEST_F(Diamonds, TheSaucersSpecialIsBlockedAtWeight8AndCountsWhenNothingFlies) {
    Game& g = game();
    g.localShip = 0;
    Ship& saucer = Place(0, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    SpecialAbility& special = saucer.special;
    special.Init(SpecialDiamond, 0);
    // Clears the wait, so that it cannot be the reason for a refused shot.
    special.cooldown = 0.0f;
    struct Case {
        const char* name;
        int smallOnes;  // in flight before
        bool enemy;     // an enemy within 1000
        bool fired;
        int weightAfter;
    };
    const Case cases[] = {
        {"below 8", 7, true, true, 15},
        {"at 8", 8, true, false, 8},
        {"nobody to home on", 0, false, true, 0},
    };
    // The limit is tested before the launch: at 7 a large one may still go, which makes 7 + 8 =
    // 15. At 8 the shot is refused and the charge stays at 2. With no enemy in reach the use still
    // costs a charge, 2 down to 1, though nothing flies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDiamonds();
        for (int i = 0; i < c.smallOnes; ++i)
            At(Vec3(0, 0, 5000.0f + 50.0f * i), Vec3(0, 0, 1), Vec3(0, 1, 0)).SetSize(0);
        Place(1, Vec3(0, 0, c.enemy ? 500.0f : 1500.0f), Vec3(0, 0, 1), true);
        special.SetCharge(2.0f);
        EXPECT_EQ(special.Fire(-1), c.fired);
        EXPECT_FLOAT_EQ(special.charge, c.fired ? 1.0f : 2.0f);
        EXPECT_EQ(CountDiamondWeight(), c.weightAfter);
    }
}

TEST_F(Diamonds, AnAiSaucerWaitsForFewerDiamondsOnEasierLevels) {
    AiPilot& pilot = *GetAiPilot(1);
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    ship.specialType = SpecialDiamond;
    // The level is shared state outside the fixture, so it is kept here and put back at the end.
    const int level = GetDifficulty();
    struct Case {
        int difficulty;
        int smallOnes;  // weight in flight
        bool fires;
    };
    const Case cases[] = {{0, 0, true},  {0, 1, false}, {1, 4, true},
                          {1, 5, false}, {2, 7, true},  {2, 8, false}};
    // The pilot fires while the weight in flight is below a limit set by the level: 1 at level 0,
    // 5 at level 1 and 8 at level 2, where it equals the special's own limit. The cases lie on
    // either side of each limit.
    for (const Case& c : cases) {
        ClearDiamonds();
        for (int i = 0; i < c.smallOnes; ++i)
            At(Vec3(0, 0, 5000.0f + 50.0f * i), Vec3(0, 0, 1), Vec3(0, 1, 0)).SetSize(0);
        SetDifficulty(c.difficulty);
        EXPECT_EQ(pilot.WantsSpecial(-1.0f, -1.0f), c.fires)
            << "level " << c.difficulty << " weight " << c.smallOnes;
    }
    SetDifficulty(level);
}

}  // namespace
