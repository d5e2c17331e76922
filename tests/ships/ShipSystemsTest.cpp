/*
 * Checks the energy, shield, damage and timed-effect rules of a ship without flying one. Tests put
 * a ShipSystems into a chosen state by writing its fields, make one call or a run of frames, and
 * compare the fields afterwards. The parts meet in a few shared values: a hit resets the
 * regeneration time that charging gathers, the power mode ranks the three consumers of energy, and
 * the hardened effect alters damage and blocks status effects. Laser timing goes through the
 * global Timer, so those tests install a clock they can advance by hand.
 */
#include "ships/ShipSystems.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "platform/clock/TestClock.h"
#include "platform/rand/Random.h"

namespace {

// Systems of a ship with 200 shields, 100 hull and 5 points of regeneration.
ShipSystems MakeSystems(int shields, int hull) {
    ShipSystems s;
    // Init fills shields and hull to their maximum, so the wanted values have to be written after
    // it. They are not clamped, which lets a test start from -5 shields.
    s.Init(200, 100, 5);
    s.shields = shields;
    s.hull = hull;
    return s;
}

TEST(ShipSystemsTest, StartOfALife) {
    ShipSystems s;
    EXPECT_EQ(s.maxShields, 200);
    EXPECT_EQ(s.maxHull, 100);
    EXPECT_EQ(s.shieldRegen, 5);

    // Spoils the state first, so that the checks below show what Init resets: 500 damage takes 200
    // shields and leaves the hull at 100 - 300 = -200, which sets destroyed.
    s.TakeDamage(500, 3);
    s.ApplyEmp(5.0f);
    s.stealth = {true, 30.0f};
    s.powerMode = 9;
    s.Init(150, 270, 8);
    EXPECT_EQ(s.shields, 150);
    EXPECT_EQ(s.maxShields, 150);
    EXPECT_EQ(s.hull, 270);
    EXPECT_EQ(s.maxHull, 270);
    EXPECT_EQ(s.shieldRegen, 8);
    EXPECT_FALSE(s.destroyed);
    EXPECT_EQ(s.engineEnergy, 10.0f);
    EXPECT_EQ(s.weaponEnergy, 10.0f);
    EXPECT_EQ(s.powerMode, 2);
    EXPECT_EQ(s.missiles, 3);
    EXPECT_EQ(s.missileKind, 0);
    EXPECT_EQ(s.missileWarningTime, -1.0f);
    EXPECT_EQ(s.dangerTime, -1.0f);
    for (const ShipSystems::TimedEffect* e :
         {&s.leech, &s.warpWeb, &s.ion, &s.emp, &s.stealth, &s.hardened}) {
        EXPECT_FALSE(e->on);
        EXPECT_EQ(e->time, -1.0f);
    }

    // The laser keeps its own copy of the owner, which has to change along with that of the ship.
    s.SetOwner(12);
    EXPECT_EQ(s.owner, 12);
    EXPECT_EQ(s.laser.owner, 12);
    EXPECT_EQ(s.lastAttacker, -1);
}

TEST(ShipSystemsTest, DamageTable) {
    // Shields 20, hull 100 before each hit.
    const struct {
        int code;
        int amount;
        int shields;
        int hull;
        float leech, emp, warpWeb, ion;  // effect times; -1 for untouched
    } cases[] = {
        {0, 30, 0, 90, -1, -1, -1, -1},  // plain: the uncovered 10 off the hull
        {5, 30, 0, 90, -1, -1, -1, -1},  // 5, 6, 9 and unknown codes are plain hits
        {6, 30, 0, 90, -1, -1, -1, -1},
        {9, 30, 0, 90, -1, -1, -1, -1},
        {42, 30, 0, 90, -1, -1, -1, -1},
        {-3, 30, 0, 90, -1, -1, -1, -1},
        {0, 20, 0, 100, -1, -1, -1, -1},  // exactly the shields: hull untouched
        {0, 5, 15, 100, -1, -1, -1, -1},
        {10, 30, 0, 97, -1, -1, -1, -1},  // hull hit: a third of the uncovered 10
        {10, 20, 0, 100, -1, -1, -1, -1},
        {1, 50, 20, 100, 5, -1, -1, -1},  // status hits: amount / 10 s, no damage
        {2, 50, 20, 100, -1, 5, -1, -1},
        {3, 25, 20, 100, -1, -1, 2.5f, -1},
        {4, 40, 20, 100, -1, -1, -1, 4},
        {8, 50, 20, 100, -1, 5, -1, -1},    // gravity well: EMP
        {7, 500, 20, 100, -1, -1, -1, -1},  // mind-guard: nothing here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " amount " + std::to_string(c.amount));
        // Each row gets fresh systems, since shields, effect times and the last attacker would
        // otherwise carry over. The 30 point rows lose 20 to the shields; the remaining 10 cost
        // the hull 10, or 10 / 3 = 3 for code 10.
        ShipSystems s = MakeSystems(20, 100);
        s.ApplyDamageType(static_cast<DamageType>(c.code), c.amount, 7);
        EXPECT_EQ(s.shields, c.shields);
        EXPECT_EQ(s.hull, c.hull);
        EXPECT_FALSE(s.destroyed);
        EXPECT_EQ(s.leech.time, c.leech);
        EXPECT_EQ(s.emp.time, c.emp);
        EXPECT_EQ(s.warpWeb.time, c.warpWeb);
        EXPECT_EQ(s.ion.time, c.ion);
        // Only hits that go through the damage path record an attacker. Status hits and code 7
        // leave the -1 that Init set.
        const bool damaging =
            c.code != 1 && c.code != 2 && c.code != 3 && c.code != 4 && c.code != 7 && c.code != 8;
        EXPECT_EQ(s.lastAttacker, damaging ? 7 : -1);
    }
}

TEST(ShipSystemsTest, HullAtZeroDestroys) {
    // The hull is not held at 0: 10 - 15 stays -5. The last row takes the largest int from a hull
    // of 1, and the result, 1 - INT_MAX, still fits in an int.
    const struct {
        int shields, hull, amount;
        bool hullHit;
        int hullAfter;
        bool destroyed;
    } cases[] = {
        {20, 10, 30, false, 0, true},
        {20, 10, 29, false, 1, false},
        {0, 10, 15, false, -5, true},  // no shields: the whole hit
        {-5, 10, 8, false, 2, false},  // negative shields cover nothing
        {0, 3, 9, true, 0, true},
        {0, 3, 8, true, 1, false},  // 8 / 3 = 2
        {0, 1, INT_MAX, false, 1 - INT_MAX, true},
    };
    for (const auto& c : cases) {
        ShipSystems s = MakeSystems(c.shields, c.hull);
        if (c.hullHit)
            s.TakeHullDamage(c.amount, 1);
        else
            s.TakeDamage(c.amount, 1);
        EXPECT_EQ(s.hull, c.hullAfter) << c.amount;
        // Negative shields are brought up to 0 by a hit without adding to the damage: from -5, a
        // hit of 8 takes exactly 8 off the hull.
        EXPECT_EQ(s.shields, 0) << c.amount;
        EXPECT_EQ(s.destroyed, c.destroyed) << c.amount;
    }
    // Destroyed stays set until the next Init, whatever follows.
    ShipSystems s = MakeSystems(0, 5);
    s.TakeDamage(10, 1);
    s.shields = s.maxShields;
    s.TakeDamage(0, 1);
    EXPECT_TRUE(s.destroyed);
}

TEST(ShipSystemsTest, HardenedHitsLoseTwoThirds) {
    // What is left of a hit is rounded up to whole points: a third of 4 is 1.33 and costs 2, and a
    // hit of 1 still costs 1. Hardening therefore weakens small hits less, or not at all.
    const struct {
        int amount;
        int shieldLoss;
    } cases[] = {{1, 1}, {4, 2}, {3, 1}, {30, 10}, {0, 0}};
    for (const auto& c : cases) {
        ShipSystems s = MakeSystems(50, 100);
        s.hardened = {true, 30.0f};
        s.TakeDamage(c.amount, 2);
        EXPECT_EQ(s.shields, 50 - c.shieldLoss) << c.amount;
    }
}

TEST(ShipSystemsTest, NegativeDamageChangesNothing) {
    for (bool hardened : {false, true}) {
        for (int code : {0, 10}) {
            // Both values are below their maximum, so a negative hit that was simply subtracted
            // would show up as a repair.
            ShipSystems s = MakeSystems(150, 60);
            s.hardened.on = hardened;
            s.regenTime = 0.5f;
            s.lastAttacker = 4;
            s.ApplyDamageType(static_cast<DamageType>(code), -50, 9);
            EXPECT_EQ(s.shields, 150);
            EXPECT_EQ(s.hull, 60);
            // The hit must be dropped before any bookkeeping: the gathered time stays at 0.5 and
            // attacker 4 is not replaced by 9.
            EXPECT_EQ(s.regenTime, 0.5f);
            EXPECT_EQ(s.lastAttacker, 4);
        }
    }
}

TEST(ShipSystemsTest, EveryHitRestartsRegeneration) {
    ShipSystems s = MakeSystems(150, 100);
    s.regenTime = 0.9f;
    // A hit of 0 points still counts as a hit and throws away the gathered time, unlike a negative
    // one.
    s.TakeDamage(0, 1);
    EXPECT_EQ(s.regenTime, 0.0f);
    s.regenTime = 0.9f;
    s.TakeHullDamage(300, 1);
    EXPECT_EQ(s.regenTime, 0.0f);
}

TEST(ShipSystemsTest, PowerKeys) {
    using Key = std::function<void(ShipSystems&)>;
    const Key shields = [](ShipSystems& s) { s.SelectShieldsFirst(); };
    const Key engine = [](ShipSystems& s) { s.SelectEngineFirst(); };
    const Key weapons = [](ShipSystems& s) { s.SelectWeaponsFirst(); };
    const Key up = [](ShipSystems& s) { s.ShiftPriority(1); };
    const Key down = [](ShipSystems& s) { s.ShiftPriority(-1); };
    // A key selects its first mode, and its second if the first is already set: shields 1 then 2,
    // engine 4 then 6, weapons 9 then 8. Shifting walks the ring 1, 2, 6, 4, 8, 9 and wraps at
    // both ends. One step keeps the rank of one consumer and swaps the other two; from 2 to 6, for
    // instance, weapons stay second while shields and engine change places.
    const struct {
        const char* what;
        int start;
        std::vector<Key> keys;
        std::vector<int> modes;  // after each key
    } cases[] = {
        {"shields first", 1, {shields, shields, shields}, {2, 1, 2}},
        {"shields from elsewhere", 9, {shields}, {1}},
        {"engine first", 1, {engine, engine, engine}, {4, 6, 4}},
        {"engine from elsewhere", 8, {engine}, {4}},
        {"weapons first", 1, {weapons, weapons, weapons}, {9, 8, 9}},
        {"weapons from elsewhere", 6, {weapons}, {9}},
        {"shift up", 1, {up, up, up, up, up, up}, {2, 6, 4, 8, 9, 1}},
        {"shift down", 1, {down, down, down, down, down, down}, {9, 8, 4, 6, 2, 1}},
    };
    for (const auto& c : cases) {
        ShipSystems s;
        s.powerMode = c.start;
        std::vector<int> modes;
        // Keys act on the same object in sequence, because the result of a press depends on the
        // mode the previous one left.
        for (const Key& key : c.keys) {
            key(s);
            modes.push_back(s.powerMode);
        }
        EXPECT_EQ(modes, c.modes) << c.what;
    }
}

TEST(ShipSystemsTest, PriorityRanks) {
    // Rank 0 is served first and 2 last. The three ranks in a mode are all different, so no two
    // consumers compete for the same place.
    const struct {
        int mode, shields, engine, weapons;
    } cases[] = {
        {1, 0, 1, 2}, {2, 0, 2, 1}, {4, 1, 0, 2}, {6, 2, 0, 1}, {8, 1, 2, 0}, {9, 2, 1, 0},
    };
    for (const auto& c : cases) {
        ShipSystems s;
        s.powerMode = c.mode;
        EXPECT_EQ(s.GetShieldPriority(), c.shields) << c.mode;
        EXPECT_EQ(s.GetEnginePriority(), c.engine) << c.mode;
        EXPECT_EQ(s.GetWeaponPriority(), c.weapons) << c.mode;
    }
}

TEST(ShipSystemsTest, ChargingByModeAndRank) {
    // One DistributeEnergy of 0.5 s. Rates: engine 1.0/s, weapons 4.0/s; shields below the
    // maximum gather regeneration time, which a rank of 2 throws away.
    const struct {
        const char* what;
        int mode;
        int shields;  // of 200
        float engine, weapons;
        float engineAfter, weaponsAfter;
        float regenAfter;
    } cases[] = {
        {"mode 1, full shields: engine full rate, weapons half", 1, 200, 5, 5, 5.5f, 6, 0},
        {"mode 1, full shields and engine: weapons full rate", 1, 200, 10, 5, 10, 7, 0},
        {"mode 1, shields charging: engine half, weapons none", 1, 100, 5, 5, 5.25f, 5, 0.5f},
        {"mode 8, shields and weapons charging: engine none", 8, 100, 5, 5, 5, 7, 0.5f},
        {"mode 8, weapons full: shields rank 0, engine half", 8, 100, 5, 10, 5.25f, 10, 0.5f},
        {"mode 6, engine and weapons charging: shields rank 2", 6, 100, 5, 5, 5.5f, 6, 0},
        {"mode 9, everything full but shields", 9, 100, 10, 10, 10, 10, 0.5f},
        {"pools stop at their maximum", 4, 200, 9.8f, 9.5f, 10, 10, 0},
    };
    // A consumer moves up one rank for each full one ahead of it, then rank 0 charges at the full
    // rate, rank 1 at half and rank 2 not at all. In mode 1 with full shields the engine moves to
    // rank 0 and gains 1.0 x 0.5 = 0.5, and the weapons move to rank 1 and gain 4.0 x 0.5 / 2 = 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShipSystems s = MakeSystems(c.shields, 100);
        s.powerMode = c.mode;
        s.engineEnergy = c.engine;
        s.weaponEnergy = c.weapons;
        s.DistributeEnergy(0.5f);
        EXPECT_FLOAT_EQ(s.engineEnergy, c.engineAfter);
        EXPECT_FLOAT_EQ(s.weaponEnergy, c.weaponsAfter);
        EXPECT_FLOAT_EQ(s.regenTime, c.regenAfter);
    }
}

