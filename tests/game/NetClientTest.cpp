// A client's side of a network game over a capture transport: joining, the host's answer,
// remote ships that appear, move and respawn, scores, and the ways a client leaves.
#include <gtest/gtest.h>

#include <string>

#include "core/Version.h"
#include "game/PickupList.h"
#include "game/ScoreTable.h"
#include "net/PlayerTable.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "ships/ShipData.h"
#include "tests/game/NetGameSupport.h"
#include "ui/ChatBox.h"

namespace {

// Each test plays the host by hand: messages are encoded and handed to the client with Receive,
// frames are run to process them, and SentTo reads back what the client sent.
class NetClient : public NetGameFixture {
protected:
    // Joined and linked, the entry request sent.
    void JoinAndRequest() {
        // A fatal failure inside a helper ends just that helper. The macro stops this function
        // too, so the state is not checked after a failed link.
        ASSERT_NO_FATAL_FAILURE(JoinAndLink(host));
        ASSERT_EQ(client->GetState(), MPClient::EntryRequested);
    }
    // A non-negative answer is the slot given to the client. The host's score of 4 goes in first
    // and the client's 2 second, so slot 0 would overwrite the 4; the tests use 1 and up.
    MsgGameSetup Accept(int slot) const {
        MsgGameSetup m = JoinAccept(1, {{100, 20, 30}, {0, 0, 1}, {0, 1, 0}});
        m.answer = static_cast<std::int16_t>(slot);
        m.scores[0] = 4;
        m.scores[slot] = 2;
        return m;
    }
    MsgPlayerInfo Info(int slot, const char* name, bool standalone = false) const {
        MsgPlayerInfo m;
        // snprintf cuts a long name to the message's field and still ends it with a null.
        std::snprintf(m.name, sizeof m.name, "%s", name);
        m.slot = static_cast<std::int16_t>(slot);
        m.shipType = 0;
        m.team = -1;
        m.standaloneServer = standalone;
        m.placement = {{-50, 0, 10}, {1, 0, 0}, {0, 1, 0}};
        return m;
    }
    // Filled in by JoinAndLink with the connection that stands for the host; -1 until then.
    int host = -1;
};

TEST_F(NetClient, AnAcceptedClientFliesItsSlotOnTheHostsBattlefield) {
    JoinAndRequest();
    EXPECT_EQ(game().mode, GameModeClient);
    EXPECT_EQ(game().localShip, -1);
    const auto requests = SentTo<MsgRequestEntry>(host, NetMessageType::RequestEntry);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0].name, "Joiner");
    EXPECT_EQ(requests[0].protocolVersion, GetProtocolVersion());
    // The message carries 16 bits of the checksum, so the expected value is cut down the same way
    // before comparing.
    EXPECT_EQ(requests[0].shipChecksum, static_cast<std::int16_t>(GetShipChecksum()));

    Receive(host, Encode(Accept(2)));
    Receive(host, Encode(Info(0, "Hostess")));
    Pump();

    EXPECT_EQ(client->GetState(), MPClient::InGame);
    EXPECT_EQ(game().localShip, 2);
    EXPECT_EQ(game().battlefieldNumber, 3);
    EXPECT_EQ(game().matchFlags, MatchFlagsFreeForAllGame);
    const Ship& own = game().ships[2];
    EXPECT_TRUE(own.alive);
    EXPECT_FALSE(own.remote);
    EXPECT_EQ(own.shipClass, 1);
    // Ship 0 may be absent or remote, but it must not be flown from here: the client owns slot 2
    // alone.
    EXPECT_FALSE(game().ships[0].alive && !game().ships[0].remote);
    EXPECT_EQ(game().menu.Screen(), MenuScreenNone);
    EXPECT_EQ(game().GetPlayerScore(2), 2);
    EXPECT_EQ(game().GetPlayerScore(0), 4);

    // The host's ship, mirrored.
    const Ship& hostShip = game().ships[0];
    EXPECT_TRUE(hostShip.alive);
    EXPECT_TRUE(hostShip.remote);
    EXPECT_FLOAT_EQ(hostShip.position.x, -50.0f);
    EXPECT_STREQ(GetPlayerTable().Name(0), "Hostess");
    // Other players have no connection of their own on a client; what concerns them arrives
    // through the host.
    EXPECT_EQ(GetPlayerTable().Entry(0)->connection, PlayerTable::kViaHost);
    EXPECT_STREQ(ScoreTable::GetRecord(0)->name, "Hostess");

    // Its updates blend it toward the host's picture; our own ship is ours alone.
    MsgShipUpdate u;
    u.ship = 0;
    u.placement = {{-40, 0, 10}, {1, 0, 0}, {0, 1, 0}};
    u.shields = 5;
    u.hull = 7;
    // The last argument is the message's sequence number, which is kept per ship. Ship 0 ends at
    // 10, while the update for the client's own ship is dropped: its number stays 0 and its hull
    // does not become 7.
    Receive(host, Encode(u), 10);
    MsgShipUpdate mine = u;
    mine.ship = 2;
    Receive(host, Encode(mine), 11);
    Frame();
    EXPECT_EQ(game().lastNetSequence[0], 10u);
    EXPECT_EQ(hostShip.systems.hull, 7);
    EXPECT_EQ(game().lastNetSequence[2], 0u);
    EXPECT_NE(own.systems.hull, 7);
}

