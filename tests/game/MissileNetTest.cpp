// Missiles in network games over a capture transport: the host holds a client's request to
// its own copy of the ship, announces launches, sends states from 2 s on and one explosion
// record; a client flies what the host announced, blends toward its states and shows the
// explosions without dealing damage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "models/ModelInstancePool.h"
#include "ships/AiPilot.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "tests/game/NetGameSupport.h"
#include "tests/support/Vec3Near.h"
#include "ui/TargetMarkers.h"

using platform::Vec3;

namespace {

// Drives the networked missile code from both ends inside one process: a test encodes a message,
// hands it in with Receive and lets Pump handle it, then looks at the missile pool or the captured
// packets. MissileHost plays the server with one client and counts what goes out, so capture->sent
// is cleared before the step under test. MissileClient joins a host for which the test itself
// speaks. The event number of a record links both halves: 0 is a state in flight, 1 a launch, 2 an
// explosion and 3 an explosion on a model.
int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

class MissileHost : public NetGameFixture {
protected:
    // Hosting, with Alice (peer 0) in ship 1 parked far behind the host's ship.
    void HostWithAlice(bool aiFill = false) {
        Host(aiFill, 8);
        EnterPeer(0, "Alice");
        Ship& own = game().ships[0];
        own.velocity = Vec3();
        Ship& alice = game().ships[1];
        ASSERT_TRUE(alice.alive);
        ASSERT_TRUE(alice.remote);
        alice.position = own.position - own.forward * 2000.0f;
        // Drops the traffic of the join, so the tests count their records from zero.
        capture->sent.clear();
    }
    // Returns what went to peer 0 since the last clear and consumes nothing: a second call without
    // a clear gives the same records again.
    std::vector<MsgMissileState> States() const {
        return SentTo<MsgMissileState>(0, NetMessageType::MissileState);
    }
    // A request names only ship, target and kind. Where the missile starts is decided by the host
    // from its own copy of the ship. No game frame is run here, so nothing has flown yet when the
    // test looks.
    void Request(int ship, int target, int kind) {
        MsgMissileFireRequest m;
        m.ship = ship;
        m.target = static_cast<std::int16_t>(target);
        m.kind = static_cast<std::uint16_t>(kind);
        Receive(0, Encode(m));
        Pump();
    }
};

TEST_F(MissileHost, AClientsRequestLaunchesFromTheHostsCopyAndIsAnnounced) {
    HostWithAlice();
    Ship& alice = game().ships[1];
    Request(1, -1, MissileWarpWeb);
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    const NetMissileRecord& r = states[0].missile;
    EXPECT_EQ(states[0].owner, 1);
    EXPECT_EQ(r.event, 1);
    EXPECT_EQ(r.kind, MissileWarpWeb);
    EXPECT_EQ(r.owner, 1);
    EXPECT_TRUE(Near(r.position, alice.position));
    EXPECT_TRUE(GetMissile(r.slot)->active);
    // The host books the launch on its copy of Alice's ship: one missile less and the 2 s reload
    // started.
    EXPECT_EQ(alice.systems.missiles, 2);
    EXPECT_FLOAT_EQ(alice.systems.missileReloadTime, 2.0f);
    // Launch records go reliably.
    bool reliable = false;
    // Asks for at least one reliable packet since the clear, not for all of them to be reliable.
    for (const auto& p : capture->sent) reliable = reliable || p.reliable;
    EXPECT_TRUE(reliable);
}

TEST_F(MissileHost, ARequestTheHostsCopyOfTheShipCannotFireIsRefused) {
    HostWithAlice();
    Ship& alice = game().ships[1];
    struct Case {
        const char* what;
        bool alive;
        int kind;
        int missiles;
        bool immune;
        float reload;
        bool launches;
    };
    // Each later row differs from the first in one value, so a refusal can only come from that
    // value. A reload with 0.3 s left is forgiven and one with 1.0 s left is not, so the tolerance
    // lies between the two.
    const Case cases[] = {
        {"ready", true, 0, 3, false, 0.0f, true},
        {"reload within the link's jitter", true, 0, 3, false, 0.3f, true},
        {"still reloading", true, 0, 3, false, 1.0f, false},
        {"no missiles left", true, 0, 0, false, 0.0f, false},
        {"systems disabled", true, 0, 3, true, 0.0f, false},
        {"kind 5 is no kind", true, 5, 3, false, 0.0f, false},
        {"kind 11 is no kind", true, 11, 3, false, 0.0f, false},
        {"ship not alive", false, 0, 3, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh on each pass, because a granted request takes a missile and starts the
        // reload, and the next row would then be refused for the wrong reason.
        alice.alive = c.alive;
        alice.systems.missiles = c.missiles;
        alice.systems.immune = c.immune;
        alice.systems.missileReloadTime = c.reload;
        capture->sent.clear();
        Request(1, -1, c.kind);
        EXPECT_EQ(States().size(), c.launches ? 1u : 0u);
        EXPECT_EQ(alice.systems.missiles, c.launches ? c.missiles - 1 : c.missiles);
    }
    alice.alive = true;

    // With all 32 in flight the host refuses silently and the stock stays.
    for (int i = 0; i < Missile::kPoolSize; ++i) {
        // One ship has to fill the pool, so its stock is topped up on each pass. Slots still
        // active from the granted rows are left as they are.
        game().ships[0].systems.missiles = 3;
        if (!GetMissile(i)->active) {
            ASSERT_GE(game().LaunchMissile(0, -1, 0, false), 0);
        }
    }
    alice.systems.missiles = 3;
    alice.systems.missileReloadTime = 0.0f;
    capture->sent.clear();
    Request(1, -1, 0);
    EXPECT_TRUE(States().empty());
    EXPECT_EQ(alice.systems.missiles, 3);

    // A request for a ship the sender does not fly changes nothing.
    ReleaseMissiles();
    game().ships[2].alive = true;
    Request(2, -1, 0);
    EXPECT_TRUE(States().empty());
}

TEST_F(MissileHost, StatesGoOutEveryFrameFrom2SecondsOnAndOneExplosionRecordEnds) {
    HostWithAlice();
    Ship& own = game().ships[0];
    own.systems.missileReloadTime = 0.0f;
    // Without a target the missile has nothing to home on and no ship to reach early, so it can
    // fly well past the 2 s mark.
    TargetMarkers::Select(-1);
    game().controls.fireMissile.pressed = true;
    game().FirePlayerMissile();
    game().controls.fireMissile.pressed = false;
    auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].missile.event, 1);
    const int slot = states[0].missile.slot;
    const Missile& m = *GetMissile(slot);
    ASSERT_EQ(m.target, -1);

