/*
 * Checks loading and saving of the options file, and the unlock record kept in its ldata line.
 * Most cases go through LoadFrom, which writes a text, loads it into a fresh PlayerOptions and
 * returns the result, while Read fetches the file's bytes for comparison. ShipOk is handed to the
 * loader as its ship check, so what becomes of preferred_ship depends on the ldata text of the
 * same file. All file access uses relative names, so a test declares its ScopedWorkDir before it
 * touches a file.
 */
#include "ui/PlayerOptions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"
#include "ui/UnlockRecord.h"

namespace {

// Classes 0..5 are loaded and playable; the unlock record decides for 3..5.
bool ShipOk(int shipClass, const std::string& record) {
    // IsLocked is expected to be false for classes 6 and 7, so the range test, not the record, has
    // to refuse classes that are not loaded.
    return shipClass >= 0 && shipClass < 6 && !UnlockRecord::IsLocked(record, shipClass);
}

std::string Read() {
    return ReadBytes(PlayerOptions::FileName);
}

PlayerOptions LoadFrom(const std::string& text) {
    WriteBytes(PlayerOptions::FileName, text);
    // Starting from a fresh object means a key missing from the text shows its default, not a
    // value left by an earlier case.
    PlayerOptions options;
    LoadPlayerOptions(options, PlayerOptions::FileName, ShipOk);
    return options;
}

}  // namespace

TEST(PlayerOptionsTest, AFirstRunWritesEveryKeyInOrder) {
    ScopedWorkDir dir("options");
    PlayerOptions options;
    // False only says there was no file to read; the options are still filled in and the file is
    // created, as the next checks show.
    EXPECT_FALSE(LoadPlayerOptions(options, PlayerOptions::FileName, ShipOk));
    EXPECT_EQ(Read(),
              "name:Player\nserver:127.0.0.1\npreferred_ship:0\npreferred_paint:0\n"
              "difficulty:0\npreferred_team:0\nldata:" +
                  UnlockRecord::Initial() +
                  "\nmaxships:8\nmaxscoreidx:3\nuseBots:1\ncontinuousServer:1\n");
    EXPECT_EQ(options.name, "Player");
    // The first run sets 0, although a fresh PlayerOptions starts at 1, which the out-of-range
    // difficulty case below relies on.
    EXPECT_EQ(options.difficulty, 0);
    EXPECT_TRUE(options.useBots);
    EXPECT_TRUE(options.continuousServer);
    EXPECT_EQ(options.scoreGoalIndex, 3);
}

