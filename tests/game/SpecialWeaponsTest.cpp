// The special abilities on the recording device: firing rules and charge, each special
// weapon's effect and its pool, and how a running effect ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/NoCase.h"
#include "game/Asteroid.h"
#include "models/ModelInstancePool.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/Diamond.h"
#include "ships/HyperspaceWeapon.h"
#include "ships/LaserBeamWeapon.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "ships/RepulsorWeapon.h"
#include "ships/RingWeapon.h"
#include "ships/ShieldWeapon.h"
#include "ships/ShipData.h"
#include "ships/SpecialEffects.h"
#include "ships/VampireWeapon.h"
#include "sound/ZorlSound.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/SoundRecorder.h"
#include "ui/TargetMarkers.h"

using platform::Vec3;

namespace {

// Shields and hull are added so that a hit shows whichever of the two absorbs it. Engine energy is
// not part of the sum; the vampire tests read it separately.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// Searches the ship table without regard to case and gives the first match, or -1 when no class
// has the name.
int ClassNamed(const char* name) {
    for (int i = 0; i < ShipDataCount; ++i)
        if (EqualsNoCase(ShipData[i].ShipName, name)) return i;
    return -1;
}

// Each test starts with a cleared field and idle effect pools. The tests count on this: the first
// use of a special takes entry 0 of its pool, which they then read through calls such as
// ShieldWeaponEntry(0).
class Specials : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ClearField();
        ResetSpecialEffects();
    }
    void TearDown() override {
        // Runs before the base teardown because the reset also reaches into the ships: it lowers a
        // running shield and clears the owner's effect pointer.
        ResetSpecialEffects();
        CombatFixture::TearDown();
    }

    // Ship i of the named class alive at a place, player-controlled, full charge.
    Ship& PlaceClass(int i, const char* className, const Vec3& at,
                     const Vec3& forward = Vec3(0, 0, 1)) {
        const int c = ClassNamed(className);
        // An unknown name is reported without stopping the test, so the next lines fall back to
        // class 0 rather than storing -1 as a class.
        EXPECT_GE(c, 0) << className;
        Ship& ship = game().ships[i];
        // The class must be set before Place, which brings the ship up with the special that
        // belongs to it.
        ship.shipClass = ship.pendingClass = c < 0 ? 0 : c;
        Place(i, at, forward, false);
        // Set last, so that the test begins with three uses whatever charge Place leaves behind.
        ship.special.SetCharge(3.0f);
        return ship;
    }
};

// Goes through the whole ship table and compares what a placed ship received with what the lookup
// by name returns. The owner is the ship's index, here 0.
TEST_F(Specials, EveryClassOfTheDataSetTakesItsSpecialByName) {
    for (int c = 0; c < ShipDataCount; ++c) {
        const char* name = ShipData[c].ShipName;
        Ship& ship = PlaceClass(0, name, Vec3());
        const SpecialClassEntry entry = SpecialForShipName(name);
        EXPECT_EQ(ship.specialType, entry.type) << name;
        EXPECT_EQ(ship.special.type, entry.type) << name;
        EXPECT_EQ(ship.special.owner, 0) << name;
        EXPECT_EQ(ship.special.rechargeRate, entry.rechargeRate) << name;
        EXPECT_EQ(ship.special.cooldown, entry.cooldown) << name;
    }
    // The loop holds the ship's setup against the same lookup, so a wrong table entry would agree
    // with itself. These two fixed pairs tie the lookup to known answers.
    EXPECT_EQ(SpecialForShipName("Tigershark").type, SpecialRing);
    EXPECT_EQ(SpecialForShipName("Bulwark").type, SpecialHyperspace);
}

TEST_F(Specials, AChargeOfTwoAndAHalfFiresOnceUntilTheCooldownIsOver) {
    Ship& ship = PlaceClass(0, "tempest", Vec3());  // shield: 1/15 per second, 12 s
    // A use costs one whole charge and the fraction is kept: 2.5 becomes 1.5. That would pay for
    // another use, so the refusal below does not come from a lack of charge.
    ship.special.SetCharge(2.5f);
    EXPECT_TRUE(ship.special.Fire(-1));
    EXPECT_FLOAT_EQ(ship.special.charge, 1.5f);
    EXPECT_EQ(ship.special.GetCooldownLeft(), 12.0f);
    EXPECT_FALSE(ship.special.Fire(-1));
    EXPECT_FLOAT_EQ(ship.special.charge, 1.5f);

    // The extra frame keeps rounding in the summed frame times from leaving the cooldown just
    // above 0.
    StepFor(12.0f + kDt);
    ASSERT_LE(ship.special.GetCooldownLeft(), 0.0f);
    ASSERT_EQ(ship.special.effect, nullptr);  // the 4 s shield is long over
    const float before = ship.special.charge;
    // 1.5 plus 12/15 is 2.3. The charge has to grow during the cooldown and while the shield is
    // up: without the shield's 4 s it would be about 0.27 lower, far outside the tolerance.
    EXPECT_NEAR(before, 1.5f + 12.0f / 15.0f, 0.01f);  // what 12 s recharged
    EXPECT_TRUE(ship.special.Fire(-1));
    EXPECT_NEAR(ship.special.charge, 0.5f + 12.0f / 15.0f, 0.01f);
    // About 1.3 charges are left, enough for a use, so it is the new cooldown that refuses.
    EXPECT_FALSE(ship.special.Fire(-1));
}

