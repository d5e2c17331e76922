// The host's side of a network game over a capture transport: entries accepted and refused,
// the newcomer's view of the match, AI pilots filling and taking over slots, the clamps on
// what a client claims of its own ship, kill reports and the periodic own-ship state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/NetworkPort.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "input/Input.h"
#include "net/PlayerTable.h"
#include "render/Overlay.h"
#include "ships/LaserShot.h"
#include "ships/ShipData.h"
#include "tests/game/NetGameSupport.h"
#include "ui/ChatBox.h"

namespace {

using NetHost = NetGameFixture;

// NetworkPort is a global, so the last line puts the default back for later tests. The checks are
// all EXPECT, so a failed one still lets the run reach that line.
TEST_F(NetHost, HostingStartsTheHostOnThePortWithItsOwnEntry) {
    NetworkPort = 6123;
    Host(false, 8);
    EXPECT_EQ(game().mode, GameModeHost);
    EXPECT_EQ(capture->createdPort, 6123);
    EXPECT_FALSE(capture->createdClientOnly);
    EXPECT_TRUE(session->IsHosting());
    EXPECT_EQ(game().matchFlags, MatchFlagFreeForAll);
    EXPECT_EQ(game().localShip, 0);
    const PlayerEntry* own = GetPlayerTable().Entry(0);
    EXPECT_TRUE(own->inUse);
    EXPECT_EQ(own->connection, PlayerTable::kOwnConnection);
    EXPECT_STREQ(own->name, "Hostess");
    EXPECT_EQ(GetPlayerTable().CountInUse(), 1);
    NetworkPort = kDefaultNetworkPort;
}

// The failure is armed before Host, since the transport is created while the game starts. Besides
// staying in the title match, the game drops the menu's network choice.
TEST_F(NetHost, APortThatCannotBeOpenedLeavesTheTitleMatchRunning) {
    capture->failCreate = true;
    Host(false, 8);
    EXPECT_EQ(game().mode, GameModeTitle);
    EXPECT_TRUE(game().IsTitleMatch());
    EXPECT_FALSE(session->IsHosting());
    EXPECT_FALSE(game().menu.networkChoice);
}

TEST_F(NetHost, ANewcomerGetsAFreeShipAndHearsOfEveryOtherShipOnce) {
    Host(false, 8);
    EnterPeer(0, "Alice", 1);

    const auto setups = SentTo<MsgGameSetup>(0, NetMessageType::GameSetup);
    ASSERT_EQ(setups.size(), 1u);
    const MsgGameSetup& s = setups[0];
    // The answer is the slot given. Slot 0 is the host's, so the first newcomer gets 1.
    EXPECT_EQ(s.answer, 1);
    EXPECT_STREQ(s.name, "Alice");
    EXPECT_EQ(s.shipType, 1);
    EXPECT_EQ(s.team, -1);
    EXPECT_EQ(s.battlefield, game().battlefieldNumber);
    EXPECT_STREQ(s.gameName, "Hostess");
    EXPECT_EQ(s.pickups.count, PickupList::Count());
    EXPECT_GT(s.pickups.count, 0);

    const Ship& ship = game().ships[1];
    EXPECT_TRUE(ship.alive);
    EXPECT_TRUE(ship.remote);
    EXPECT_FALSE(ship.aiControlled);
    EXPECT_EQ(ship.shipClass, 1);
    EXPECT_EQ(s.placement.position.x, ship.position.x);
    // The connection is the peer number, not a slot: peer 0 flies ship 1, and below peer 1 flies
    // ship 2.
    EXPECT_EQ(GetPlayerTable().Entry(1)->connection, 0);
    EXPECT_STREQ(GetPlayerTable().Name(1), "Alice");
    const ScoreRow* row = ScoreTable::GetRecord(1);
    EXPECT_STREQ(row->name, "Alice");
    EXPECT_TRUE(row->active);

    // The host's own ship, once, with the flag clear.
    const auto infos = SentTo<MsgPlayerInfo>(0, NetMessageType::PlayerInfo);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].slot, 0);
    EXPECT_STREQ(infos[0].name, "Hostess");
    EXPECT_FALSE(infos[0].standaloneServer);

    // A second newcomer: Alice hears of Bob, Bob of the host and Alice.
    capture->sent.clear();
    EnterPeer(1, "Bob");
    EXPECT_EQ(SentTo<MsgGameSetup>(1, NetMessageType::GameSetup)[0].answer, 2);
    const auto toAlice = SentTo<MsgPlayerInfo>(0, NetMessageType::PlayerInfo);
    ASSERT_EQ(toAlice.size(), 1u);
    EXPECT_EQ(toAlice[0].slot, 2);
    EXPECT_STREQ(toAlice[0].name, "Bob");
    const auto toBob = SentTo<MsgPlayerInfo>(1, NetMessageType::PlayerInfo);
    // Bob's own ship is not among these; he learns of it from his GameSetup. The others come in
    // slot order.
    ASSERT_EQ(toBob.size(), 2u);
    EXPECT_EQ(toBob[0].slot, 0);
    EXPECT_EQ(toBob[1].slot, 1);
}

