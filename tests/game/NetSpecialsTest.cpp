// Specials in network games over a capture transport: the host fires a client's special and
// announces what it fires, and sends what its specials do to client ships; a client starts
// the announced effect and takes the drain's records as energy only.
#include <gtest/gtest.h>

#include "core/NoCase.h"
#include "models/ModelInstancePool.h"
#include "ships/HyperspaceWeapon.h"
#include "ships/LaserBeamWeapon.h"
#include "ships/RingWeapon.h"
#include "ships/ShipData.h"
#include "ships/SpecialEffects.h"
#include "ships/VampireWeapon.h"
#include "tests/game/NetGameSupport.h"
#include "ui/TargetMarkers.h"

using platform::Vec3;

namespace {

// Finds the first class with this name, letter case aside. The result is -1 when there is none,
// which Make reports through its EXPECT.
int ClassNamed(const char* name) {
    for (int i = 0; i < ShipDataCount; ++i)
        if (EqualsNoCase(ShipData[i].ShipName, name)) return i;
    return -1;
}

class NetSpecials : public NetGameFixture {
protected:
    void SetUp() override {
        NetGameFixture::SetUp();
        // The effect pools are shared between tests, so they are emptied before each test as well
        // as after it.
        ResetSpecialEffects();
    }
    void TearDown() override {
        // Effects go first, while the game and the ships that point at them still exist.
        ResetSpecialEffects();
        NetGameFixture::TearDown();
    }

    // Ship i takes the named class alive at a place, facing +z, with full charge; its remote
    // flag stays as it is.
    Ship& Make(int i, const char* className, const Vec3& at) {
        Ship& ship = game().ships[i];
        const int c = ClassNamed(className);
        EXPECT_GE(c, 0) << className;
        // Current and pending class are set alike, so no ship change is left waiting for the next
        // life. SetupShipModel gets just the index, so the class is stored before it runs.
        ship.shipClass = ship.pendingClass = c;
        game().SetupShipModel(i);
        ship.Init(&at, c);
        if (ModelInstance* instance = GetModelInstance(ship.modelInstance)) {
            // The model is placed by hand as well, and made solid again because OnlyShips may have
            // switched it off.
            instance->SetPosition(at.x, at.y, at.z);
            instance->collidable = true;
        }
        // Three whole charges; firing a special spends one of them.
        ship.special.SetCharge(3.0f);
        return ship;
    }
    // Every ship but the listed ones out of play, and nothing else in the way of a bolt.
    void OnlyShips(std::initializer_list<int> keep) {
        for (int i = 0; i < Game::kShipCount; ++i) {
            bool kept = false;
            for (int k : keep) kept = kept || k == i;
            if (!kept) game().ships[i].ClearLifeState();
        }
        // This reaches the models of the kept ships too. Make turns theirs on again, so OnlyShips
        // has to run before Make.
        for (int i = 0; i < ModelInstancePoolSize; ++i)
            if (ModelInstance* instance = GetModelInstance(i)) instance->collidable = false;
    }

    // Hosting with one client (peer 0) on ship 1.
    void HostWithClient(const char* clientClass) {
        Host(false, 8);
        EnterPeer(0, "Alice", ClassNamed(clientClass));
        ASSERT_TRUE(game().ships[1].alive);
        ASSERT_TRUE(game().ships[1].remote);
        // Drops the messages of the entry itself, so a test counts just what its own actions send.
        capture->sent.clear();
    }

    // Joined as ship 2 of a host whose ship 0 flies the named class.
    void JoinAsShip2(const char* hostClass) {
        // An ASSERT that fails in JoinAndLink returns from that helper alone; the macro makes this
        // function stop as well.
        ASSERT_NO_FATAL_FAILURE(JoinAndLink(host));
        // The acceptance is queued ahead of the host's info: it makes this player ship 2, and the
        // info then brings ship 0 into the match.
        Receive(host,
                Encode(JoinAccept(ClassNamed("bulwark"), {{100, 0, 0}, {0, 0, 1}, {0, 1, 0}})));
        MsgPlayerInfo info = HostInfo({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}});
        info.shipType = static_cast<std::int16_t>(ClassNamed(hostClass));
        Receive(host, Encode(info));
        Pump();
        ASSERT_EQ(game().localShip, 2);
        ASSERT_TRUE(game().ships[0].alive);
        ASSERT_TRUE(game().ships[0].remote);
        capture->sent.clear();
    }