TEST(ShipSystemsTest, LeechStopsAllCharging) {
    // Without the leech, half a second in mode 2, which Init sets, would gather 0.5 s for the
    // shields and add 1.0 to the weapons.
    ShipSystems s = MakeSystems(100, 100);
    s.engineEnergy = s.weaponEnergy = 1.0f;
    s.ApplyLeech(5.0f);
    s.DistributeEnergy(0.5f);
    EXPECT_EQ(s.engineEnergy, 1.0f);
    EXPECT_EQ(s.weaponEnergy, 1.0f);
    EXPECT_EQ(s.regenTime, 0.0f);
}

// The frames (1-based) on which the shields (100 of 200, step 5) rose, over frames of
// 0.25 s in the mode, with the pools starting at the given energy.
std::vector<int> RegenFrames(int mode, float engine, float weapons, int frames) {
    // Starting at 100 leaves room for every step in these runs, so the shields do not fill up and
    // stop rising.
    ShipSystems s = MakeSystems(100, 100);
    s.powerMode = mode;
    s.engineEnergy = engine;
    s.weaponEnergy = weapons;
    // At 4.0 a second and full rate the weapon pool would fill within ten frames, and the shields
    // would then move up a rank in the middle of the run.
    s.weaponRecharge = 0.5f;  // both pools stay below their maximum for 20 frames
    std::vector<int> rises;
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = s.shields;
        // A step of 0.25 is exact in binary, so the sums meet 1 s and 2 s without rounding and the
        // frame numbers are reliable.
        s.DistributeEnergy(0.25f);
        if (s.shields > before) {
            EXPECT_EQ(s.shields - before, 5);
            rises.push_back(frame);
        }
    }
    return rises;
}