    int framesBefore2s = 0;
    int recordsBefore2s = 0;
    int recordsAfter = 0;
    int framesAfter = 0;
    int explosions = 0;
    float flown = 0.0f;
    while (GetMissile(slot)->active && flown < 8.0f) {
        // Cleared each frame, so States holds this frame's records alone and updates can be
        // compared with 1.
        capture->sent.clear();
        Frame();
        flown += kDt;
        int updates = 0;
        for (const MsgMissileState& s : States()) {
            EXPECT_EQ(s.missile.slot, slot);
            if (s.missile.event == 0) ++updates;
            if (s.missile.event == 2 || s.missile.event == 3) ++explosions;
        }
        // The frame that ends the missile has its explosion record counted above but is not a
        // frame of flight. Counting it could put framesAfter one ahead of recordsAfter.
        if (!m.active) break;
        // The time is a sum of rounded 1/60 s steps, so frames between 1.98 and 2.02 s are left
        // out and the test does not hang on the exact frame of the first state. About 118 frames
        // lie before that gap, hence the bound of 100.
        if (flown < 1.98f) {
            ++framesBefore2s;
            recordsBefore2s += updates;
        } else if (flown > 2.02f) {
            ++framesAfter;
            recordsAfter += updates;
            EXPECT_EQ(updates, 1);
        }
    }
    EXPECT_GT(framesBefore2s, 100);
    EXPECT_EQ(recordsBefore2s, 0);
    // More than 60 frames beyond the gap means the missile has to last past about 3 s. If
    // something in its way ended it sooner, this check would fail before the rate of states meant
    // much.
    EXPECT_GT(framesAfter, 60);
    EXPECT_EQ(recordsAfter, framesAfter);
    EXPECT_EQ(explosions, 1);
    // Spent by its fuel or on the battlefield's scenery.
    EXPECT_LE(flown, 7.05f);
    // Spent, it sends nothing more.
    capture->sent.clear();
    Frame();
    EXPECT_TRUE(States().empty());
}