TEST_F(NetHost, TheScoreListShowsEveryEntryAtOnce) {
    // The AI pilots that fill the match, then a newcomer: each row is ranked when it enters,
    // before any score changes (equal scores rank the higher slot first).
    Host(true, 4);
    EXPECT_EQ(ScoreList::RankedCount(), 4);
    // Hosting again replaces the first match, so its four rows must be gone and the host's row
    // alone is ranked.
    Host(false, 8);
    ASSERT_EQ(ScoreList::RankedCount(), 1);
    EnterPeer(0, "Alice");
    ASSERT_EQ(ScoreList::RankedCount(), 2);
    // Ranks count from 1 and the result is a slot. With both scores at 0, Alice in slot 1 ranks
    // before the host in slot 0.
    EXPECT_EQ(ScoreList::RankedRow(1), 1);
    EXPECT_STREQ(ScoreList::RankText(1), "1: Alice   0");
    EXPECT_STREQ(ScoreList::RankText(2), "2: Hostess   0");
}

TEST_F(NetHost, AnEnterPressOpensTheChatLineAndTheNextSendsIt) {
    Overlay overlay;
    ChatBox chatBox;
    game().overlay = &overlay;
    game().chatBox = &chatBox;
    // Overlay and chat box live on this test's stack, while the game outlives it until TearDown.
    // Detach is declared after them, so its destructor runs first and clears the game's pointers,
    // also when an ASSERT returns early.
    struct Detach {
        Game& g;
        ~Detach() {
            g.overlay = nullptr;
            g.chatBox = nullptr;
        }
    } detach{game()};
    Host(false, 8);
    EnterPeer(0, "Alice");
    game().menu.SetScreen(MenuScreenNone);  // as the host screen's start item leaves it
    Frame();
    capture->sent.clear();
    // The key is down for one frame and up for the next, so the press that opens the line is over
    // before the letters are typed.
    Input::OnKey(Input::KeyEnter, true);
    Frame();
    Input::OnKey(Input::KeyEnter, false);
    Frame();
    ASSERT_TRUE(Input::IsTextEntry()) << "ENTER did not open the chat line";
    // Keys go in by their capital codes, and without a shift key they come out as the small
    // letters checked below.
    for (int key : {'H', 'I'}) {
        Input::OnKey(key, true);
        Input::OnKey(key, false);
    }
    Frame();
    // Press and release both come before the frame, and the line must still be sent, so a tap
    // shorter than a frame counts.
    Input::OnKey(Input::KeyEnter, true);
    Input::OnKey(Input::KeyEnter, false);
    Frame();
    EXPECT_FALSE(Input::IsTextEntry());
    const auto chat = SentTo<MsgChat>(0, NetMessageType::Chat);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].senderSlot, 0);
    EXPECT_STREQ(chat[0].text, "hi");
}

TEST_F(NetHost, InATeamGameTheNewcomerFliesForTheTeamItWished) {
    // Host picks free-for-all, so the menu is filled in here by hand with the team game.
    game().menu.gameType = MenuGameTeamBattle;
    game().aiFill = false;
    game().menu.maxPlayers = 8;
    game().menu.networkChoice = true;
    game().menu.hostChoice = true;
    game().StartGame(2);
    ASSERT_EQ(game().matchFlags, MatchFlagTeam);
    // A wish of 3 is binary 11, whose lowest bit gives team 1.
    EnterPeer(0, "Alice", 0, 3);  // only the lowest bit counts
    const auto setups = SentTo<MsgGameSetup>(0, NetMessageType::GameSetup);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_TRUE(setups[0].teamGame);
    EXPECT_EQ(setups[0].team, 1);
    EXPECT_EQ(game().ships[1].team, 1);
}