    // The peer number of the host, set by JoinAsShip2; tests that host leave it at -1.
    int host = -1;
};

TEST_F(NetSpecials, TheHostFiresAClientsRequestedSpecialAndAnnouncesIt) {
    HostWithClient("tempest");
    Ship& ship = game().ships[1];

    MsgFireSpecialRequest request;
    request.ship = 1;
    request.target = -1;
    // Place and velocity are the client's own. The host takes them over when it fires, as the
    // checks for 40 and 3 show, so the special starts where the client saw its ship.
    request.placement = {{40, 5, 6}, {1, 0, 0}, {0, 1, 0}};
    request.motion = {{3, 0, 0}, {}, {}};
    ship.special.SetCharge(0.5f);  // not a whole charge yet: nothing
    Receive(0, Encode(request), 2);
    Pump();
    EXPECT_FALSE(ship.specialImmune);
    EXPECT_TRUE((SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect).empty()));

    ship.special.SetCharge(3.0f);
    // The same request under a new sequence; the charge alone has changed, so it is what decides.
    Receive(0, Encode(request), 3);
    Pump();
    EXPECT_TRUE(ship.specialImmune);
    EXPECT_EQ(ship.position.x, 40.0f);
    EXPECT_EQ(ship.velocity.x, 3.0f);
    // One firing takes one charge: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(ship.special.charge, 2.0f);
    const auto effects = SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].ship, 1);
    EXPECT_EQ(effects[0].specialType, SpecialShield);
    EXPECT_EQ(effects[0].target, -1);
}

TEST_F(NetSpecials, TheHostsRingHitsAClientShipThroughADamageEffect) {
    HostWithClient("bulwark");
    OnlyShips({0, 1});
    Ship& own = Make(0, "tigershark", Vec3());
    Make(1, "bulwark", Vec3(40, 0, 0));
    ASSERT_TRUE(own.special.Fire(-1));
    // The ring is announced: the client's gauge spends the charge, it starts nothing.
    const auto effects = SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].specialType, SpecialRing);
    // The victim stands 40 units away, and half a second is enough for the ring to reach it. One
    // damage message comes of it, naming ship 1 as hit and ship 0 as attacker.
    Run(0.5f);
    const auto damage = SentTo<MsgDamageEffect>(0, NetMessageType::DamageEffect);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].ship, 1);
    EXPECT_EQ(damage[0].damageType, 0);
    EXPECT_EQ(damage[0].amount, 100);
    EXPECT_EQ(damage[0].attacker, 0);
}

TEST_F(NetSpecials, TheHostsDrainIsAnnouncedAndCarriedByTwoDamageEffects) {
    HostWithClient("bulwark");
    OnlyShips({0, 1});
    Ship& own = Make(0, "renown", Vec3());
    Make(1, "bulwark", Vec3(0, 0, 100));
    // No target is given, yet the announcement names ship 1: the weapon picks the ship that stands
    // 100 units ahead.
    ASSERT_TRUE(own.special.Fire(-1));
    const auto effects = SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].ship, 0);
    EXPECT_EQ(effects[0].target, 1);
    EXPECT_FLOAT_EQ(effects[0].point.z, -100.0f);  // from the victim to the attacker
    Run(2.1f);
    const auto damage = SentTo<MsgDamageEffect>(0, NetMessageType::DamageEffect);
    ASSERT_EQ(damage.size(), 2u);
    // The drain goes out as two records. Amount is a direction and not a size: 1 for the ship that
    // gains, 0 for the one that loses. Attacker repeats the ship of the record, so neither names
    // the other side.
    EXPECT_EQ(damage[0].ship, 0);
    EXPECT_EQ(damage[0].damageType, kVampireDrainDamage);
    EXPECT_EQ(damage[0].amount, 1);
    EXPECT_EQ(damage[0].attacker, 0);
    EXPECT_EQ(damage[1].ship, 1);
    EXPECT_EQ(damage[1].damageType, kVampireDrainDamage);
    EXPECT_EQ(damage[1].amount, 0);
    EXPECT_EQ(damage[1].attacker, 1);
}