// The limit has to be exceeded, not just reached: four frames gather exactly 1.0 s and do nothing,
// the fifth makes 1.25 s, gives a step and carries 0.25 s over, so the next comes on frame 9. At
// rank 1 the limit is 2 s, which gives frames 9 and 17. At rank 2 the time is discarded each frame
// and cannot build up.
TEST(ShipSystemsTest, ShieldRegenerationTicks) {
    // First rank: a step each time the gathered time passes 1 s, the rest carried over.
    EXPECT_EQ(RegenFrames(1, 0, 0, 17), (std::vector<int>{5, 9, 13, 17}));
    // Second rank behind a charging engine: every 2 s.
    EXPECT_EQ(RegenFrames(4, 0, 0, 17), (std::vector<int>{9, 17}));
    // Second rank behind a full engine counts as first.
    EXPECT_EQ(RegenFrames(4, 10, 0, 9), (std::vector<int>{5, 9}));
    // Third rank behind two charging pools: never.
    EXPECT_EQ(RegenFrames(6, 0, 0, 20), std::vector<int>{});
    // Third rank behind one charging pool: every 2 s.
    EXPECT_EQ(RegenFrames(6, 10, 0, 17), (std::vector<int>{9, 17}));
}

TEST(ShipSystemsTest, RechargeShieldsDirectly) {
    ShipSystems s = MakeSystems(198, 100);
    // The result tells whether the shields were below their maximum when called, so it is true
    // although this call fills them. The 2.5 s buy a single step of 5, and 198 + 5 is cut to 200.
    EXPECT_TRUE(s.RechargeShields(0, 2.5f));
    EXPECT_EQ(s.shields, 200);                 // capped at the maximum
    EXPECT_EQ(s.regenTime, 0.0f);              // more than 1 s left over is dropped
    EXPECT_FALSE(s.RechargeShields(0, 1.0f));  // full: not charging, nothing gathered
    EXPECT_EQ(s.regenTime, 0.0f);

    s.shields = 100;
    // Rank 2 still reports that the shields need charging, even though it gives them nothing and
    // clears the time.
    EXPECT_TRUE(s.RechargeShields(2, 5.0f));
    EXPECT_EQ(s.shields, 100);
    EXPECT_EQ(s.regenTime, 0.0f);
}