// Each case hosts a new match, lets some clients in and then sends one request that must be
// refused. The refusal is a GameSetup whose answer holds the reason instead of a slot.
TEST_F(NetHost, RefusalsAnswerWhyAndLeaveNoTrace) {
    struct Case {
        const char* what;
        // Added to the right value in the request, so 0 leaves that field valid.
        int versionDelta;
        int checksumDelta;
        int maxPlayers;
        int entered;  // clients that got in first
        int answer;
    };
    const Case cases[] = {
        {"other protocol version", 99, 0, 8, 0, kEntryMismatch},
        {"other ship data", 0, 1, 8, 0, kEntryMismatch},
        {"full with the host counted", 0, 0, 4, 3, kEntryGameFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host(false, c.maxPlayers);
        for (int i = 0; i < c.entered; ++i) EnterPeer(i, "Early");
        // The host has an entry of its own. In the last case 1 + 3 makes 4, the maximum, so the
        // next request finds the game full.
        ASSERT_EQ(GetPlayerTable().CountInUse(), 1 + c.entered);
        capture->sent.clear();
        capture->disconnects.clear();

        // Early clients hold peers 0 to entered - 1, so this is the next free peer number.
        const int peer = c.entered;
        MsgRequestEntry m = EntryRequest("Late");
        m.protocolVersion = static_cast<std::uint16_t>(m.protocolVersion + c.versionDelta);
        m.shipChecksum = static_cast<std::int16_t>(m.shipChecksum + c.checksumDelta);
        capture->QueueConnect(peer);
        Receive(peer, Encode(m));
        Pump();

        const auto setups = SentTo<MsgGameSetup>(peer, NetMessageType::GameSetup);
        ASSERT_EQ(setups.size(), 1u);
        EXPECT_EQ(setups[0].answer, c.answer);
        // A refused peer gets no entry, the count stays as it was, and its link is the one that is
        // dropped.
        EXPECT_EQ(GetPlayerTable().FindByConnection(peer), -1);
        EXPECT_EQ(GetPlayerTable().CountInUse(), 1 + c.entered);
        EXPECT_EQ(capture->disconnects, std::vector<int>{peer});
        // Peer -1 looks at the messages to all peers: nobody may hear of a player who did not get
        // in.
        EXPECT_TRUE(SentTo<MsgPlayerInfo>(-1, NetMessageType::PlayerInfo).empty());
        // Fresh links for the next case.
        for (int i = 0; i <= peer; ++i) capture->QueueDisconnect(i);
        Pump();
        // Back to the title state, so the next case's Host starts a match from there.
        game().mode = GameModeTitle;
    }
}

TEST_F(NetHost, ARepeatedRequestGetsTheSameSlotWithItsShipAndScoreAsTheyStand) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    Ship& ship = game().ships[1];
    // Hull 3 and score 5 serve as marks: setting the ship or its score row up anew would overwrite
    // them.
    ship.systems.hull = 3;
    ScoreTable::SetScore(1, 5);
    capture->sent.clear();

    // Same peer, with sequence 2 because the first request went out as 1. The peer already has an
    // entry, so the answer names slot 1 again and the count stays at 2.
    Receive(0, Encode(EntryRequest("Alice")), 2);
    Pump();
    const auto setups = SentTo<MsgGameSetup>(0, NetMessageType::GameSetup);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].answer, 1);
    EXPECT_EQ(ship.systems.hull, 3);
    EXPECT_EQ(game().GetPlayerScore(1), 5);
    EXPECT_EQ(GetPlayerTable().CountInUse(), 2);
}