TEST_F(NetSpecials, TheBeamsEmpOnAClientShipGoesOutAsADamageEffect) {
    HostWithClient("bulwark");
    OnlyShips({0, 1});
    Ship& own = Make(0, "solaris", Vec3());
    Make(1, "bulwark", Vec3(0, 0, 150));
    ASSERT_TRUE(own.special.Fire(1));
    EXPECT_TRUE((SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect).size() == 1u));
    // Ends as soon as the beam's effect is over; the 90 frames are an upper bound that keeps the
    // test from hanging.
    for (int f = 0; f < 90 && own.special.effect; ++f) Frame();
    // The host switches the EMP on in its own copy of the ship and also sends it, so both sides
    // agree.
    EXPECT_TRUE(game().ships[1].systems.emp.on);
    const auto damage = SentTo<MsgDamageEffect>(0, NetMessageType::DamageEffect);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].ship, 1);
    EXPECT_EQ(damage[0].damageType, DamageEmp);
    EXPECT_EQ(damage[0].amount, LaserBeamWeapon::kEmpAmount);
    EXPECT_EQ(damage[0].attacker, 0);
}

TEST_F(NetSpecials, AClientJumpsTheHostsShipToTheAnnouncedDestination) {
    JoinAsShip2("bulwark");
    Ship& hostShip = game().ships[0];
    // Less than a whole charge, which would stop the host from firing. A client follows the
    // announcement all the same, and 0.5 - 1 is held at 0.
    hostShip.special.SetCharge(0.5f);
    MsgSpecialEffect m;
    m.ship = 0;
    m.specialType = SpecialHyperspace;
    m.point = {500, 10, -20};
    m.target = -1;
    Receive(host, Encode(m), 5);
    Pump();
    EXPECT_NE(hostShip.special.effect, nullptr);
    EXPECT_EQ(hostShip.special.charge, 0.0f);  // spent, never below 0
    EXPECT_EQ(hostShip.special.GetCooldownLeft(), hostShip.special.cooldown);
    Run(0.3f);
    EXPECT_EQ(hostShip.position.x, 500.0f);
    EXPECT_EQ(hostShip.position.z, -20.0f);

    // Mine plus jump jumps the same way.
    ResetSpecialEffects();
    // Both copies of the type are set by hand, since this ship's class carries a different
    // special.
    hostShip.specialType = hostShip.special.type = SpecialMineHyperspace;
    m.specialType = SpecialMineHyperspace;
    m.point = {-300, 0, 0};
    Receive(host, Encode(m), 6);
    Pump();
    Run(0.3f);
    EXPECT_EQ(hostShip.position.x, -300.0f);

    // A drain named with a victim outside the ships starts nothing but still spends.
    ResetSpecialEffects();
    hostShip.specialType = hostShip.special.type = SpecialVampire;
    hostShip.special.SetCharge(2.0f);
    EXPECT_FALSE(hostShip.special.RemoteFire(77, Vec3()));
    EXPECT_EQ(hostShip.special.effect, nullptr);
    EXPECT_FLOAT_EQ(hostShip.special.charge, 1.0f);
}

TEST_F(NetSpecials, AClientShowsTheAnnouncedDrainButMovesNoEnergyItself) {
    JoinAsShip2("renown");
    Ship& own = game().ships[2];
    MsgSpecialEffect m;
    m.ship = 0;
    m.specialType = SpecialVampire;
    m.target = 2;
    Receive(host, Encode(m), 5);
    Pump();
    // The cast is unchecked. It holds because ship 0 flies the class with the drain and the
    // message announced that type.
    auto* vampire = static_cast<VampireWeapon*>(game().ships[0].special.effect);
    ASSERT_NE(vampire, nullptr);
    const float engine = own.systems.engineEnergy;
    bool shown = false;
    // The bolt need not show in every frame, so one sighting is remembered. The 130 frames outlast
    // the effect, which must be gone afterwards.
    for (int f = 0; f < 130; ++f) {
        Frame();
        shown = shown || vampire->bolt.Active();
    }
    EXPECT_TRUE(shown);
    EXPECT_GE(own.systems.engineEnergy, engine);  // only its own recharge
    EXPECT_EQ(game().ships[0].special.effect, nullptr);

    // The host's records carry the drain: energy only, no hit on either ship.
    own.systems.engineEnergy = own.systems.engineEnergyMax;
    const int hull = own.systems.hull;
    const int shields = own.systems.shields;
    MsgDamageEffect lost;
    lost.ship = 2;
    lost.damageType = kVampireDrainDamage;
    lost.amount = 0;
    lost.attacker = 2;
    Receive(host, Encode(lost), 6);
    Pump();
    EXPECT_NEAR(own.systems.engineEnergy, own.systems.engineEnergyMax * 0.8f, 1e-4f);
    EXPECT_EQ(own.systems.hull, hull);
    // The shields lose a fifth of their maximum, rounded to the nearest whole number: a maximum of
    // 53 gives 10.6 + 0.5, cut to 11, and 52 gives 10.4 + 0.5, cut to 10.
    EXPECT_EQ(own.systems.shields,
              shields - static_cast<int>(own.systems.maxShields * 0.2f + 0.5f));
    EXPECT_LE(own.shieldBubble.life, 0.0f);  // no hit flash

    Ship& drainer = game().ships[0];
    // With empty shields the whole gain is visible and cannot be cut off at the maximum.
    drainer.systems.shields = 0;
    const int drainerHull = drainer.systems.hull;
    MsgDamageEffect gained = lost;
    gained.ship = 0;
    gained.amount = 1;
    gained.attacker = 0;
    Receive(host, Encode(gained), 7);
    Pump();
    EXPECT_EQ(drainer.systems.shields, static_cast<int>(drainer.systems.maxShields * 0.2f + 0.5f));
    EXPECT_EQ(drainer.systems.hull, drainerHull);
}

