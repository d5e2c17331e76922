/*
 * Checks the missile kinds and the fixed missile pool. One table of codes drives both kind tests:
 * each code is normalised, looked up, and applied to a fresh Missile through SetKind or
 * SetPhysics. The pool test works on the shared slots that GetMissiles returns and leaves them
 * idle again.
 */
#include <gtest/gtest.h>

#include <string>

#include "ships/Missile.h"
#include "ships/MissileKind.h"

namespace {

// code is what the caller passes and kind is what it becomes; the two are equal exactly when the
// code is valid. Code 5, for example, lies in a gap and ends as kind 0 with damage 65.
struct KindCase {
    int code;
    int kind;
    const char* model;
    int damage;
    float blast;
    float fuse;
};

// Every kind, and codes that are not kinds: they become explosive missiles.
const KindCase kKindCases[] = {
    {0, 0, "missile1.ms3d", 65, 15.0f, 7.5f},   {1, 1, "missileleech.ms3d", 80, 15.0f, 7.5f},
    {2, 2, "missileemp.ms3d", 50, 15.0f, 7.5f}, {3, 3, "missilewarp.ms3d", 100, 15.0f, 7.5f},
    {4, 4, "missileion.ms3d", 50, 15.0f, 7.5f}, {6, 6, "mirvmissile.ms3d", 30, 15.0f, 7.5f},
    {7, 7, "mindguard.ms3d", 10, 2.2f, 2.0f},   {10, 10, "missile1.ms3d", 35, 12.5f, 7.5f},
    {5, 0, "missile1.ms3d", 65, 15.0f, 7.5f},   {8, 0, "missile1.ms3d", 65, 15.0f, 7.5f},
    {9, 0, "missile1.ms3d", 65, 15.0f, 7.5f},   {-1, 0, "missile1.ms3d", 65, 15.0f, 7.5f},
    {11, 0, "missile1.ms3d", 65, 15.0f, 7.5f},  {255, 0, "missile1.ms3d", 65, 15.0f, 7.5f},
};

TEST(MissileKindTable, EachCodeTakesItsKindsRowAndOtherCodesAreExplosive) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(IsMissileKind(c.code), c.code == c.kind);
        EXPECT_EQ(ToMissileKind(c.code), c.kind);
        EXPECT_STREQ(GetMissileKindInfo(c.code).model, c.model);

        Missile m;
        m.SetKind(c.code);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.damage, c.damage);
        EXPECT_FLOAT_EQ(m.blastRadius, c.blast);
        EXPECT_FLOAT_EQ(m.fuseDistance, c.fuse);
    }
}

TEST(MissileKindTable, EveryKindFliesWithTheSamePhysics) {
    for (const KindCase& c : kKindCases) {
        Missile m;
        // Zeroed first, so the values checked can only come from SetPhysics.
        m.thrust = m.turnRate = m.maxSpeed = m.drag = 0.0f;
        m.SetPhysics(c.code);
        EXPECT_FLOAT_EQ(m.thrust, 100.0f);
        EXPECT_FLOAT_EQ(m.turnRate, 3.14159265f / 10.0f);
        EXPECT_FLOAT_EQ(m.maxSpeed, 300.0f);
        EXPECT_FLOAT_EQ(m.drag, 0.1f);
    }
}

TEST(MissilePool, ThirtyTwoSlotsEachToldItsIndexStartFree) {
    for (int i = 0; i < Missile::kPoolSize; ++i) {
        Missile& m = GetMissiles()[i];
        // The flags are raised first to show that SetIndex clears them as well as storing the
        // slot.
        m.active = m.inUse = true;
        m.SetIndex(i);
        EXPECT_EQ(GetMissile(i), &m);
        EXPECT_EQ(m.slot, i);
        EXPECT_FALSE(m.active);
        EXPECT_FALSE(m.inUse);
        EXPECT_EQ(m.modelInstance, -1);
    }
    EXPECT_EQ(GetMissile(-1), nullptr);
    EXPECT_EQ(GetMissile(32), nullptr);
    // The search returns the lowest slot that is not active, so marking slot 0 moves the answer to
    // 1, and a full pool gives -1.
    EXPECT_EQ(FindIdleMissileSlot(), 0);
    GetMissiles()[0].active = true;
    EXPECT_EQ(FindIdleMissileSlot(), 1);
    for (int i = 0; i < Missile::kPoolSize; ++i) GetMissiles()[i].active = true;
    EXPECT_EQ(FindIdleMissileSlot(), -1);
    // SetIndex doubles as the reset here, so later users of the pool find the slots free.
    for (int i = 0; i < Missile::kPoolSize; ++i) GetMissiles()[i].SetIndex(i);
}

}  // namespace