// An AI pilot's slot counts as in use in the table, yet it is open to a newcomer. Ship 1 goes from
// AI-controlled to remote while the count stays at 8.
TEST_F(NetHost, WithAiFillTheHostKeepsItsEntryAndNewcomersTakeAiShips) {
    Host(true, 8);
    PlayerTable& table = GetPlayerTable();
    // The host and seven AI pilots, all with entries.
    EXPECT_EQ(table.CountInUse(), 8);
    EXPECT_STREQ(table.Name(0), "Hostess");
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(game().ships[i].aiControlled);
        EXPECT_TRUE(table.IsInUse(i));
        // AI pilots carry the host's own connection, which tells their entries from those of
        // linked clients.
        EXPECT_EQ(table.Entry(i)->connection, PlayerTable::kOwnConnection);
        EXPECT_GT(std::string(table.Name(i)).find(' '), 0u);
    }

    // Full by count, but the first AI-held ship is taken and the count stays.
    EnterPeer(0, "Alice");
    EXPECT_EQ(SentTo<MsgGameSetup>(0, NetMessageType::GameSetup)[0].answer, 1);
    EXPECT_FALSE(game().ships[1].aiControlled);
    EXPECT_TRUE(game().ships[1].remote);
    EXPECT_EQ(table.CountInUse(), 8);
    EXPECT_STREQ(table.Name(1), "Alice");
    // Alice hears of every ship in play: the host and six AI pilots.
    EXPECT_EQ(SentTo<MsgPlayerInfo>(0, NetMessageType::PlayerInfo).size(), 7u);
}

TEST_F(NetHost, AStandaloneServerAnnouncesItsSlotAsShiplessAndSendsNoOwnState) {
    // The call-sign is the one thing that differs from the other hosting tests, and it alone turns
    // the game into a standalone server.
    Host(false, 8, "ServerOne");
    EXPECT_TRUE(game().standaloneServer);
    EnterPeer(0, "Alice");
    const auto infos = SentTo<MsgPlayerInfo>(0, NetMessageType::PlayerInfo);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].slot, 0);
    EXPECT_TRUE(infos[0].standaloneServer);

    capture->sent.clear();
    for (int i = 0; i < 30; ++i) game().UpdateNetwork(kDt);
    // Slot 0 keeps its table entry, but its ship has no hull, and no update sent to any peer may
    // name it.
    EXPECT_EQ(game().ships[0].systems.hull, 0);
    for (const auto& u : SentTo<MsgShipUpdate>(-1, NetMessageType::ShipUpdate))
        EXPECT_NE(u.ship, 0);
}

TEST_F(NetHost, TheOwnShipAndAiShipsAreSentEveryFifthOfASecond) {
    Host(true, 4);
    EnterPeer(0, "Alice");  // takes AI ship 1; ships 2 and 3 stay AI
    capture->sent.clear();
    // The time adds up across calls: 0.15 is short of the 0.2 second period, and 0.15 + 0.1 = 0.25
    // passes it, which gives one round of updates.
    game().UpdateNetwork(0.15f);
    EXPECT_TRUE(SentTo<MsgShipUpdate>(0, NetMessageType::ShipUpdate).empty());
    game().UpdateNetwork(0.1f);
    const auto updates = SentTo<MsgShipUpdate>(0, NetMessageType::ShipUpdate);
    std::vector<int> ships;
    for (const auto& u : updates) ships.push_back(u.ship);
    // Ship 1 is missing because Alice flies it herself; the host does not send her own ship back
    // to her.
    EXPECT_EQ(ships, (std::vector<int>{0, 2, 3}));
    const Ship& own = game().ships[0];
    EXPECT_EQ(updates[0].placement.position.x, own.position.x);
    EXPECT_EQ(updates[0].hull, own.systems.hull);
    EXPECT_EQ(updates[0].shields, own.systems.shields);
}

// A client's update of its own ship, seen by the host.
MsgShipUpdate UpdateOf(const Ship& ship) {
    // Starts from the host's present view of the ship, so a test changes just the fields it is
    // about. Motion and status keep their defaults.
    MsgShipUpdate m;
    m.ship = ship.index;
    m.placement = {ship.position, ship.forward, ship.up};
    m.shields = static_cast<std::int16_t>(ship.systems.shields);
    m.hull = static_cast<std::int16_t>(ship.systems.hull);
    return m;
}

