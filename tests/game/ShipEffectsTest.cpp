/*
 * Steps ships, spawn lightning, explosions, pylon bolts and the sun flare through fixed frames and
 * compares their state with values worked out by hand. A typical test puts one ship in play, sets
 * its controls or systems, calls Update and then UpdateEffects, which places the sprites and
 * flames and queues them in the shared scene. That order matters, because the effects show what
 * Update left behind. FrameTime, the scene lists and the lightning slots are global, so a test
 * sets or clears them before it counts anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/FrameTime.h"
#include "models/ModelInstance.h"
#include "models/ModelInstancePool.h"
#include "platform/math/MathConstants.h"
#include "render/AnimSequence.h"
#include "render/LensFlare.h"
#include "render/LightningBolt.h"
#include "render/Scene.h"
#include "ships/GameConstants.h"
#include "ships/ShipData.h"
#include "ships/SpawnLightning.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/ZorlSound.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

using ShipEffects = GameFixture;

// The first class with that many engines; -1 when the data set has none.
int ClassWithEngines(int engines) {
    for (int i = 0; i < ShipDataCount; ++i)
        if (ShipData[i].NumEngines == engines) return i;
    return -1;
}

// Every ship out of play, and ship i alive at a place in a class, facing +z, without a
// pilot; the spawn lightning idle.
Ship& Alone(Game& g, int i, int shipClass, const Vec3& at = Vec3()) {
    // The others lose their life state first, so that no second ship adds to the counts or starts
    // effects of its own.
    for (Ship& ship : g.ships) ship.ClearLifeState();
    SpawnLightning::ClearAll();
    Ship& ship = g.ships[i];
    EXPECT_TRUE(ship.Init(&at, shipClass));
    ship.aiControlled = true;  // flies without engine energy
    return ship;
}

// The transparent objects UpdateEffects queues.
std::size_t QueuedEffects(Ship& ship) {
    // The scene keeps its lists between calls, so without this the count would include earlier
    // frames. UpdateEffects also moves timers such as the gun flash times, so one call of this
    // helper is one effect frame and not a mere query.
    GetScene().ClearLists();
    ship.UpdateEffects();
    return GetScene().TransparentCount();
}

}  // namespace

TEST_F(ShipEffects, SparkPatternsAreNineFramesOverAThreeByThreeAtlas) {
    AnimSequence* sparks = SparkPatterns();
    ASSERT_NE(sparks, nullptr);
    // Stops the test here if the count is off, because the loop below dereferences frames 0 to 8.
    ASSERT_EQ(sparks->Count(), 9);
    // Nine frames of 0.015 s make 0.135 s, the length the firing test uses to decide when a spark
    // must be gone.
    EXPECT_NEAR(sparks->TotalLength(), 0.135f, 1e-6f);
    for (int i = 0; i < 9; ++i) {
        const AnimKeyframe& f = *sparks->Frame(i);
        EXPECT_FLOAT_EQ(f.duration, 0.015f);
        EXPECT_NEAR(f.start, 0.015f * static_cast<float>(i), 1e-6f);
        // Frames run along the rows: frame 5 has column 5 % 3 = 2 and row 5 / 3 = 1, so its cell
        // starts at u 0.66666, v 0.3333. The u step is 0.33333 and the v step 0.3333, and the
        // tolerance is tighter than that difference.
        EXPECT_NEAR(f.cell[0][0], (i % 3) * 0.33333f, 1e-6f) << i;
        EXPECT_NEAR(f.cell[0][1], (i / 3) * 0.3333f, 1e-6f) << i;
        // Corner 3 lies diagonally opposite corner 0, one column and one row further on.
        EXPECT_NEAR(f.cell[3][0], (i % 3 + 1) * 0.33333f, 1e-6f) << i;
        EXPECT_NEAR(f.cell[3][1], (i / 3 + 1) * 0.3333f, 1e-6f) << i;
        // Yellowish white, drawn additively.
        EXPECT_EQ(f.ColourAt(f.start) & 0x00FFFFFFu, 0x00FFFF33u);
        EXPECT_NE(f.texture, nullptr);
    }
    // Grows from 0.5 to 2.0 over six frames, shrinks to 1.25, without a jump between frames.
    EXPECT_FLOAT_EQ(sparks->Frame(0)->sizeFrom, 0.5f);
    EXPECT_FLOAT_EQ(sparks->Frame(5)->sizeTo, 2.0f);
    EXPECT_FLOAT_EQ(sparks->Frame(8)->sizeTo, 1.25f);
    for (int i = 1; i < 9; ++i)
        EXPECT_FLOAT_EQ(sparks->Frame(i)->sizeFrom, sparks->Frame(i - 1)->sizeTo) << i;
}

TEST_F(ShipEffects, ResetGivesTheEmittersBubbleSpritesAndFlamesTheirSettings) {
    const int twin = ClassWithEngines(2);
    ASSERT_GE(twin, 0);
    Ship& ship = Alone(game(), 3, twin, Vec3(10, 0, 0));
    struct Row {
        const char* name;
        // A reference, so each row reads the ship's own emitter.
        const ParticleEmitter& emitter;
        float interval, velocityFactor, spread, lifetime, scale;
        // The exhaust is expected to keep the colour of a freshly built emitter, so its row takes
        // the value from one instead of repeating a number.
        std::uint32_t colour;
    } rows[] = {
        {"exhaust", ship.exhaust, 0.02f, 8.0f, 0.2f, 0.5f, 2.5f, ParticleEmitter().colour},
        {"push puff", ship.pushPuff, 0.1f, 0.5f, 5.0f, 1.0f, 2.0f, 0xff1010fau},
        {"status glow", ship.statusGlow, 0.1f, 0.5f, 5.0f, 1.0f, 2.0f, 0xff1010fau},
    };
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(r.emitter.interval, r.interval) << r.name;
        EXPECT_FLOAT_EQ(r.emitter.velocityFactor, r.velocityFactor) << r.name;
        EXPECT_FLOAT_EQ(r.emitter.spread, r.spread) << r.name;
        EXPECT_FLOAT_EQ(r.emitter.lifetime, r.lifetime) << r.name;
        EXPECT_FLOAT_EQ(r.emitter.halfSize, r.scale) << r.name;
        EXPECT_EQ(r.emitter.colour, r.colour) << r.name;
        EXPECT_EQ(r.emitter.perEmission, 1) << r.name;
        // A new emitter must be able to emit in its first frame without waiting out an interval.
        EXPECT_TRUE(r.emitter.Ready()) << r.name;
        EXPECT_NE(r.emitter.Texture(), nullptr) << r.name;
    }
    EXPECT_FLOAT_EQ(ship.shieldBubble.radius, 8.5f);
    EXPECT_NE(ship.sparkSprites.Texture(), nullptr);
    EXPECT_NE(ship.flareSprites.Texture(), nullptr);
    EXPECT_EQ(ship.engineGlow, 0.0f);
    // The times count from a port's last shot. 1000 lies far past the 0.135 s of the spark
    // sequence, so a new ship starts with dark ports.
    for (float t : ship.gunFlashTimes) EXPECT_EQ(t, 1000.0f);
    const Vec3 engines[2] = {ShipData[twin].Engine1Pos, ShipData[twin].Engine2Pos};
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(ship.engineFlames[e].base, engines[e]);
        // These are the set-up values; UpdateEffects replaces length and radius from the engine
        // glow, as the next test shows.
        EXPECT_FLOAT_EQ(ship.engineFlames[e].length, 10.0f);
        EXPECT_FLOAT_EQ(ship.engineFlames[e].radius, 4.5f);
        EXPECT_NE(ship.engineFlames[e].Buffer(), nullptr);
    }

    // Setting a ship up again holds no texture twice.
    const std::uint16_t flames = GetScene().Textures().CountOf("flame.bmp");
    const std::uint16_t particles = GetScene().Textures().CountOf("particle.bmp");
    // Both flames hold flame.bmp, so five set-ups that failed to give back the old hold would
    // raise its count by ten.
    for (int i = 0; i < 5; ++i) ship.Init(&ship.position, twin);
    EXPECT_EQ(GetScene().Textures().CountOf("flame.bmp"), flames);
    EXPECT_EQ(GetScene().Textures().CountOf("particle.bmp"), particles);
}

TEST_F(ShipEffects, EngineGlowRisesWithThrustAndShapesTheFlames) {
    const int twin = ClassWithEngines(2);
    ASSERT_GE(twin, 0);
    Ship& ship = Alone(game(), 3, twin);
    const float dt = 0.05f;
    // Update gets the frame length as an argument while UpdateEffects takes none and goes by this
    // global, so both must carry the same value.
    FrameTime = dt;

    // Idle: only the two sprite sets are queued.
    ship.Update(dt);
    EXPECT_EQ(QueuedEffects(ship), 2u);
    EXPECT_EQ(ship.engineGlow, 0.0f);

    struct Step {
        float throttle;
        float glow;       // after the frame
        bool flames;      // queued
        bool exhausting;  // the exhaust emitter runs
    } steps[] = {
        {1.0f, 0.2f, true, true},    // exhaust timer 1.0: +4 dt
        {1.0f, 0.4f, true, true},    //
        {0.0f, 0.35f, true, true},   // timer 0.5: -dt
        {0.0f, 0.30f, true, true},   // timer 0.0, not yet below 0
        {0.0f, 0.15f, true, false},  // timer below 0: stopped, -3 dt
    };
    // The rows are consecutive frames of one ship, so their order matters. The glow goes 0 + 4 ×
    // 0.05 = 0.2, then 0.4, loses 0.05 twice to reach 0.30, and then 3 × 0.05 at once to reach
    // 0.15.
    for (const Step& s : steps) {
        ship.SetThrottle(s.throttle);
        ship.Update(dt);
        // The emitter outlasts the throttle: it stops when the exhaust timer falls below 0, which
        // is the third frame without thrust.
        EXPECT_EQ(!ship.exhaust.stopped, s.exhausting) << s.glow;
        // Has to run before the checks below, which read the glow, flames and sprites this effect
        // frame leaves.
        const std::size_t queued = QueuedEffects(ship);
        EXPECT_NEAR(ship.engineGlow, s.glow, 1e-5f) << s.glow;
        // Two sprite sets and two flames make four; without flames the sprite sets remain.
        EXPECT_EQ(queued, s.flames ? 4u : 2u) << s.glow;
        // The factor that shapes the flames. A glow of 0.2 gives k = 0.5, so the first flame is
        // 1.75 long with radius 0.375 and the second 1.0 long with radius 0.475. From a glow of
        // 0.4 upward k stays at 1, and below 0.04 it drops to 0.
        float k = 2.5f * ship.engineGlow;
        if (k > 1.0f) k = 1.0f;
        if (k < 0.1f) k = 0.0f;
        EXPECT_NEAR(ship.engineFlames[0].length, 3.5f * k, 1e-5f);
        EXPECT_NEAR(ship.engineFlames[0].radius, 0.25f * k + 0.25f, 1e-5f);
        EXPECT_NEAR(ship.engineFlames[1].length, 2.0f * k, 1e-5f);
        EXPECT_NEAR(ship.engineFlames[1].radius, 0.25f * k + 0.35f, 1e-5f);
        // The engine glows: sprites 4 and 5 of the flares at the engines.
        for (int e = 0; e < 2; ++e) {
            // The flare set is shared with the gun ports, whose flares sit at the port's own
            // index, as entry 2 does in the firing test; the engines follow from 4.
            const BillboardSet::Sprite& glow = ship.flareSprites.Entry(4 + e);
            ASSERT_TRUE(glow.active);
            EXPECT_FLOAT_EQ(glow.halfWidth, 3.0f);
            // The casts cut off the fraction. A glow of 0.2 gives 20 for red and green and 10 for
            // blue, so the colour is 0xFF14140A.
            const auto rg = static_cast<std::uint32_t>(100.0f * ship.engineGlow);
            const auto b = static_cast<std::uint32_t>(50.0f * ship.engineGlow);
            EXPECT_EQ(glow.colour, 0xFF000000u | rg << 16 | rg << 8 | b);
        }
        // TransformNormal turns the engine point without the matrix's translation, which is why
        // the ship's position is added afterwards.
        EXPECT_EQ(ship.flareSprites.Entry(4).position,
                  platform::TransformNormal(ShipData[twin].Engine1Pos, ship.world) + ship.position);
    }
    // Burnt out: the glows hide and no flame is queued.
    ship.Update(dt);
    EXPECT_EQ(QueuedEffects(ship), 2u);
    // 0.15 less 3 × 0.05 could leave a small rounding remainder; the exact comparison requires the
    // glow to end on 0.
    EXPECT_EQ(ship.engineGlow, 0.0f);
    EXPECT_FALSE(ship.flareSprites.Entry(4).active);
    EXPECT_FALSE(ship.flareSprites.Entry(5).active);

    // The exhaust emits from both engines, half a unit behind, carried by the velocity.
    EXPECT_EQ(ship.exhaust.points, 2);
    // The offset is turned with the ship, so it stays behind the engines whichever way the nose
    // points.
    const Vec3 behind = platform::TransformNormal(Vec3(0, 0, -0.5f), ship.world);
    EXPECT_EQ(ship.exhaust.point2,
              platform::TransformNormal(ShipData[twin].Engine2Pos, ship.world) + ship.position +
                  behind + ship.velocity * dt);
}

TEST_F(ShipEffects, OneEngineShowsOneFlameAndOneGlow) {
    const int single = ClassWithEngines(1);
    // A data set without such a class is no failure, so the test is skipped here, whereas the
    // tests for two engines insist on theirs.
    if (single < 0) GTEST_SKIP() << "the data set has no single-engine class";
    Ship& ship = Alone(game(), 2, single);
    FrameTime = 0.05f;
    for (int i = 0; i < 4; ++i) {
        ship.SetThrottle(1.0f);
        ship.Update(FrameTime);
    }
    // The two sprite sets and a single flame.
    EXPECT_EQ(QueuedEffects(ship), 3u);
    EXPECT_TRUE(ship.flareSprites.Entry(4).active);
    EXPECT_FALSE(ship.flareSprites.Entry(5).active);
    EXPECT_EQ(ship.exhaust.points, 1);
}

TEST_F(ShipEffects, AFiredPortFlashesThroughTheSparkFramesThenHides) {
    Ship& ship = Alone(game(), 4, 0, Vec3(0, 5, 0));
    // Puts the port at a known place off the ship's centre, so that a missing turn or offset shows
    // up in the spark's position.
    ship.systems.laser.ports[2] = Vec3(1, 0, 6);
    ship.Orient(platform::kPi * 0.5f, 0, 0);  // nose along +x
    // With the nose along +x, the 6 units in front of the ship become 6 units along world +x.
    const Vec3 port = platform::TransformNormal(Vec3(1, 0, 6), ship.world) + ship.position;
    // A one-time request: the next UpdateEffects clears it and restarts the port's flash time at
    // 0.
    ship.systems.laser.portFlash[2] = true;
    AnimSequence& sparks = *SparkPatterns();

    const float dt = 0.02f;
    FrameTime = dt;
    for (int frame = 0; frame < 9; ++frame) {
        // The time the coming call will draw with. It must be read before the call, which moves it
        // on; in the first frame the stored value is still the old one, and the request resets it
        // to 0.
        const float t = frame == 0 ? 0.0f : ship.gunFlashTimes[2];
        ship.UpdateEffects();
        EXPECT_FALSE(ship.systems.laser.portFlash[2]);
        const BillboardSet::Sprite& spark = ship.sparkSprites.Entry(2);
        const BillboardSet::Sprite& flare = ship.flareSprites.Entry(2);
        // Frames 0 to 6 draw at 0 to 0.12 s and must show both sprites; frames 7 and 8, at 0.14
        // and 0.16 s, lie past the end and must hide them.
        if (t < 0.135f) {
            // The expected look comes from the sequence itself: at 0.02 s that is frame 1, which
            // covers 0.015 to 0.03 s.
            const AnimKeyframe& f = *sparks.FrameAt(t);
            ASSERT_TRUE(spark.active) << t;
            ASSERT_TRUE(flare.active) << t;
            // At time 0 the frame's size is 0.5, so the spark's half width is 0.375 and the
            // flare's about 0.5.
            EXPECT_NEAR(spark.halfWidth, 0.75f * f.SizeAt(t), 1e-5f) << t;
            EXPECT_NEAR(flare.halfWidth, 1.3333f * spark.halfWidth, 1e-5f);
            EXPECT_FLOAT_EQ(spark.u0, f.cell[0][0]);
            EXPECT_FLOAT_EQ(spark.v0, f.cell[0][1]);
            EXPECT_EQ(spark.colour, f.ColourAt(t));
            // The flare keeps one colour for the whole flash, while the spark follows its frame's
            // colour.
            EXPECT_EQ(flare.colour, 0x20301010u);
            EXPECT_NEAR(Length(spark.position - port), 0.0f, 1e-4f);
            EXPECT_EQ(flare.position, spark.position);
        } else {
            EXPECT_FALSE(spark.active) << t;
            EXPECT_FALSE(flare.active) << t;
        }
        // Ports that did not fire stay dark.
        EXPECT_FALSE(ship.sparkSprites.Entry(0).active);
    }
    // A sprite whose look has not changed is not rewritten.
    ship.sparkSprites.BuildVertexBuffer();
    // The flash has run out by now, so this call hides sprites that are hidden already. If that
    // counted as a change, the vertex buffer would be rebuilt each frame for nothing.
    ship.UpdateEffects();
    EXPECT_FALSE(ship.sparkSprites.NeedsRebuild());
}

TEST_F(ShipEffects, StatusGlowAndPushPuffsFollowWhatActsOnTheShip) {
    Ship& ship = Alone(game(), 5, 0, Vec3(0, 0, 50));
    FrameTime = 0.05f;
    struct Case {
        // The rows switch the flags off one after another and so show the precedence: leech
        // decides the look while all three are on, then the warp web, then emp.
        bool leech, warpWeb, emp;
        bool running;
        float velocityFactor, spread, lifetime, scale;
        std::uint32_t colour;
    } cases[] = {
        {true, true, true, true, 0.5f, 2.0f, 1.0f, 3.0f, 0xff4040fau},
        {false, true, true, true, 1.0f, 5.0f, 1.0f, 4.0f, 0xff40fa40u},
        {false, false, true, true, 2.0f, 20.0f, 1.0f, 2.0f, 0xfffafa80u},
        {false, false, false, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ship.systems.leech.on = c.leech;
        ship.systems.warpWeb.on = c.warpWeb;
        ship.systems.emp.on = c.emp;
        ship.UpdatePuffAndGlow();
        EXPECT_EQ(ship.statusGlow.point1, ship.position);
        EXPECT_EQ(!ship.statusGlow.stopped, c.running);
        // A stopped glow has no settings to check; the zeros in the last row only fill the fields.
        if (!c.running) continue;
        EXPECT_FLOAT_EQ(ship.statusGlow.velocityFactor, c.velocityFactor);
        EXPECT_FLOAT_EQ(ship.statusGlow.spread, c.spread);
        EXPECT_FLOAT_EQ(ship.statusGlow.lifetime, c.lifetime);
        EXPECT_FLOAT_EQ(ship.statusGlow.halfSize, c.scale);
        EXPECT_EQ(ship.statusGlow.colour, c.colour);
        EXPECT_NE(ship.statusGlow.Buffer(), nullptr);  // updated
    }

    // A force starts the puffs at the ship with the ship's velocity plus three times it;
    // the next frame without one stops them.
    ship.velocity = Vec3(1, 0, 0);
    // Stopped by hand, so that the check after the force can tell that ApplyForce started the
    // emitter.
    ship.pushPuff.stopped = true;
    ship.ApplyForce(Vec3(0, 2, 0));
    EXPECT_FALSE(ship.pushPuff.stopped);
    EXPECT_EQ(ship.pushPuff.point1, ship.position);
    // (1, 0, 0) plus three times (0, 2, 0) is (1, 6, 0).
    EXPECT_EQ(ship.pushPuff.baseVelocity, Vec3(1, 6, 0));
    // The frame right after a force still emits; the stop comes one frame later, or a single push
    // would leave no puff at all.
    ship.Update(FrameTime);
    EXPECT_FALSE(ship.pushPuff.stopped);
    int used = 0;
    for (int i = 0; i < ParticleBatch::kParticles; ++i)
        used += ship.pushPuff.GetParticle(i)->used ? 1 : 0;
    // One particle per emission, and the interval of 0.1 s is longer than the frame of 0.05 s, so
    // a single update can emit just once.
    EXPECT_EQ(used, 1);
    ship.Update(FrameTime);
    EXPECT_TRUE(ship.pushPuff.stopped);
}

TEST_F(ShipEffects, HitsFlashTheShieldOrBurstOnTheHull) {
    Ship& ship = Alone(game(), 6, 0, Vec3(0, 0, 100));
    ship.velocity = Vec3(0, 0, 10);
    FrameTime = 0.05f;
    game().explosions.Reset();

    // Shields up: the flash, which follows the ship and runs down with its update.
    ship.systems.shields = 50;
    // Without a direction, the bubble takes the one from the hit point to the ship's centre: 100 -
    // 95 along z, normalised to (0, 0, 1).
    ship.ShowHitEffect(Vec3(0, 0, 95), nullptr, 3);
    EXPECT_FLOAT_EQ(ship.shieldBubble.life, 0.333f);
    EXPECT_EQ(ship.shieldBubble.HitDirection(), Vec3(0, 0, 1));
    EXPECT_EQ(game().explosions.Count(), 0);
    EXPECT_EQ(QueuedEffects(ship), 3u);  // the bubble with the sprite sets
    ship.Update(FrameTime);
    // 0.333 - 0.05 = 0.283. The UpdateEffects call just before took nothing off, so the flash runs
    // down in Update.
    EXPECT_NEAR(ship.shieldBubble.life, 0.283f, 1e-5f);
    EXPECT_EQ(ship.shieldBubble.centre, ship.previousPosition);  // placed before the move

    // Shields down: a small explosion drifting with the ship; none for a silent attacker.
    struct Case {
        // Numbers down to -99 still make an explosion; from -100 downward the attacker is silent.
        int attacker;
        int explosions;
    } cases[] = {{3, 1}, {-1, 1}, {-99, 1}, {-100, 0}, {-500, 0}};
    ship.systems.shields = 0;
    const Vec3 direction(0, 0, 20);
    for (const Case& c : cases) {
        // Emptied for each row, so that the count is 0 or 1 and the head is this row's explosion.
        game().explosions.Reset();
        ship.ShowHitEffect(Vec3(1, 2, 3), &direction, c.attacker);
        ASSERT_EQ(game().explosions.Count(), c.explosions) << c.attacker;
        if (c.explosions == 0) continue;
        const Explosion& e = *game().explosions.Head();
        EXPECT_EQ(e.position, Vec3(1, 2, 3));
        // A tenth of the hit direction is added to the ship's velocity: 10 + 0.1 × 20 gives a
        // drift of 12 along z.
        EXPECT_EQ(e.drift, ship.velocity + direction * 0.1f);
        EXPECT_FLOAT_EQ(e.size, 2.0f);
        EXPECT_FLOAT_EQ(e.lifetime, 0.5f);
    }

    // The death step ends the flash and stops the emitters; the explosion's end clears them.
    ship.systems.shields = 10;
    ship.shieldBubble.life = -1.0f;
    ship.ShowHitEffect(Vec3(0, 0, 95), nullptr, 3);
    // A flash has just been started with shields up, so the -1 expected next is the work of this
    // call.
    ship.StopEffects();
    EXPECT_EQ(ship.shieldBubble.life, -1.0f);
    EXPECT_TRUE(ship.exhaust.stopped && ship.pushPuff.stopped && ship.statusGlow.stopped);
    EXPECT_FALSE(ship.exhaustRunning);
    ship.KillEffectParticles();
    for (int i = 0; i < ParticleBatch::kParticles; ++i)
        EXPECT_FALSE(ship.exhaust.GetParticle(i)->used);
}

TEST_F(ShipEffects, SpawnLightningBrightensDimsAndHidesTheShipAtTheEnd) {
    Ship& ship = Alone(game(), 7, 0, Vec3(30, 40, 50));
    struct Case {
        bool appearing;
        float elapsed;
        // The appearing kind climbs to 255 in 0.5 s and falls over the remaining 1.5 s: at 1.0 s
        // it has 255 × 1.0 / 1.5 = 170, at 1.8 s 255 × 0.2 / 1.5 = 34. The other kind falls over
        // the full 2 s, so at 0.5 s it has 255 × 0.75, about 191.
        int brightness;
        bool hidden;
    } cases[] = {
        // Appearing: full at 0.5 s after a quick rise, then a slow fall to dark at 2 s.
        {true, 0.25f, 127, false},
        {true, 0.5f, 255, false},
        {true, 1.0f, 170, false},
        {true, 1.5f, 85, false},
        {true, 1.8f, 34, true},
        {true, 1.95f, 8, true},
        // The other kind fades from full at once.
        {false, 0.5f, 191, false},
        {false, 1.0f, 127, false},
        {false, 1.8f, 25, false},
    };
    for (const Case& c : cases) {
        // With all slots idle, StartFree takes slot 0, the one read below.
        SpawnLightning::ClearAll();
        SpawnLightning::StartFree(ship.index, c.appearing);
        SpawnLightning& effect = *SpawnLightning::Instance(0);
        ASSERT_TRUE(effect.active);
        EXPECT_EQ(effect.shipIndex, ship.index);
        FrameTime = 0.05f;
        // Adding 0.5 rounds to the nearest frame. 1.8 / 0.05 may come out just under 36 in
        // floating point, and a plain cast would then run one frame too few.
        const int frames = static_cast<int>(c.elapsed / 0.05f + 0.5f);
        for (int i = 0; i < frames; ++i) SpawnLightning::UpdateAll();
        EXPECT_NEAR(effect.Brightness(), c.brightness, 1) << c.appearing << " " << c.elapsed;
        // The flag means that the ship is hidden. Row seven expects false straight after two rows
        // that ended with true, so restarting the effect between rows has to lift it.
        EXPECT_EQ(ship.spawnEffectRunning, c.hidden) << c.appearing << " " << c.elapsed;
        // The glow is red with a quarter of the red in green and blue.
        EXPECT_EQ(effect.Glow().colour >> 16 & 0xFF,
                  static_cast<std::uint32_t>(effect.Brightness()));
        // Whole-number division: a brightness of 34 gives 8.
        EXPECT_EQ(effect.Glow().colour & 0xFF, static_cast<std::uint32_t>(effect.Brightness() / 4));
    }

    // Run out: idle and dark, the glow's particles gone. A ship that went out this way stays
    // hidden until it is set up again.
    SpawnLightning::ClearAll();
    SpawnLightning::StartFree(ship.index, true);
    FrameTime = 0.05f;
    // 41 frames are 2.05 s, one frame more than the effect lasts, so rounding in the countdown
    // cannot leave it running.
    for (int i = 0; i < 41; ++i) SpawnLightning::UpdateAll();
    SpawnLightning& effect = *SpawnLightning::Instance(0);
    EXPECT_FALSE(effect.active);
    EXPECT_TRUE(ship.spawnEffectRunning);
    EXPECT_EQ(effect.Brightness(), 0);
    for (int i = 0; i < ParticleBatch::kParticles; ++i)
        EXPECT_FALSE(effect.Glow().GetParticle(i)->used);
    ship.Init(&ship.position, 0);
    EXPECT_FALSE(ship.spawnEffectRunning);

    // The other kind never hides its ship.
    SpawnLightning::StartFree(ship.index, false);
    for (int i = 0; i < 41; ++i) SpawnLightning::UpdateAll();
    EXPECT_FALSE(ship.spawnEffectRunning);
}

TEST_F(ShipEffects, SpawnLightningIsOneChainOnASphereAndAtMostEightRun) {
    Ship& ship = Alone(game(), 8, 0, Vec3(-20, 5, 70));
    FrameTime = 0.05f;
    // Takes every slot for ship 8, so that the extra start for ship 9 would show as a changed ship
    // index.
    for (int i = 0; i < SpawnLightning::kInstances; ++i) SpawnLightning::StartFree(8, false);
    // The ninth start is dropped.
    SpawnLightning::StartFree(9, true);
    for (int i = 0; i < SpawnLightning::kInstances; ++i) {
        EXPECT_TRUE(SpawnLightning::Instance(i)->active);
        EXPECT_EQ(SpawnLightning::Instance(i)->shipIndex, 8);
    }
    GetScene().ClearLists();
    SpawnLightning::UpdateAll();
    // Eight glows and eight chains of sixteen segments.
    EXPECT_EQ(GetScene().TransparentCount(), 8u * 17u);
    for (int i = 0; i < SpawnLightning::kInstances; ++i) {
        const SpawnLightning& effect = *SpawnLightning::Instance(i);
        for (int k = 0; k < SpawnLightning::kSegments; ++k) {
            const BeamQuad& s = effect.Segment(k);
            // Both ends of a segment lie 8 units from the ship's centre, so the chain runs over a
            // sphere around it.
            EXPECT_NEAR(Length(s.start - ship.position), 8.0f, 1e-3f);
            EXPECT_NEAR(Length(s.end - ship.position), 8.0f, 1e-3f);
            if (k > 0) {
                // Each segment begins exactly where the one before ended; a gap would break the
                // chain visibly.
                EXPECT_EQ(s.start, effect.Segment(k - 1).end);
            }
            const std::uint32_t grey = static_cast<std::uint32_t>(effect.Brightness());
            EXPECT_EQ(s.colour, 0xFF000000u | grey << 16 | grey << 8 | grey);
            EXPECT_FLOAT_EQ(s.width, 2.0f);
        }
    }
    // A ship index outside the table starts nothing.
    SpawnLightning::ClearAll();
    SpawnLightning::StartFree(40, true);
    SpawnLightning::StartFree(-1, true);
    EXPECT_FALSE(SpawnLightning::Instance(0)->active);
    for (int i = 0; i < SpawnLightning::kInstances; ++i) {
        EXPECT_FALSE(SpawnLightning::Instance(i)->active);
        // -1 is the time left of an idle slot, so a refused start must leave the slot as ClearAll
        // set it.
        EXPECT_EQ(SpawnLightning::Instance(i)->timeLeft, -1.0f);
    }
}

TEST_F(ShipEffects, TheOwnShipArrivesInLightningAndAMatchResetClearsEffects) {
    StartSkirmish(game(), 0);
    ASSERT_GE(game().localShip, 0);
    const SpawnLightning& arrival = *SpawnLightning::Instance(0);
    EXPECT_TRUE(arrival.active);
    EXPECT_EQ(arrival.shipIndex, game().localShip);
    // This is the kind that fades from full brightness and does not hide its ship, so the player
    // sees the own ship from the start.
    EXPECT_FALSE(arrival.appearing);
    EXPECT_FALSE(SpawnLightning::Instance(1)->active);

    // The frame runs the lightning and the explosions.
    Frame(0.05f);
    // One frame of 0.05 s off the effect's 2 s.
    EXPECT_NEAR(arrival.timeLeft, 1.95f, 1e-5f);
    const Vec3 at(1, 2, 3);
    const Vec3 moving(0, 0, 5);
    game().SpawnExplosion(&at, &moving, 20.0f, 2.0f);
    game().SpawnExplosion(nullptr, &moving, 20.0f, 2.0f);  // no position: nothing
    ASSERT_EQ(game().explosions.Count(), 1);
    const Explosion& e = *game().explosions.Head();
    // The call gives no colour, and the explosion comes out white.
    EXPECT_EQ(e.colour[0], 255);
    EXPECT_EQ(e.colour[1], 255);
    EXPECT_EQ(e.colour[2], 255);
    EXPECT_EQ(e.drift, moving);
    // About one second of the two has passed here, so the explosion must still be there; the next
    // run brings it to about 2.1 s.
    Run(1.0f, 0.05f);
    EXPECT_EQ(game().explosions.Count(), 1);
    Run(1.1f, 0.05f);
    EXPECT_EQ(game().explosions.Count(), 0);  // freed after its two seconds

    // A nine-second life cannot run out by itself before the check, so an empty list afterwards is
    // due to the new match.
    game().SpawnExplosion(&at, nullptr, 5.0f, 9.0f);
    SpawnLightning::StartFree(3, true);
    game().StartGame(1);  // back to the title match
    EXPECT_EQ(game().explosions.Count(), 0);
    for (int i = 0; i < SpawnLightning::kInstances; ++i)
        EXPECT_FALSE(SpawnLightning::Instance(i)->active);
}

TEST_F(ShipEffects, RandomExplosionsComeAheadOfTheOriginInOneOfFourColours) {
    // A manager of the test's own: nothing updates it, so explosions neither age nor vanish and
    // the head is the newest one.
    ExplosionManager manager;
    bool sawColour[4] = {};
    const int colours[4][3] = {{255, 128, 128}, {128, 255, 128}, {128, 128, 255}, {255, 255, 255}};
    // Enough draws to see all four colours: if they are equally likely, the chance of missing one
    // is about 4 × 0.75^64, or 4 in 100 million.
    for (int i = 0; i < 64; ++i) {
        SpawnRandomExplosion(manager, nullptr, nullptr);
        const Explosion& e = *manager.Head();
        EXPECT_GE(e.position.x, -31.0f);
        EXPECT_LE(e.position.x, 32.0f);
        EXPECT_GE(e.position.z, 100.0f);
        EXPECT_LE(e.position.z, 163.0f);
        EXPECT_GE(e.size, 5.0f);
        EXPECT_LE(e.size, 12.0f);
        EXPECT_FLOAT_EQ(e.lifetime, 1.0f);
        // Each drift component is a multiple of 5 in -35..40, or the whole drift is zero.
        for (float d : {e.drift.x, e.drift.y, e.drift.z}) {
            // fmod keeps the sign of its first argument, so -35 gives -0.0, which still compares
            // equal to 0.
            EXPECT_EQ(std::fmod(d, 5.0f), 0.0f);
            EXPECT_GE(d, -35.0f);
            EXPECT_LE(d, 40.0f);
        }
        int match = -1;
        for (int c = 0; c < 4; ++c) {
            if (e.colour[0] == colours[c][0] && e.colour[1] == colours[c][1] &&
                e.colour[2] == colours[c][2])
                match = c;
        }
        // Guards the index below, since -1 means that the colour matched none of the four.
        ASSERT_GE(match, 0);
        sawColour[match] = true;
    }
    for (bool seen : sawColour) EXPECT_TRUE(seen);

    // At a point: small and short, drifting with the velocity.
    const Vec3 at(7, 8, 9);
    const Vec3 v(1, 1, 1);
    // With a point given, nothing checked here is random: size and life are those of the burst a
    // hit makes on a bare hull.
    SpawnRandomExplosion(manager, &at, &v);
    EXPECT_EQ(manager.Head()->position, at);
    EXPECT_EQ(manager.Head()->drift, v);
    EXPECT_FLOAT_EQ(manager.Head()->size, 2.0f);
    EXPECT_FLOAT_EQ(manager.Head()->lifetime, 0.5f);
}

TEST_F(ShipEffects, PylonLightningJoinsLinkedPylonsAndStaysIdleWithoutPylons) {
    ASSERT_GT(game().pylonCount, 0);
    Game& g = game();
    // The pylon a point stands on; -1 for none.
    const auto pylonAt = [&g](const Vec3& p) {
        // Compares with a small tolerance, because a bolt's end is a computed point, and passes
        // over pylons whose model instance is gone.
        for (int i = 0; i < g.pylonCount; ++i) {
            const ModelInstance* pylon = ::GetModelInstance(g.pylonModels[i]);
            if (pylon && Length(pylon->position - p) < 1e-3f) return i;
        }
        return -1;
    };
    bool sawWidth[3] = {};
    // Counts frames per bolt: 400 frames with two bolts allow 800, so the bound of 700 below
    // leaves room for short gaps between bolts.
    int activeFrames = 0;
    int heldChecks = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frame(0.05f);
        for (int b = 0; b < 2; ++b) {
            if (!g.PylonLightningActive(b)) continue;
            ++activeFrames;
            const LightningBolt& bolt = g.PylonLightning(b);
            const float w = bolt.width;
            if (std::fabs(w - 0.2f) < 1e-6f) sawWidth[0] = true;
            if (std::fabs(w - 0.3f) < 1e-6f) sawWidth[1] = true;
            if (std::fabs(w - 0.15f) < 1e-6f) sawWidth[2] = true;
            EXPECT_GE(bolt.duration, 0.5f - 1e-6f);
            EXPECT_LE(bolt.duration, 1.2f + 1e-6f);
            // While it holds, both ends stand on pylons that are linked.
            if (bolt.Elapsed() <= 0.25f * bolt.duration || bolt.Elapsed() >= 0.75f * bolt.duration)
                continue;
            // Frames outside the middle half of a bolt's life were skipped above, since its ends
            // need not stand on pylons then. For a bolt of 1.2 s the checks cover 0.3 to 0.9 s.
            const int a = pylonAt(bolt.PathPoint(0));
            const int z = pylonAt(bolt.PathPoint(LightningBolt::kPoints - 1));
            ASSERT_GE(a, 0);
            ASSERT_GE(z, 0);
            bool linked = false;
            // The far end has to be among the links of the pylon at the near end; being on some
            // pylon is not enough.
            for (int link : g.pylonLinks[a]) linked = linked || link == z;
            EXPECT_TRUE(linked) << a << " " << z;
            ++heldChecks;
        }
    }
    // A finished bolt starts again in the next frame: both are nearly always on.
    EXPECT_GT(activeFrames, 700);
    // Makes sure that the link check really ran, as it sits behind two continues.
    EXPECT_GT(heldChecks, 100);
    for (bool seen : sawWidth) EXPECT_TRUE(seen);

    // Without pylons nothing starts (and nothing divides by a count of 0).
    game().pylonCount = 0;
    // Two seconds outlast the longest bolt of 1.2 s, so bolts already running when the count went
    // to 0 have ended and none has followed.
    Run(2.0f, 0.05f);
    EXPECT_FALSE(game().PylonLightningActive(0));
    EXPECT_FALSE(game().PylonLightningActive(1));
    GetScene().ClearLists();
    game().UpdatePylonLightning(0.05f);
    EXPECT_FALSE(game().PylonLightningActive(0));
    EXPECT_EQ(GetScene().TransparentCount(), 0u);
}

TEST_F(ShipEffects, TheOwnShipsEngineLoopPlaysWhileItThrustsAndPausesOtherwise) {
    RecordingSoundBackend sound;
    // The library is shut down before the backend is exchanged and then initialised on the new
    // one.
    ZorlSound::Shutdown();
    ZorlSound::UseBackend(&sound);
    ASSERT_TRUE(ZorlSound::Initialize());
    game().localShip = 2;
    Ship& ship = Alone(game(), 2, 0, Vec3(5, 6, 7));
    FrameTime = 0.05f;
    ship.SetThrottle(1.0f);
    ship.Update(FrameTime);
    ship.UpdateEffects();
    ASSERT_TRUE(ship.engineSound.IsCreated());
    const auto& source = sound.sources.at(ship.engineSound.Name());
    EXPECT_TRUE(source.looping);
    EXPECT_EQ(source.state, SourceState::Playing);
    EXPECT_FLOAT_EQ(source.position[0], ship.position.x);
    // The throttle is not set again, so this frame counts as one without thrust and the loop
    // pauses at once, although the flames take longer to die down.
    ship.Update(FrameTime);
    ship.UpdateEffects();
    EXPECT_EQ(sound.sources.at(ship.engineSound.Name()).state, SourceState::Paused);

    // Another ship has no engine loop.
    Ship& other = game().ships[9];
    other.Init(&ship.position, 0);
    // This ship is set up without the helper, so it needs the same flag to thrust without engine
    // energy.
    other.aiControlled = true;
    other.SetThrottle(1.0f);
    other.Update(FrameTime);
    other.UpdateEffects();
    EXPECT_FALSE(other.engineSound.IsCreated());

    // A new life releases the loop.
    ship.Init(&ship.position, 0);
    EXPECT_FALSE(ship.engineSound.IsCreated());
    game().localShip = -1;
    ZorlSound::Shutdown();
    // The backend is a local object, so the library must let go of it before the test returns.
    ZorlSound::UseBackend(nullptr);
}

TEST_F(ShipEffects, EveryEffectGivesItsTexturesAndBuffersBackOnce) {
    const int twin = ClassWithEngines(2);
    ASSERT_GE(twin, 0);
    Ship& ship = Alone(game(), 11, twin);
    FrameTime = 0.05f;
    ship.SetThrottle(1.0f);
    ship.Update(FrameTime);
    // Buffers are made on first use, so the effects run once before the live resources are
    // counted; otherwise the release would have nothing to give back.
    ship.exhaust.Update();
    ship.UpdateEffects();
    TexManager& textures = GetScene().Textures();
    const int flames = textures.CountOf("flame.bmp");
    const int particles = textures.CountOf("particle.bmp");
    const std::size_t live = system_.LastDevice()->LiveResourceCount();

    ship.ReleaseEffects();
    // One hold for each of the two flames; other ships may hold the same texture, so the test
    // compares the difference.
    EXPECT_EQ(textures.CountOf("flame.bmp"), flames - 2);
    EXPECT_EQ(ship.exhaust.Buffer(), nullptr);
    EXPECT_EQ(ship.exhaust.Texture(), nullptr);
    EXPECT_EQ(ship.shieldBubble.Buffer(), nullptr);
    EXPECT_EQ(ship.sparkSprites.Buffer(), nullptr);
    EXPECT_EQ(ship.flareSprites.Buffer(), nullptr);
    for (const ExhaustFlame& flame : ship.engineFlames) {
        EXPECT_EQ(flame.Buffer(), nullptr);
        EXPECT_EQ(flame.Texture(), nullptr);
    }
    // The exhaust's, the bubble's, the flares' and both flames' buffers (the sparks made none:
    // no port has fired).
    EXPECT_EQ(system_.LastDevice()->LiveResourceCount(), live - 5);
    // Particle textures are permanent: the cache keeps them.
    EXPECT_EQ(textures.CountOf("particle.bmp"), particles);

    // A second release gives nothing back twice.
    ship.ReleaseEffects();
    EXPECT_EQ(textures.CountOf("flame.bmp"), flames - 2);
    EXPECT_EQ(system_.LastDevice()->LiveResourceCount(), live - 5);
}

TEST_F(ShipEffects, AModelBetweenTheCameraAndTheSunFadesTheFlare) {
    Game& g = game();
    ASSERT_GT(g.pylonCount, 0);
    const ModelInstance* pylon = ::GetModelInstance(g.pylonModels[0]);
    ASSERT_NE(pylon, nullptr);
    const Vec3 camera = pylon->position + Vec3(0, 0, -200);
    GetScene().SetCameraPosition(camera);
    FrameTime = 0.05f;
    struct Case {
        // Offset from the camera to the sun, 200 times the 200 units to the pylon. A hundredth of
        // it reaches 400 units, past the pylon; the second row points the opposite way.
        Vec3 towardSun;
        float fadeAfterTwo;
    } cases[] = {
        // The test's segment runs a hundredth of the way to the sun: through the pylon.
        {(pylon->position - camera) * 200.0f, 0.5f},
        {(camera - pylon->position) * 200.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new flare for each row, because the fade builds up over calls: two layouts behind the
        // pylon bring it to 0.5.
        LensFlare flare;
        flare.SetSunScreen({400, 300});
        const Vec3 sun = camera + c.towardSun;
        flare.Layout(&sun);
        flare.Layout(&sun);
        EXPECT_NEAR(flare.Fade(), c.fadeAfterTwo, 1e-5f);
    }
}

TEST_F(ShipEffects, DeathExplodesAndStopsTheEffectsAndRespawnArrivesInLightning) {
    Ship& ship = Alone(game(), 12, 0, Vec3(40, 0, 0));
    ship.velocity = Vec3(0, 0, 3);
    game().explosions.Reset();
    // Keeps the wait before the respawn short and known, so that the frame limit further down is
    // sure to cover it.
    game().respawnDelay = 1.0f;
    FrameTime = 0.05f;
    ship.systems.shields = 10;
    // Lights the shield so that the death has a flash to end.
    ship.ShowHitEffect(Vec3(40, 0, 5), nullptr, 2);
    ship.SetThrottle(1.0f);
    ship.Update(FrameTime);
    ASSERT_FALSE(ship.exhaust.stopped);

    ship.systems.hull = 0;
    ship.systems.destroyed = true;
    ship.Update(FrameTime);
    ASSERT_TRUE(ship.exploding);
    ASSERT_EQ(game().explosions.Count(), 1);
    EXPECT_FLOAT_EQ(game().explosions.Head()->size, 20.0f);
    EXPECT_FLOAT_EQ(game().explosions.Head()->lifetime, 2.0f);
    EXPECT_TRUE(ship.exhaust.stopped && ship.pushPuff.stopped && ship.statusGlow.stopped);
    EXPECT_EQ(ship.shieldBubble.life, -1.0f);

    // After the explosion and the wait the ship comes back in the spawn lightning.
    for (int i = 0; i < 70 && !ship.alive; ++i) ship.Update(FrameTime);
    // The loop allows 70 frames, 3.5 s, which is more than the 2 s explosion and the 1 s wait
    // together, and it stops as soon as the ship lives.
    ASSERT_TRUE(ship.alive);
    const SpawnLightning& arrival = *SpawnLightning::Instance(0);
    EXPECT_TRUE(arrival.active);
    EXPECT_EQ(arrival.shipIndex, ship.index);
    EXPECT_FALSE(arrival.appearing);

    // A silent death makes no explosion.
    game().explosions.Reset();
    ship.silentDeath = 1;
    ship.systems.destroyed = true;
    ship.Update(FrameTime);
    // The ship still goes through its death; just the explosion is left out.
    EXPECT_TRUE(ship.exploding);
    EXPECT_EQ(game().explosions.Count(), 0);
}

TEST_F(ShipEffects, APlainHitFlashesTheShieldUntilItFailsThenBurstsOnTheHull) {
    Ship& ship = Alone(game(), 13, 0, Vec3(0, 50, 0));
    game().explosions.Reset();
    ship.systems.shields = 100;
    const Vec3 direction(1, 0, 0);
    ship.Hit(Vec3(-5, 50, 0), 10, &direction, 4);
    EXPECT_FLOAT_EQ(ship.shieldBubble.life, 0.333f);
    // The given direction is used, which here equals the one from the hit point to the ship's
    // centre.
    EXPECT_EQ(ship.shieldBubble.HitDirection(), direction);
    EXPECT_EQ(game().explosions.Count(), 0);

    // Put back to idle, so that a flash started by the hull hit below would be noticed.
    ship.shieldBubble.life = -1.0f;
    ship.systems.shields = 0;
    ship.Hit(Vec3(-5, 50, 0), 1, &direction, 4);
    EXPECT_EQ(ship.shieldBubble.life, -1.0f);
    EXPECT_EQ(game().explosions.Count(), 1);
}