TEST_F(NetSpecials, AClientAsksTheHostToFireWhenItsSpecialIsReady) {
    JoinAsShip2("bulwark");
    Ship& own = game().ships[2];
    // The selected marker supplies the target that the request carries.
    TargetMarkers::Select(0);
    game().controls.fireSpecial.pressed = true;
    own.special.SetCharge(0.5f);
    game().FirePlayerSpecial();
    EXPECT_TRUE((SentTo<MsgFireSpecialRequest>(host, NetMessageType::FireSpecialRequest).empty()));

    own.special.SetCharge(3.0f);
    own.position = Vec3(7, 8, 9);
    // The button still counts as pressed, since no frame has run in between; the charge is what
    // lets the request go out now.
    game().FirePlayerSpecial();
    const auto requests = SentTo<MsgFireSpecialRequest>(host, NetMessageType::FireSpecialRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ship, 2);
    EXPECT_EQ(requests[0].target, 0);
    EXPECT_EQ(requests[0].placement.position.y, 8.0f);
    // The host decides: nothing starts or is spent here until it announces the jump.
    EXPECT_EQ(own.special.effect, nullptr);
    EXPECT_EQ(own.special.charge, 3.0f);
}

TEST_F(NetSpecials, AnAnnouncedRingSpendsTheGaugeButStartsNothingOnAClient) {
    JoinAsShip2("tigershark");
    Ship& hostShip = game().ships[0];
    hostShip.special.SetCharge(2.5f);
    MsgSpecialEffect m;
    m.ship = 0;
    m.specialType = SpecialRing;
    Receive(host, Encode(m), 5);
    Pump();
    // The gauge follows the host: 2.5 - 1 = 1.5, and the cooldown starts in full.
    EXPECT_FLOAT_EQ(hostShip.special.charge, 1.5f);
    EXPECT_EQ(hostShip.special.GetCooldownLeft(), hostShip.special.cooldown);
    EXPECT_EQ(hostShip.special.effect, nullptr);
    // Looks through the whole pool, because a ring started by mistake need not be the ship's
    // current effect. A client learns of ring hits from the host's damage messages.
    for (int i = 0; i < kSpecialEffectPoolSize; ++i) EXPECT_TRUE(RingWeaponEntry(i)->IsFree());
}

TEST_F(NetSpecials, TheHostAnnouncesMinePlusJumpWithItsDestination) {
    HostWithClient("bulwark");
    OnlyShips({0, 1});
    Ship& own = Make(0, "osprey", Vec3());
    ASSERT_TRUE(own.special.Fire(-1));
    // The ship's current effect is the jump; the mine is a thing of its own and goes out in a
    // separate message.
    auto* jump = static_cast<HyperspaceWeapon*>(own.special.effect);
    ASSERT_NE(jump, nullptr);
    const auto effects = SentTo<MsgSpecialEffect>(0, NetMessageType::SpecialEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].specialType, SpecialMineHyperspace);
    // The destination is settled on the host and sent along, so a client moves the ship to the
    // same point and does not choose one itself.
    EXPECT_EQ(effects[0].point.x, jump->destination.x);
    EXPECT_EQ(effects[0].point.y, jump->destination.y);
    EXPECT_EQ(effects[0].point.z, jump->destination.z);
    EXPECT_EQ(SentTo<MsgMineEvent>(0, NetMessageType::MineEvent).size(), 1u);  // the mine
}

}  // namespace
