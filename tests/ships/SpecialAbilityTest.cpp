/*
 * Checks how a special is chosen by ship name, set up, charged and cleared for firing. The lookup
 * test goes from a name to a type, a recharge rate and a cooldown. The other tests work on a
 * SpecialAbility directly, writing its public fields and then calling Init, Update, SetCharge or
 * CanFire. Time enters only as the seconds given to Update, so no test waits on a clock.
 */
#include "ships/SpecialAbility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpecialAbilityTest, SpecialByShipName) {
    const struct {
        const char* name;
        SpecialType type;
        float rate;
        float cooldown;
    } cases[] = {
        {"tigershark", SpecialRing, 0.5f, 2.0f},
        {"fireboltdrone", SpecialNone, 0.0001f, 10000.0f},
        {"renown", SpecialVampire, 0.04545455f, 15.0f},
        {"tempest", SpecialShield, 0.06666667f, 12.0f},
        {"intrepid", SpecialMine, 0.05555556f, 12.0f},
        {"cyclone", SpecialRepulsor, 0.06666667f, 10.0f},
        {"firebolt", SpecialTripleMissiles, 0.04545455f, 15.0f},
        {"osprey", SpecialMineHyperspace, 0.05f, 15.0f},
        {"claw", SpecialMirv, 0.05555556f, 12.0f},
        {"solaris", SpecialLaserBeam, 0.11111111f, 5.0f},
        {"saucer", SpecialDiamond, 0.06666667f, 30.0f},
        {"SAUCER", SpecialDiamond, 0.06666667f, 30.0f},  // any mix of case
        {"TigerShark", SpecialRing, 0.5f, 2.0f},
        {"bulwark", SpecialHyperspace, 0.04545455f, 15.0f},  // any other name
        {"saucers", SpecialHyperspace, 0.04545455f, 15.0f},
        {"fire", SpecialHyperspace, 0.04545455f, 15.0f},
        {"", SpecialHyperspace, 0.04545455f, 15.0f},
        {nullptr, SpecialHyperspace, 0.04545455f, 15.0f},
    };
    for (const auto& c : cases) {
        const SpecialClassEntry entry = SpecialForShipName(c.name);
        // A std::string must not be built from a null pointer, so the null row gets a printable
        // name for the failure messages, while the lookup above still receives the real null.
        const std::string name = c.name ? c.name : "(null)";
        EXPECT_EQ(entry.type, c.type) << name;
        // The rates are rounded decimals, so they are compared with a few units of float rounding
        // allowed. The cooldowns are whole numbers, which a float holds exactly.
        EXPECT_FLOAT_EQ(entry.rechargeRate, c.rate) << name;
        EXPECT_EQ(entry.cooldown, c.cooldown) << name;
    }
}

TEST(SpecialAbilityTest, ConstructionAndInit) {
    SpecialAbility special;
    EXPECT_EQ(special.owner, -1);
    EXPECT_EQ(special.type, SpecialUninitialised);
    EXPECT_EQ(special.cooldown, 20.0f);
    EXPECT_EQ(special.rechargeRate, 0.0f);
    EXPECT_FALSE(special.CanFire());

    // These fields are filled before Init so that the zeroes checked below must come from Init and
    // not from the constructor.
    special.charge = 2.0f;
    special.cooldownLeft = 4.0f;
    special.cooldown = 12.0f;
    special.Init(SpecialShield, 5);
    EXPECT_EQ(special.owner, 5);
    EXPECT_EQ(special.type, SpecialShield);
    EXPECT_EQ(special.charge, 0.0f);
    EXPECT_EQ(special.cooldownLeft, 0.0f);
    EXPECT_EQ(special.rechargeRate, 0.1f);
    EXPECT_EQ(special.effect, nullptr);
    EXPECT_EQ(special.cooldown, 12.0f);  // the class's cooldown is the ship's to set
}

TEST(SpecialAbilityTest, UpdateChargesAndCoolsDown) {
    SpecialAbility special;
    special.Init(SpecialRing, 0);
    // Set after Init, which writes its own rate of 0.1.
    special.rechargeRate = 0.5f;
    special.cooldownLeft = 1.0f;
    special.Update(0.75f);
    // 0.75 s at 0.5 per second gives 0.375 of charge, while the cooldown falls by the plain time,
    // 1.0 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(special.charge, 0.375f);
    EXPECT_FLOAT_EQ(special.GetCooldownLeft(), 0.25f);
    special.Update(0.5f);
    EXPECT_FLOAT_EQ(special.GetCooldownLeft(), -0.25f);  // runs to just below 0, then stops
    special.Update(0.5f);
    EXPECT_FLOAT_EQ(special.GetCooldownLeft(), -0.25f);
    // The charge stands at 0.875 here. Twenty more seconds at 0.5 would bring it to 10.875, so the
    // result shows the cap of 3.
    for (int i = 0; i < 20; ++i) special.Update(1.0f);
    EXPECT_EQ(special.charge, 3.0f);

    // A special without an owner still charges.
    SpecialAbility unowned;
    unowned.rechargeRate = 1.0f;
    unowned.Update(0.5f);
    EXPECT_FLOAT_EQ(unowned.charge, 0.5f);
}

TEST(SpecialAbilityTest, SetChargeKeepsTheRange) {
    const struct {
        float n, charge;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}, {3.0f, 3.0f}, {4.0f, 3.0f}};
    for (const auto& c : cases) {
        SpecialAbility special;
        // 1.5 is none of the expected results, so a SetCharge that ignored an out-of-range value
        // would fail.
        special.charge = 1.5f;
        special.SetCharge(c.n);
        EXPECT_EQ(special.charge, c.charge) << c.n;
    }
}

TEST(SpecialAbilityTest, CanFire) {
    // A stand-in for a running special-weapon effect: only its address matters here.
    alignas(8) static char runningEffect[8];
    // The rows sit close to each limit: a charge of 1.0 fires and 0.999 does not, and a cooldown
    // of 0.01 blocks while -0.1 does not. The negative one matters because Update leaves the
    // cooldown slightly below 0.
    const struct {
        const char* what;
        SpecialType type;
        float charge, cooldownLeft;
        bool effectRunning;
        bool canFire;
    } cases[] = {
        {"ready", SpecialRing, 1.0f, 0.0f, false, true},
        {"cooldown run out past 0", SpecialDiamond, 3.0f, -0.1f, false, true},
        {"no special", SpecialNone, 3.0f, 0.0f, false, false},
        {"not set up", SpecialUninitialised, 3.0f, 0.0f, false, false},
        {"cooling down", SpecialRing, 3.0f, 0.01f, false, false},
        {"less than a charge", SpecialRing, 0.999f, 0.0f, false, false},
        {"effect still running", SpecialShield, 3.0f, 0.0f, true, false},
    };
    for (const auto& c : cases) {
        SpecialAbility special;
        // Init comes first because it zeroes the charge and the cooldown; the row's values would
        // be lost the other way round.
        special.Init(c.type, 0);
        special.charge = c.charge;
        special.cooldownLeft = c.cooldownLeft;
        if (c.effectRunning) special.effect = reinterpret_cast<SpecialEffect*>(runningEffect);
        EXPECT_EQ(special.CanFire(), c.canFire) << c.what;
    }
}

}  // namespace