TEST_F(NetClient, TheScoreListAndTheChatBoxAtTheTopRightShowOnceTheHostTakesTheClientIn) {
    Overlay overlay;
    ChatBox chat;
    game().overlay = &overlay;
    game().chatBox = &chat;
    JoinAndRequest();
    // Joining starts a match of no kind yet, without a list.
    EXPECT_FALSE(overlay.ScoreListVisible());
    Receive(host, Encode(Accept(2)));
    Receive(host, Encode(Info(0, "Hostess")));
    Pump();
    EXPECT_TRUE(overlay.ScoreListVisible());
    EXPECT_EQ(ScoreList::RankedCount(), 2);
    EXPECT_STREQ(ScoreList::RankText(1), "1: Hostess   4");
    EXPECT_STREQ(ScoreList::RankText(2), "2: Joiner   2");
    // Two fifths of the screen in whole pixels. A width of 640, for example, would give a box 256
    // wide that starts at x 383, one pixel short of the right edge.
    const int width = ScreenWidth * 2 / 5;
    EXPECT_EQ(chat.X(), ScreenWidth - width - 1);
    EXPECT_EQ(chat.Y(), 0);
    EXPECT_EQ(chat.Width(), width);
    EXPECT_EQ(chat.Height(), ScreenHeight / 5);
    // Both objects are locals of this test, so the game's pointers are cleared before they go out
    // of scope.
    game().overlay = nullptr;
    game().chatBox = nullptr;
}

TEST_F(NetClient, ATeamGameSetsUpTheTeamsAndASecondAnswerChangesNothing) {
    // The wish has to be in the menu before joining, because it travels inside the entry request.
    game().menu.team = 1;
    JoinAndRequest();
    EXPECT_EQ(SentTo<MsgRequestEntry>(host, NetMessageType::RequestEntry)[0].teamWish, 1);
    MsgGameSetup setup = Accept(3);
    setup.teamGame = true;
    setup.team = 1;
    Receive(host, Encode(setup));
    Frame();
    EXPECT_EQ(game().matchFlags, MatchFlagsTeamGame);
    EXPECT_EQ(game().ships[3].team, 1);

    // Only a client waiting for its answer takes one.
    MsgGameSetup again = Accept(5);
    again.battlefield = 6;
    Receive(host, Encode(again), 2);
    Frame();
    EXPECT_EQ(game().localShip, 3);
    EXPECT_EQ(game().battlefieldNumber, 3);
    EXPECT_FALSE(game().ships[5].alive);
}

TEST_F(NetClient, PickupsFollowTheHost) {
    JoinAndRequest();
    MsgGameSetup setup = Accept(1);
    setup.pickups.count = 32;  // a full block is taken whole
    for (int i = 0; i < 32; ++i) {
        // Entry 5 gets type 101. Types above 100 mark a pickup that is not there, so it must come
        // out inactive while entry 3 is active with type 3.
        setup.pickups.entries[i].type = static_cast<std::uint8_t>(i == 5 ? 101 : i % 10);
        setup.pickups.entries[i].position = {static_cast<float>(i), 0, 0};
    }
    Receive(host, Encode(setup));
    Pump();
    EXPECT_EQ(PickupList::Count(), 32);
    EXPECT_TRUE(PickupList::IsActive(3));
    EXPECT_EQ(PickupList::GetType(3), 3);
    EXPECT_FALSE(PickupList::IsActive(5));
    EXPECT_FLOAT_EQ(PickupList::GetPosition(31)->position.x, 31.0f);

    struct Case {
        int ship;
        std::uint8_t type;
        bool activeAfter;
    };
    // Taken by ship 1, then back, then gone again with a type above 100.
    for (const Case c : {Case{1, 2, false}, Case{-1, 2, true}, Case{-1, 150, false}}) {
        SCOPED_TRACE(c.ship);
        MsgPickupEvent e;
        e.pickup = 3;
        e.entry.type = c.type;
        e.entry.position = {7, 8, 9};
        e.ship = static_cast<std::int16_t>(c.ship);
        Receive(host, Encode(e), 5);
        Pump();
        EXPECT_EQ(PickupList::IsActive(3), c.activeAfter);
        EXPECT_FLOAT_EQ(PickupList::GetPosition(3)->position.y, 8.0f);
    }
}