TEST_F(NetHost, ClientUpdatesAreOrderedBlendedAndHeldToWhatTheShipCanHave) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    Ship& ship = game().ships[1];
    const platform::Vec3 start = ship.position;
    const int maxShields = ship.systems.maxShields;
    const int hull = ship.systems.hull;
    // The test lowers the hull by up to 2, and it must stay above 0, since an update with hull 0
    // would blow the ship up.
    ASSERT_GT(hull, 2);

    MsgShipUpdate m = UpdateOf(ship);
    // Each claim differs from the host's view by a known amount: 10 units in x, and 50 more
    // shields and hull than the ship has.
    m.placement.position = start + platform::Vec3(10, 0, 0);
    m.motion.velocity = {1, 2, 3};
    m.shields = static_cast<std::int16_t>(maxShields + 50);
    m.hull = static_cast<std::int16_t>(hull + 50);
    m.status = 1;
    Receive(0, Encode(m), 100);
    Pump();
    // The ship does not jump to the reported place. The difference of 10 is kept as a correction
    // with half a second to work off, while the velocity is taken over at once.
    EXPECT_FLOAT_EQ(ship.positionCorrection.x, 10.0f);
    EXPECT_FLOAT_EQ(ship.correctionTime, 0.5f);
    EXPECT_FLOAT_EQ(ship.velocity.y, 2.0f);
    EXPECT_EQ(ship.systems.shields, maxShields);  // at most the class maximum
    EXPECT_EQ(ship.systems.hull, hull);           // never raised
    EXPECT_EQ(ship.netStatus, 1);
    // The index is the ship and the value is the sequence last accepted from its player; later
    // packets are measured against it.
    EXPECT_EQ(game().lastNetSequence[1], 100u);

    struct Case {
        const char* what;
        std::uint32_t sequence;
        platform::Vec3 forward;
        bool applied;
    };
    // The cases build on one another. 99 and 100 are not newer than 100. The packet without a
    // facing is refused although 101 is new, and the same 101 is then accepted, so a refused
    // packet must not move the stored sequence.
    const Case cases[] = {
        {"older", 99, {0, 0, 1}, false},
        {"repeated", 100, {0, 0, 1}, false},
        {"no facing", 101, {0, 0, 0}, false},
        {"next", 101, {0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgShipUpdate u = UpdateOf(ship);
        u.placement.forward = c.forward;
        u.hull = static_cast<std::int16_t>(hull - 1);
        const int before = ship.systems.hull;
        Receive(0, Encode(u), c.sequence);
        Pump();
        // A refused update leaves the hull as it was before the packet; the accepted one lowers it
        // by 1.
        EXPECT_EQ(ship.systems.hull, c.applied ? hull - 1 : before);
    }

    // The sender's counter may wrap.
    game().lastNetSequence[1] = 0xFFFFFFF0u;
    MsgShipUpdate wrapped = UpdateOf(ship);
    wrapped.hull = static_cast<std::int16_t>(hull - 2);
    // From 0xFFFFFFF0 to 5 is 21 steps forward when the 32-bit counter wraps, so 5 counts as
    // newer. A plain comparison would refuse it.
    Receive(0, Encode(wrapped), 5);
    Pump();
    EXPECT_EQ(ship.systems.hull, hull - 2);
}

TEST_F(NetHost, APlayerWhoLeavesIsReplacedByAnAiPilotWithAiFillOn) {
    Host(true, 4);
    EnterPeer(0, "Alice");  // ship 1
    EnterPeer(1, "Bob");    // ship 2
    capture->sent.clear();

    MsgLeaving leave;
    leave.slot = 1;
    // Peer 0 speaks for slot 1 here, the slot it was given on entry.
    Receive(0, Encode(leave));
    Pump();

    const Ship& ship = game().ships[1];
    EXPECT_TRUE(ship.aiControlled);
    EXPECT_FALSE(ship.remote);
    // The pilot does not take over Alice's ship in flight; it waits two seconds and then starts a
    // life of its own.
    EXPECT_FALSE(ship.alive);
    EXPECT_TRUE(ship.awaitingRespawn);
    EXPECT_FLOAT_EQ(ship.lifeTimer, 2.0f);
    const PlayerEntry* e = GetPlayerTable().Entry(1);
    // The entry stays in use and passes to the host's own connection, so the player count does not
    // drop.
    EXPECT_TRUE(e->inUse);
    EXPECT_EQ(e->connection, PlayerTable::kOwnConnection);
    EXPECT_STRNE(e->name, "Alice");
    // Bob hears that Alice left, then of the AI pilot in her slot, then the scores; no
    // respawn is announced for a pilot still waiting.
    EXPECT_EQ(SentTo<MsgPlayerLeft>(1, NetMessageType::PlayerLeft).size(), 1u);
    const auto infos = SentTo<MsgPlayerInfo>(1, NetMessageType::PlayerInfo);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].slot, 1);
    EXPECT_STREQ(infos[0].name, e->name);
    EXPECT_EQ(SentTo<MsgScores>(1, NetMessageType::Scores).size(), 1u);
    EXPECT_TRUE(SentTo<MsgRespawn>(1, NetMessageType::Respawn).empty());
}

