/*
 * Flies a ship with hand-picked class constants and compares its state with values that follow
 * from them. The fixture fills the global class table, sets the global frame time and places the
 * ship; the tests then write flight fields directly, run Update or a single method, and read the
 * fields back. Order matters: the table has to be filled before Init looks up a class, and
 * throttle and force must be set again before a frame that needs them, because Update clears both.
 */
#include "ships/Ship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/FrameTime.h"
#include "platform/math/MathConstants.h"
#include "ships/ShipData.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

// One class built in memory, with flight constants a test can read off.
class ShipFlight : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        ClearShipData();
        ShipDataRecord& r = ShipData[0];
        std::strcpy(r.ShipName, "Tester");
        r.shieldMax = 100;
        r.HealthMax = 100;
        r.shieldRegen = 5;
        r.Mass = 10;
        r.MaxThrust = 50;
        r.ManeuverThrust = 2.0f;
        r.MaxVelocity = 100;
        r.MaxAngular = 2.0f;
        r.spacedrag = 0.1f;
        r.SpaceAngularDrag = 0.0f;
        r.CockpitPosition = Vec3(0, 1, 2);
        std::strcpy(ShipData[1].ShipName, "SAUCER");
        ShipData[1].MaxAngular = 1.0f;
        ShipDataCount = 2;
        // SetThrottle takes no time step, so the global has to equal kDt for its energy cost to
        // come out as 0.1 a call.
        FrameTime = kDt;
        // The index becomes the owner of the ship's special, which ClassSetUp reads back as 3.
        ship.SetIndex(3);
        const Vec3 at(10, 20, 30);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a ship that
        // was not set up.
        ASSERT_TRUE(ship.Init(&at, 0));
    }
    // The table is global, so it is emptied here to keep these two classes out of tests that run
    // later in the same process.
    void TearDown() override { ClearShipData(); }

    Ship ship;
};

TEST_F(ShipFlight, ThrottleAndTurnRatesAreHeldToTheirLimits) {
    const struct {
        bool ai;
        float engineEnergy;
        float asked;
        float throttle;
    } cases[] = {
        {false, 10.0f, -1.0f, -0.333f}, {false, 10.0f, 2.0f, 1.0f}, {false, 10.0f, 0.5f, 0.5f},
        {false, 0.05f, 1.0f, 0.0f},     {true, 0.0f, 0.8f, 0.8f},   {true, 0.0f, -5.0f, -0.333f},
    };
    for (const auto& c : cases) {
        ship.aiControlled = c.ai;
        ship.systems.engineEnergy = c.engineEnergy;
        ship.SetThrottle(c.asked);
        EXPECT_FLOAT_EQ(ship.throttle, c.throttle) << c.asked << " ai " << c.ai;
    }
    ship.aiControlled = false;
    ship.systems.engineEnergy = 1.0f;
    ship.SetThrottle(1.0f);
    EXPECT_FLOAT_EQ(ship.systems.engineEnergy, 0.9f);  // one frame time of engine energy

    // The limit applies to each axis on its own: with MaxAngular 2, (5, -5, 1) becomes (2, -2, 1),
    // and the third axis is not scaled down along with the others.
    ship.SetTurnRates(Vec3(5, -5, 1));
    EXPECT_EQ(ship.requestedTurnRates, Vec3(2, -2, 1));
}

