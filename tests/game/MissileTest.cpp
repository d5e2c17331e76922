// Missiles in a local game on the recording device: launch, homing with lead and the turn
// clamp, decoys, thrust, fuse, model hits, expiry, the blast, the pool's limits, the
// player's and the AI's launches and the missile specials. Fixed dt 1/60, seeded generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "game/CampaignHooks.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/RecordingDevice.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "ships/MissileSpecials.h"
#include "ships/ShipData.h"
#include "ships/SpecialLaunches.h"
#include "sound/SoundId.h"
#include "sound/ZorlSound.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/SoundRecorder.h"
#include "tests/support/Vec3Near.h"
#include "ui/Hud.h"
#include "ui/TargetMarkers.h"

using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Shields and hull are summed so that a hit shows whichever of the two absorbs it. A status effect
// such as the leech's does not change this number.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// Counts slots by inUse, not by active: a missile that has exploded still counts while its trail
// fades, so tests that expect a launch to be refused compare this number before and after.
int CountInUse() {
    int n = 0;
    for (int i = 0; i < Missile::kPoolSize; ++i) n += GetMissiles()[i].inUse ? 1 : 0;
    return n;
}

// What the campaign flow showed on the HUD.
class RecordingHooks : public CampaignHooks {
public:
    // The text is copied into a std::string, so a message can still be compared after the caller's
    // buffer has gone or been written over.
    void ShowHudMessage(const char* text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// Two ways of running time are used below: Step and StepFor run the whole game, while Tick, Track
// and Explode work on one missile with everything else standing still. The second way keeps
// positions set by hand exact.
class Missiles : public CombatFixture {
protected:
    // The base fixture has to come first, since clearing the field needs its game. FrameTime is
    // set here for tests that call Track or TryMissile before a full frame has run.
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
        FrameTime = kDt;
    }
    // A test's hooks object is a local of the test body and is gone by now, so the game's pointer
    // to it is cleared before the base teardown can run game code.
    void TearDown() override {
        game().SetCampaignHooks(nullptr);
        CombatFixture::TearDown();
    }

    // A missile of a kind from ship `from` at ship `at` (launched as LaunchMissile does).
    Missile& Fire(int from, int at, int kind = MissileExplosive) {
        // The last argument false asks for a real launch. With true the call just does the
        // bookkeeping: it takes a missile from stock and returns -1.
        const int slot = game().LaunchMissile(from, at, kind, false);
        // A fatal assertion cannot be used in a function that returns a reference, so a failed
        // launch is recorded and slot 0 stands in, which keeps the index -1 away from GetMissile.
        EXPECT_GE(slot, 0);
        return *GetMissile(slot < 0 ? 0 : slot);
    }
    // One missile frame outside the game's frame.
    static void Tick(Missile& m, int frames = 1) {
        // Set on every call so that ticks after a full game frame use the same 1/60 s as those
        // before it.
        FrameTime = kDt;
        for (int i = 0; i < frames; ++i) m.Update();
    }
};

TEST_F(Missiles, ALaunchTakesTheFirstSlotAndUsesUpAMissileWithA2SecondReload) {
    Ship& shooter = Place(1, Vec3(10, 20, 30), Vec3(0, 0, 1), false);
    shooter.velocity = Vec3(0, 0, 50);
    Place(2, Vec3(10, 20, 300), Vec3(0, 0, 1), false);

    const int slot = game().LaunchMissile(1, 2, MissileLeech, false);
    ASSERT_EQ(slot, 0);
    const Missile& m = *GetMissile(0);
    EXPECT_TRUE(m.inUse);
    EXPECT_TRUE(m.active);
    EXPECT_EQ(m.kind, MissileLeech);
    EXPECT_EQ(m.damage, 80);
    EXPECT_FLOAT_EQ(m.life, 7.0f);
    EXPECT_EQ(m.owner, 1);
    EXPECT_EQ(m.target, 2);
    EXPECT_TRUE(Near(m.position, shooter.position));
    EXPECT_TRUE(Near(m.velocity, shooter.velocity));
    EXPECT_TRUE(Near(m.forward, shooter.forward));
    const ModelInstance* model = GetModelInstance(m.modelInstance);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->Template(), nullptr);
    // The missile's model is there to be drawn, not hit: it starts at the shooter's own position,
    // and other missiles are launched from that same point.
    EXPECT_FALSE(model->collidable);
    // A placed ship carries 3 missiles, so one launch leaves 2.
    EXPECT_EQ(shooter.systems.missiles, 2);
    EXPECT_FLOAT_EQ(shooter.systems.missileReloadTime, 2.0f);

    // The next one takes the next slot; a MIRV has 4.5 s of fuel.
    EXPECT_EQ(game().LaunchMissile(1, 2, MissileMirv, false), 1);
    EXPECT_FLOAT_EQ(GetMissile(1)->life, 4.5f);
}

