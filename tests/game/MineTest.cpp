// Mines on the recording device with a fixed frame time: the pool, both kinds, drift,
// homing, the speed clamp, spin, fuse, model hits, expiry, the blast and laser bolts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/FrameTime.h"
#include "models/ModelInstancePool.h"
#include "render/Scene.h"
#include "ships/Diamond.h"
#include "ships/LaserShot.h"
#include "ships/Mine.h"
#include "sound/SoundId.h"
#include "sound/ZorlSound.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/SoundRecorder.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

// Tests one mine at a time with chosen numbers, so a result depends only on the frame count and
// the ships a test places. The Mines fixture empties the field and the pool first. Drop launches
// from the first free slot, Tick runs that mine's Update alone, and Step runs the whole game
// frame. Update takes no argument and works from the global FrameTime, so that must be set before
// a tick. WeaponSounds adds a recorder on top and checks which sounds started. Health sums shields
// and hull, so damage reads as one number however it is split.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// The pool is shared by the tests, so it is emptied both before and after each one. A mine left
// behind would shift the slot numbers that several tests assert.
class Mines : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
        KillAllMines();
        game().mode = GameModeLocal;
        // The expected numbers rest on a frame of 1/60 s: 90 units/s is 1.5 units a frame, and 6
        // frames are 0.1 s.
        FrameTime = kDt;
    }
    void TearDown() override {
        KillAllMines();
        CombatFixture::TearDown();
    }
    // A MIRV-kind mine of ship 9 (out of play) at a place, drifting with a velocity.
    Mine& Drop(const Vec3& at, const Vec3& velocity = Vec3(), int owner = 9, int team = -1) {
        // Needs a free slot, because the mine is handed back as a reference. Call KillAllMines
        // first where the pool may be full.
        Mine* mine = AllocMine();
        EXPECT_NE(mine, nullptr);
        mine->LaunchAt(owner, team, at, velocity, -1);
        return *mine;
    }
    // Frames of the mine alone.
    void Tick(Mine& mine, int frames = 1) {
        for (int i = 0; i < frames; ++i) mine.Update();
    }
};

TEST_F(Mines, ThePoolHandsOutTheFirstFreeMineAndRefusesThe27th) {
    std::vector<Mine*> taken;
    for (int i = 0; i < Mine::kPoolSize; ++i) {
        Mine* mine = AllocMine();
        ASSERT_EQ(mine, GetMine(i));
        EXPECT_EQ(mine->slot, i);
        mine->LaunchAt(3, -1, Vec3(0, 0, 1000.0f + 10.0f * i), Vec3(), -1);
        taken.push_back(mine);
    }
    EXPECT_EQ(AllocMine(), nullptr);
    EXPECT_EQ(CountLiveMines(), 26);
    // Killing slot 5 leaves a single hole in a full pool, so the next request must return exactly
    // that mine. The indexes -1 and 26 lie just outside 0..25 and give null.
    taken[5]->Kill();
    EXPECT_EQ(AllocMine(), taken[5]);
    EXPECT_EQ(GetMine(-1), nullptr);
    EXPECT_EQ(GetMine(26), nullptr);

    // The match reset frees every mine without a blast.
    const int explosions = game().explosions.Count();
    KillAllMines();
    EXPECT_EQ(CountLiveMines(), 0);
    EXPECT_EQ(game().explosions.Count(), explosions);
    EXPECT_TRUE(GetMine(0)->flare.stopped);
}