TEST_F(NetHost, AKillReportScoresOncePerLife) {
    Host(true, 4);
    EnterPeer(0, "Alice");  // ship 1; ship 2 is an AI pilot
    capture->sent.clear();
    MsgKillReport kill;
    kill.destroyed = 1;
    kill.destroyer = 2;
    Receive(0, Encode(kill), 2);
    // The second report has a newer sequence, so it is a packet in its own right. The score still
    // stays at 1 and one Scores message goes out, because this life has already been scored.
    Receive(0, Encode(kill), 3);
    Pump();
    EXPECT_EQ(game().GetPlayerScore(2), 1);
    const auto scores = SentTo<MsgScores>(0, NetMessageType::Scores);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].scores[2], 1);

    // A new life may be scored again; the host tells the others of it.
    game().ships[1].alive = false;
    game().SpawnShip(game().ships[1]);
    const auto respawns = SentTo<MsgRespawn>(0, NetMessageType::Respawn);
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_EQ(respawns[0].ship, 1);
    EXPECT_EQ(respawns[0].placement.position.x, game().ships[1].position.x);
    Receive(0, Encode(kill), 4);
    Pump();
    EXPECT_EQ(game().GetPlayerScore(2), 2);

    // Suicide costs the player a point.
    MsgKillReport suicide;
    suicide.destroyed = 1;
    suicide.destroyer = 1;
    // The report just above has scored this life already, so the mark is cleared by hand;
    // otherwise the suicide would be ignored.
    game().killScored[1] = false;
    Receive(0, Encode(suicide), 5);
    Pump();
    // The score goes from 0 to -1: it is not held at zero.
    EXPECT_EQ(game().GetPlayerScore(1), -1);
}

TEST_F(NetHost, AClientsBoltIsHeldToWhatItsShipCanFireHereAndInTheRelay) {
    Host(false, 8);
    EnterPeer(0, "Alice");  // ship 1
    EnterPeer(1, "Bob");    // ship 2
    capture->sent.clear();
    // The limit comes from the host's own copy of the ship's laser, not from the packet.
    const float boltLife = game().ships[1].systems.laser.boltLife;
    MsgLaserFire fire;
    fire.ship = 1;
    fire.shot.start = game().ships[1].position;
    fire.shot.velocity = {0, 0, 600};
    // Life and damage are claimed far too high on purpose; the host must cut the damage from 999
    // to 15 and the life to the laser's own.
    fire.shot.life = 50.0f;
    fire.shot.damage = 999;
    fire.shot.gunPort = 0;
    Receive(0, Encode(fire), 2);
    Pump();

    ASSERT_NE(game().laserShots, nullptr);
    EXPECT_EQ(game().laserShots->damage, 15);
    EXPECT_LE(game().laserShots->life, boltLife);
    // Read from peer 1, who is Bob. He must get the bolt with the host's corrected values; the
    // client's packet passed on unchanged would give him a stronger bolt than the host flies.
    const auto relayed = SentTo<MsgLaserFire>(1, NetMessageType::LaserFire);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].ship, 1);
    EXPECT_EQ(relayed[0].shot.damage, 15);
    EXPECT_LE(relayed[0].shot.life, boltLife);
}

TEST_F(NetHost, AHullZeroUpdateBlowsTheShipUpAndItsDeathScoresOnce) {
    Host(true, 4);
    EnterPeer(0, "Alice");  // ship 1; ship 2 is an AI pilot
    Ship& ship = game().ships[1];
    MsgShipUpdate dead = UpdateOf(ship);
    dead.hull = 0;
    Receive(0, Encode(dead), 100);
    // The death reaches the host twice in one pump, first as an update with hull 0 and then as the
    // victim's kill report.
    MsgKillReport kill;
    kill.destroyed = 1;
    kill.destroyer = 2;
    Receive(0, Encode(kill), 101);
    Pump();
    EXPECT_EQ(ship.systems.hull, 0);
    EXPECT_TRUE(ship.systems.destroyed);
    // The host's own picture of the death and the victim's report are one kill.
    Run(2.0f);
    EXPECT_FALSE(ship.alive);
    EXPECT_EQ(game().GetPlayerScore(2), 1);
}