TEST_F(Missiles, WithAll32InFlightALaunchIsRefusedAndUsesNoMissile) {
    Ship& shooter = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // Each launch takes one missile from a stock of 3, so the stock is refilled before every one
    // of the 32. The returned index must equal i, which shows that slots are handed out in order.
    for (int i = 0; i < Missile::kPoolSize; ++i) {
        shooter.systems.missiles = 3;
        ASSERT_EQ(game().LaunchMissile(1, -1, MissileExplosive, false), i);
    }
    // Stock and reload are put at known values first, so that a refused launch which still charged
    // the ship would show as 2 missiles or a 2 s reload.
    shooter.systems.missiles = 3;
    shooter.systems.missileReloadTime = 0.0f;
    EXPECT_EQ(game().LaunchMissile(1, -1, MissileExplosive, false), -1);
    EXPECT_EQ(game().LaunchWeaponMissile(1, -1, MissileExplosive, Vec3()), -1);
    EXPECT_EQ(shooter.systems.missiles, 3);
    EXPECT_FLOAT_EQ(shooter.systems.missileReloadTime, 0.0f);
    // Bookkeeping only never needs a slot.
    EXPECT_EQ(game().LaunchMissile(1, -1, MissileExplosive, true), -1);
    // The bookkeeping did happen, 3 down to 2, although the call returned -1. That return value
    // alone therefore does not tell a refusal from a launch without an object.
    EXPECT_EQ(shooter.systems.missiles, 2);

    // A lingering slot (exploded, its trail fading) may be launched into again.
    GetMissile(5)->Explode(false);
    EXPECT_TRUE(GetMissile(5)->inUse);
    // The other 31 slots hold flying missiles, so 5 can be found just because an exploded
    // missile's slot counts as idle in spite of inUse.
    EXPECT_EQ(FindIdleMissileSlot(), 5);
    EXPECT_EQ(game().LaunchMissile(1, -1, MissileExplosive, false), 5);
}

TEST_F(Missiles, AFullModelPoolMakesTheLaunchFailAndLeavesTheSlotFree) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    std::vector<int> taken;
    // Handles are taken until the pool answers with a negative one. The ship was placed before
    // this, so it has its model and the missile is the one left without.
    for (int h = AllocModelInstance(); h >= 0; h = AllocModelInstance()) taken.push_back(h);
    EXPECT_EQ(game().LaunchMissile(1, -1, MissileExplosive, false), -1);
    // A launch that fails halfway must not keep the slot it had chosen, or each failure would cost
    // one of the 32.
    EXPECT_FALSE(GetMissile(0)->inUse);
    EXPECT_EQ(GetMissile(0)->modelInstance, -1);
    // The handles are given back so that the pool is not left exhausted for whatever runs next.
    for (int h : taken) FreeModelInstance(h);
}

TEST_F(Missiles, HomingLeadsTheTargetAndTurnsNoFasterThanTheClamp) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(0, 0, 200), Vec3(0, 0, 1), false);
    foe.velocity = Vec3(50, 0, 0);
    Missile& m = Fire(1, 2);

    // The missile starts at rest because its shooter does. The foe's 50 units/s times the 2 s lead
    // gives the 100 in x, at its distance of 200 in z.
    Tick(m);
    // Flying at less than 1 unit/s the lead is the longest, 2 s: (100, 0, 200) ahead.
    EXPECT_TRUE(Near(m.steerDirection, platform::Normalise(Vec3(100, 0, 200))));
    EXPECT_TRUE(m.fullThrust);
    EXPECT_TRUE(foe.systems.missileHoming);
    // The nose turned right by exactly one frame of pi/10 rad/s.
    const float step = kDt * kPi / 10.0f;
    EXPECT_NEAR(m.forward.x, std::sin(step), 1e-5f);
    EXPECT_NEAR(m.forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(m.forward.z, std::cos(step), 1e-5f);

    // A target above makes it pitch up, by the same clamp.
    m.forward = Vec3(0, 0, 1);
    // The nose, the up vector and both matrices hold the same attitude and are reset together;
    // otherwise the pitch would start from the yaw of the tick before.
    m.up = Vec3(0, 1, 0);
    m.orientation = m.orientationToWorld = platform::Matrix4::Identity();
    // A target standing still needs no lead, and 400 up by 200 ahead is about 63 degrees, again
    // far beyond one frame's turn.
    foe.velocity = Vec3();
    foe.position = m.position + Vec3(0, 400, 200);
    Tick(m);
    EXPECT_NEAR(m.forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(m.forward.y, std::sin(step), 1e-5f);

    // The lead time shrinks with speed: at 300 units/s and 150 away it is 0.25 s.
    foe.position = m.position + Vec3(0, 0, 150);
    foe.velocity = Vec3(40, 0, 0);
    m.forward = Vec3(0, 0, 1);
    m.up = Vec3(0, 1, 0);
    m.velocity = Vec3(0, 0, 300);
    // Restarting the timer keeps the half-second decoy roll out of this frame.
    m.decoyTimer = 0.0f;
    Tick(m);
    // Flying 150 units at 300 units/s takes 0.5 s and the lead is half of that. The foe's 40
    // units/s times 0.25 s gives 10 to the side over 150 ahead; the longest lead of 2 s would have
    // given 80.
    EXPECT_NEAR(m.steerDirection.x / m.steerDirection.z, 10.0f / 150.0f, 0.01f);
}

TEST_F(Missiles, AMindGuardDeviceTurnsAtHalfRate) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // The target is about 72 degrees to the side, so the turn is limited by the clamp and the rate
    // can be read from one frame: pi/20/60, about 0.15 degrees.
    Place(2, Vec3(300, 0, 100), Vec3(0, 0, 1), false);
    Missile& m = Fire(1, 2, MissileMindGuard);
    Tick(m);
    EXPECT_NEAR(m.forward.x, std::sin(kDt * kPi / 20.0f), 1e-5f);
}