TEST_F(Mines, TheSpecialsMineAndTheMirvsDifferInRadiusDamageAndFuse) {
    Ship& ship = Place(2, Vec3(10, 20, 30), Vec3(0, 0, 1), false);
    ship.velocity = Vec3(0, 0, 50);
    ship.team = 1;

    Mine* special = AllocMine();
    ASSERT_NE(special, nullptr);
    // Launch takes place, speed and team from the ship. The mine starts 6 units behind it (z 30 -
    // 6 = 24) and 3 units/s slower (50 - 3 = 47), both along the ship's forward axis.
    special->Launch(2);
    EXPECT_TRUE(special->IsLive());
    EXPECT_EQ(special->owner, 2);
    EXPECT_EQ(special->team, 1);
    EXPECT_TRUE(Near(special->position, Vec3(10, 20, 24)));
    EXPECT_TRUE(Near(special->velocity, Vec3(0, 0, 47)));
    EXPECT_EQ(special->netTag, -1);

    Mine* mirv = AllocMine();
    ASSERT_NE(mirv, nullptr);
    // LaunchAt takes the team from its argument and not from the ship: ship 2 is in team 1, yet
    // this mine is in team 0. The last argument comes back as netTag, which Launch leaves at -1.
    mirv->LaunchAt(2, 0, Vec3(1, 2, 3), Vec3(40, 0, 0), 7);
    EXPECT_EQ(mirv->team, 0);
    EXPECT_EQ(mirv->netTag, 7);
    EXPECT_TRUE(Near(mirv->position, Vec3(1, 2, 3)));

    struct Kind {
        const Mine* mine;
        int damage;
        float radius;
        float fuse;
    };
    // The fuse distance is 0.66 of the blast radius: 60 * 0.66 = 39.6 and 40 * 0.66 = 26.4. The
    // special reaches wider but does less damage.
    for (const Kind& k : {Kind{special, 80, 60.0f, 39.6f}, Kind{mirv, 90, 40.0f, 26.4f}}) {
        EXPECT_EQ(k.mine->damage, k.damage);
        EXPECT_FLOAT_EQ(k.mine->radius, k.radius);
        EXPECT_NEAR(k.mine->FuseDistance(), k.fuse, 1e-4f);
        EXPECT_FLOAT_EQ(k.mine->life, 20.0f);
        EXPECT_FLOAT_EQ(k.mine->spin, 0.0f);
        EXPECT_TRUE(k.mine->model.collidable);
        EXPECT_TRUE(k.mine->modelBound);
        EXPECT_GT(k.mine->model.BoundingRadius(), 0.0f) << "mine2.ms3d is loaded";
    }

    // A negative owner starts nothing.
    Mine* none = AllocMine();
    none->LaunchAt(-1, 0, Vec3(), Vec3(), 0);
    EXPECT_FALSE(none->IsLive());
    none->Launch(-1);
    EXPECT_FALSE(none->IsLive());
}