TEST_F(Specials, FireIsRefusedWithoutSpendingWhenItCannotFire) {
    // Each row breaks one condition and satisfies the others, so a refusal can be traced to that
    // condition. 0.99 lies just under the cost of one use.
    const struct {
        const char* what;
        const char* className;
        float charge, cooldownLeft;
        bool alive;
    } cases[] = {
        {"no special", "fireboltdrone", 3.0f, 0.0f, true},
        {"less than a charge", "tigershark", 0.99f, 0.0f, true},
        {"cooling down", "tigershark", 3.0f, 0.5f, true},
        {"owner not alive", "tigershark", 3.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        Ship& ship = PlaceClass(0, c.className, Vec3());
        ship.special.SetCharge(c.charge);
        // Written after PlaceClass, which would otherwise bring the ship up afresh over these
        // values.
        ship.special.cooldownLeft = c.cooldownLeft;
        ship.alive = c.alive;
        EXPECT_FALSE(ship.special.Fire(-1)) << c.what;
        EXPECT_FLOAT_EQ(ship.special.charge, c.charge) << c.what;
        EXPECT_EQ(ship.special.effect, nullptr) << c.what;
    }

    // A running effect blocks a second use, even with full charge and no cooldown.
    Ship& ship = PlaceClass(0, "tempest", Vec3());
    ASSERT_TRUE(ship.special.Fire(-1));
    // With the cooldown cleared and the charge refilled, the effect still attached to the ship is
    // the one reason left to refuse.
    ship.special.cooldownLeft = 0.0f;
    ship.special.SetCharge(3.0f);
    EXPECT_FALSE(ship.special.CanFire());
    EXPECT_FALSE(ship.special.Fire(-1));
    EXPECT_EQ(ship.special.charge, 3.0f);
}

// Places one ship more than the pool has entries and fires them in turn. No frame is stepped in
// between, so no effect can end and hand its entry to the last ship.
TEST_F(Specials, EachEffectPoolServesTwentyAndRefusesTheNext) {
    const struct {
        const char* className;
        int poolSize;
    } cases[] = {
        {"tigershark", kSpecialEffectPoolSize},  // ring
        {"bulwark", kSpecialEffectPoolSize},     // hyperspace
        {"renown", kSpecialEffectPoolSize},      // vampire
        {"tempest", kSpecialEffectPoolSize},     // shield
        {"cyclone", kSpecialEffectPoolSize},     // repulsor
        {"solaris", kLaserBeamPoolSize},         // laser beam
    };
    for (const auto& c : cases) {
        // The previous row left its pool full and its ships on the field; both are cleared so that
        // the rows stay independent.
        ResetSpecialEffects();
        ClearField();
        // A tight cluster: every vampire has an enemy in reach, every beam a target.
        for (int i = 0; i <= c.poolSize; ++i)
            PlaceClass(
                i, c.className,
                Vec3(static_cast<float>(i % 5) * 30.0f, 0.0f, static_cast<float>(i / 5) * 30.0f));
        for (int i = 0; i < c.poolSize; ++i) {
            Ship& ship = game().ships[i];
            EXPECT_TRUE(ship.special.Fire(-1)) << c.className << " " << i;
            EXPECT_NE(ship.special.effect, nullptr) << c.className << " " << i;
            EXPECT_FLOAT_EQ(ship.special.charge, 2.0f) << c.className << " " << i;
        }
        Ship& last = game().ships[c.poolSize];
        // Finding no free entry is a refusal without cost: neither charge nor cooldown changes, so
        // the ship can try again at once.
        EXPECT_FALSE(last.special.Fire(-1)) << c.className;
        EXPECT_EQ(last.special.charge, 3.0f) << c.className;
        EXPECT_EQ(last.special.GetCooldownLeft(), 0.0f) << c.className;
    }
}

// Checks the ring's reach from both sides and the moment of its hit. The reach is measured to a
// ship's hull: the centres lie at the ship's radius plus 99 and plus 101, around a limit of 100.
TEST_F(Specials, TheRingHitsEveryShipInReachOnceAfterAThirdOfASecond) {
    Ship& owner = PlaceClass(0, "tigershark", Vec3());
    // Both ships get their class first, because ShipRadius is asked for their size when they are
    // moved to their final places.
    PlaceClass(1, "bulwark", Vec3());
    PlaceClass(2, "bulwark", Vec3());
    Ship& inside = Place(1, Vec3(ShipRadius(1) + 99.0f, 0, 0), Vec3(0, 0, 1), false);
    Ship& outside = Place(2, Vec3(-(ShipRadius(2) + 101.0f), 0, 0), Vec3(0, 0, 1), false);
    const int ownerHealth = Health(owner);
    const int outsideHealth = Health(outside);

    ASSERT_TRUE(owner.special.Fire(-1));
    // The cast is unchecked and holds because this class's special is the ring. The pointer is
    // kept because the ship's own is null once the ring ends, while the pool entry can still be
    // read.
    auto* ring = static_cast<RingWeapon*>(owner.special.effect);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->life, 1.0f);
    EXPECT_EQ(ring->damage, 100);
    EXPECT_EQ(ring->owner, 0);

    std::vector<float> hitTimes;
    int last = Health(inside);
    float t = 0.0f;
    for (int f = 0; f < 90; ++f) {
        Step();
        t += kDt;
        if (Health(inside) < last) hitTimes.push_back(t);
        // Following the value every frame counts each drop once, and a rise in between cannot pass
        // for a hit.
        last = Health(inside);
    }
    ASSERT_EQ(hitTimes.size(), 1u);
    // The time is taken at the end of the frame in which the hit fell, so it may be late by up to
    // a frame; half a frame more covers rounding.
    EXPECT_NEAR(hitTimes[0], 1.0f / 3.0f, 1.5f * kDt);
    EXPECT_EQ(Health(outside), outsideHealth);
    EXPECT_EQ(Health(owner), ownerHealth);
    // Its second is over: the entry is free and the ability lets it go.
    EXPECT_TRUE(ring->IsFree());
    EXPECT_EQ(owner.special.effect, nullptr);
}