TEST(PlayerOptionsTest, ValuesAreHeldToTheirRanges) {
    ScopedWorkDir dir("options");
    // The argument is a set of unlocked classes, and 1 frees class 3 while 4 stays locked. A case
    // that needs another record must not use this prefix.
    const std::string ldata = "ldata:" + UnlockRecord::Encode(1) + "\n";  // class 3 unlocked
    struct Case {
        const char* what;
        std::string file;
        // A plain function pointer accepts only lambdas without captures, so a check can look at
        // nothing but the options it is given.
        void (*check)(const PlayerOptions&);
    };
    // Numbers outside their range fall back to a default and are not moved to the nearest limit:
    // maxships 2 and 33 both give 8, while 32 is kept. Over-long strings are cut instead. A bad
    // difficulty changes nothing, so the fresh object's 1 remains.
    const Case cases[] = {
        {"keys in any case", ldata + "MAXSHIPS:16\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.maxPlayers, 16); }},
        {"too few players", ldata + "maxships:2\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.maxPlayers, 8); }},
        {"too many players", ldata + "maxships:33\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.maxPlayers, 8); }},
        {"most players", ldata + "maxships:32\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.maxPlayers, 32); }},
        {"bots off by 0", ldata + "useBots:0\n",
         [](const PlayerOptions& o) { EXPECT_FALSE(o.useBots); }},
        {"bots off by false", ldata + "useBots:false\ncontinuousServer:0\n",
         [](const PlayerOptions& o) {
             EXPECT_FALSE(o.useBots);
             EXPECT_FALSE(o.continuousServer);
         }},
        {"bots on by yes", ldata + "useBots:yes\n",
         [](const PlayerOptions& o) { EXPECT_TRUE(o.useBots); }},
        {"absent switches are on", ldata,
         [](const PlayerOptions& o) {
             EXPECT_TRUE(o.useBots);
             EXPECT_TRUE(o.continuousServer);
             EXPECT_EQ(o.scoreGoalIndex, 3);
         }},
        {"score goal in range", ldata + "maxscoreidx:0\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.scoreGoalIndex, 0); }},
        {"score goal out of range", ldata + "maxscoreidx:6\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.scoreGoalIndex, 3); }},
        {"team Bravo", ldata + "preferred_team:1\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.team, 1); }},
        {"no third team", ldata + "preferred_team:2\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.team, 0); }},
        {"name cut to 32", ldata + "name:" + std::string(40, 'n') + "\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.name, std::string(32, 'n')); }},
        {"server cut to 255", ldata + "server:" + std::string(300, 's') + "\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.server.size(), 255u); }},
        {"difficulty read", ldata + "difficulty:2\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.difficulty, 2); }},
        {"difficulty out of range leaves the current one", ldata + "difficulty:7\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.difficulty, 1); }},
        {"unlocked ship kept", ldata + "preferred_ship:3\npreferred_paint:2\n",
         [](const PlayerOptions& o) {
             EXPECT_EQ(o.preferredShip, 3);
             EXPECT_EQ(o.paint, 2);
         }},
        {"locked ship refused", ldata + "preferred_ship:4\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.preferredShip, 0); }},
        {"unloaded ship refused", ldata + "preferred_ship:9\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.preferredShip, 0); }},
        {"record that does not decode", "ldata:nonsense\npreferred_ship:3\n",
         [](const PlayerOptions& o) {
             // The unreadable record is replaced by the initial one, in which class 3 is locked,
             // so the wish for ship 3 falls back to 0.
             EXPECT_EQ(o.unlockRecord, UnlockRecord::Initial());
             EXPECT_EQ(o.preferredShip, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(LoadFrom(c.file));
    }
}

TEST(PlayerOptionsTest, AFileWithoutTheRecordIsRewrittenWithWhatItHeld) {
    ScopedWorkDir dir("options");
    // Without an ldata line the load supplies the initial record and writes the whole file again:
    // the four values given here survive and the other keys get their defaults. Index 5 is still
    // in range, whereas 6 was refused above.
    const PlayerOptions o = LoadFrom("name:Ace\nmaxships:16\nmaxscoreidx:5\nuseBots:0\n");
    EXPECT_EQ(o.unlockRecord, UnlockRecord::Initial());
    EXPECT_EQ(Read(),
              "name:Ace\nserver:127.0.0.1\npreferred_ship:0\npreferred_paint:0\n"
              "difficulty:0\npreferred_team:0\nldata:" +
                  UnlockRecord::Initial() +
                  "\nmaxships:16\nmaxscoreidx:5\nuseBots:0\ncontinuousServer:1\n");
    // With the record present the file is only read.
    const std::string kept = "ldata:" + UnlockRecord::Initial() + "\nname:Ace\n";
    // The text has its keys out of the usual order and lacks most of them, so any rewrite would
    // change its bytes.
    LoadFrom(kept);
    EXPECT_EQ(Read(), kept);
}

TEST(PlayerOptionsTest, AnUnlockSurvivesTheFile) {
    ScopedWorkDir dir("options");
    PlayerOptions options;
    LoadPlayerOptions(options, PlayerOptions::FileName, ShipOk);
    // The loop goes on to 6 and 7, beyond the playable classes, to show that the record does not
    // call them locked.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(UnlockRecord::IsLocked(options.unlockRecord, c), c >= 3 && c <= 5) << c;
    // Unlock returns a new record and has to be assigned. Without this step the reload would
    // refuse ship 4 through ShipOk and give 0.
    options.unlockRecord = UnlockRecord::Unlock(options.unlockRecord, 4);
    options.preferredShip = 4;
    options.team = 1;
    // Stops the test on failure, since the checks below would otherwise read the file left by the
    // first load.
    ASSERT_TRUE(SavePlayerOptions(options, PlayerOptions::FileName));
    PlayerOptions again;
    LoadPlayerOptions(again, PlayerOptions::FileName, ShipOk);
    EXPECT_EQ(again.unlockRecord, options.unlockRecord);
    EXPECT_FALSE(UnlockRecord::IsLocked(again.unlockRecord, 4));
    EXPECT_TRUE(UnlockRecord::IsLocked(again.unlockRecord, 3));
    EXPECT_TRUE(UnlockRecord::IsLocked(again.unlockRecord, 5));
    EXPECT_EQ(again.preferredShip, 4);
    EXPECT_EQ(again.team, 1);
}

TEST(PlayerOptionsTest, EveryUnlockSetHasItsOwnShortRecord) {
    // Three lockable classes give 2 x 2 x 2 = 8 sets, and the index is the mask itself.
    std::string seen[8];
    for (int mask = 0; mask < 8; ++mask) {
        const std::string record = UnlockRecord::Encode(mask);
        EXPECT_LE(record.size(), 10u);
        // The cast matters because isalnum is undefined for negative char values.
        for (char ch : record) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << record;
        // No mask is -1, so a Decode that returns true without storing a result is caught.
        int decoded = -1;
        ASSERT_TRUE(UnlockRecord::Decode(record, decoded));
        EXPECT_EQ(decoded, mask);
        // Comparing with the earlier records only is enough: by the last mask each pair has been
        // compared once.
        for (int other = 0; other < mask; ++other) EXPECT_NE(seen[other], record);
        seen[mask] = record;
    }
    int mask = 0;
    EXPECT_FALSE(UnlockRecord::Decode("", mask));
    // One character too many must be refused, so Decode may not accept a valid beginning and
    // ignore the rest.
    EXPECT_FALSE(UnlockRecord::Decode(seen[0] + "x", mask));
    // Unlocking is one-way and ignores classes that never lock.
    EXPECT_EQ(UnlockRecord::Unlock(seen[7], 3), seen[7]);
    EXPECT_EQ(UnlockRecord::Unlock(seen[0], 1), seen[0]);
}

TEST(PlayerOptionsTest, AnUnwritableFileIsNotReported) {
    ScopedWorkDir dir("options");
    PlayerOptions options;
    // Saving does not create the missing folder; the failure comes back as false.
    EXPECT_FALSE(SavePlayerOptions(options, "no-such-folder/player.opt"));
}