TEST_F(Missiles, DecoyRollsFollowTheTargetsEvasionEveryHalfSecond) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(0, 0, 200), Vec3(0, 0, 1), false);
    Missile& m = Fire(1, 2);

    struct Case {
        float evasion;
        int chanceInHundred;
    };
    // An evasion of 0.5 gives 25 in 100 and 1.0 gives 50, which is also the most: the out-of-range
    // -3 gives 50 as well, neither 0 nor 150.
    for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 25}, Case{1.0f, 50}, Case{-3.0f, 50}}) {
        SCOPED_TRACE(c.evasion);
        foe.systems.evasion = c.evasion;
        // The generator is seeded twice with the same number: once to work out the expected rolls
        // with the same comparison, and once before the missile makes them. The two lists agree as
        // long as Track draws exactly one number per roll, so an extra draw there breaks this
        // test.
        platform::SeedRandom(77);
        std::vector<bool> expected;
        for (int i = 0; i < 40; ++i)
            expected.push_back(c.chanceInHundred > platform::Random() % 100);
        platform::SeedRandom(77);
        int decoys = 0;
        for (int i = 0; i < 40; ++i) {
            // Setting the timer to the full half second makes a roll due on this very call,
            // without waiting 30 frames. Track does not move the missile, so it stays 200 units
            // away and the fuse has no reason to fire.
            m.decoyTimer = 0.5f;
            const bool fuse = m.Track();
            EXPECT_FALSE(fuse);
            EXPECT_FLOAT_EQ(m.decoyTimer, 0.0f);
            EXPECT_EQ(m.decoyed, expected[i]);
            // A decoyed missile also loses full thrust, and the next clean roll gives it back, so
            // both flags are checked after every roll.
            if (m.decoyed) {
                ++decoys;
                EXPECT_FALSE(m.fullThrust);
            } else {
                EXPECT_TRUE(m.fullThrust);
            }
        }
        if (c.chanceInHundred == 0) {
            EXPECT_EQ(decoys, 0);
        }
        // At 50 in 100 about 20 of the 40 rolls should be decoys. The wide limits catch a
        // generator that gives nearly the same answer each time, which the comparison with the
        // expected list would let through.
        if (c.chanceInHundred == 50) {
            EXPECT_GT(decoys, 10);
            EXPECT_LT(decoys, 30);
        }
    }

    // Between rolls a decoyed missile neither steers nor fires its fuse, even beside the target.
    foe.systems.evasion = 0.0f;
    m.decoyed = true;
    m.decoyTimer = 0.1f;
    foe.position = m.position + Vec3(0, 0, 1);
    // Cleared first, because a Track that did steer would leave its own request here.
    m.turnRequest[1] = 0.0f;
    EXPECT_FALSE(m.Track());
    EXPECT_FLOAT_EQ(m.turnRequest[1], 0.0f);
    m.decoyTimer = 0.5f;
    EXPECT_TRUE(m.Track());  // the next roll comes out clean: the fuse fires
}

TEST_F(Missiles, ADeadTargetLeavesTheMissileOnQuarterThrustAndNoTargetOnFull) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    Missile& homing = Fire(1, 2);
    foe.ClearLifeState();
    // The dead ship's model is taken out of collisions so that it cannot stop the missile; just
    // the thrust is under test.
    GetModelInstance(foe.modelInstance)->collidable = false;
    Tick(homing);
    // A dead target stays the missile's target, unlike a cloaked one, which is dropped to -1.
    EXPECT_EQ(homing.target, 2);
    EXPECT_FALSE(homing.fullThrust);
    const float quarter = platform::Length(homing.velocity);

    // With nobody ahead the launch finds no target and flies at full thrust.
    Missile& straight = Fire(1, -1);
    // Asking for target -1 makes the launch search ahead itself. The one ship there is dead and
    // does not count, so the missile stays without a target.
    EXPECT_EQ(straight.target, -1);
    Tick(straight);
    EXPECT_TRUE(straight.fullThrust);
    const float full = platform::Length(straight.velocity);
    // One frame from rest adds 100/60, about 1.667 units/s, and drag of 0.1 per second then takes
    // off 1/600 of it, leaving about 1.664. Quarter thrust under the same drag gives about 0.416.
    const float k = 1.0f - kDt * 0.1f;
    EXPECT_NEAR(full, kDt * 100.0f * k, 1e-4f);
    EXPECT_NEAR(quarter, full * 0.25f, 1e-4f);
    EXPECT_NEAR(straight.velocity.x, 0.0f, 1e-5f);

    // Full thrust reaches the top speed of 300 and no more.
    Tick(straight, 240);
    EXPECT_TRUE(straight.active);
    EXPECT_LE(platform::Length(straight.velocity), 300.0f + 1e-3f);
    EXPECT_GT(platform::Length(straight.velocity), 250.0f);
}