TEST_F(Specials, TheRingFollowsItsOwnerAndIsDrawnAsAnAdditiveStrip) {
    Ship& owner = PlaceClass(0, "tigershark", Vec3(10, 0, 0), Vec3(1, 0, 0));
    ASSERT_TRUE(owner.special.Fire(-1));
    auto* ring = static_cast<RingWeapon*>(owner.special.effect);
    ASSERT_NE(ring, nullptr);
    // The ring's plane lies across the ship's forward direction.
    EXPECT_NEAR(ring->orientation.m[2][0], 1.0f, 1e-5f);
    // The ship is moved by hand after firing. The centre matches exactly after one frame because
    // the running ring takes its owner's position instead of keeping the place where it was fired.
    owner.position = Vec3(20, 0, 0);
    Step();
    EXPECT_EQ(ring->centre.x, 20.0f);
    EXPECT_TRUE(ring->bufferCreated);
    ring->Draw(nullptr);
    // The flags are read after Draw has returned, so this relies on Draw leaving them in force.
    EXPECT_EQ(Graphics::RenderFlagsInForce(), RenderFlags::NoCull | RenderFlags::Additive);
}

TEST_F(Specials, TheHyperspaceJumpMovesTheShipAQuarterSecondAfterTheStart) {
    Ship& ship = PlaceClass(0, "bulwark", Vec3(5, 0, 0));
    ship.velocity = Vec3(0, 0, 10);
    ASSERT_TRUE(ship.special.Fire(-1));
    auto* jump = static_cast<HyperspaceWeapon*>(ship.special.effect);
    ASSERT_NE(jump, nullptr);
    // The destination is already fixed when Fire returns, so it can be noted before the ship
    // moves.
    const Vec3 destination = jump->destination;
    EXPECT_EQ(jump->timer, 2.0f);
    // Stays negative if the ship never arrives, which then fails the time check. The loop ends at
    // the first arrival.
    float movedAt = -1.0f;
    float t = 0.0f;
    for (int f = 0; f < 30 && movedAt < 0.0f; ++f) {
        Step();
        t += kDt;
        // Exact comparison works because the ship is set onto the destination and its velocity is
        // cleared; with the old speed of 10 along z it would drift off.
        if (ship.position.x == destination.x && ship.position.z == destination.z) movedAt = t;
    }
    EXPECT_NEAR(movedAt, 0.25f, 1.5f * kDt);
    EXPECT_EQ(ship.velocity.x, 0.0f);
    EXPECT_EQ(ship.velocity.z, 0.0f);
    EXPECT_TRUE(ship.special.jumped);
    // A quarter of the entry's two seconds has passed, so two more seconds run beyond its end.
    StepFor(2.0f);
    EXPECT_TRUE(jump->IsFree());
    EXPECT_EQ(ship.special.effect, nullptr);
}

TEST_F(Specials, TheRepulsorPushesShipsWithin250AwayFromItsOwner) {
    Ship& owner = PlaceClass(0, "cyclone", Vec3());
    Ship& near = PlaceClass(1, "bulwark", Vec3(200, 0, 0));
    Ship& far = PlaceClass(2, "bulwark", Vec3(0, 0, 260));
    // The push is given inside Fire itself: the checks that follow read it before any frame is
    // stepped.
    ASSERT_TRUE(owner.special.Fire(-1));
    EXPECT_GT(near.pushTime, 0.0f);
    EXPECT_GT(near.pushVector.x, 0.0f);  // away from the owner
    EXPECT_LE(far.pushTime, 0.0f);
    EXPECT_LE(owner.pushTime, 0.0f);
    auto* repulsor = static_cast<RepulsorWeapon*>(owner.special.effect);
    ASSERT_NE(repulsor, nullptr);
    EXPECT_TRUE(repulsor->active);
    StepFor(0.5f);
    // The growth rises by 1 per second and the effect ends at 1. The steps of 0.5 s and 0.55 s add
    // up to 1.05 s, just past that end.
    EXPECT_NEAR(repulsor->growth, 0.5f, 2.0f * kDt);
    StepFor(0.55f);
    EXPECT_FALSE(repulsor->active);
    EXPECT_EQ(owner.special.effect, nullptr);
}