TEST_F(MissileHost, TheBlastOnARemoteShipIsSentAsADamageEffectButNotTheHostsOwn) {
    HostWithAlice();
    Ship& own = game().ships[0];
    Ship& alice = game().ships[1];
    // At 5 units both ships lie inside the blast, so a single explosion shows how the host treats
    // a remote ship and its own.
    alice.position = own.position + Vec3(5, 0, 0);
    const int slot = game().LaunchMissile(0, 1, MissileIon, false);
    ASSERT_GE(slot, 0);
    Missile& m = *GetMissile(slot);
    m.position = own.position;
    capture->sent.clear();
    // The argument marks the blast as a model hit, which makes the record's event 3 instead of 2.
    m.Explode(true);
    const auto effects = SentTo<MsgDamageEffect>(0, NetMessageType::DamageEffect);
    // One effect goes out although two ships are hit. The host applies its own share directly, as
    // the ion state at the end shows.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].ship, 1);
    EXPECT_EQ(effects[0].damageType, MissileIon);
    EXPECT_EQ(effects[0].amount, 50);
    EXPECT_EQ(effects[0].attacker, 0);
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].missile.event, 3);  // a model hit
    EXPECT_TRUE(own.systems.ion.on);
}

TEST_F(MissileHost, AnAiPilotsMissileIsAnnouncedWithALaunchRecord) {
    HostWithAlice(true);
    int ai = -1;
    // Ships 0 and 1 belong to the host and Alice, so the search starts at 2 and stops at the first
    // living ship flown by the computer.
    for (int i = 2; i < kNetSlotCount && ai < 0; ++i)
        if (game().ships[i].aiControlled && game().ships[i].alive) ai = i;
    ASSERT_GE(ai, 0);
    AiPilot& pilot = *GetAiPilot(ai);
    // Target, skill, timer, stock, reload and the target's stealth are all set so that nothing
    // holds the pilot back, because TryMissile is called only once.
    pilot.target = 0;
    pilot.skill = 15;
    pilot.missileTimer = 0.0f;
    game().ships[ai].systems.missiles = 3;
    game().ships[ai].systems.missileReloadTime = 0.0f;
    game().ships[0].systems.stealth.on = false;
    // The pilot is run outside Frame, so the frame time has to be set by hand.
    FrameTime = kDt;
    pilot.TryMissile();
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].missile.event, 1);
    EXPECT_EQ(states[0].owner, ai);
    EXPECT_EQ(states[0].missile.target, 0);
}

TEST_F(MissileHost, ARingsDetonationEndsTheMissileForTheClientsToo) {
    HostWithAlice();
    const int slot = game().LaunchMissile(0, -1, 0, false);
    ASSERT_GE(slot, 0);
    capture->sent.clear();
    // Centred on the missile itself, so it lies inside the radius whichever way it was launched.
    // No model is touched, hence event 2.
    game().DetonateMissilesNear(GetMissile(slot)->position, 100.0f);
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].missile.event, 2);
}

TEST_F(MissileHost, TheHostTakesNoMissileRecordsFromAClient) {
    HostWithAlice();
    // A well-formed launch record of the kind that starts a missile on a client. Slot 3 staying
    // free therefore comes from the host's role and not from a bad value.
    MsgMissileState m;
    m.owner = 1;
    m.missile.slot = 3;
    m.missile.event = 1;
    m.missile.owner = 1;
    m.missile.forward = Vec3(0, 0, 1);
    m.missile.up = Vec3(0, 1, 0);
    Receive(0, Encode(m));
    Pump();
    EXPECT_FALSE(GetMissile(3)->inUse);
}