TEST_F(Missiles, AMissileWithNoTargetExplodesInTheAirWhenItsLifeRunsOut) {
    Ship& shooter = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Missile& m = Fire(1, -1);
    const int before = game().explosions.Count();
    // The two runs, 6.9 s and then 0.2 s more, put the 7 s of life between them without depending
    // on the exact frame.
    StepFor(6.9f);
    EXPECT_TRUE(m.active);
    StepFor(0.2f);
    EXPECT_FALSE(m.active);
    EXPECT_TRUE(m.inUse);  // the trail lingers
    EXPECT_EQ(game().explosions.Count(), before + 1);
    // Reaching 300 units/s takes about 3.6 s and the rest is flown at that speed, some 1600 units
    // in all. The shooter is thus far outside the blast, and its health must be full.
    EXPECT_GT(m.position.z, 1000.0f);
    EXPECT_EQ(Health(shooter), shooter.systems.maxShields + shooter.systems.maxHull);
    // A second later the slot is free and its model back in the pool.
    const int model = m.modelInstance;
    StepFor(1.05f);
    EXPECT_FALSE(m.inUse);
    EXPECT_EQ(m.modelInstance, -1);
    EXPECT_GE(model, 0);
}

TEST_F(Missiles, TheFuseFiresWithinTheTargetsRadiusPlusTheFuseDistance) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(0, 0, 100), Vec3(0, 0, 1), false);
    const int health = Health(foe);
    // Keep the model out of the way: the fuse alone decides.
    GetModelInstance(foe.modelInstance)->collidable = false;
    const float radius = ShipRadius(2);
    Missile& m = Fire(1, 2);
    // Starting at top speed covers the 100 units in about 20 frames, so the limit of 200 in the
    // loop just ends a run in which the fuse fails.
    m.velocity = Vec3(0, 0, 300);
    int frames = 0;
    float lastDistance = 0.0f;
    while (m.active && frames < 200) {
        // Measured before the step that may fire the fuse. The missile can still fly 300/60 = 5
        // units within that step, so the limit below allows the radius, the 7.5 of the fuse, those
        // 5 units and 1 to spare.
        lastDistance = platform::Length(foe.position - m.position);
        Step();
        ++frames;
    }
    EXPECT_FALSE(m.active);
    // The fuse leaves no remaining life, although most of the 7 s had not been flown.
    EXPECT_FLOAT_EQ(m.life, 0.0f);
    EXPECT_LE(lastDistance, radius + 7.5f + 300.0f * kDt + 1.0f);
    EXPECT_LT(Health(foe), health);
}

TEST_F(Missiles, AShipWithoutAModelCountsAsAPointForFuseAndBlast) {
    // The shooter stands 500 units off so that the blasts near the origin cannot reach it.
    Place(1, Vec3(0, 0, -500), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // The instance stays in the pool when the ship lets go of it, so it has to be taken out of
    // collisions while the handle is still known.
    GetModelInstance(foe.modelInstance)->collidable = false;
    foe.modelInstance = -1;
    Missile& m = Fire(1, 2);
    // Without a model the radius is 0 and the fuse distance alone counts: 7.4 is inside 7.5 and
    // 7.6 is outside.
    m.position = Vec3(0, 0, -7.4f);
    EXPECT_TRUE(m.Track());
    m.decoyTimer = 0.0f;
    m.position = Vec3(0, 0, -7.6f);
    EXPECT_FALSE(m.Track());

    const int health = Health(foe);
    // The blast reaches 15 units beyond the ship's radius, here 0, so the first explosion at 15.5
    // misses and the second at 14.5 hurts.
    m.position = Vec3(0, 0, -15.5f);
    m.Explode(false);
    EXPECT_EQ(Health(foe), health);
    // The first explosion ended the missile. It is made active again so that the same one can
    // explode from the nearer point.
    m.active = true;
    m.position = Vec3(0, 0, -14.5f);
    m.Explode(false);
    EXPECT_LT(Health(foe), health);
}

TEST_F(Missiles, AModelInThePathStopsTheMissileWhereItsStepBegan) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // The box is centred at z 60 and reaches 10 each way, so its near face is at 50. At 5 units
    // per frame the missile gets there in about 10 frames.
    AddBox(Vec3(0, 0, 60), 10.0f, ModelInstance::OwnerWorldObject, 5);
    Missile& m = Fire(1, -1);
    m.velocity = Vec3(0, 0, 300);
    Vec3 lastStart;
    int frames = 0;
    while (m.active && frames < 100) {
        // The start of each step is kept because a blocked step is not carried out: the missile
        // explodes where that step began, not at the point of contact, and so stays in front of
        // the box.
        lastStart = m.position;
        Tick(m);
        ++frames;
    }
    EXPECT_FALSE(m.active);
    EXPECT_LT(frames, 20);
    EXPECT_TRUE(Near(m.position, lastStart));
    EXPECT_LE(m.position.z, 50.0f + 1e-3f);
    ASSERT_NE(game().explosions.Head(), nullptr);
}