TEST_F(Specials, TheShieldMakesItsOwnerImmuneForFourSeconds) {
    Ship& ship = PlaceClass(0, "tempest", Vec3());
    ASSERT_TRUE(ship.special.Fire(-1));
    EXPECT_TRUE(ship.specialImmune);
    EXPECT_TRUE(ship.systems.immune);
    const int health = Health(ship);
    // Plain damage and EMP are both tried, since the shield must stop the loss of health as well
    // as the disabling.
    ship.Hit(ship.position, 50, nullptr, 3);
    ship.TakeDamage(ship.position, DamageEmp, 30, nullptr, 3);
    EXPECT_EQ(Health(ship), health);
    EXPECT_FALSE(ship.systems.emp.on);

    // The two steps enclose the end of the shield: still up at 3.9 s, down at 4.05 s.
    StepFor(3.9f);
    EXPECT_TRUE(ship.specialImmune);
    StepFor(0.15f);
    EXPECT_FALSE(ship.specialImmune);
    EXPECT_FALSE(ship.systems.immune);
    EXPECT_EQ(ship.special.effect, nullptr);

    // A new game's reset lowers a running shield as well.
    Ship& other = PlaceClass(1, "tempest", Vec3(100, 0, 0));
    ASSERT_TRUE(other.special.Fire(-1));
    ASSERT_TRUE(other.specialImmune);
    // No frame is stepped after this, so the reset itself must take the immunity off the ship, not
    // just free the entry.
    ResetSpecialEffects();
    EXPECT_FALSE(other.specialImmune);
    EXPECT_EQ(other.special.effect, nullptr);
    EXPECT_TRUE(ShieldWeaponEntry(0)->IsFree());
}

TEST_F(Specials, TheVampireDrainsOnceWhenTheTwoSecondsRunOut) {
    // The frame time of the drain's last frame may leave the timer just below 0 or land
    // on it exactly (1/64 s sums to 2.0 without rounding): both drain.
    for (const float dt : {1.0f / 60.0f, 0.1f, 1.0f / 64.0f}) {
        ResetSpecialEffects();
        ClearField();
        Ship& attacker = PlaceClass(0, "renown", Vec3());
        Ship& victim = PlaceClass(1, "bulwark", Vec3(100, 0, 0));
        // Starts the attacker empty so that the drained energy has room to show as a gain.
        attacker.systems.engineEnergy = 0.0f;
        ASSERT_TRUE(attacker.special.Fire(-1)) << dt;
        auto* vampire = static_cast<VampireWeapon*>(attacker.special.effect);
        ASSERT_NE(vampire, nullptr);
        EXPECT_EQ(vampire->victim, 1);
        EXPECT_EQ(vampire->attacker, 0);

        std::vector<float> victimDrops, attackerGains;
        float t = 0.0f;
        for (int f = 0; t < 2.5f; ++f) {
            const float victimBefore = victim.systems.engineEnergy;
            const float attackerBefore = attacker.systems.engineEnergy;
            Step(dt);
            t += dt;
            // The threshold of 1 separates the drain from the small changes of energy that an
            // ordinary frame brings.
            if (victim.systems.engineEnergy < victimBefore - 1.0f) victimDrops.push_back(t);
            if (attacker.systems.engineEnergy > attackerBefore + 1.0f) attackerGains.push_back(t);
            // Stops a full frame of the longest step, 0.1 s, before the end, so that rounding
            // cannot put the check after the bolt has gone out.
            if (t < 1.9f) {
                EXPECT_TRUE(vampire->bolt.Active()) << dt;
            }
        }
        ASSERT_EQ(victimDrops.size(), 1u) << dt;
        ASSERT_EQ(attackerGains.size(), 1u) << dt;
        EXPECT_GE(victimDrops[0], 2.0f - 1e-4f) << dt;
        // The drain must fall in the first frame that reaches two seconds. With 1/64 s that is
        // frame 128, where the sum is exactly 2.
        EXPECT_LT(victimDrops[0], 2.0f + dt) << dt;
        // Both lists hold the same running time, so equality means that loss and gain happened in
        // the same frame.
        EXPECT_EQ(victimDrops[0], attackerGains[0]) << dt;
        EXPECT_EQ(attacker.special.effect, nullptr) << dt;
    }
}

TEST_F(Specials, AVampireWithoutAnEnemyInReachSpendsNothingAndWaitsASecond) {
    Ship& attacker = PlaceClass(0, "renown", Vec3());
    EXPECT_FALSE(attacker.special.Fire(-1));  // alone on the field
    EXPECT_EQ(attacker.special.charge, 3.0f);
    // A failed search for a victim sets this short wait, unlike a full pool, which leaves the
    // cooldown at 0.
    EXPECT_EQ(attacker.special.GetCooldownLeft(), 1.0f);
    EXPECT_EQ(attacker.special.effect, nullptr);

    PlaceClass(1, "bulwark", Vec3(0, 0, 176));  // beyond 175
    // Clears the wait from the first attempt; otherwise the second refusal would come from the
    // cooldown and not from the distance.
    attacker.special.cooldownLeft = 0.0f;
    EXPECT_FALSE(attacker.special.Fire(-1));
    EXPECT_EQ(attacker.special.charge, 3.0f);
    EXPECT_EQ(attacker.special.GetCooldownLeft(), 1.0f);
    EXPECT_TRUE(VampireWeaponEntry(0)->IsFree());
}