TEST(ShipSystemsTest, EmpSpinIsDrawnYawFirst) {
    platform::SeedRandom(1234);
    const int yawDraw = platform::Random();
    const int rollDraw = platform::Random();
    // Seeding again replays the same two numbers inside ApplyEmp. Because the order of the draws
    // is fixed, swapping yaw and roll there would change every later number a seed produces for
    // them.
    platform::SeedRandom(1234);
    ShipSystems s;
    s.ApplyEmp(5.0f);
    EXPECT_TRUE(s.emp.on);
    EXPECT_EQ(s.emp.time, 5.0f);
    EXPECT_EQ(s.empSpin[0], 0.0f);
    // The low nine bits give 0..511, so the spin runs from -256 x 3 = -768 to 255 x 3 = 765.
    // Pitch, at index 0, gets no draw.
    EXPECT_EQ(s.empSpin[1], static_cast<float>(((yawDraw & 511) - 256) * 3));
    EXPECT_EQ(s.empSpin[2], static_cast<float>(((rollDraw & 511) - 256) * 3));
}

TEST(ShipSystemsTest, EffectTimes) {
    using Apply = void (ShipSystems::*)(float);
    // Pointers to members let one body check the four effects, so they are held to identical
    // timing rules.
    const struct {
        const char* what;
        Apply apply;
        ShipSystems::TimedEffect ShipSystems::*effect;
    } effects[] = {
        {"leech", &ShipSystems::ApplyLeech, &ShipSystems::leech},
        {"warp-web", &ShipSystems::ApplyWarpWeb, &ShipSystems::warpWeb},
        {"ion", &ShipSystems::ApplyIon, &ShipSystems::ion},
        {"EMP", &ShipSystems::ApplyEmp, &ShipSystems::emp},
    };
    for (const auto& e : effects) {
        SCOPED_TRACE(e.what);
        ShipSystems s;
        (s.*e.apply)(0.5f);
        EXPECT_TRUE((s.*e.effect).on);
        s.Update(0.25f);
        EXPECT_TRUE((s.*e.effect).on);
        EXPECT_FLOAT_EQ((s.*e.effect).time, 0.25f);
        s.Update(0.25f);
        // An effect ends when its time reaches exactly 0, not one frame later: 0.5 - 0.25 - 0.25 =
        // 0.
        EXPECT_FALSE((s.*e.effect).on);

        (s.*e.apply)(3.0f);
        (s.*e.apply)(-2.0f);  // 0 or less turns it off, the time kept
        EXPECT_FALSE((s.*e.effect).on);
        EXPECT_EQ((s.*e.effect).time, -2.0f);

        // Hardened: every one ignored, and an EMP draws no spin.
        ShipSystems hard;
        hard.hardened = {true, 30.0f};
        platform::SeedRandom(5);
        const std::uint32_t before = platform::RandomState();
        (hard.*e.apply)(5.0f);
        EXPECT_FALSE((hard.*e.effect).on);
        EXPECT_EQ((hard.*e.effect).time, -1.0f);
        // An unchanged generator state shows that the hardened check comes before the draws. A
        // blocked EMP that still drew would shift the random sequence for whatever uses it next.
        EXPECT_EQ(platform::RandomState(), before);
        EXPECT_EQ(hard.empSpin[1], 0.0f);
    }
    // Stealth and hardened are set directly and run down the same way.
    ShipSystems s;
    s.stealth = {true, 0.2f};
    s.hardened = {true, 0.4f};
    s.Update(0.25f);
    EXPECT_FALSE(s.stealth.on);
    EXPECT_TRUE(s.hardened.on);
    s.Update(0.25f);
    EXPECT_FALSE(s.hardened.on);
}