TEST_F(NetHost, AShipChangeIsEchoedToEveryoneAndWaitsForTheNextLife) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    capture->sent.clear();
    MsgShipChange change;
    change.slot = 1;
    change.shipType = 2;
    Receive(0, Encode(change), 2);
    Pump();
    // The new class is only noted as pending. The ship keeps class 0, with which Alice entered, so
    // it does not change in flight.
    EXPECT_EQ(game().ships[1].pendingClass, 2);
    EXPECT_EQ(game().ships[1].shipClass, 0);
    // The echo also goes back to the player who asked, so the sender learns of the change from the
    // host like the others.
    const auto echoes = SentTo<MsgShipChange>(0, NetMessageType::ShipChange);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].shipType, 2);
}

TEST_F(NetHost, TheMatchResultGoesToTheClientsAsSystemLinesThenTheClearedScores) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    // Different scores settle the places: 5 comes before 3. With equal scores the higher slot
    // would be listed first.
    ScoreTable::SetScore(0, 5);
    ScoreTable::SetScore(1, 3);
    capture->sent.clear();
    game().EndMatch(false);
    std::vector<std::string> texts;
    for (const auto& c : SentTo<MsgChat>(0, NetMessageType::Chat)) {
        // Sender -1 is no player's slot and marks a line from the game itself.
        EXPECT_EQ(c.senderSlot, -1);
        EXPECT_FALSE(c.raw);
        texts.push_back(c.text);
    }
    const std::vector<std::string> expected = {"*****************************",
                                               "1st Place: Hostess", "2nd Place: Alice",
                                               "****** GAME RESTARTING ******"};
    EXPECT_EQ(texts, expected);
    const auto scores = SentTo<MsgScores>(0, NetMessageType::Scores);
    ASSERT_EQ(scores.size(), 1u);
    // The places are worked out before the scores are cleared, and the message goes out after it,
    // so clients get zeros and not the final 5 and 3.
    EXPECT_EQ(scores[0].scores[0], 0);
    EXPECT_EQ(scores[0].scores[1], 0);
}

TEST_F(NetHost, NameChangesReachEveryoneThroughTheHost) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    capture->sent.clear();
    MsgNameChange change;
    change.slot = 1;
    std::snprintf(change.name, sizeof change.name, "Alicia");
    Receive(0, Encode(change), 2);
    Pump();
    // The host keeps the name in the player table and in the score row, and both must change
    // together.
    EXPECT_STREQ(GetPlayerTable().Name(1), "Alicia");
    EXPECT_STREQ(ScoreTable::GetRecord(1)->name, "Alicia");
    auto echoes = SentTo<MsgNameChange>(0, NetMessageType::NameChange);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_STREQ(echoes[0].name, "Alicia");

    // The host's own new call-sign.
    capture->sent.clear();
    // The host needs no packet to itself: the table holds the new name as soon as the call
    // returns, without a Pump, and the clients are told with slot 0.
    game().RequestNameChange("Hostile");
    EXPECT_STREQ(GetPlayerTable().Name(0), "Hostile");
    echoes = SentTo<MsgNameChange>(0, NetMessageType::NameChange);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].slot, 0);
}

TEST_F(NetHost, EndingTheGameTellsTheClientsTheHostIsEnding) {
    Host(false, 8);
    EnterPeer(0, "Alice");
    capture->sent.clear();
    // The request is just a flag; the next frame acts on it, sends the leave message and returns
    // the game to the title.
    game().endGameRequest = true;
    Frame();
    const auto leaving = SentTo<MsgLeaving>(0, NetMessageType::Leaving);
    ASSERT_FALSE(leaving.empty());
    EXPECT_EQ(leaving[0].hostEnding, 1);
    EXPECT_EQ(game().mode, GameModeTitle);
}

}  // namespace
