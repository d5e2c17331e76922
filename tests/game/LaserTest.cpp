/*
 * Checks laser fire from the trigger to the hit. A Laser takes a bolt from a fixed pool, fills it
 * in and puts it at the head of the Game's list; each bolt's Update then moves it and looks for a
 * hit along the step. UpdateLaserShots walks the list, counts the bolts that ended and gives spent
 * ones back to the pool. Time comes from two places: the test clock governs the firing interval
 * and FrameTime the length of a step, so tests advance the clock to fire again and call Update to
 * move bolts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/RecordingDevice.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/LaserShot.h"
#include "tests/game/CombatFixture.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

// Collects the Game's list from its head, the newest bolt first. A spent bolt stays in the list
// until a walk frees it, so the size can exceed the number of active bolts.
std::vector<LaserShot*> Flying(Game& g) {
    std::vector<LaserShot*> shots;
    for (LaserShot* s = g.laserShots; s; s = s->next) shots.push_back(s);
    return shots;
}

class Lasers : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
    }
    // A three-port laser on ship 1 at the origin, facing +z.
    Laser& ThreePorts(bool alternate) {
        // At the origin and facing +z, a port's offset is also its place in the world, so tests
        // can compare a bolt's position with the port directly.
        Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
        Laser& laser = ship.systems.laser;
        laser.portCount = 3;
        laser.ports[0] = Vec3(-2, 0, 0);
        laser.ports[1] = Vec3(2, 0, 0);
        laser.ports[2] = Vec3(0, 1, 0);
        laser.alternate = alternate;
        laser.nextPort = 0;
        laser.interval = 0.2f;
        return laser;
    }
    // Returns the energy the shot cost: 1 for a single bolt, 3 when all three ports fire, and 0
    // when the laser refuses.
    float Pull(Laser& laser, float energy = 10.0f, int damage = 15) {
        const Ship& ship = game().ships[laser.owner];
        return laser.Fire(ship.world, energy, ship.velocity, ship.position, ship.forward, damage);
    }
    // A bolt of ship `owner` flying from a point with a velocity, as a laser makes it.
    LaserShot* Bolt(int owner, const Vec3& from, const Vec3& velocity, int damage = 15) {
        Laser& laser = game().ships[owner].systems.laser;
        laser.portCount = 1;
        laser.FireFromNet(from, velocity, 1.0f, damage, 0, 0);
        // New bolts go to the head of the list, so this is the one just made, provided the pool
        // had one left.
        return game().laserShots;
    }
};

TEST_F(Lasers, PoolHands256BoltsInArrayOrderThenNothing) {
    ResetLaserShotPool();
    EXPECT_EQ(CountFreeLaserShots(), 256);
    std::vector<LaserShot*> taken;
    for (int i = 0; i < 256; ++i) {
        LaserShot* shot = AllocLaserShot();
        ASSERT_EQ(shot, GetPooledLaserShot(i));
        EXPECT_EQ(shot->next, nullptr);
        taken.push_back(shot);
    }
    EXPECT_EQ(AllocLaserShot(), nullptr);
    // Freed bolts come back last-in first-out.
    FreeLaserShot(taken[7]);
    FreeLaserShot(taken[3]);
    EXPECT_EQ(AllocLaserShot(), taken[3]);
    EXPECT_EQ(AllocLaserShot(), taken[7]);
    EXPECT_EQ(AllocLaserShot(), nullptr);
    ResetLaserShotPool();
    // The list is emptied together with the pool, or later walks would reach bolts that the pool
    // can hand out again.
    game().laserShots = nullptr;
}

TEST_F(Lasers, AlternateFireWalksThePortsEveryPortFireUsesThemAll) {
    Laser& laser = ThreePorts(true);
    // After port 2 the walk wraps round to port 0.
    const int ports[] = {0, 1, 2, 0};
    for (int expected : ports) {
        // Flashes from earlier shots are cleared, so the one found set belongs to this pull.
        for (bool& flash : laser.portFlash) flash = false;
        EXPECT_FLOAT_EQ(Pull(laser), 1.0f);
        EXPECT_TRUE(laser.portFlash[expected]);
        const LaserShot* shot = game().laserShots;
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(Near(shot->position, laser.ports[expected]));
        EXPECT_TRUE(Near(shot->velocity, Vec3(0, 0, 600)));
        EXPECT_TRUE(shot->active);
        EXPECT_EQ(shot->owner, 1);
        // At a speed of 600 a life of 1.25 s lets the bolt fly 750 units.
        EXPECT_FLOAT_EQ(shot->life, 1.25f);
        EXPECT_FLOAT_EQ(shot->width, 1.0f);
        // A quarter of a second is longer than the 0.2 s interval; without it the next pull would
        // be refused.
        clock_.AdvanceSeconds(0.25);
    }
    EXPECT_EQ(Flying(game()).size(), 4u);

    // The four bolts from above are freed so that the next count holds just the three of one pull.
    game().FreeLaserShots();
    laser.alternate = false;
    EXPECT_FLOAT_EQ(laser.GetShotCost(), 3.0f);
    EXPECT_FLOAT_EQ(Pull(laser), 3.0f);
    EXPECT_EQ(Flying(game()).size(), 3u);
}

TEST_F(Lasers, IntervalRestartsEvenWhenTooLittleEnergyFiresNothing) {
    Laser& laser = ThreePorts(true);
    // Half a unit of energy does not pay for a bolt that costs 1, but the attempt still starts the
    // interval.
    EXPECT_FLOAT_EQ(Pull(laser, 0.5f), 0.0f);
    EXPECT_TRUE(Flying(game()).empty());
    clock_.AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(Pull(laser, 10.0f), 0.0f) << "inside the restarted interval";
    EXPECT_TRUE(Flying(game()).empty());
    // Now 0.25 s after the first pull and 0.15 s after the second. The shot goes off, so a pull
    // refused by the interval does not restart it.
    clock_.AdvanceSeconds(0.15);
    EXPECT_FLOAT_EQ(Pull(laser, 10.0f), 1.0f);
    EXPECT_EQ(Flying(game()).size(), 1u);

    // A clock behind the last pull counts as ready.
    laser.lastFire = Timer(TimerCommand::AppTime) + 50.0f;
    // The last shot lies 50 s in the future here. Measured plainly, the time since then is
    // negative, and the laser would stay silent until the clock caught up.
    EXPECT_TRUE(laser.IsReady(false));
    EXPECT_FLOAT_EQ(Pull(laser, 10.0f), 1.0f);
}

TEST_F(Lasers, EmptyPoolRefusesAlternateFireButEveryPortFireStillCosts) {
    Laser& laser = ThreePorts(true);
    // Takes every bolt out of the pool and remembers them, so that they can be given back at the
    // end.
    std::vector<LaserShot*> hoard;
    while (LaserShot* s = AllocLaserShot()) hoard.push_back(s);
    EXPECT_FLOAT_EQ(Pull(laser), 0.0f);
    // A shot that was not made does not use up its port.
    EXPECT_EQ(laser.nextPort, 0);
    clock_.AdvanceSeconds(0.25);
    laser.alternate = false;
    EXPECT_FLOAT_EQ(Pull(laser), 3.0f);

    // A received record with the pool empty changes nothing on the laser.
    laser.textureCell = 2;
    // These values differ from what the record would leave behind, cell 5, next port 0 and a flash
    // on port 2, so any change would be seen.
    laser.nextPort = 1;
    for (bool& flash : laser.portFlash) flash = false;
    laser.FireFromNet(Vec3(), Vec3(0, 0, 1), 1.0f, 15, 5, 2);
    EXPECT_EQ(laser.textureCell, 2);
    EXPECT_EQ(laser.nextPort, 1);
    EXPECT_FALSE(laser.portFlash[2]);
    for (LaserShot* s : hoard) FreeLaserShot(s);
}

TEST_F(Lasers, ReceivedRecordsMakeTheSameBoltAndRefuseUnknownPorts) {
    Laser& laser = ThreePorts(true);
    struct Case {
        int port;
        bool made;
        int nextPort;
    };
    // With three ports, 0 to 2 are valid. Port 0 makes 1 the next one and port 2 wraps to 0; for
    // the refused ports nextPort stays at the 0 set before the call.
    const Case cases[] = {{0, true, 1}, {2, true, 0}, {3, false, 0}, {-1, false, 0}, {7, false, 0}};
    for (const Case& c : cases) {
        game().FreeLaserShots();
        laser.nextPort = 0;
        laser.FireFromNet(Vec3(5, 6, 7), Vec3(0, 0, 300), 0.75f, 12, 6, c.port);
        const auto shots = Flying(game());
        ASSERT_EQ(shots.size(), c.made ? 1u : 0u) << "port " << c.port;
        EXPECT_EQ(laser.nextPort, c.nextPort) << "port " << c.port;
        if (!c.made) continue;
        const LaserShot& s = *shots[0];
        EXPECT_TRUE(Near(s.position, Vec3(5, 6, 7)));
        EXPECT_TRUE(Near(s.tail, Vec3(5, 6, 7)));
        EXPECT_FLOAT_EQ(s.life, 0.75f);
        EXPECT_EQ(s.damage, 12);
        EXPECT_EQ(s.owner, 1);
        EXPECT_EQ(laser.textureCell, 6);
        // Cell 6: column 2 of the lower row.
        EXPECT_FLOAT_EQ(s.u0, 0.5f);
        // The texture has four columns and two rows: 6 % 4 = 2 gives u = 2/4, and 6 / 4 = 1 gives
        // v = 1/2.
        EXPECT_FLOAT_EQ(s.v0, 0.5f);
    }
}

TEST_F(Lasers, BoltFliesDragsItsTailAndExpires) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    LaserShot* shot = Bolt(1, Vec3(0, 0, 0), Vec3(0, 0, 600));
    // Three frames of 1/60 s use up this life. The bolt moves 10 units a frame, to z = 10, 20 and
    // 30, and the tail ends at 10.
    shot->life = 0.05f;
    FrameTime = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(shot->Update(false), 1.0f);
    EXPECT_NEAR(shot->position.z, 10.0f, 1e-3f);
    EXPECT_NEAR(shot->tail.z, 0.0f, 1e-3f) << "the tail stays until it is 20 behind";
    shot->Update(false);
    shot->Update(false);
    EXPECT_NEAR(shot->tail.z, shot->position.z - 20.0f, 1e-3f);
    EXPECT_TRUE(Near(shot->start, shot->position));
    EXPECT_TRUE(Near(shot->end, shot->tail));
    EXPECT_FALSE(shot->active) << "life ran out";
    // Update returns 1 for a bolt in flight and 0 for one that is already spent.
    EXPECT_FLOAT_EQ(shot->Update(false), 0.0f);

    // A bolt without velocity stays finite.
    LaserShot* still = Bolt(1, Vec3(3, 3, 3), Vec3(0, 0, 0));
    // With no velocity there is no direction, and scaling a zero vector to unit length would
    // divide by zero.
    for (int i = 0; i < 3; ++i) still->Update(false);
    for (const Vec3& v : {still->position, still->tail, still->direction})
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));

    // The walk frees spent bolts and counts them.
    const float ended = game().laserShotsEnded;
    game().UpdateLaserShots(false);
    // The spent bolt has gone back to the pool and the motionless one, whose life is not over,
    // remains.
    EXPECT_EQ(Flying(game()).size(), 1u);
    EXPECT_FLOAT_EQ(game().laserShotsEnded, ended + 1.0f);
}

TEST_F(Lasers, BoltSparesItsOwnShipButHitsWhatElseCarriesTheShootersIndex) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    const float r = ShipRadius(1);
    ASSERT_GT(r, 0.0f);
    // Through its own ship: nothing.
    LaserShot* shot = Bolt(1, Vec3(0, 0, -r - 5), Vec3(0, 0, 600));
    // The bolt starts 5 units behind the ship's sphere and moves 10, so the step does enter it.
    shot->Update(false);
    EXPECT_FALSE(shot->hit);

    // A box owned by index 1 (as scenery 1 is) in the path is hit through its tree.
    AddBox(Vec3(0, 0, 40), 5.0f, ModelInstance::OwnerScenery, 1);
    // The step runs from z = 30 to 40, the middle of the box. The box has the shooter's index but
    // another kind of owner, so the index alone must not exempt it.
    LaserShot* second = Bolt(1, Vec3(0, 0, 30), Vec3(0, 0, 600));
    second->Update(false);
    EXPECT_TRUE(second->hit);
    EXPECT_EQ(second->hitKind, ModelInstance::OwnerScenery);
    EXPECT_EQ(second->hitIndex, 1);
    EXPECT_TRUE(Near(second->position, Vec3(0, 0, 30))) << "back to where the step began";
}

TEST_F(Lasers, TwoShipsInOneStepTheNearerIsHit) {
    // Both orders of the pool: the ship whose sphere the step enters first takes the hit.
    for (bool nearerFirst : {true, false}) {
        // Each round starts from an empty field, so that the ships get their model instances in
        // the order they are placed below.
        ClearField();
        Place(2, Vec3(0, 0, nearerFirst ? 20 : 40), Vec3(0, 0, 1), false);
        Place(3, Vec3(0, 0, nearerFirst ? 40 : 20), Vec3(0, 0, 1), false);
        Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
        const int nearer = nearerFirst ? 2 : 3;
        const int farther = nearerFirst ? 3 : 2;
        // Ship 2 comes before ship 3 in the pool in both rounds. In the second round the nearer
        // ship is therefore the later one, and taking the first match would pick the wrong ship.
        ASSERT_LT(game().ships[2].modelInstance, game().ships[3].modelInstance);
        // The farther ship's shields before the shot; a bolt stops at its first hit, so they must
        // not change.
        const int hull = game().ships[farther].systems.shields;
        // At 6000 a single step covers 100 units and passes both ships, at 20 and at 40.
        LaserShot* shot = Bolt(1, Vec3(0, 0, 0), Vec3(0, 0, 6000));
        shot->Update(false);
        ASSERT_TRUE(shot->hit);
        EXPECT_EQ(shot->hitKind, ModelInstance::OwnerShip);
        EXPECT_EQ(shot->hitIndex, nearer) << (nearerFirst ? "nearer first" : "farther first");
        EXPECT_EQ(game().ships[nearer].systems.lastAttacker, 1);
        EXPECT_EQ(game().ships[farther].systems.shields, hull);
        EXPECT_TRUE(Near(shot->position, Vec3(0, 0, 0)));
    }
}

TEST_F(Lasers, DamageZeroIsAnEmpAndAHitAsTheBoltExpiresWaitsForTheWalk) {
    Ship& victim = Place(2, Vec3(0, 0, 30), Vec3(0, 0, 1), true);
    Place(1, Vec3(0, 0, -100), Vec3(0, 0, 1), false);
    const int shields = victim.systems.shields;
    // One step is 20 units, from z = 10 to the ship's centre at 30. The life set below is shorter
    // than a frame, so the bolt hits and expires in the same step.
    LaserShot* shot = Bolt(1, Vec3(0, 0, 10), Vec3(0, 0, 1200), 0);
    shot->life = 0.001f;
    game().UpdateLaserShots(false);
    EXPECT_TRUE(shot->hit);
    EXPECT_TRUE(victim.systems.emp.on);
    EXPECT_FLOAT_EQ(victim.systems.emp.time, 3.0f);
    EXPECT_EQ(victim.systems.shields, shields) << "an EMP bolt does no damage";
    // The walk counted the hit and retired the bolt; the next walk gives it back.
    EXPECT_FALSE(shot->active);
    // The bolt is inactive but still in the list, which is why the free count is taken before the
    // second walk.
    EXPECT_EQ(Flying(game()).size(), 1u);
    const int free = CountFreeLaserShots();
    game().UpdateLaserShots(false);
    EXPECT_TRUE(Flying(game()).empty());
    EXPECT_EQ(CountFreeLaserShots(), free + 1);

    // A bolt that hits in the step it expires stays active until the walk sees it.
    victim.systems.emp = {};
    LaserShot* late = Bolt(1, Vec3(0, 0, 10), Vec3(0, 0, 1200), 20);
    late->life = 0.001f;
    // Update is called directly and not through the walk, so the bolt can be seen before the walk
    // retires it.
    late->Update(false);
    EXPECT_TRUE(late->hit);
    EXPECT_TRUE(late->active);
    EXPECT_LT(victim.systems.shields, shields);
}

TEST_F(Lasers, BoltMissingAModelInsideItsSphereStillReachesTheShipBeyond) {
    // A big box whose bounding sphere holds the ship; the bolt passes beside the box.
    AddBox(Vec3(0, 0, 0), 30.0f, ModelInstance::OwnerScenery, 5);
    Ship& ship = Place(2, Vec3(0, 40, 20), Vec3(0, 0, 1), true);
    Place(1, Vec3(0, 40, -200), Vec3(0, 0, 1), false);
    const int shields = ship.systems.shields;
    // The step goes from z = -45 to 55 at height 40, past the ship at z = 20. Giving up after the
    // box's sphere was entered but its model missed would leave the ship unhurt.
    LaserShot* shot = Bolt(1, Vec3(0, 40, -45), Vec3(0, 0, 6000));
    shot->Update(false);
    ASSERT_TRUE(shot->hit);
    EXPECT_EQ(shot->hitKind, ModelInstance::OwnerShip);
    EXPECT_EQ(shot->hitIndex, 2);
    EXPECT_LT(ship.systems.shields, shields);
}

// The title match's fight queues its bolts as transparent objects, and each draws as a
// textured two-triangle strip.
using LaserDrawing = CombatFixture;

TEST_F(LaserDrawing, FlyingBoltsAreQueuedAndDrawnAsTexturedQuads) {
    int bolts = 0;
    // The ships of the title match fight on their own. The loop stops at the first frame with an
    // active bolt and gives up after 3600 frames, one minute of play.
    for (int f = 0; f < 60 * 60 && bolts == 0; ++f) {
        Step();
        for (LaserShot* s = game().laserShots; s; s = s->next)
            if (s->active) ++bolts;
    }
    ASSERT_GT(bolts, 0);
    // Other transparent objects may be queued in the same frame, so the bolts set just a lower
    // limit.
    EXPECT_GE(GetScene().TransparentCount(), static_cast<std::size_t>(bolts));

    platform::RecordingDevice* device = system_.LastDevice();
    ASSERT_NE(device, nullptr);
    // Draws recorded so far are dropped, so the list checked below holds just what the loop over
    // the bolts draws.
    device->ClearDraws();
    ASSERT_EQ(device->BeginScene(), platform::kGfxOk);
    for (LaserShot* s = game().laserShots; s; s = s->next) s->Draw(nullptr);
    device->EndScene();
    // That loop also draws bolts that are spent but still in the list, so the number to expect is
    // the length of the list and not the count of active bolts.
    std::size_t drawn = 0;
    for (LaserShot* s = game().laserShots; s; s = s->next) {
        ASSERT_NE(s->Texture(), nullptr) << "laser2.bmp";
        ++drawn;
    }
    ASSERT_EQ(device->Draws().size(), drawn);
    for (const platform::RecordedDraw& d : device->Draws()) {
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
        EXPECT_EQ(d.call.primCount, 2u);
        EXPECT_NE(d.state.textures[0], nullptr);
    }
    EXPECT_TRUE(device->Violations().empty());
}

}  // namespace
