/*
 * Checks a player table of 32 slots by filling it through SetPlayer and reading it back by slot,
 * by connection and by link. The fixture runs the timer on a hand-moved clock, so stored times are
 * predictable, and gives the table a recorder that notes the score rows it starts. A fresh table
 * is cleared before the body of each test runs.
 */
#include "net/PlayerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Timer.h"
#include "platform/clock/TestClock.h"

namespace {

struct RecordingRows : PlayerScoreRows {
    std::vector<std::pair<int, std::string>> started;
    void StartPlayerRow(int slot, const char* name) override { started.emplace_back(slot, name); }
};

class PlayerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimerClock(&clock);
        table.SetScoreRows(&rows);
        // The recorder is already attached here, so a row started by the clearing would upset the
        // row counts in the tests.
        table.ClearAll();
    }
    // The timer holds the address of a fixture member, so it must let go before that member is
    // destroyed.
    void TearDown() override { SetTimerClock(nullptr); }

    platform::TestClock clock;
    RecordingRows rows;
    PlayerTable table;
};

TEST_F(PlayerTableTest, SetPlayerFillsTheSlotAndStartsItsScoreRow) {
    TimerAbsoluteSeconds();                      // the timer's origin
    // 36000001000000 ns is 36000.001 s. Floats near 36000 lie about 0.004 apart, so one would lose
    // the millisecond and miss the 1e-6 tolerance.
    clock.AdvanceNanoseconds(36000001000000LL);  // ten hours and a millisecond
    EXPECT_EQ(table.SetPlayer("Viper", 5, 3, false, 9), 5);
    const PlayerEntry* e = table.Entry(5);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "Viper");
    EXPECT_EQ(e->connection, 3);
    EXPECT_EQ(e->incarnation, 9u);
    EXPECT_TRUE(table.IsInUse(5));
    // Seconds since start, kept as a double: ten hours in, a millisecond still shows.
    EXPECT_NEAR(e->lastHeard, 36000.001, 1e-6);
    ASSERT_EQ(rows.started.size(), 1u);
    EXPECT_EQ(rows.started[0], std::make_pair(5, std::string("Viper")));
}

TEST_F(PlayerTableTest, RefusedSetPlayerChangesNothing) {
    ASSERT_EQ(table.SetPlayer("Owner", 4, 1, false), 4);
    // Drops the row started for Owner, so the empty check at the end sees only what the refused
    // calls did.
    rows.started.clear();
    struct Case {
        const char* what;
        int slot;
        bool force;
    };
    // Both out-of-range cases pass force, showing that it overrides an occupied slot but not the
    // range; slot 4 is refused only because force is off.
    const Case cases[] = {{"slot 32", 32, true}, {"slot -1", -1, true}, {"in use", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.SetPlayer("Intruder", c.slot, 7, c.force), -1);
    }
    EXPECT_STREQ(table.Name(4), "Owner");
    EXPECT_EQ(table.Entry(4)->connection, 1);
    EXPECT_EQ(table.CountInUse(), 1);
    EXPECT_TRUE(rows.started.empty());
    EXPECT_EQ(table.Entry(32), nullptr);
    EXPECT_STREQ(table.Name(40), "");
}

TEST_F(PlayerTableTest, ForceOverwritesAndRestartsTheScoreRow) {
    table.SetPlayer("First", 2, 1, false);
    EXPECT_EQ(table.SetPlayer("Second", 2, -1, true), 2);
    EXPECT_STREQ(table.Name(2), "Second");
    EXPECT_EQ(table.Entry(2)->connection, -1);
    ASSERT_EQ(rows.started.size(), 2u);
    EXPECT_EQ(rows.started[1].second, "Second");
}

TEST_F(PlayerTableTest, NamesAreCutTo31Characters) {
    const std::string forty(40, 'n');
    table.SetPlayer(forty.c_str(), 0, -1, false);
    EXPECT_EQ(std::string(table.Name(0)), std::string(31, 'n'));
    table.SetName(0, "Short");
    EXPECT_STREQ(table.Name(0), "Short");
    table.SetName(0, forty.c_str());
    EXPECT_EQ(std::string(table.Name(0)), std::string(31, 'n'));
    table.SetName(0, nullptr);
    EXPECT_STREQ(table.Name(0), "");
    table.SetName(32, "Nobody");  // ignored
    // The one row comes from SetPlayer; renaming through SetName starts none.
    EXPECT_EQ(rows.started.size(), 1u);
}

TEST_F(PlayerTableTest, FindByConnectionSeesOnlyInUseEntries) {
    // Host and Bot share a connection, and the freed Host has the lower slot: a search that
    // ignored the in-use state would return 0 instead of 7.
    table.SetPlayer("Host", 0, PlayerTable::kOwnConnection, false);
    table.SetPlayer("Bot", 7, PlayerTable::kOwnConnection, false);
    table.SetPlayer("Client", 3, 5, false);
    table.SetPlayer("Gone", 9, 6, false);
    table.Free(9);
    table.Free(0);
    struct Case {
        std::int32_t connection;
        int slot;
    };
    // The freed host entry keeps its stored -1, but only the bot's in-use entry matches.
    const Case cases[] = {{-1, 7}, {5, 3}, {6, -1}, {-2, -1}, {31, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.FindByConnection(c.connection), c.slot) << c.connection;
    }
    EXPECT_EQ(table.CountInUse(), 2);
}

TEST_F(PlayerTableTest, FindByLinkTellsLinksOfOneIndexApart) {
    // The last argument is the link number, stored as the entry's incarnation. A stored 7 matches
    // only 7, while a stored 0 matches whatever number is asked for.
    table.SetPlayer("Old", 4, 2, false, 7);
    table.SetPlayer("Any", 5, 3, false, 0);
    EXPECT_EQ(table.FindByLink(2, 7), 4);
    EXPECT_EQ(table.FindByLink(2, 8), -1);  // a newer link on peer 2
    EXPECT_EQ(table.FindByLink(3, 99), 5);  // recorded without a link number
    table.Free(4);
    EXPECT_EQ(table.FindByLink(2, 7), -1);
}

TEST_F(PlayerTableTest, ClearFreesEverySlot) {
    // Each slot gets its own number as connection, so the lookups after Clear cover every stored
    // value, 0 to 31.
    for (int slot = 0; slot < PlayerTable::kSlotCount; ++slot) {
        ASSERT_EQ(table.SetPlayer("p", slot, slot, false), slot);
    }
    EXPECT_EQ(table.CountInUse(), 32);
    table.Clear();
    EXPECT_EQ(table.CountInUse(), 0);
    for (int c = -2; c < 32; ++c) EXPECT_EQ(table.FindByConnection(c), -1) << c;
    // A cleared slot takes a player without force.
    EXPECT_EQ(table.SetPlayer("again", 3, 4, false), 3);
}

TEST_F(PlayerTableTest, LastHeardIsSetPerSlot) {
    table.SetPlayer("a", 1, 0, false);
    // 19.9 has no exact binary form, so a detour through float would fail the double comparison.
    table.SetLastHeard(1, 19.9);
    EXPECT_DOUBLE_EQ(table.Entry(1)->lastHeard, 19.9);
    table.SetLastHeard(-1, 5.0);  // ignored
    table.SetLastHeard(32, 5.0);
    EXPECT_EQ(PlayerTable::SlotOfShip(17), 17);
}

}  // namespace