TEST_F(Missiles, TheBlastHurtsEveryShipInReachTheOwnerToo) {
    // Owner and two others within 15 units plus their radius, one beyond.
    Ship& owner = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& near = Place(2, Vec3(10, 0, 0), Vec3(0, 0, 1), false);
    Ship& edge = Place(3, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& far = Place(4, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    const float r3 = ShipRadius(3);
    const float r4 = ShipRadius(4);
    // Both ships are placed from their own measured radius, one 0.1 inside the reach and one 0.1
    // beyond it, so the test holds for whatever models these classes have.
    edge.position = Vec3(0, -(r3 + 15.0f - 0.1f), 0);
    far.position = Vec3(0, r4 + 15.0f + 0.1f, 0);
    for (Ship* s : {&owner, &near, &edge, &far}) {
        if (ModelInstance* model = GetModelInstance(s->modelInstance)) model->collidable = false;
        // With 200 shields a hit of 65 stays in the shields, so the hull is not touched and no
        // ship dies between the two explosions.
        s->systems.shields = 200;
        s->systems.maxShields = 200;
    }
    Missile& m = Fire(1, 2, MissileLeech);
    m.position = Vec3(0, 0, 0);
    m.Explode(false);
    EXPECT_FALSE(m.active);
    EXPECT_TRUE(m.inUse);
    // The leech's status effect, to every ship in reach.
    EXPECT_TRUE(owner.systems.leech.on);
    EXPECT_TRUE(near.systems.leech.on);
    EXPECT_TRUE(edge.systems.leech.on);
    EXPECT_FALSE(far.systems.leech.on);

    // A plain missile takes its damage off the shields; a remote ship reaches 2 units further.
    far.remote = true;
    near.remote = false;
    Missile& plain = Fire(1, 2, MissileExplosive);
    plain.position = Vec3(0, 0, 0);
    plain.Explode(false);
    // 135 is left from the full 200, so for the ships that the leech missile also hit this shows
    // that its blast took nothing off the shields.
    EXPECT_EQ(far.systems.shields, 200 - 65);
    EXPECT_EQ(near.systems.shields, 200 - 65);
    EXPECT_EQ(owner.systems.shields, 200 - 65);
}

TEST_F(Missiles, AMindGuardThatHitsNobodyReportsAMiss) {
    RecordingHooks hooks;
    game().SetCampaignHooks(&hooks);
    Place(0, Vec3(0, 0, -500), Vec3(0, 0, 1), false);
    Ship& target = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Missile& miss = Fire(0, 1, MissileMindGuard);
    // This point is 100 units from the owner and 400 from the target, so no ship is in reach and
    // the miss is reported.
    miss.position = Vec3(0, 0, -400);
    miss.Explode(false);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0], "Mind-Guard Device Missed! Find And Retrieve it!");

    // A hit on a ship whose shields are down deploys it: reported by the ship's damage entry.
    hooks.messages.clear();
    // The shields are taken down because the device deploys on a ship without them, and the team
    // is set to 1 so that the change to 0 can be seen.
    target.systems.shields = 0;
    target.team = 1;
    Missile& hit = Fire(0, 1, MissileMindGuard);
    hit.position = target.position;
    hit.Explode(false);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0], "Mind-Guard Device Successfully Deployed!");
    EXPECT_EQ(target.team, 0);
}

TEST_F(Missiles, ACloakedTargetIsLostAndTheMissileFliesStraightOn) {
    Ship& shooter = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& foe = Place(2, Vec3(50, 0, 200), Vec3(0, 0, 1), false);
    const int health = Health(shooter);
    Missile& m = Fire(1, 2);
    // The cloak goes on after the launch: a ship already cloaked would not have been accepted as
    // the target in the first place.
    foe.systems.stealth.on = true;
    Tick(m);
    EXPECT_TRUE(m.active);
    EXPECT_EQ(m.target, -1);
    // The nose is taken after the tick that loses the target. The foe is about 14 degrees to the
    // side, and 30 frames of homing could turn the missile 9 degrees towards it, so an unchanged
    // nose shows that steering has stopped.
    const Vec3 nose = m.forward;
    Tick(m, 30);
    EXPECT_TRUE(m.active);
    EXPECT_TRUE(Near(m.forward, nose, 1e-4f));
    EXPECT_EQ(Health(shooter), health);
}

TEST_F(Missiles, ARingDetonatesTheMissilesWithinItsRadiusOnly) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Missile& inside = Fire(1, -1);
    Missile& outside = Fire(1, -1);
    // One missile is a unit inside the radius of 100 and the other a unit outside. They are 2
    // units apart, so the test also shows that the blast of one does not set off the other.
    inside.position = Vec3(0, 0, 99);
    outside.position = Vec3(0, 0, 101);
    const int before = game().explosions.Count();
    game().DetonateMissilesNear(Vec3(0, 0, 0), 100.0f);
    EXPECT_FALSE(inside.active);
    EXPECT_TRUE(outside.active);
    EXPECT_EQ(game().explosions.Count(), before + 1);
}

