// Mines and diamonds in a network game over a capture transport: what the host tells its
// clients of every mine and blast, and how a client's copies follow the host's word.
#include <gtest/gtest.h>

#include <vector>

#include "core/FrameTime.h"
#include "ships/Diamond.h"
#include "ships/LaserShot.h"
#include "ships/Mine.h"
#include "tests/game/NetGameSupport.h"

using platform::Vec3;

namespace {

int Health(const Ship& s) {
    return s.systems.shields + s.systems.hull;
}

// Where nothing of the battlefield or its ships is near.
const Vec3 kFarAway(4000, 4000, 4000);

class MineNetHost : public NetGameFixture {
protected:
    void SetUp() override {
        NetGameFixture::SetUp();
        KillAllMines();
        ClearDiamonds();
        Host(false, 8);
        EnterPeer(0, "Alice", 1);
        ASSERT_TRUE(game().ships[1].remote);
        capture->sent.clear();
        FrameTime = kDt;
    }
    void TearDown() override {
        KillAllMines();
        ClearDiamonds();
        NetGameFixture::TearDown();
    }
    std::vector<MsgMineEvent> MineEvents() const {
        return SentTo<MsgMineEvent>(0, NetMessageType::MineEvent);
    }
    std::vector<MsgDamageEffect> DamageEffects() const {
        return SentTo<MsgDamageEffect>(0, NetMessageType::DamageEffect);
    }
};

TEST_F(MineNetHost, ASpecialMineIsAnnouncedThenReportedEveryQuarterSecondAndOnItsBlast) {
    Ship& own = game().ships[0];
    own.position = kFarAway;
    own.forward = Vec3(0, 0, 1);
    own.velocity = Vec3(0, 0, 10);
    Mine* mine = AllocMine();
    ASSERT_NE(mine, nullptr);
    mine->Launch(0);

    std::vector<MsgMineEvent> events = MineEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, kMineLaunched);
    EXPECT_EQ(events[0].mine, mine->slot);
    EXPECT_EQ(events[0].owner, 0);
    EXPECT_EQ(events[0].ownerTeam, own.team);
    EXPECT_FLOAT_EQ(events[0].record.position.z, kFarAway.z - 6.0f);
    EXPECT_FLOAT_EQ(events[0].record.velocity.z, 7.0f);
    EXPECT_EQ(events[0].record.netTag, -1);

    // The owner flies off; the mine's states follow every 0.25 s: frames 15, 30, 45, 60.
    own.position = Vec3();
    std::vector<int> frames;
    for (int frame = 1; frame <= 61; ++frame) {
        capture->sent.clear();
        mine->Update();
        const std::vector<MsgMineEvent> now = MineEvents();
        if (!now.empty()) {
            EXPECT_EQ(now.size(), 1u);
            EXPECT_EQ(now[0].event, kMineUpdate);
            EXPECT_FLOAT_EQ(now[0].record.position.z, mine->position.z);
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));

    // Its blast: the explosion record, then a damage effect for the client's ship in reach
    // but none for the host's own ship, which is in reach as well.
    Ship& alice = game().ships[1];
    alice.position = mine->position + Vec3(10, 0, 0);
    own.position = mine->position + Vec3(0, 10, 0);
    const int aliceBefore = Health(alice);
    capture->sent.clear();
    mine->Explode();
    events = MineEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, kMineExplode);
    const std::vector<MsgDamageEffect> effects = DamageEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].ship, 1);
    EXPECT_EQ(effects[0].damageType, 0);
    EXPECT_EQ(effects[0].amount, 80);
    EXPECT_EQ(effects[0].attacker, 0);
    // A client's ship keeps what its own machine says of it.
    EXPECT_EQ(Health(alice), aliceBefore);
}

TEST_F(MineNetHost, AMirvsMinesAreAnnouncedWhenTheirLauncherAsksAndExpireWithARecord) {
    Mine* quiet = AllocMine();
    quiet->LaunchAt(0, -1, kFarAway, Vec3(), 5);
    EXPECT_TRUE(MineEvents().empty());
    Mine* told = AllocMine();
    told->LaunchAt(0, -1, kFarAway + Vec3(100, 0, 0), Vec3(40, 0, 0), 5, true);
    const std::vector<MsgMineEvent> events = MineEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, kMineLaunched);
    EXPECT_EQ(events[0].mine, told->slot);
    EXPECT_EQ(events[0].record.netTag, 5);
    EXPECT_FLOAT_EQ(events[0].record.velocity.x, 40.0f);

    // The host ends a mine whose 20 s ran out and says so.
    told->life = 0.001f;
    capture->sent.clear();
    told->Update();
    EXPECT_FALSE(told->IsLive());
    ASSERT_EQ(MineEvents().size(), 1u);
    EXPECT_EQ(MineEvents()[0].event, kMineExplode);
}

TEST_F(MineNetHost, ADiamondsBlastReachesTheOthersAsDamageEffects) {
    Ship& alice = game().ships[1];
    alice.position = kFarAway;
    Diamond* d = AllocDiamond();
    ASSERT_NE(d, nullptr);
    d->SetSize(Diamond::Large);
    d->owner = 0;
    d->target = 1;
    d->position = kFarAway + Vec3(1, 0, 0);
    d->Explode(d->Reach());
    const std::vector<MsgDamageEffect> effects = DamageEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].ship, 1);
    EXPECT_EQ(effects[0].amount, 150);
    EXPECT_EQ(effects[0].attacker, 0);
    EXPECT_TRUE(MineEvents().empty());
}