TEST_F(MissileHost, TheMinesOfAMirvSplitAreAnnounced) {
    HostWithAlice();
    KillAllMines();
    const int slot = game().LaunchWeaponMissile(0, 1, MissileMirv, game().ships[0].position);
    ASSERT_GE(slot, 0);
    capture->sent.clear();
    // Less life than one frame, so the Update below runs it out and the missile splits into three
    // mines. Only this missile is updated, not the whole game, so the captured messages come from
    // the split alone.
    GetMissile(slot)->life = 0.001f;
    FrameTime = kDt;
    GetMissile(slot)->Update();
    const auto mines = SentTo<MsgMineEvent>(0, NetMessageType::MineEvent);
    int launched = 0;
    for (const MsgMineEvent& e : mines) {
        // Only launches are counted, so other mine events in the capture would not disturb the
        // total.
        if (e.event != kMineLaunched) continue;
        ++launched;
        EXPECT_EQ(e.owner, 0);
        EXPECT_EQ(e.record.netTag, 1);
    }
    EXPECT_EQ(launched, 3);
    // The missile's own end goes out once as well.
    int ends = 0;
    for (const MsgMissileState& s : States()) ends += s.missile.event == 2 ? 1 : 0;
    EXPECT_EQ(ends, 1);
    KillAllMines();
}

// In these tests the own ship is ships[2] and the host's is ships[0]. The tests index both
// directly, so SetUp asserts the local slot before anything else relies on it.
class MissileClient : public NetGameFixture {
protected:
    void SetUp() override {
        NetGameFixture::SetUp();
        // An assertion that fails inside the helper ends only the helper. The macro carries the
        // failure over and stops SetUp here, before messages are sent on a link that does not
        // exist.
        ASSERT_NO_FATAL_FAILURE(JoinAndLink(host));
        // The acceptance comes before the host's own data, and one Pump handles both in that
        // order. Accepted as 1, the client flies ship 2.
        Receive(host, Encode(JoinAccept(1, {{100, 20, 30}, {0, 0, 1}, {0, 1, 0}})));
        Receive(host, Encode(HostInfo({{-50, 0, 10}, {1, 0, 0}, {0, 1, 0}})));
        Pump();
        ASSERT_EQ(game().mode, GameModeClient);
        ASSERT_EQ(game().localShip, 2);
        FrameTime = kDt;
    }
    // A host record for a slot: owner the host's ship, no target unless given.
    NetMissileRecord Record(int slot, int event, const Vec3& at, int target = -1) const {
        NetMissileRecord r;
        r.slot = static_cast<std::uint16_t>(slot);
        r.kind = MissileExplosive;
        r.event = static_cast<std::uint8_t>(event);
        r.owner = 0;
        r.target = static_cast<std::int16_t>(target);
        r.position = at;
        r.forward = Vec3(0, 0, 1);
        r.up = Vec3(0, 1, 0);
        // The flight is along z only, so a test can read a sideways correction straight off x.
        r.velocity = Vec3(0, 0, 100);
        return r;
    }
    void Send(const NetMissileRecord& r) {
        MsgMissileState m;
        m.owner = r.owner;
        m.missile = r;
        Receive(host, Encode(m), ++sequence);
        Pump();
    }
    int host = -1;
    // Raised before use: the first record goes out as 101 and each later one with a higher number,
    // so no record looks older than the one before it.
    std::uint32_t sequence = 100;
};

TEST_F(MissileClient, ALaunchRecordFliesTheHostsMissileAndItsStatesAreBlendedIn) {
    Send(Record(4, 1, Vec3(0, 500, 0)));
    // The client uses the host's slot number as its own pool index. That is how later records for
    // slot 4 find this missile.
    Missile& m = *GetMissile(4);
    ASSERT_TRUE(m.inUse);
    EXPECT_TRUE(m.active);
    EXPECT_EQ(m.owner, 0);
    EXPECT_TRUE(Near(m.position, Vec3(0, 500, 0)));
    EXPECT_TRUE(Near(m.velocity, Vec3(0, 0, 100)));

    Frame();
    const Vec3 velocity = m.velocity;
    const Vec3 at = m.position;
    // Built from the place the client's missile has right now, so the error is exactly 6 units
    // along x. The speed of 999 is there to be noticed if it were taken over.
    NetMissileRecord s = Record(4, 0, at + Vec3(6, 0, 0));
    s.velocity = Vec3(0, 0, 999);
    Send(s);
    EXPECT_TRUE(Near(m.positionError, Vec3(6, 0, 0)));
    EXPECT_FLOAT_EQ(m.correctionLeft, 0.5f);
    EXPECT_TRUE(Near(m.velocity, velocity));  // the host's velocity is not taken

    // Over 0.5 s the whole error is worked in on top of the missile's own flight.
    float drift = 0.0f;
    // Thirty frames are the 0.5 s of the correction, so 6 units come in at 0.2 a frame. The
    // missile's own flight adds nothing to x, which leaves the blend alone in the sum.
    for (int i = 0; i < 30; ++i) {
        const float x = m.position.x;
        Frame();
        drift += m.position.x - x;
    }
    EXPECT_NEAR(drift, 6.0f, 0.05f);
    EXPECT_LE(m.correctionLeft, 0.0f);
}