TEST_F(Missiles, TheHomingFlagAndTheNearestIncomingMissile) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    // -1 means that no missile is homing on the ship. A squared distance cannot be negative, so
    // callers can tell the two apart.
    EXPECT_FLOAT_EQ(NearestIncomingMissileDistSq(2), -1.0f);
    Missile& a = Fire(1, 2);
    Missile& b = Fire(1, 2);
    a.position = Vec3(0, 0, 100);
    b.position = Vec3(0, 0, 250);
    // The nearer missile is at 250 and the ship at 300: 50 units, squared 2500. The other, 200
    // units away, must not win although it has the lower slot.
    EXPECT_FLOAT_EQ(NearestIncomingMissileDistSq(2), 2500.0f);
    EXPECT_FLOAT_EQ(NearestIncomingMissileDistSq(1), -1.0f);
    // Ship numbers run from 0 to 39, so 40 has to be answered like a ship with nothing coming at
    // it.
    EXPECT_FLOAT_EQ(NearestIncomingMissileDistSq(40), -1.0f);
    // Homing shows as the target's missile warning on the next frames.
    Step();
    Step();
    EXPECT_GE(game().ships[2].systems.missileWarningTime, 0.0f);
}

TEST_F(Missiles, TheMatchResetFreesEverySlotAndItsModel) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Fire(1, -1);
    Fire(1, -1);
    // The count includes the models of the ship and of both missiles, so it has to drop by exactly
    // 2, with the ship's model kept.
    const int used = CountModelInstancesInUse();
    ReleaseMissiles();
    EXPECT_EQ(CountInUse(), 0);
    EXPECT_EQ(CountModelInstancesInUse(), used - 2);
    EXPECT_EQ(GetMissile(0)->modelInstance, -1);

    Fire(1, -1);
    game().ResetMatchObjects();
    EXPECT_EQ(CountInUse(), 0);
}

// The player's missile control in a local game (the title match's mode launches locally).
TEST_F(Missiles, ThePlayersMissileGoesToTheSelectedTargetOrOneAhead) {
    Ship& own = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    Place(3, Vec3(20, 0, 200), Vec3(0, 0, 1), false);
    game().localShip = 1;
    TargetMarkers::Select(3);
    game().controls.fireMissile.pressed = true;
    game().FirePlayerMissile();
    EXPECT_EQ(CountInUse(), 1);
    EXPECT_EQ(GetMissile(0)->target, 3);
    EXPECT_EQ(own.systems.missiles, 2);

    // Reloading: nothing.
    game().FirePlayerMissile();
    EXPECT_EQ(CountInUse(), 1);
    // Without a selection a ship ahead is picked and the one nearest the view's centre is
    // selected.
    own.systems.missileReloadTime = 0.0f;
    TargetMarkers::Select(-1);
    game().FirePlayerMissile();
    ASSERT_EQ(CountInUse(), 2);
    // The launch picks its own target, which may be either ship. The selection goes to ship 2
    // because it stands exactly ahead, while ship 3 is about 6 degrees to the side.
    EXPECT_TRUE(GetMissile(1)->target == 2 || GetMissile(1)->target == 3);
    EXPECT_EQ(TargetMarkers::Selected(), 2);
    // No missiles, disabled systems or no edge: nothing.
    struct Case {
        int missiles;
        bool immune;
        bool pressed;
    };
    // Each case has a single obstacle: an empty stock, systems that are out, or a control that was
    // not pressed. The reload is cleared in the loop so that it cannot be the cause.
    for (const Case& c : {Case{0, false, true}, Case{3, true, true}, Case{3, false, false}}) {
        own.systems.missileReloadTime = 0.0f;
        own.systems.missiles = c.missiles;
        own.systems.immune = c.immune;
        game().controls.fireMissile.pressed = c.pressed;
        game().FirePlayerMissile();
        EXPECT_EQ(CountInUse(), 2);
    }
    // The local ship, the control and the selection are put back by hand so that they do not carry
    // over.
    game().localShip = -1;
    game().controls.fireMissile.pressed = false;
    TargetMarkers::Select(-1);
}

TEST_F(Missiles, AnAiPilotLaunchesAtItsTargetWhenItsTimerRunsOut) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    AiPilot& pilot = *GetAiPilot(1);
    pilot.target = 2;
    pilot.skill = 15;  // (rand() & 15) never exceeds it
    // 0.01 s is less than a frame of 1/60 s, so one call is enough for the timer to run out.
    pilot.missileTimer = 0.01f;
    FrameTime = kDt;
    pilot.TryMissile();
    ASSERT_EQ(CountInUse(), 1);
    EXPECT_EQ(GetMissile(0)->owner, 1);
    EXPECT_EQ(GetMissile(0)->target, 2);
    EXPECT_EQ(ship.systems.missiles, 2);
    EXPECT_GE(pilot.missileTimer, 5.0f);
    // While reloading, nothing.
    pilot.missileTimer = 0.0f;
    pilot.TryMissile();
    EXPECT_EQ(CountInUse(), 1);
}