TEST_F(Specials, AVictimThatDiesMeanwhileIsStillDrained) {
    Ship& attacker = PlaceClass(0, "renown", Vec3());
    Ship& victim = PlaceClass(1, "bulwark", Vec3(50, 0, 0));
    ASSERT_TRUE(attacker.special.Fire(-1));
    // The victim is taken out of play after the bolt has caught it. The drain still goes by the
    // victim noted at the start and does not ask again whether it lives.
    victim.ClearLifeState();
    attacker.systems.engineEnergy = 0.0f;
    StepFor(2.05f);
    EXPECT_GT(attacker.systems.engineEnergy, 1.9f);
}

TEST_F(Specials, TheLaserBeamLeadsItsTargetAndDisablesItWithEmp30) {
    Ship& shooter = PlaceClass(0, "solaris", Vec3());
    Ship& target = PlaceClass(1, "bulwark", Vec3(0, 0, 150));
    const int health = Health(target);
    ASSERT_TRUE(shooter.special.Fire(1));
    auto* beam = static_cast<LaserBeamWeapon*>(shooter.special.effect);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->IsActive());
    // The negative damage is not an amount to subtract: the target's health is the same after the
    // hit, and only the EMP takes effect.
    EXPECT_EQ(beam->shot.damage, -2);
    EXPECT_EQ(beam->shot.life, 3.0f);
    EXPECT_NEAR(beam->shot.velocity.z, 300.0f, 1e-3f);

    // At speed 300 the bolt needs about half a second for the 150 units. The frame limit keeps a
    // bolt that misses from holding up the test.
    for (int f = 0; f < 90 && beam->IsActive(); ++f) Step();
    EXPECT_FALSE(beam->IsActive());
    EXPECT_TRUE(target.systems.emp.on);
    EXPECT_NEAR(target.systems.emp.time, 3.0f, 0.2f);
    EXPECT_EQ(Health(target), health);
    EXPECT_EQ(shooter.special.effect, nullptr);

    // A moving target is led: the bolt flies to where it will be.
    Ship& runner = PlaceClass(2, "bulwark", Vec3(0, 0, 300));
    // The bolt needs about a second for 300 units, in which the runner moves about 30 sideways.
    // Aiming at its present place would give no x component.
    runner.velocity = Vec3(30, 0, 0);
    Ship& second = PlaceClass(3, "solaris", Vec3());
    ASSERT_TRUE(second.special.Fire(2));
    auto* lead = static_cast<LaserBeamWeapon*>(second.special.effect);
    ASSERT_NE(lead, nullptr);
    EXPECT_GT(lead->shot.velocity.x, 0.0f);
}

TEST_F(Specials, ABeamWithoutTargetCountsAsUsedAndAFifthFindsNoEntry) {
    Ship& shooter = PlaceClass(0, "solaris", Vec3());  // nobody to aim at
    // Having no target is a success here and costs a charge, although no pool entry is taken. The
    // vampire, by contrast, refuses and keeps its charge.
    EXPECT_TRUE(shooter.special.Fire(-1));
    EXPECT_FLOAT_EQ(shooter.special.charge, 2.0f);
    EXPECT_EQ(shooter.special.effect, nullptr);
    for (int i = 0; i < kLaserBeamPoolSize; ++i) EXPECT_FALSE(LaserBeamWeaponEntry(i)->IsActive());
}

TEST_F(Specials, ARunningEffectEndsWithItsOwnersDeathOrNewStart) {
    Ship& shielded = PlaceClass(0, "tempest", Vec3());
    ASSERT_TRUE(shielded.special.Fire(-1));
    ShieldWeapon* shield = ShieldWeaponEntry(0);
    ASSERT_EQ(shielded.special.effect, shield);
    shielded.ClearLifeState();  // gone from play without a death step
    // Clearing the life state does not touch the effect; the next frame finds the owner gone,
    // frees the entry and takes the immunity back.
    Step();
    EXPECT_EQ(shielded.special.effect, nullptr);
    EXPECT_TRUE(shield->IsFree());
    EXPECT_FALSE(shielded.specialImmune);

    Ship& shooter = PlaceClass(1, "solaris", Vec3());
    PlaceClass(2, "bulwark", Vec3(0, 0, 600));
    ASSERT_TRUE(shooter.special.Fire(2));
    ASSERT_TRUE(LaserBeamWeaponEntry(0)->IsActive());
    const Vec3 at(50, 0, 0);
    // Init must end the running effect by itself, as no frame follows before the checks.
    shooter.Init(&at, shooter.shipClass);  // a respawn starts the ship afresh
    EXPECT_EQ(shooter.special.effect, nullptr);
    EXPECT_FALSE(LaserBeamWeaponEntry(0)->IsActive());

    // The reset of a new game stops laser beams too.
    PlaceClass(1, "solaris", Vec3());
    ASSERT_TRUE(game().ships[1].special.Fire(2));
    ASSERT_TRUE(LaserBeamWeaponEntry(0)->IsActive());
    ResetSpecialEffects();
    EXPECT_FALSE(LaserBeamWeaponEntry(0)->IsActive());
    EXPECT_EQ(game().ships[1].special.effect, nullptr);
}