TEST_F(MissileClient, TheBlendAddsTheErrorOverHalfASecondAtAnyFrameRate) {
    // A step of 0.3 s does not divide 0.5 s. The first adds 10 * 0.3 / 0.5 = 6, and the second
    // must be cut to the 0.2 s left and add 4. Taken whole, it would overshoot to 12.
    for (float dt : {1.0f / 60.0f, 0.1f, 1.0f / 64.0f, 0.3f}) {
        SCOPED_TRACE(dt);
        Missile m;
        m.position = Vec3();
        m.forward = Vec3(0, 0, 1);
        m.up = Vec3(0, 1, 0);
        // The directions are blended as plain vectors as well. Lengths of 2 and 3 at the end show
        // that nothing is normalised on the way, which makes the added error easy to measure.
        m.ApplyNetState(Vec3(10, 0, 0), Vec3(0, 0, 2), Vec3(0, 3, 0), Vec3());
        for (int i = 0; i < 100 && m.correctionLeft > 0.0f; ++i) m.BlendNetCorrection(dt);
        EXPECT_NEAR(m.position.x, 10.0f, 0.05f);
        EXPECT_NEAR(m.forward.z, 2.0f, 0.01f);
        EXPECT_NEAR(m.up.y, 3.0f, 0.01f);
        const Vec3 done = m.position;
        // With no time left a further call must leave the missile where it is, or the correction
        // would go on for good.
        m.BlendNetCorrection(dt);
        EXPECT_TRUE(Near(m.position, done));
    }
}

TEST_F(MissileClient, AClientNeverDetonatesByFuseOrExpiryButEndsALostOneLater) {
    Ship& own = game().ships[2];
    const int health = Health(own);
    // Three units from its target the missile is close enough for the fuse, and with its velocity
    // zeroed below it does not fly off before the check.
    Send(Record(0, 1, own.position + Vec3(0, 0, -3), 2));
    Missile& m = *GetMissile(0);
    m.velocity = Vec3();
    // Keep the model test out of it: the fuse alone would fire.
    if (ModelInstance* model = GetModelInstance(own.modelInstance)) model->collidable = false;
    Frame();
    EXPECT_TRUE(m.active);
    EXPECT_EQ(Health(own), health);

    // One frame takes this to 0.01 - 0.0167, just below zero: expired, but not ended by the
    // client.
    m.life = 0.01f;
    Frame();
    EXPECT_TRUE(m.active);  // waiting for the host's record
    // The next frame takes life to about -1.007. The client gives the host's record 1 s after
    // expiry and then ends the missile itself, with an explosion to see but no damage.
    m.life = -0.99f;
    const int before = game().explosions.Count();
    Frame();
    EXPECT_FALSE(m.active);
    EXPECT_EQ(game().explosions.Count(), before + 1);
    EXPECT_EQ(Health(own), health);
    // A missile ends in two steps: active drops with the explosion, and the slot is free again
    // only after a further frame.
    Frame();
    EXPECT_FALSE(m.inUse);
}

TEST_F(MissileClient, AModelHitShowsOneExplosionHereAndTheHostsRecordAddsNone) {
    Ship& own = game().ships[2];
    const int health = Health(own);
    // Straight at the own ship's model from 20 units, at 300 units/s.
    NetMissileRecord r = Record(1, 1, own.position + Vec3(0, 0, -20));
    // At 5 units a frame the 20 units take 4 frames at most, so the 10 in the loop are ample.
    r.velocity = Vec3(0, 0, 300);
    Send(r);
    Missile& m = *GetMissile(1);
    ASSERT_NE(GetModelInstance(own.modelInstance), nullptr);
    GetModelInstance(own.modelInstance)->collidable = true;
    const int before = game().explosions.Count();
    for (int i = 0; i < 10 && m.active; ++i) Frame();
    EXPECT_FALSE(m.active);
    // The slot has to be still in use when the host's record arrives. For a free slot that record
    // shows an explosion of its own, and this blast would be seen twice.
    EXPECT_TRUE(m.inUse);
    EXPECT_EQ(game().explosions.Count(), before + 1);
    EXPECT_EQ(Health(own), health);

    Send(Record(1, 3, m.position));
    EXPECT_EQ(game().explosions.Count(), before + 1);
}