TEST_F(Missiles, TripleMissilesNeedFourGunPortsAndUseNoStock) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(1, 0, 0), false);
    Place(2, Vec3(300, 0, 0), Vec3(0, 0, 1), false);
    // The record belongs to the table shared by all ships of the class, so a copy is kept and
    // written back at the end.
    ShipDataRecord& data = ShipData[ship.shipClass];
    const ShipDataRecord saved = data;
    data.NumGunPorts = 3;
    EXPECT_EQ(FireTripleMissiles(1, 2), 0);
    EXPECT_EQ(CountInUse(), 0);

    data.NumGunPorts = 4;
    data.Gunport1Pos = Vec3(-3, 0, 2);
    data.Gunport2Pos = Vec3(3, 0, 2);
    EXPECT_EQ(FireTripleMissiles(1, 2), 3);
    ASSERT_EQ(CountInUse(), 3);
    // The ship faces +x: its own x axis points to -z.
    const Vec3 points[3] = {ship.position + platform::TransformNormal(Vec3(-3, 0, 2), ship.world),
                            ship.position + platform::TransformNormal(Vec3(3, 0, 2), ship.world),
                            ship.position + platform::TransformNormal(Vec3(0, -6, 1), ship.world)};
    for (int i = 0; i < 3; ++i) {
        const Missile& m = *GetMissile(i);
        EXPECT_EQ(m.kind, MissileSmall);
        EXPECT_EQ(m.damage, 35);
        EXPECT_TRUE(Near(m.position, points[i]));
        EXPECT_EQ(m.target, 2);  // the first two picked the only ship ahead
    }
    // A special launch takes nothing from the ship's stock and starts no reload, unlike
    // LaunchMissile.
    EXPECT_EQ(ship.systems.missiles, 3);
    EXPECT_FLOAT_EQ(ship.systems.missileReloadTime, 0.0f);
    EXPECT_EQ(FireTripleMissiles(40, 2), 0);
    data = saved;
}

TEST_F(Missiles, AMirvWithoutATargetStillGetsOneAndLeavesFromAhead) {
    Ship& ship = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    // The return value is the number of missiles launched, not a slot: 1 here, and 0 below once
    // the ship is dead.
    EXPECT_EQ(FireMirvMissile(1, -1), 1);
    const Missile& m = *GetMissile(0);
    EXPECT_EQ(m.kind, MissileMirv);
    EXPECT_EQ(m.target, 2);
    EXPECT_FLOAT_EQ(m.life, 4.5f);
    EXPECT_TRUE(Near(m.position, Vec3(0, 0, 4)));
    EXPECT_EQ(ship.systems.missiles, 3);
    ship.ClearLifeState();
    EXPECT_EQ(FireMirvMissile(1, 2), 0);
}

TEST_F(Missiles, ACloakedTargetOfAWeaponMissileIsReplacedByOneAhead) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Ship& cloaked = Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    Place(3, Vec3(0, 10, 200), Vec3(0, 0, 1), false);
    cloaked.systems.stealth.on = true;
    const int slot = game().LaunchWeaponMissile(1, 2, MissileSmall, Vec3());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(GetMissile(slot)->target, 3);
    // A target outside 0..39 counts as none.
    const int other = game().LaunchWeaponMissile(1, 41, MissileSmall, Vec3());
    ASSERT_GE(other, 0);
    EXPECT_EQ(GetMissile(other)->target, 3);
}

TEST_F(Missiles, AMirvSplitsIntoThreeMinesWhenItsFuelRunsOut) {
    // The count must start at 0, and the new mines are then looked up in slots 0 to 2.
    KillAllMines();
    Ship& owner = Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    owner.team = 1;
    // The target is some 3000 units away, more than the MIRV can fly on its fuel, so the fuse
    // cannot end the flight first.
    Place(2, Vec3(0, 300, 3000), Vec3(0, 0, 1), false);
    Missile& m = Fire(1, 2, MissileMirv);
    // 4.5 s are 270 frames. After 269 the missile must still fly, and two more put the end of the
    // fuel between the checks whichever way the frame times round.
    Tick(m, 269);
    EXPECT_TRUE(m.active);
    EXPECT_EQ(CountLiveMines(), 0);
    const Vec3 v = m.velocity;
    Tick(m, 2);
    EXPECT_FALSE(m.active);
    ASSERT_EQ(CountLiveMines(), 3);
    const Vec3 kicks[3] = {Vec3(40, 0, 0), Vec3(0, 40, 0), Vec3(40, 0, -40)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Mine& mine = *GetMine(i);
        EXPECT_TRUE(mine.IsLive());
        EXPECT_EQ(mine.owner, 1);
        EXPECT_EQ(mine.team, 1);
        EXPECT_EQ(mine.netTag, 2);
        EXPECT_EQ(mine.damage, Mine::kMirvDamage);
        // The missile's last velocity plus the kick (a frame of drag and thrust apart).
        EXPECT_TRUE(Near(mine.velocity, v + kicks[i], 1.0f));
    }

    // A full mine pool drops fewer; a MIRV without an owner drops none.
    KillAllMines();
    // One mine slot is left free. The split wants three and gets one, which fills the pool.
    // SplitMirv is called directly so that the fuel need not run out.
    for (int i = 0; i < Mine::kPoolSize - 1; ++i) AllocMine()->LaunchAt(2, -1, Vec3(), Vec3(), -1);
    Missile& second = Fire(1, 2, MissileMirv);
    second.SplitMirv();
    EXPECT_EQ(CountLiveMines(), Mine::kPoolSize);
    KillAllMines();
    second.owner = -1;
    second.SplitMirv();
    EXPECT_EQ(CountLiveMines(), 0);
}