TEST_F(Specials, ATargetOutsideTheShipsCountsAsNone) {
    Ship& shooter = PlaceClass(0, "solaris", Vec3());
    PlaceClass(1, "bulwark", Vec3(0, 0, 100));
    // An index with no ship behind it must be recognised before it is used to look one up; it is
    // then handled like -1.
    ASSERT_TRUE(shooter.special.Fire(77));  // none: the nearest enemy instead
    auto* beam = static_cast<LaserBeamWeapon*>(shooter.special.effect);
    ASSERT_NE(beam, nullptr);
    EXPECT_GT(beam->shot.velocity.z, 299.0f);
}

// Counts over the whole pool whoever launched the missiles, so callers need to know how many were
// live before.
int LiveMissiles() {
    int n = 0;
    for (int i = 0; i < Missile::kPoolSize; ++i)
        if (GetMissile(i)->active) ++n;
    return n;
}

TEST_F(Specials, TheRingEndsTheMissilesWithin100OfItsCentre) {
    Ship& owner = PlaceClass(0, "tigershark", Vec3());
    // The missiles below are launched under index 5, so a ship stands there, far outside the
    // ring's reach.
    PlaceClass(5, "bulwark", Vec3(0, 0, 900));
    // Two idle missiles above the ring, one within its reach and one beyond it.
    Missile* inside = GetMissile(0);
    Missile* outside = GetMissile(1);
    for (Missile* m : {inside, outside}) {
        m->SetPhysics(MissileExplosive);
        m->SetKind(MissileExplosive);
    }
    // Heights of 60 and 160 leave room for some movement before the ring strikes, without either
    // missile crossing the limit of 100.
    ASSERT_TRUE(inside->Launch(Vec3(0, 60, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(), -1, 5));
    ASSERT_TRUE(outside->Launch(Vec3(0, 160, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(), -1, 5));
    ASSERT_TRUE(owner.special.Fire(-1));
    // Together with the next step this encloses the ring's moment at a third of a second: 0.3 s is
    // before it, 0.4 s after.
    StepFor(0.3f);
    EXPECT_TRUE(inside->active);
    StepFor(0.1f);
    EXPECT_FALSE(inside->active);
    EXPECT_TRUE(outside->active);
}

TEST_F(Specials, TheMineSpecialsDropAMineAndTheMissileSpecialsCountAsUsed) {
    // The counts below are totals for the whole field, so it has to start without mines.
    KillAllMines();
    Ship& layer = PlaceClass(0, "intrepid", Vec3(0, 0, 0));
    ASSERT_TRUE(layer.special.Fire(-1));
    EXPECT_EQ(CountLiveMines(), 1);
    EXPECT_EQ(layer.special.effect, nullptr);
    EXPECT_FLOAT_EQ(layer.special.charge, 2.0f);

    // Mine plus jump: the mine, and the jump while a hyperspace entry is free.
    Ship& osprey = PlaceClass(1, "osprey", Vec3(300, 0, 0));
    ASSERT_TRUE(osprey.special.Fire(-1));
    EXPECT_EQ(CountLiveMines(), 2);
    EXPECT_NE(osprey.special.effect, nullptr);
    // Occupies every remaining hyperspace entry directly, without a ship, so that the next osprey
    // finds none for its jump.
    for (int i = 0; i < kSpecialEffectPoolSize; ++i)
        if (HyperspaceWeaponEntry(i)->IsFree())
            HyperspaceWeaponEntry(i)->Start(Vec3(), Vec3(1, 0, 0), Vec3());
    Ship& second = PlaceClass(2, "osprey", Vec3(-300, 0, 0));
    EXPECT_TRUE(second.special.Fire(-1));  // only the mine
    EXPECT_EQ(CountLiveMines(), 3);
    EXPECT_EQ(second.special.effect, nullptr);
    EXPECT_FLOAT_EQ(second.special.charge, 2.0f);

    // Every mine live: the mine specials are refused and spend nothing.
    while (AllocMine()) AllocMine()->Launch(0);
    Ship& refused = PlaceClass(3, "intrepid", Vec3(0, 300, 0));
    EXPECT_FALSE(refused.special.Fire(-1));
    EXPECT_EQ(refused.special.charge, 3.0f);
    KillAllMines();

    // Three small missiles from a ship with four gun ports; one MIRV without a target.
    ASSERT_EQ(LiveMissiles(), 0);
    Ship& triple = PlaceClass(4, "firebolt", Vec3(0, -300, 0));
    PlaceClass(6, "bulwark", Vec3(0, -300, 400));
    EXPECT_TRUE(triple.special.Fire(-1));
    EXPECT_EQ(LiveMissiles(), 3);
    Ship& mirv = PlaceClass(7, "claw", Vec3(0, -600, 0));
    EXPECT_TRUE(mirv.special.Fire(-1));
    EXPECT_EQ(LiveMissiles(), 4);
    EXPECT_FLOAT_EQ(mirv.special.charge, 2.0f);
}

TEST_F(Specials, ThePlayersControlFiresTheOwnShipsSpecialWithTheSelectedTarget) {
    game().localShip = 0;
    Ship& own = PlaceClass(0, "solaris", Vec3());
    PlaceClass(1, "bulwark", Vec3(0, 0, 100));
    PlaceClass(2, "bulwark", Vec3(0, 0, -200));
    TargetMarkers::Select(2);
    // The call without the button comes first, since a beam already running would block the second
    // call.
    game().controls.fireSpecial.pressed = false;
    game().FirePlayerSpecial();
    EXPECT_EQ(own.special.effect, nullptr);
    game().controls.fireSpecial.pressed = true;
    game().FirePlayerSpecial();
    auto* beam = static_cast<LaserBeamWeapon*>(own.special.effect);
    ASSERT_NE(beam, nullptr);
    EXPECT_LT(beam->shot.velocity.z, 0.0f);  // at the selected ship behind, not the nearest
}

TEST_F(Specials, AnAiPilotFiresItsSpecialAtItsTarget) {
    Ship& ai = PlaceClass(0, "solaris", Vec3());  // the laser beam: always when ready
    PlaceClass(1, "bulwark", Vec3(0, 0, 150));
    // PlaceClass leaves the ship under player control, so it is handed to its pilot afterwards,
    // and the target is set before the frame in which the pilot acts.
    ai.SetAiControlled();
    GetAiPilot(0)->target = 1;
    Step();
    EXPECT_LT(ai.special.charge, 2.01f);  // one charge spent (and a frame's recharge)
    EXPECT_NE(ai.special.effect, nullptr);
}

// The specials with the sound library on the recording backend.
class SpecialSounds : public Specials {
protected:
    void SetUp() override {
        Specials::SetUp();
        ASSERT_TRUE(sounds_.Start());
        // The listener stands at the origin, where the ships that fire in these tests are placed.
        ZorlSound::SetListenerPosition(0, 0, 0);
    }
    void TearDown() override {
        // The effects are ended while the library is still open on the recorder. Stop then
        // detaches the library, which must happen before the recorder it points to is destroyed
        // with the fixture.
        Specials::TearDown();
        SoundRecorder::Stop();
    }
    // The WAV files of the one-shot sounds started since the last call, in order.
    std::vector<std::string> Played() { return sounds_.PlayedFiles(); }
    SoundRecorder sounds_;
};

TEST_F(SpecialSounds, EachSpecialSoundsAtItsShip) {
    using Files = std::vector<std::string>;
    const struct {
        const char* className;
        Files files;
    } cases[] = {
        {"tigershark", {"sounds/biggun1.wav"}}, {"cyclone", {"sounds/repulsor.wav"}},
        {"tempest", {"sounds/specshield.wav"}}, {"renown", {"sounds/vampire.wav"}},
        {"solaris", {"sounds/mirv.wav"}},
    };
    for (const auto& c : cases) {
        ResetSpecialEffects();
        ClearField();
        Ship& ship = PlaceClass(0, c.className, Vec3());
        PlaceClass(1, "bulwark", Vec3(0, 0, 100));
        // Called for its side effect: it moves the recorder's mark past anything heard during the
        // setup, so the next call returns just the sounds of Fire.
        Played();
        ASSERT_TRUE(ship.special.Fire(1)) << c.className;
        EXPECT_EQ(Played(), c.files) << c.className;
    }
    // The jump sounds at both ends at once (the listener at its far end hears that one).
    ResetSpecialEffects();
    ClearField();
    Ship& jumper = PlaceClass(0, "bulwark", Vec3(0, 0, 0));
    Played();
    ASSERT_TRUE(jumper.special.Fire(-1));
    const Files heard = Played();
    // A lower bound is enough, but it is needed: with an empty list the loop below would pass
    // without checking anything.
    EXPECT_GE(heard.size(), 1u);
    for (const std::string& f : heard) EXPECT_EQ(f, "sounds/hyperspace.wav");

    // A vampire without a victim misses audibly.
    ResetSpecialEffects();
    ClearField();
    Ship& lonely = PlaceClass(0, "renown", Vec3());
    Played();
    EXPECT_FALSE(lonely.special.Fire(-1));
    EXPECT_EQ(Played(), Files{"sounds/shot0.wav"});
}

TEST_F(Specials, ABeamThatHitsARockNeverHealsIt) {
    // With the field emptied first, the rock added below is the one entry in use, and the search
    // through the asteroids finds it.
    game().ClearAsteroids();
    game().asteroidsPresent = true;
    game().AddAsteroid(AsteroidBigRock, Vec3(0, 0, 80), Vec3());
    Asteroid* rock = nullptr;
    for (Asteroid& a : game().asteroids)
        if (a.InUse()) rock = &a;
    ASSERT_NE(rock, nullptr);
    const int hitPoints = rock->hitPoints;
    Ship& shooter = PlaceClass(0, "solaris", Vec3());
    Ship& target = PlaceClass(1, "bulwark", Vec3(0, 0, 400));
    ASSERT_TRUE(shooter.special.Fire(1));
    // Ends when the ship lets go of the beam; the check after it fails if the frame limit was
    // reached instead.
    for (int f = 0; f < 120 && shooter.special.effect; ++f) Step();
    EXPECT_EQ(shooter.special.effect, nullptr);
    EXPECT_FALSE(target.systems.emp.on);  // the rock took the bolt
    // Subtracting the beam's damage of -2 would raise the hit points by 2. Equality rules out that
    // gain as well as a loss.
    EXPECT_EQ(rock->hitPoints, hitPoints);
    game().ClearAsteroids();
}

TEST_F(Specials, TheShutdownGivesEveryEffectsDeviceObjectsBack) {
    // The places make all four specials start at once: the solaris is 100 away, within the
    // vampire's reach of 175, and the tigershark's ring at 400 touches none of the others.
    PlaceClass(0, "renown", Vec3());
    PlaceClass(1, "solaris", Vec3(0, 0, 100));
    PlaceClass(2, "bulwark", Vec3(0, 0, -400));
    PlaceClass(3, "tigershark", Vec3(400, 0, 0));
    ASSERT_TRUE(game().ships[0].special.Fire(-1));
    ASSERT_TRUE(game().ships[1].special.Fire(2));
    ASSERT_TRUE(game().ships[2].special.Fire(-1));
    ASSERT_TRUE(game().ships[3].special.Fire(-1));
    Step();
    // The references stay usable after the release, which gives back the device objects but leaves
    // the pool entries in place.
    const VampireWeapon& vampire = *VampireWeaponEntry(0);
    const LaserBeamWeapon& beam = *LaserBeamWeaponEntry(0);
    const HyperspaceWeapon& jump = *HyperspaceWeaponEntry(0);
    const RingWeapon& ring = *RingWeaponEntry(0);
    // Each object must exist first, or finding it null after the release would prove nothing.
    ASSERT_NE(vampire.bolt.Segment(0).Buffer(), nullptr);
    ASSERT_NE(beam.shot.Buffer(), nullptr);
    ASSERT_NE(jump.departure.Buffer(), nullptr);
    ASSERT_NE(ring.vertexBuffer, nullptr);

    ReleaseSpecialEffects();
    // Every segment of the bolt holds a buffer and a texture of its own, so all of them are
    // checked.
    for (int k = 0; k < LightningBolt::kSegments; ++k) {
        EXPECT_EQ(vampire.bolt.Segment(k).Buffer(), nullptr);
        EXPECT_EQ(vampire.bolt.Segment(k).Texture(), nullptr);
    }
    EXPECT_EQ(beam.shot.Buffer(), nullptr);
    EXPECT_EQ(beam.trail.Texture(), nullptr);
    EXPECT_EQ(jump.departure.Buffer(), nullptr);
    EXPECT_EQ(jump.arrival.Texture(), nullptr);
    EXPECT_EQ(ring.vertexBuffer, nullptr);
    EXPECT_FALSE(beam.IsActive());
    EXPECT_TRUE(vampire.IsFree() && jump.IsFree() && ring.IsFree());
    // The release also ends the effects, so no ship may keep a pointer to one.
    for (const Ship& ship : game().ships) EXPECT_EQ(ship.special.effect, nullptr);

    // The next use sets its entry up again.
    Ship& again = PlaceClass(4, "tigershark", Vec3(-400, 0, 0));
    ASSERT_TRUE(again.special.Fire(-1));
    // The reference still means entry 0, which is free again and is the one this use takes.
    EXPECT_NE(ring.vertexBuffer, nullptr);
}

TEST_F(Specials, ASaucerFiresOneDiamondAndWaitsWhileTheDiamondsWeighEight) {
    ClearDiamonds();
    game().localShip = 0;
    Ship& saucer = PlaceClass(0, "saucer", Vec3());
    PlaceClass(1, "bulwark", Vec3(0, 0, 300));
    ASSERT_TRUE(saucer.special.Fire(-1));
    EXPECT_EQ(CountDiamondWeight(), kMaxDiamondWeight);  // one large diamond
    EXPECT_FLOAT_EQ(saucer.special.charge, 2.0f);

    // A different ship with full charge and no cooldown, so the refusal can come only from the
    // weight of the diamond already live.
    Ship& second = PlaceClass(2, "saucer", Vec3(0, 300, 0));
    EXPECT_FALSE(second.special.Fire(-1));
    EXPECT_EQ(second.special.charge, 3.0f);
    EXPECT_EQ(second.special.GetCooldownLeft(), 0.0f);

    // Without a live diamond a saucer fires again, also when nothing is there to home on.
    ClearDiamonds();
    game().ships[1].ClearLifeState();
    EXPECT_TRUE(second.special.Fire(-1));
    EXPECT_FLOAT_EQ(second.special.charge, 2.0f);
    // The diamonds are not part of the effect reset, so the test removes its own.
    ClearDiamonds();
}

}  // namespace