TEST(ShipSystemsTest, HardenedStatusHitsChangeNothing) {
    // Unprotected, 50 points would mean 5 s of effect. Hardening drops the effect entirely and
    // does not turn the points into shield damage instead.
    for (int code : {1, 2, 3, 4, 8}) {
        ShipSystems s = MakeSystems(20, 100);
        s.hardened = {true, 30.0f};
        s.ApplyDamageType(static_cast<DamageType>(code), 50, 3);
        EXPECT_FALSE(s.leech.on || s.emp.on || s.warpWeb.on || s.ion.on) << code;
        EXPECT_EQ(s.shields, 20) << code;
    }
}

// Drawing takes the whole amount or nothing. A request equal to the pool succeeds and empties it;
// one above it returns false and leaves the pool as it was.
TEST(ShipSystemsTest, DrawEnergy) {
    ShipSystems s;
    s.engineEnergy = 0.4f;
    EXPECT_FALSE(s.DrawEngineEnergy(0.5f));
    EXPECT_EQ(s.engineEnergy, 0.4f);
    EXPECT_TRUE(s.DrawEngineEnergy(0.4f));
    EXPECT_EQ(s.engineEnergy, 0.0f);
    s.weaponEnergy = 3.0f;
    EXPECT_TRUE(s.DrawWeaponEnergy(1.0f));
    EXPECT_FALSE(s.DrawWeaponEnergy(2.5f));
    EXPECT_EQ(s.weaponEnergy, 2.0f);
}