TEST_F(ShipFlight, OneFrameOfFlight) {
    // Drag works on the speed held before the frame: 0.2 x (1 - 0.1 x 0.1) = 0.198, yet thrust
    // from rest gives the full 2.5. Mass is 10 but does not divide the force, since 10 x 0.1 gives
    // 1. During knock-back even drag is suspended, so 5 stays 5 and does not become 4.95.
    const struct {
        const char* what;
        Vec3 velocity;
        Vec3 angular;
        Vec3 turn;
        float throttle;
        float knockBack;
        Vec3 force;
        Vec3 velocityAfter;
        Vec3 angularAfter;
    } cases[] = {
        // Drag only: 0.2 units a second still drifts, 0.005 comes to rest.
        {"drift", {0.2f, 0, 0}, {}, {}, 0, 0, {}, {0.198f, 0, 0}, {}},
        {"rest", {0.005f, 0, 0}, {}, {}, 0, 0, {}, {0, 0, 0}, {}},
        // Thrust along the nose: 50 x 0.5 x 0.1.
        {"thrust", {}, {}, {}, 0.5f, 0, {}, {0, 0, 2.5f}, {}},
        // Speed limit.
        {"cap", {0, 0, 300}, {}, {}, 1.0f, 0, {}, {0, 0, 100}, {}},
        // External force adds force x dt unless the ship is knocked back.
        {"force", {}, {}, {}, 0, 0, {10, 0, 0}, {1, 0, 0}, {}},
        {"knock-back", {5, 0, 0}, {}, {}, 0, 0.5f, {10, 0, 0}, {5, 0, 0}, {}},
        // The turning step is 0.2 a frame: 0.9 reaches 1.0 exactly, 0.0 only 0.2.
        {"turn reaches", {}, {0, 0.9f, 0}, {0, 1.0f, 0}, 0, 0, {}, {}, {0, 1.0f, 0}},
        {"turn steps", {}, {0, 0, 0}, {1.0f, 0, -1.0f}, 0, 0, {}, {}, {0.2f, 0, -0.2f}},
    };
    for (const auto& c : cases) {
        const Vec3 at(0, 0, 0);
        // Init puts the ship back to a fresh start, so that nothing from the previous row leaks
        // into this one.
        ship.Init(&at, 0);
        ship.velocity = c.velocity;
        ship.angularVelocity = c.angular;
        ship.requestedTurnRates = c.turn;
        // Writing the field skips SetThrottle and its energy cost, so the rows depend on the
        // flight step alone.
        ship.throttle = c.throttle;
        ship.knockBackTime = c.knockBack;
        if (c.force != Vec3()) ship.ApplyForce(c.force);
        ship.Update(kDt);
        EXPECT_TRUE(Near(ship.velocity, c.velocityAfter, 1e-4f))
            << c.what << ": " << ship.velocity.x << " " << ship.velocity.y << " "
            << ship.velocity.z;
        EXPECT_TRUE(Near(ship.angularVelocity, c.angularAfter, 1e-4f)) << c.what;
        // Update uses up throttle and force. If either survived the frame, one request would go on
        // accelerating the ship.
        EXPECT_EQ(ship.throttle, 0.0f) << c.what;
        EXPECT_EQ(ship.force, Vec3()) << c.what;
    }
}

TEST_F(ShipFlight, BlastPushAwayFromThePoint) {
    // The points lie 240, 100 and 0 units from the ship. The last gives no direction to push in,
    // so the result has to be a zero vector and not the NaN of a division by zero length.
    const struct {
        Vec3 point;
        float strength;
    } cases[] = {{{10, 20, 270}, 20.0f}, {{10, 20, 130}, 150.0f}, {{10, 20, 30}, 0.0f}};
    for (const auto& c : cases) {
        // The same ship is pushed three times in a row without a reset, so the expected lengths
        // also show that a new push replaces the old one: 150, not 20 + 150.
        ship.BlastPush(c.point);
        EXPECT_NEAR(platform::Length(ship.pushVector), c.strength, 1e-3f);
        EXPECT_EQ(ship.pushTime, 1.0f);
        EXPECT_FALSE(std::isnan(ship.pushVector.x));
    }
    ship.BlastPush(Vec3(10, 20, 130));  // ahead of the ship: it is pushed back
    ship.Update(kDt);
    // The push acts like an acceleration over the frame: 150 x 0.1 = 15, along -z because the
    // blast was at greater z.
    EXPECT_NEAR(ship.velocity.z, -15.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(ship.forward.x));
}

TEST_F(ShipFlight, TurningFollowsTheLeftHandedConvention) {
    // About 1.571 radians a second, which is under the class limit of 2, so the rate is not
    // clamped.
    const float quarter = platform::kPi / 2.0f;
    ShipData[0].MaxAngular = 2.0f;
    const struct {
        Vec3 rates;
        Vec3 forward;
    } cases[] = {
        {{0, quarter, 0}, {1, 0, 0}}, {{quarter, 0, 0}, {0, -1, 0}}, {{0, 0, quarter}, {0, 0, 1}}};
    for (const auto& c : cases) {
        const Vec3 at(0, 0, 0);
        ship.Init(&at, 0);
        // Starting at the requested rate avoids the ramp-up, so 100 steps of 0.01 s turn the ship
        // by exactly a quarter circle. Positive yaw takes the nose from +z to +x, positive pitch
        // takes it down to -y, and roll leaves it where it was.
        ship.angularVelocity = c.rates;
        for (int i = 0; i < 100; ++i) {
            ship.requestedTurnRates = c.rates;
            ship.Update(0.01f);
        }
        EXPECT_TRUE(Near(ship.forward, c.forward, 1e-3f))
            << ship.forward.x << " " << ship.forward.y << " " << ship.forward.z;
        // Small rotations add up rounding errors; after 100 of them the axes must still be of unit
        // length and at right angles.
        EXPECT_NEAR(platform::Length(ship.up), 1.0f, 1e-4f);
        EXPECT_NEAR(platform::Dot(ship.up, ship.forward), 0.0f, 1e-4f);
    }
}