TEST_F(Mines, WithoutAnEnemyWithin300AMineDriftsAtItsLaunchSpeed) {
    Ship& ship = Place(2, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    ship.velocity = Vec3(0, 0, 20);
    Mine* mine = AllocMine();
    // From the origin the mine starts at (0, 0, -6) with 20 - 3 = 17 units/s. The other ship sits
    // at z -6 for that reason, so its distance is 301 along x alone.
    mine->Launch(2);
    // The only other ship is 301 units from where the mine will be.
    Place(3, Vec3(301, 0, -6), Vec3(0, 0, 1), false);
    ship.alive = false;  // the owner is no target either way; out of the way
    const Vec3 start = mine->position;
    // Six frames move the mine 1.7 units along z, which only lengthens the way to ship 3, so it
    // stays beyond 300 throughout.
    Tick(*mine, 6);
    EXPECT_TRUE(Near(mine->velocity, Vec3(0, 0, 17)));
    EXPECT_TRUE(Near(mine->position, start + Vec3(0, 0, 17) * (6 * kDt), 1e-3f));
}

TEST_F(Mines, AMineHomesOnTheNearestEnemyButNotOnItsOwnerOrTeam) {
    struct Case {
        int enemyTeam;
        float distance;
        bool pulled;
    };
    const Case cases[] = {
        {-1, 299.0f, true},
        {-1, 301.0f, false},
        {0, 200.0f, false},  // a team mate of the mine
        {1, 200.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        KillAllMines();
        Place(3, Vec3(c.distance, 0, 0), Vec3(0, 0, 1), false).team = c.enemyTeam;
        // A team of -1 means no team: in the first case mine and ship both carry -1 and the ship
        // is still a target, while two equal teams of 0 spare each other.
        Mine& mine = Drop(Vec3(), Vec3(), 4, c.enemyTeam < 0 ? -1 : 0);
        // The mine starts at rest, so after one tick its velocity is the pull alone: 90 units/s
        // per second over 1/60 s gives 1.5 units/s.
        Tick(mine);
        const Vec3 pull = c.pulled ? Vec3(90.0f * kDt, 0, 0) : Vec3();
        EXPECT_TRUE(Near(mine.velocity, pull, 1e-4f));
    }
    // The owner itself is never the target.
    ClearField();
    KillAllMines();
    // Ship 4 is now the only one in play and well within 300, so a velocity still at zero shows
    // that the owner is skipped and not merely out of range.
    Place(4, Vec3(100, 0, 0), Vec3(0, 0, 1), false);
    Mine& own = Drop(Vec3(), Vec3(), 4);
    Tick(own);
    EXPECT_TRUE(Near(own.velocity, Vec3()));
}

TEST_F(Mines, AboveSpeed100AMineIsSetBackTo80InTheSameDirection) {
    struct Case {
        Vec3 velocity;
        Vec3 after;
    };
    // The limit is strict, so exactly 100 passes unchanged. (60, 0, 80.1) has length 100.08 and is
    // scaled by 80 / 100.08 to about (47.96, 0, 64.03).
    const Case cases[] = {
        {Vec3(0, 0, 99), Vec3(0, 0, 99)},
        {Vec3(0, 0, 100), Vec3(0, 0, 100)},
        {Vec3(60, 0, 80.1f), Vec3(60, 0, 80.1f) * (80.0f / Length(Vec3(60, 0, 80.1f)))},
        {Vec3(0, -300, 0), Vec3(0, -80, 0)},
    };
    for (const Case& c : cases) {
        KillAllMines();
        // With no ship on the field there is no homing pull, so only the clamp can change the
        // velocity.
        Mine& mine = Drop(Vec3(), c.velocity);
        Tick(mine);
        EXPECT_TRUE(Near(mine.velocity, c.after, 1e-3f));
    }
}

TEST_F(Mines, AMineSpinsHalfATurnASecondAndShowsIt) {
    Mine& mine = Drop(Vec3(0, 0, 500));
    // Each frame adds 3 degrees: 60 frames give 180, and the 61 after that lead to 363, which
    // wraps to 3. The spin is kept in degrees, the model's pitch in radians.
    Tick(mine, 60);
    EXPECT_NEAR(mine.spin, 180.0f, 0.01f);
    EXPECT_NEAR(mine.model.pitch, 180.0f * 3.14159265f / 180.0f, 1e-3f);
    Tick(mine, 61);
    EXPECT_NEAR(mine.spin, 3.0f, 0.01f) << "wrapped past 360";
    EXPECT_TRUE(Near(mine.model.position, mine.position));
}

TEST_F(Mines, TheFuseFiresInsideTwoThirdsOfTheBlastRadius) {
    struct Case {
        bool special;
        float distance;
        bool fires;
    };
    const Case cases[] = {
        {true, 39.5f, true},
        {true, 39.7f, false},
        {false, 26.3f, true},
        {false, 26.5f, false},
    };
    // The fuse measures to the ship's centre without adding its radius. Homing does not upset the
    // narrow margins: a pull of 1.5 units/s moves the mine about 0.025 units in the frame, so 39.7
    // stays above 39.6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ClearField();
        KillAllMines();
        Place(3, Vec3(c.distance, 0, 0), Vec3(0, 0, 1), false);
        Ship& owner = Place(4, Vec3(0, 0, 0), Vec3(0, 0, -1), false);
        Mine* mine = AllocMine();
        if (c.special) {
            // Launch drops the mine 6 units behind the ship, too far off for limits this close, so
            // the position is overwritten before the tick.
            mine->Launch(4);
            mine->position = Vec3();  // exactly at the origin
        } else {
            mine->LaunchAt(4, -1, Vec3(), Vec3(), -1);
        }
        owner.alive = false;  // its blast share is another test's
        Tick(*mine);
        EXPECT_EQ(!mine->IsLive(), c.fires);
    }
}

TEST_F(Mines, TheBlastHurtsEveryShipInReachTheOwnerAndTeamMatesToo) {
    Game& g = game();
    // The owner, a team mate, an enemy just inside and one just outside, and a ship without
    // a model instance, which counts as a point.
    Ship& owner = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    owner.team = 0;
    Ship& mate = Place(2, Vec3(0, 0, 30), Vec3(0, 0, 1), false);
    mate.team = 0;
    // The blast adds a ship's own radius to the mine's 40, so these two are placed half a unit
    // inside and outside that sum. Without a model instance nothing is added: 39.5 is hit and 40.5
    // is not.
    Ship& inside = Place(3, Vec3(40.0f + ShipRadius(3) - 0.5f, 0, 0), Vec3(0, 0, 1), false);
    Ship& outside = Place(4, Vec3(0, -(40.0f + ShipRadius(4) + 0.5f), 0), Vec3(0, 0, 1), false);
    Ship& bare = Place(5, Vec3(0, 0, -39.5f), Vec3(0, 0, 1), false);
    bare.modelInstance = -1;
    Ship& bareOut = Place(6, Vec3(0, 0, 40.5f), Vec3(0, 0, 1), false);
    bareOut.modelInstance = -1;
    for (Ship* s : {&inside, &outside, &bare, &bareOut}) s->team = 1;

    int before[7];
    for (int i = 1; i <= 6; ++i) before[i] = Health(g.ships[i]);
    Mine* mine = AllocMine();
    mine->LaunchAt(1, 0, Vec3(), Vec3(), -1);
    const int explosions = g.explosions.Count();
    // Called directly, so neither drift nor fuse takes part and the mine is still at the origin,
    // from which the distances were laid out.
    mine->Explode();
    EXPECT_FALSE(mine->IsLive());
    EXPECT_TRUE(mine->flare.stopped);
    EXPECT_EQ(g.explosions.Count(), explosions + 1);
    ASSERT_NE(g.explosions.Head(), nullptr);
    EXPECT_FLOAT_EQ(g.explosions.Head()->size, 40.0f);

    const bool hurt[7] = {false, true, true, true, false, true, false};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // The damage has no fall-off: the owner at distance 0 and the ship at the rim both lose
        // the full 90.
        EXPECT_EQ(before[i] - Health(g.ships[i]), hurt[i] ? 90 : 0);
    }
}