class MineNetClient : public NetGameFixture {
protected:
    void SetUp() override {
        NetGameFixture::SetUp();
        KillAllMines();
        ASSERT_NO_FATAL_FAILURE(JoinAndLink(host));
        Receive(host, Encode(JoinAccept(1, {{100, 20, 30}, {0, 0, 1}, {0, 1, 0}})), 1);
        Pump();
        ASSERT_EQ(game().mode, GameModeClient);
        ASSERT_EQ(game().localShip, 2);
        FrameTime = kDt;
    }
    void TearDown() override {
        KillAllMines();
        NetGameFixture::TearDown();
    }
    void Event(int mine, int event, const Vec3& at, const Vec3& v = Vec3(), int owner = 0) {
        MsgMineEvent m;
        m.mine = static_cast<std::int16_t>(mine);
        m.event = static_cast<std::uint8_t>(event);
        if (event == kMineLaunched) {
            m.owner = static_cast<std::int16_t>(owner);
            m.ownerTeam = -1;
        }
        m.record.position = at;
        m.record.velocity = v;
        m.record.netTag = 3;
        Receive(host, Encode(m), ++sequence);
        Pump();
    }
    int host = -1;
    std::uint32_t sequence = 1;
};

TEST_F(MineNetClient, AClientsMineFollowsTheHostAndOutlivesItsTimeUntilTheHostEndsIt) {
    Event(4, kMineLaunched, kFarAway, Vec3(0, 0, 5), 0);
    Mine& mine = *GetMine(4);
    ASSERT_TRUE(mine.IsLive());
    EXPECT_EQ(mine.owner, 0);
    EXPECT_EQ(mine.netTag, 3);
    EXPECT_EQ(mine.damage, 90);
    EXPECT_FLOAT_EQ(mine.radius, 40.0f);
    EXPECT_FLOAT_EQ(mine.position.x, kFarAway.x);

    // It moves itself, and takes the host's state when one arrives.
    mine.Update();
    EXPECT_NEAR(mine.position.z, kFarAway.z + 5.0f * kDt, 1e-3f);
    Event(4, kMineUpdate, kFarAway + Vec3(1, 2, 3), Vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(mine.position.y, kFarAway.y + 2.0f);
    EXPECT_FLOAT_EQ(mine.velocity.z, 6.0f);

    // Past its 20 s it waits for the host's word, sending nothing.
    capture->sent.clear();
    for (int i = 0; i < 21 * 60; ++i) mine.Update();
    EXPECT_TRUE(mine.IsLive());
    EXPECT_TRUE(SentTo<MsgMineEvent>(-1, NetMessageType::MineEvent).empty());

    const int explosions = game().explosions.Count();
    Event(4, kMineExplode, mine.position);
    EXPECT_FALSE(mine.IsLive());
    EXPECT_EQ(game().explosions.Count(), explosions + 1);
    // A second explosion record for the same mine shows nothing.
    Event(4, kMineExplode, mine.position);
    EXPECT_EQ(game().explosions.Count(), explosions + 1);
}

TEST_F(MineNetClient, AMineEndedByAClientsBoltComesBackWithTheHostsNextState) {
    Event(0, kMineLaunched, kFarAway);
    Mine& mine = *GetMine(0);
    EXPECT_TRUE(MinesHitBySegment(kFarAway - Vec3(0, 0, 50), kFarAway + Vec3(0, 0, 50)));
    EXPECT_FALSE(mine.IsLive());
    Event(0, kMineUpdate, kFarAway + Vec3(0, 0, 2));
    EXPECT_TRUE(mine.IsLive());
    EXPECT_FLOAT_EQ(mine.position.z, kFarAway.z + 2.0f);
    // A state for a mine this client never saw launched starts it too.
    Event(7, kMineUpdate, kFarAway + Vec3(50, 0, 0));
    EXPECT_TRUE(GetMine(7)->IsLive());
}

TEST_F(MineNetClient, TheClientsShipTakesAMinesBlastOnceThroughTheHostsDamageEffect) {
    Ship& own = game().ships[2];
    Event(1, kMineLaunched, own.position + Vec3(5, 0, 0), Vec3(), 0);
    Mine& mine = *GetMine(1);
    const int before = Health(own);
    // The fuse does not fire here, and the host's explosion record hurts nobody here.
    mine.Update();
    EXPECT_TRUE(mine.IsLive());
    Event(1, kMineExplode, mine.position);
    EXPECT_FALSE(mine.IsLive());
    EXPECT_EQ(Health(own), before);
    MsgDamageEffect effect;
    effect.ship = 2;
    effect.damageType = 0;
    effect.amount = 90;
    effect.attacker = 0;
    Receive(host, Encode(effect), ++sequence);
    Pump();
    EXPECT_EQ(before - Health(own), 90);
}

TEST_F(MineNetClient, MineRecordsOutsideThePoolChangeNothing) {
    MsgMineEvent m;
    m.mine = 26;
    m.event = kMineLaunched;
    game().ApplyMineEvent(m);
    m.mine = -1;
    game().ApplyMineEvent(m);
    EXPECT_EQ(CountLiveMines(), 0);
}

}  // namespace