TEST_F(ShipFlight, APushAlongTheUpAxisKeepsAValidBasis) {
    // A direction parallel to the up axis has a zero cross product with it, so a basis derived
    // from the two would collapse. Twenty frames are 2 s, less than the 5 s of push time.
    ship.pushVector = Vec3(0, 100000, 0);
    ship.pushTime = 5.0f;
    for (int i = 0; i < 20; ++i) ship.Update(kDt);
    EXPECT_NEAR(platform::Length(ship.forward), 1.0f, 1e-4f);
    EXPECT_NEAR(platform::Length(ship.up), 1.0f, 1e-4f);
    EXPECT_NEAR(platform::Dot(ship.up, ship.forward), 0.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(ship.world.m[0][0]));
}

TEST_F(ShipFlight, RemoteCorrectionMovesTheWholeDifferenceInHalfASecond) {
    const Vec3 start = ship.position;
    ship.remote = true;
    ship.positionCorrection = Vec3(10, 0, 0);
    ship.correctionTime = 0.5f;
    // Sixty steps last 1 s, twice the correction time, so the second half checks that the movement
    // stops. At an even 20 units a second, one step too many would add 0.333 and break the upper
    // bound of 10.02.
    for (int i = 0; i < 60; ++i) ship.ApplyNetCorrection(1.0f / 60.0f);
    const float moved = ship.position.x - start.x;
    EXPECT_GE(moved, 10.0f - 1e-3f);
    EXPECT_LE(moved, 10.02f);
    EXPECT_LE(ship.correctionTime, 0.0f);
}

TEST_F(ShipFlight, ClassSetUp) {
    // A class outside the table is refused and nothing changes.
    EXPECT_FALSE(ship.Init(nullptr, 2));
    EXPECT_FALSE(ship.Init(nullptr, -1));
    EXPECT_TRUE(ship.alive);
    EXPECT_EQ(ship.position, Vec3(10, 20, 30));

    // Without a position Init succeeds but leaves the ship not alive. The class named SAUCER
    // brings the diamond special, and the ship counts as cloaked although stealth has not been
    // switched on.
    EXPECT_TRUE(ship.Init(nullptr, 1));
    EXPECT_FALSE(ship.alive);
    EXPECT_EQ(ship.specialType, SpecialDiamond);
    EXPECT_TRUE(ship.IsCloaked());
    EXPECT_EQ(ship.special.owner, 3);

    // A class without a name flies with the defaults.
    ShipData[1].ShipName[0] = '\0';
    // The record still holds a MaxAngular of 1.0, but the empty name makes Init pass over it and
    // use the default of 1.2566371.
    ship.Init(nullptr, 1);
    EXPECT_EQ(ship.flight.MaxThrust, 40.0f);
    EXPECT_EQ(ship.flight.MaxAngular, 1.2566371f);
    EXPECT_EQ(ship.flight.cockpitPosition, Vec3(0, 1.5f, -1));
    EXPECT_FALSE(ship.IsCloaked());
    ship.systems.stealth.on = true;
    EXPECT_TRUE(ship.IsCloaked());
}

TEST_F(ShipFlight, NetStatusFollowsTheThrottle) {
    ship.throttle = 1.0f;
    ship.Update(kDt);
    EXPECT_EQ(ship.netStatus & (Ship::kNetThrust | Ship::kNetReverse), Ship::kNetThrust);
    EXPECT_TRUE(ship.enginesOn);
    ship.throttle = -0.3f;
    ship.Update(kDt);
    EXPECT_EQ(ship.netStatus & (Ship::kNetThrust | Ship::kNetReverse), Ship::kNetReverse);
    // The previous Update cleared the throttle, so this frame has none and both bits must go out.
    ship.Update(kDt);
    EXPECT_EQ(ship.netStatus & (Ship::kNetThrust | Ship::kNetReverse), 0);
    // A remote ship takes its throttle from the bits it received.
    ship.remote = true;
    // The throttle field is 0 here, so a gain in speed can come only from the status bits.
    ship.netStatus = Ship::kNetThrust;
    const float before = ship.velocity.z;
    ship.Update(kDt);
    EXPECT_GT(ship.velocity.z, before);
}

}  // namespace