TEST_F(Mines, AMineExplodesAtTheEndOfItsLifeAndOnTouchingAModel) {
    Mine& old = Drop(Vec3(0, 0, 800));
    // Less than one frame of 0.0167 s, so a single Update runs the life out.
    old.life = 0.01f;
    Tick(old);
    EXPECT_FALSE(old.IsLive());

    // A box 10 units ahead: the mine flies into it within the frame and explodes there.
    const int box = AddBox(Vec3(0, 0, 1010), 5.0f, 100, 0);
    ASSERT_GE(box, 0);
    Mine& flying = Drop(Vec3(0, 0, 1000), Vec3(0, 0, 90));
    // At 1.5 units a frame the mine meets the box near z 1005 in about the fourth frame, and
    // 1006.5 allows one step beyond that. The remaining ticks fall on a mine that is no longer
    // live and must not move it, or it would end at 1030.
    Tick(flying, 20);
    EXPECT_FALSE(flying.IsLive());
    EXPECT_LE(flying.position.z, 1006.5f);
    FreeModelInstance(box);
}

TEST_F(Mines, AModelInTheMinesPathSetsItOffUnlessItIsTheOwnersShip) {
    for (const bool ownersShip : {true, false}) {
        SCOPED_TRACE(ownersShip);
        KillAllMines();
        // The ship in the path shares the mine's team, so only the model test can end it.
        Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
        ship.team = 0;
        const float start = ShipRadius(1) + 5.0f;
        Mine& mine = Drop(Vec3(0, 0, -start), Vec3(0, 0, 90), ownersShip ? 1 : 9, 0);
        // Enough frames to cross the whole ship and come out behind it: the path is 2 * start at
        // 1.5 units a frame, plus 2 to spare. With a radius of 10, start is 15 and the mine gets
        // 30 / 1.5 + 2 = 22 frames.
        Tick(mine, static_cast<int>(2.0f * start / 1.5f) + 2);
        EXPECT_EQ(mine.IsLive(), ownersShip);
    }
}

TEST_F(Mines, ABoltStepExplodesMinesInSlotOrderAlongTheShortenedSegment) {
    const Vec3 from(0, 0, 0);
    const Vec3 to(0, 0, 200);
    struct Case {
        float slot0z;
        float slot1z;
        bool slot1Explodes;
    };
    // The lower slot always goes; the higher one only when it lies nearer to where the step
    // began than where the first sphere was entered.
    const Case cases[] = {
        {150.0f, 50.0f, true},
        {50.0f, 150.0f, false},
    };
    // Mines are tested by slot, not by distance. With slot 0 at 150 the step is cut just short of
    // 150 and still covers slot 1 at 50. With slot 0 at 50 it is cut short of 50, and slot 1 at
    // 150 is out of reach.
    for (const Case& c : cases) {
        KillAllMines();
        Mine& a = Drop(Vec3(0, 0, c.slot0z));
        Mine& b = Drop(Vec3(0, 0, c.slot1z));
        ASSERT_EQ(a.slot, 0);
        ASSERT_EQ(b.slot, 1);
        EXPECT_TRUE(MinesHitBySegment(from, to));
        EXPECT_FALSE(a.IsLive());
        EXPECT_EQ(!b.IsLive(), c.slot1Explodes);
    }
    KillAllMines();
    // A mine 50 units beside the line lies outside its hit sphere, so the step passes it and
    // nothing explodes.
    Drop(Vec3(50, 0, 100));
    EXPECT_FALSE(MinesHitBySegment(from, to));
    EXPECT_EQ(CountLiveMines(), 1);
}