class LaserClockTest : public ::testing::Test {
protected:
    // The timer is global and holds a pointer to clock_. The member is built before the
    // constructor body runs and destroyed after the destructor body, so the pointer is valid for
    // as long as it is installed.
    LaserClockTest() { SetTimerClock(&clock_); }
    ~LaserClockTest() override { SetTimerClock(nullptr); }
    platform::TestClock clock_{1'000'000'000};
};

TEST_F(LaserClockTest, CanFireLaser) {
    clock_.AdvanceSeconds(10.0);
    const float now = Timer(TimerCommand::AppTime);
    ShipSystems s;
    s.laser.interval = 0.25f;
    s.laser.lastFire = now - 1.0f;
    EXPECT_TRUE(s.CanFireLaser());
    EXPECT_EQ(s.laser.lastFire, now - 1.0f);  // asking does not restart the interval

    s.immune = true;
    EXPECT_FALSE(s.CanFireLaser());
    s.immune = false;

    // Every port at once: 3 ports cost 3.0.
    s.laser.alternate = false;
    s.laser.portCount = 3;
    s.weaponEnergy = 2.5f;
    EXPECT_FALSE(s.CanFireLaser());
    // Energy equal to the cost is enough. Asking does not spend it either: the last check below
    // passes on these same 3.0.
    s.weaponEnergy = 3.0f;
    EXPECT_TRUE(s.CanFireLaser());

    s.laser.lastFire = now - 0.1f;
    EXPECT_FALSE(s.CanFireLaser());
    s.laser.lastFire = now + 5.0f;  // a clock that went back counts as ready
    EXPECT_TRUE(s.CanFireLaser());
}

TEST_F(LaserClockTest, IsReadyRestartsOnlyWhenAsked) {
    Laser laser;
    EXPECT_EQ(laser.GetShotCost(), 1.0f);
    clock_.AdvanceSeconds(1.0);
    EXPECT_TRUE(laser.IsReady(true));
    const float fired = laser.lastFire;
    EXPECT_FLOAT_EQ(fired, Timer(TimerCommand::AppTime));
    clock_.AdvanceSeconds(0.1);
    // A refused request must not move lastFire even when a restart was asked for, or holding the
    // trigger would keep pushing the next shot back.
    EXPECT_FALSE(laser.IsReady(true));
    EXPECT_EQ(laser.lastFire, fired);
    clock_.AdvanceSeconds(0.2);
    EXPECT_TRUE(laser.IsReady(false));
    EXPECT_EQ(laser.lastFire, fired);
}

TEST(ShipSystemsTest, UpdateTimers) {
    ShipSystems s = MakeSystems(200, 100);
    s.missileReloadTime = 0.3f;
    s.missileHoming = true;
    s.Update(0.25f);
    EXPECT_FLOAT_EQ(s.missileReloadTime, 0.05f);
    EXPECT_FLOAT_EQ(s.missileWarningTime, 0.25f);  // from -1: starts at 0
    // Update consumes the homing flag, so whoever tracks the ship has to set it again for each
    // frame. A frame without it ends the warning and puts the time back to -1.
    EXPECT_FALSE(s.missileHoming);
    s.missileHoming = true;
    s.Update(0.25f);
    EXPECT_FLOAT_EQ(s.missileWarningTime, 0.5f);
    EXPECT_FLOAT_EQ(s.missileReloadTime, -0.2f);  // runs to just below 0, then stops
    s.Update(0.25f);
    EXPECT_EQ(s.missileWarningTime, -1.0f);
    EXPECT_FLOAT_EQ(s.missileReloadTime, -0.2f);
}

TEST(ShipSystemsTest, DangerTime) {
    // Shields below a tenth of 200 and hull at most half of 100.
    const struct {
        int shields, hull;
        bool danger;
    } cases[] = {{19, 50, true}, {0, 1, true}, {20, 50, false}, {19, 51, false}};
    // The shield limit is strict and the hull limit is not: 19 is under 200 / 10 = 20 while 20 is
    // not, and a hull of 50 still counts where 51 does not. Both must hold for the time to run.
    for (const auto& c : cases) {
        ShipSystems s = MakeSystems(c.shields, c.hull);
        s.dangerTime = 0.0f;
        s.Update(0.25f);
        s.Update(0.25f);
        EXPECT_FLOAT_EQ(s.dangerTime, c.danger ? 0.5f : 0.0f) << c.shields << "/" << c.hull;
    }
}

TEST(ShipSystemsTest, SmoothTurnFollowsTheRollRate) {
    // SmoothTurn has no time parameter and reads the global frame time, so the old value is saved
    // and put back for other tests. The checks in between are EXPECTs, which do not leave the
    // function on failure.
    const float savedFrameTime = FrameTime;
    FrameTime = 0.1f;
    ShipSystems s;
    EXPECT_FLOAT_EQ(s.SmoothTurn(1.0f), 0.1f);
    // A call closes a tenth of the remaining gap, here frame time x 1: 0.1 + (1.0 - 0.1) x 0.1 =
    // 0.19. The running value is kept in evasion, so the result depends on earlier calls.
    EXPECT_FLOAT_EQ(s.SmoothTurn(1.0f), 0.19f);
    EXPECT_FLOAT_EQ(s.evasion, 0.19f);
    FrameTime = savedFrameTime;
}

}  // namespace