TEST_F(MissileClient, TheHostsExplosionRecordExplodesTheMissileWhereItLies) {
    Send(Record(6, 1, Vec3(0, 800, 0)));
    Missile& m = *GetMissile(6);
    const Vec3 at = m.position;
    const int before = game().explosions.Count();
    // The record places the end at z 30 while the client's missile is at z 0. The client's place
    // wins, so the explosion appears where the missile was last seen and it does not jump.
    Send(Record(6, 2, Vec3(0, 800, 30)));
    EXPECT_FALSE(m.active);
    EXPECT_TRUE(Near(m.position, at));
    EXPECT_EQ(game().explosions.Count(), before + 1);
}

TEST_F(MissileClient, AnExplosionRecordForAFreeSlotShowsTheExplosionOnly) {
    const int before = game().explosions.Count();
    // Nothing was launched in slot 9, so there is no missile to end. The explosion is still shown,
    // at the place given in the record.
    Send(Record(9, 2, Vec3(0, 800, 0)));
    EXPECT_FALSE(GetMissile(9)->inUse);
    EXPECT_EQ(game().explosions.Count(), before + 1);
    // A state record for a free slot starts the missile (the launch was missed).
    Send(Record(9, 0, Vec3(0, 800, 0)));
    // A state carries kind, owner, place and velocity just as a launch does, which is enough to
    // start the missile from it.
    EXPECT_TRUE(GetMissile(9)->active);
}

TEST_F(MissileClient, RecordsOutsideTheirRangesAreIgnored) {
    struct Case {
        const char* what;
        int slot;
        int kind;
        int owner;
    };
    // One value is bad in each row. Slot 32 is the first past a pool of 32, and owner 40 the first
    // past the ships 0..39.
    for (const Case& c :
         {Case{"slot 32", 32, 0, 0}, Case{"slot 40", 40, 0, 0}, Case{"kind 5", 5, 5, 0},
          Case{"kind 11", 5, 11, 0}, Case{"owner 40", 5, 0, 40}, Case{"owner -1", 5, 0, -1}}) {
        SCOPED_TRACE(c.what);
        NetMissileRecord r = Record(0, 1, Vec3(0, 800, 0));
        r.slot = static_cast<std::uint16_t>(c.slot);
        r.kind = static_cast<std::uint8_t>(c.kind);
        r.owner = static_cast<std::int16_t>(c.owner);
        // Handed straight to the game without a packet, so it is the handler's own range check
        // that has to refuse the record.
        game().OnMissileMessage(r);
        // The whole pool is searched, so a bad slot number that ended up in some other slot would
        // be noticed too.
        for (int i = 0; i < Missile::kPoolSize; ++i) EXPECT_FALSE(GetMissile(i)->inUse);
    }
    // A target outside 0..39 is none: no ship's homing flag is touched.
    NetMissileRecord r = Record(5, 1, Vec3(0, 800, 0));
    // Unlike the values above, a bad target does not reject the record: the missile starts, but
    // with no target.
    r.target = 45;
    game().OnMissileMessage(r);
    EXPECT_EQ(GetMissile(5)->target, -1);
}

TEST_F(MissileClient, TheOwnMissileIsBookedHereAndAskedOfTheHost) {
    Ship& own = game().ships[2];
    own.systems.missileReloadTime = 0.0f;
    game().controls.fireMissile.pressed = true;
    game().FirePlayerMissile();
    game().controls.fireMissile.pressed = false;
    // The key press starts no missile on the client, which waits for the host's launch record.
    // Stock and reload are booked at once, without waiting for an answer.
    for (int i = 0; i < Missile::kPoolSize; ++i) EXPECT_FALSE(GetMissile(i)->inUse);
    EXPECT_EQ(own.systems.missiles, 2);
    EXPECT_FLOAT_EQ(own.systems.missileReloadTime, 2.0f);
    const auto requests = SentTo<MsgMissileFireRequest>(host, NetMessageType::MissileFireRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ship, 2);
    EXPECT_EQ(requests[0].kind, 0);
}

}  // namespace