TEST_F(Missiles, TheSpecialAbilitysLaunchesAndTheRingReachTheMissiles) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    // This call gives no slot back, so the missile is looked for in the first one, which is where
    // a launch into an empty pool goes.
    LaunchSpecialMirvMissile(1, 2);
    ASSERT_TRUE(GetMissile(0)->active);
    EXPECT_EQ(GetMissile(0)->kind, MissileMirv);
    DetonateMissilesAround(GetMissile(0)->position, 50.0f);
    EXPECT_FALSE(GetMissile(0)->active);
}

TEST_F(Missiles, AnAiShipCaughtInItsOwnBlastDoesNotTurnOnItself) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), true);
    Place(2, Vec3(0, 0, 300), Vec3(0, 0, 1), false);
    AiPilot& pilot = *GetAiPilot(1);
    pilot.attacker = -1;
    Missile& m = Fire(1, 2);
    // The missile has not moved since its launch, so it explodes at its owner's own position.
    m.Explode(false);
    // The ship's own blast does record the ship as its last attacker. The pilot therefore has to
    // ignore its own number when it looks for someone to fight back, which the next frame checks.
    EXPECT_EQ(game().ships[1].systems.lastAttacker, 1);
    Step();
    EXPECT_NE(pilot.attacker, 1);
    EXPECT_NE(pilot.target, 1);
}

TEST_F(Missiles, FramesWithMissilesFlyingAndLingeringAreDrawnWithinTheDevicesRules) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    Place(2, Vec3(0, 0, 400), Vec3(0, 0, 1), false);
    Missile& homing = Fire(1, 2);
    Missile& spent = Fire(1, -1, MissileMirv);
    // The HUD lives for the whole test program and may hold its arrows' buffers from an
    // earlier test's device.
    GetHud().targetArrow.ReleaseDeviceObjects();
    GetHud().velocityArrow.ReleaseDeviceObjects();
    for (int f = 0; f < 20; ++f) {
        // Ten frames are drawn with both missiles flying and ten with one of them exploded and its
        // trail fading, so both ways of drawing pass before the device's checks.
        if (f == 10) spent.Explode(false);
        Step();
        GetScene().SetupCamera(*Graphics::Device());
        Graphics::BeginFrame();
        GetScene().Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
    EXPECT_TRUE(homing.active);
    EXPECT_TRUE(spent.inUse);
    EXPECT_FALSE(spent.active);
    EXPECT_NE(homing.flare.Texture(), nullptr) << "SFX/flare2.bmp";
    EXPECT_NE(homing.flame.Texture(), nullptr) << "flame.bmp";
    EXPECT_TRUE(homing.trail.Started());
    EXPECT_GT(homing.trail.Count(), 1);
    // The flare sits 1.05 behind the missile's centre.
    const Vec3 tail = homing.position - homing.forward * 1.05f;
    EXPECT_TRUE(Near(homing.flare.Entry(0).position, tail, 0.05f));
    ASSERT_NE(system_.LastDevice(), nullptr);
    // The message after the check is evaluated only if the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(system_.LastDevice()->Violations().empty())
        << system_.LastDevice()->Violations().front();
}

// The sounds of launch and explosion, on the recording sound backend.
class MissileSounds : public Missiles {
protected:
    void SetUp() override {
        Missiles::SetUp();
        // A failure here is fatal, and GoogleTest then skips the test body, so no test runs
        // without the recorder.
        ASSERT_TRUE(sounds_.Start());
        // Sounds beyond the library's reach of the listener are dropped.
        ZorlSound::SetListenerPosition(0.0f, 0.0f, 0.0f);
    }
    // The game is taken down while the sound backend still exists; stopping the recorder first
    // would leave any sound made during teardown without it.
    void TearDown() override {
        Missiles::TearDown();
        SoundRecorder::Stop();
    }
    // The WAV files of the one-shot sounds started since the last call.
    std::vector<std::string> Played() { return sounds_.PlayedFiles(); }
    SoundRecorder sounds_;
};

TEST_F(MissileSounds, ARocketOrAMirvAtLaunchAndAnExplosionAtTheEnd) {
    Place(1, Vec3(0, 0, 0), Vec3(0, 0, 1), false);
    // Called for its side effect: it drops whatever was started while the ship was placed, so the
    // next list holds just the launch sound.
    Played();
    Missile& rocket = Fire(1, -1);
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/rocket1.wav"});
    Fire(1, -1, MissileMirv);
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/mirv.wav"});
    // Moved 500 units away so that the blast reaches no ship and the list holds the explosion
    // alone, while still near enough to the listener to be heard.
    rocket.position = Vec3(0, 0, 500);
    rocket.Explode(false);
    EXPECT_EQ(Played(), std::vector<std::string>{"sounds/explode3.wav"});
}

}  // namespace