TEST_F(Mines, ALaserBoltThatMeetsAMineBlowsItUpAndIsSpent) {
    Game& g = game();
    Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
    Mine& mine = Drop(Vec3(0, 0, 0));
    Laser& laser = g.ships[1].systems.laser;
    // One port gives one bolt, so the head of the shot list is the bolt followed below.
    laser.portCount = 1;
    laser.FireFromNet(Vec3(0, 0, -20), Vec3(0, 0, 600), 1.0f, 15, 0, 0);
    LaserShot* bolt = g.laserShots;
    ASSERT_NE(bolt, nullptr);
    // The bolt covers 600 / 60 = 10 units a frame and starts 20 away, so 10 frames are ample. Ship
    // 1 stands 100 units off, outside the 26.4 fuse, so it does not set the mine off.
    for (int i = 0; i < 10 && mine.IsLive(); ++i) Step();
    EXPECT_FALSE(mine.IsLive());
    EXPECT_FALSE(bolt->active);
}

TEST_F(Mines, TheGamesFrameMovesMinesAndANewMatchClearsThem) {
    Game& g = game();
    Mine& mine = Drop(Vec3(0, 0, 3000), Vec3(0, 0, 30));
    // Goes through the game's frame instead of Update, and shows that a mine is moved once per
    // frame: 0.5 units of way and 1/60 s of life.
    Step();
    EXPECT_NEAR(mine.position.z, 3000.0f + 30.0f * kDt, 1e-3f);
    EXPECT_NEAR(mine.life, 20.0f - kDt, 1e-5f);
    StartSkirmish(g, 0);
    EXPECT_EQ(CountLiveMines(), 0);
}

// Mines and diamonds heard through the recording sound backend, the listener at the origin.
class WeaponSounds : public Mines {
protected:
    void SetUp() override {
        Mines::SetUp();
        // A backend that is already running has to go before the recorder takes its place.
        ZorlSound::Shutdown();
        ASSERT_TRUE(sounds_.Start());
        ZorlSound::SetListenerPosition(0, 0, 0);
    }
    void TearDown() override {
        SoundRecorder::Stop(&sound_);
        Mines::TearDown();
    }
    // The sound effects started since the last call, in the order of their sources.
    std::vector<int> Heard() { return sounds_.Started(); }
    SoundRecorder sounds_;
};

TEST_F(WeaponSounds, LaunchesSoundTheMineDropAndBlastsTheThirdExplosion) {
    Game& g = game();
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // Heard also empties the list, so this call drops what the set-up started and each later check
    // sees only the step before it.
    Heard();
    Mine* special = AllocMine();
    special->Launch(1);
    EXPECT_EQ(Heard(), std::vector<int>{SoundMineDrop});
    Mine& mirv = Drop(Vec3(0, 0, 500));
    EXPECT_EQ(Heard(), std::vector<int>{SoundMineDrop});
    mirv.Explode();
    EXPECT_EQ(Heard(), std::vector<int>{SoundExplode3});

    g.localShip = 1;
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    Diamond* diamond = AllocDiamond();
    ASSERT_TRUE(diamond->Launch(1));
    EXPECT_EQ(Heard(), std::vector<int>{SoundMineDrop});
    // With the time at 0 the shot takes effect now and splits the diamond.
    diamond->armTime = 0.0f;
    diamond->OnShot();
    EXPECT_EQ(Heard(), std::vector<int>{SoundExplode3}) << "a split";
    diamond->Explode(diamond->Reach());
    // Compares the first sound only, so further sounds from the same blast do not matter. At least
    // one must have started for front to be valid.
    EXPECT_EQ(Heard().front(), SoundExplode3);
    // Mines::TearDown itself kills mines only, so the diamonds and the local ship are put back
    // here.
    ClearDiamonds();
    g.localShip = -1;
}

}  // namespace