TEST_F(NetClient, AStandaloneHostShowsNoShip) {
    JoinAndRequest();
    Receive(host, Encode(Accept(1)));
    Receive(host, Encode(Info(0, "ServerOne", true)));
    Frame();
    EXPECT_FALSE(game().ships[0].alive);
    // The standalone host still holds slot 0, but as a ship waiting to respawn, so nothing is
    // shown flying there.
    EXPECT_TRUE(game().ships[0].awaitingRespawn);
}

TEST_F(NetClient, ARefusalSaysWhyAndLeaves) {
    struct Case {
        std::int16_t answer;
    };
    // Every round joins again with the same client, so a refusal must also leave it idle and ready
    // for another attempt.
    for (const Case c : {Case{kEntryGameFull}, Case{kEntryMismatch}, Case{kEntryBanned}}) {
        SCOPED_TRACE(c.answer);
        JoinAndRequest();
        MsgGameSetup refusal;
        refusal.answer = c.answer;
        Receive(host, Encode(refusal));
        Frame();
        EXPECT_EQ(client->GetState(), MPClient::Idle);
        EXPECT_NE(game().matchFlags & MatchFlagOver, 0u);
        EXPECT_FALSE(game().menu.networkChoice);
        EXPECT_EQ(game().localShip, -1);
        // The next frame ends the network game.
        EXPECT_TRUE(game().endGameRequest);
        Frame();
        EXPECT_EQ(game().mode, GameModeTitle);
        // Dropped so that the next round finds just its own connection attempt in the capture.
        capture->connects.clear();
    }
}

TEST_F(NetClient, TheHostEndingTheGameEndsItHere) {
    JoinAndRequest();
    Receive(host, Encode(Accept(1)));
    Frame();
    ASSERT_EQ(client->GetState(), MPClient::InGame);
    MsgLeaving leaving;
    leaving.slot = 0;
    leaving.hostEnding = 1;
    Receive(host, Encode(leaving), 5);
    // What was queued behind the notice is met inside the leave sequence.
    Receive(host, Encode(Info(4, "Late")), 6);
    MsgShipUpdate u;
    u.ship = 4;
    u.placement = {{1, 2, 3}, {0, 0, 1}, {0, 1, 0}};
    u.hull = 5;
    Receive(host, Encode(u), 7);
    Frame();
    EXPECT_EQ(client->GetState(), MPClient::Idle);
    EXPECT_EQ(GetPlayerTable().CountInUse(), 0);
    EXPECT_TRUE(game().endGameRequest);
    // Our own leaving notice went to the host.
    EXPECT_FALSE(SentTo<MsgLeaving>(host, NetMessageType::Leaving).empty());
}

TEST_F(NetClient, RespawnsScoresAndDepartures) {
    JoinAndRequest();
    Receive(host, Encode(Accept(1)));
    Receive(host, Encode(Info(3, "Bot")));
    Frame();
    Ship& bot = game().ships[3];
    ASSERT_TRUE(bot.alive);

    // A respawn of a living ship changes nothing; of a dead one it sets it up anew.
    MsgRespawn r;
    r.ship = 3;
    // The bot joined with ship type 0, so the class tells whether the respawn was applied: still 0
    // while it lives, 1 after it has died.
    r.shipType = 1;
    r.placement = {{5, 6, 7}, {0, 0, 1}, {0, 1, 0}};
    Receive(host, Encode(r), 6);
    Frame();
    EXPECT_EQ(bot.shipClass, 0);
    // The death is written into the ship directly, and the same respawn message is then sent again
    // with the next sequence number.
    bot.alive = false;
    bot.exploding = true;
    Receive(host, Encode(r), 7);
    Pump();
    EXPECT_TRUE(bot.alive);
    EXPECT_FALSE(bot.exploding);
    EXPECT_EQ(bot.shipClass, 1);
    EXPECT_FLOAT_EQ(bot.position.y, 6.0f);

    MsgScores s;
    s.scores[3] = 9;
    Receive(host, Encode(s), 8);
    Frame();
    EXPECT_EQ(game().GetPlayerScore(3), 9);

    Receive(host, Encode(MsgPlayerLeft{3}), 9);
    Frame();
    // A departure has to clear three places: the ship, the player table and the score record.
    EXPECT_FALSE(bot.InPlay());
    EXPECT_FALSE(GetPlayerTable().IsInUse(3));
    EXPECT_FALSE(ScoreTable::GetRecord(3)->active);
    // A client never hands the slot to an AI pilot itself.
    EXPECT_FALSE(bot.aiControlled);
}

}  // namespace
