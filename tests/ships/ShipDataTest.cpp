/*
 * Tests the ship class table from text file to use in the game. Class files are written to a
 * scratch folder, LoadShipList or LoadShipFile parses them into the global ShipData array, and the
 * tests then read records, checksums and the functions that pick a class. ShipData and
 * ShipDataCount are shared by the whole process, so the fixture clears them before and after each
 * test. The last test leaves the scratch folder and loads the real game data, where it checks that
 * the classes are usable and the specials are covered. Difficulty, another global, is tested
 * alongside.
 */
#include "ships/ShipData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "ships/Difficulty.h"
#include "ships/SpecialAbility.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A scratch game folder with a "shipdata" folder; the table starts empty.
class ShipDataTest : public ::testing::Test {
protected:
    ShipDataTest() {
        // folder_ is a member and so is constructed before this body runs; the relative path
        // therefore lands in the scratch folder.
        std::filesystem::create_directory("shipdata");
        ClearShipData();
    }
    ~ShipDataTest() override { ClearShipData(); }

    static void WriteClass(const std::string& file, const std::string& text) {
        ScratchFolder::Write("shipdata/" + file, text);
    }
    static void WriteList(const std::string& text) {
        ScratchFolder::Write("shipdata/shiplist.txt", text);
    }
    // Loads one class file with the given text into record 0 and answers the record.
    static const ShipDataRecord& LoadOne(const std::string& text) {
        WriteClass("one.txt", text);
        // The file is written with a slash and loaded with a backslash, so the loader has to
        // accept that form. EXPECT is used because the fatal ASSERT macros do not compile in a
        // function that returns a value.
        EXPECT_TRUE(LoadShipFile(0, "shipdata\\one.txt"));
        // The reference points into the global table, so the next LoadOne changes what an earlier
        // reference shows.
        return ShipData[0];
    }
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < ShipDataCount; ++i) names.emplace_back(ShipData[i].ShipName);
        return names;
    }

    ScratchFolder folder_;
};

TEST_F(ShipDataTest, ClassListLines) {
    // The list file, the class files present (each named after its file), and the classes
    // loaded in index order.
    const struct {
        // A line of fewer than three characters ends the list: "abc" is read, "xy" stops it, and
        // c.txt is never reached. With CR LF, "xy" still stops it, so the carriage return does not
        // count as a third character. For a missing file no gap is left: b.txt moves up to index
        // 1.
        const char* what;
        std::string list;
        std::vector<std::string> files;
        std::vector<std::string> loaded;
    } cases[] = {
        {"one name a line",
         "a.txt\nb.txt\nc.txt\n",
         {"a.txt", "b.txt", "c.txt"},
         {"a.txt", "b.txt", "c.txt"}},
        {"an empty third line ends the list",
         "a.txt\nb.txt\n\nc.txt\n",
         {"a.txt", "b.txt", "c.txt"},
         {"a.txt", "b.txt"}},
        {"three characters and a line end do not end it, two do",
         "abc\nxy\nc.txt\n",
         {"abc", "xy", "c.txt"},
         {"abc"}},
        {"CR LF reads as LF",
         "a.txt\r\nb.txt\r\nxy\r\nc.txt\r\n",
         {"a.txt", "b.txt", "xy", "c.txt"},
         {"a.txt", "b.txt"}},
        {"the last name needs no line end", "a.txt\nb.txt", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}},
        {"a missing file is skipped and its index reused",
         "a.txt\ngone.txt\nb.txt\n",
         {"a.txt", "b.txt"},
         {"a.txt", "b.txt"}},
        {"an empty list", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt so that a class file from an earlier case cannot be found. The
        // table is not cleared here, so LoadShipList itself has to start over; the empty list at
        // the end relies on that.
        std::filesystem::remove_all("shipdata");
        std::filesystem::create_directory("shipdata");
        for (const std::string& file : c.files) WriteClass(file, "ShipName: " + file + "\n");
        WriteList(c.list);
        LoadShipList();
        EXPECT_EQ(LoadedNames(), c.loaded);
    }
}

TEST_F(ShipDataTest, ThirtyThreeNamesGiveThirtyTwoClasses) {
    std::string list;
    // One name more than the table holds: class0 to class31 fill it and class32 is dropped without
    // disturbing the last record.
    for (int i = 0; i < 33; ++i) {
        const std::string name = "class" + std::to_string(i) + ".txt";
        WriteClass(name, "ShipName: " + name + "\n");
        list += name + "\n";
    }
    WriteList(list);
    LoadShipList();
    ASSERT_EQ(ShipDataCount, 32);
    EXPECT_STREQ(ShipData[31].ShipName, "class31.txt");
}

TEST_F(ShipDataTest, NoListFileLoadsNoClasses) {
    // A class file alone is not enough, since classes are found through the list. The empty table
    // has checksum 0.
    WriteClass("a.txt", "ShipName: A\n");
    LoadShipList();
    EXPECT_EQ(ShipDataCount, 0);
    EXPECT_EQ(GetShipChecksum(), 0);
}

TEST_F(ShipDataTest, ReadsEveryKey) {
    // The keys keep the mixed case that the files use, such as "class", "shieldMax" and "MaxAB".
    // Each value is distinct enough to show a field filled from the wrong key.
    const ShipDataRecord& r = LoadOne(
        "ShipName: Tigershark\n"
        "ShipModelFile: tshark.ms3d\n"
        "Texture: MS_Models/skin.bmp\n"
        "class: 2\n"
        "playable: true\n"
        "BossShip: 7\n"
        "GunType: 3\n"
        "GunCycle: true\n"
        "NumGunPorts: 3\n"
        "Gunport1Pos: 1, 2, 3\n"
        "Gunport2Pos: -1.5, 0.25, 8\n"
        "Gunport3Pos: 0, 0, -2\n"
        "Gunport4Pos: 4, 5, 6\n"
        "NumEngines: 2\n"
        "Engine1Pos: 0.5, 0, -7\n"
        "Engine2Pos: -0.5, 0, -7\n"
        "HealthMax: 270\n"
        "shieldMax: 200\n"
        "shieldRegen: 8\n"
        "Mass: 20.0\n"
        "MaxThrust: 48.0\n"
        "MaxAB: 105.0\n"
        "ManeuverThrust: 0.5\n"
        "MaxVelocity: 195.0\n"
        "MaxAngular: 1\n"
        "spacedrag: 0.1\n"
        "SpaceAngularDrag: 0.15\n"
        "CockpitPosition: 0, 1.3, 2.8\n"
        "desc: A fast hunter.\n");
    EXPECT_STREQ(r.ShipName, "Tigershark");
    EXPECT_STREQ(r.ShipModelFile, "tshark.ms3d");
    EXPECT_STREQ(r.Texture, "MS_Models/skin.bmp");
    EXPECT_EQ(r.pilotClass, 2);
    EXPECT_TRUE(r.playable);
    EXPECT_EQ(r.BossShip, 7);
    EXPECT_EQ(r.GunType, 3);
    EXPECT_TRUE(r.GunCycle);
    EXPECT_EQ(r.NumGunPorts, 3);
    EXPECT_EQ(r.Gunport1Pos, platform::Vec3(1, 2, 3));
    EXPECT_EQ(r.Gunport2Pos, platform::Vec3(-1.5f, 0.25f, 8));
    EXPECT_EQ(r.Gunport3Pos, platform::Vec3(0, 0, -2));
    // NumGunPorts is 3, yet the fourth position is stored: positions are read whatever the count
    // says.
    EXPECT_EQ(r.Gunport4Pos, platform::Vec3(4, 5, 6));
    EXPECT_EQ(r.NumEngines, 2);
    EXPECT_EQ(r.Engine1Pos, platform::Vec3(0.5f, 0, -7));
    EXPECT_EQ(r.Engine2Pos, platform::Vec3(-0.5f, 0, -7));
    EXPECT_EQ(r.HealthMax, 270);
    EXPECT_EQ(r.shieldMax, 200);
    EXPECT_EQ(r.shieldRegen, 8);
    EXPECT_EQ(r.Mass, 20.0f);
    EXPECT_EQ(r.MaxThrust, 48.0f);
    EXPECT_EQ(r.MaxAB, 105.0f);
    // The two turn constants are stored multiplied by pi.
    EXPECT_EQ(r.ManeuverThrust, 0.5f * platform::kPi);
    EXPECT_EQ(r.MaxAngular, 3.1415927f);
    EXPECT_EQ(r.MaxVelocity, 195.0f);
    EXPECT_EQ(r.spacedrag, 0.1f);
    EXPECT_EQ(r.SpaceAngularDrag, 0.15f);
    EXPECT_EQ(r.CockpitPosition, platform::Vec3(0, 1.3f, 2.8f));
    EXPECT_STREQ(r.desc, "A fast hunter.");
}

TEST_F(ShipDataTest, MissingKeys) {
    // Both calls load into record 0 without clearing it in between, so what remains afterwards
    // shows which fields a load overwrites when their key is absent.
    LoadOne(
        "ShipName: Old\nShipModelFile: old.ms3d\nTexture: old.bmp\ndesc: Old text\n"
        "GunType: 5\nplayable: yes\nEngine1Pos: 1, 2, 3\n");
    // A second file into the same record: texts other than the skin and vectors stay,
    // numbers and flags fall back to 0 and false, the skin becomes empty.
    const ShipDataRecord& r = LoadOne("HealthMax: 50\n");
    EXPECT_STREQ(r.ShipName, "Old");
    EXPECT_STREQ(r.ShipModelFile, "old.ms3d");
    EXPECT_STREQ(r.desc, "Old text");
    EXPECT_STREQ(r.Texture, "");
    EXPECT_EQ(r.Engine1Pos, platform::Vec3(1, 2, 3));
    EXPECT_EQ(r.GunType, 0);
    EXPECT_FALSE(r.playable);
    EXPECT_EQ(r.HealthMax, 50);
    EXPECT_EQ(r.Mass, 0.0f);
}

TEST_F(ShipDataTest, UnreadableFileLeavesTheRecord) {
    LoadOne("ShipName: Kept\n");
    EXPECT_FALSE(LoadShipFile(0, "shipdata\\absent.txt"));
    // The file one.txt exists from the call above, so these two loads fail on the index alone.
    // Valid indexes run from 0 to kMaxShipClasses - 1.
    EXPECT_FALSE(LoadShipFile(kMaxShipClasses, "shipdata\\one.txt"));
    EXPECT_FALSE(LoadShipFile(-1, "shipdata\\one.txt"));
    EXPECT_STREQ(ShipData[0].ShipName, "Kept");
}

TEST_F(ShipDataTest, PlayableForms) {
    // A word beginning with f in either case and 0 read as false, while yes, 1 and true read as
    // true. The empty text stands for a missing key.
    const struct {
        const char* line;
        bool playable;
    } cases[] = {
        {"playable: False\n", false},
        {"playable: 0\n", false},
        {"playable: f\n", false},
        {"playable: yes\n", true},
        {"playable: 1\n", true},
        {"playable: true\n", true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadOne(c.line).playable, c.playable) << c.line;
}

TEST_F(ShipDataTest, VectorForms) {
    // Spaces around the numbers do not matter. A component that is no number becomes 0 without
    // stopping the ones after it, so "x, 5, 6" gives (0, 5, 6).
    const struct {
        const char* value;
        platform::Vec3 vector;
    } cases[] = {
        {"1,2,3", {1, 2, 3}}, {" -1.5 ,  0.25 , 8 ", {-1.5f, 0.25f, 8}},
        {"4", {4, 0, 0}},  // components the text does not reach are 0
        {"4, 5", {4, 5, 0}},  {"x, 5, 6", {0, 5, 6}},
    };
    for (const auto& c : cases) {
        const ShipDataRecord& r = LoadOne(std::string("CockpitPosition: ") + c.value + "\n");
        EXPECT_EQ(r.CockpitPosition, c.vector) << c.value;
    }
}

TEST_F(ShipDataTest, LongTextsKeepWhatFits) {
    // Each expected length is one less than a power of two, 63, 127 and 1023, which leaves room
    // for the terminating zero in a buffer of 64, 128 or 1024 characters.
    const std::string longName(100, 'n');
    const std::string longDesc(1500, 'd');
    const ShipDataRecord& r =
        LoadOne("ShipName: " + longName + "\nShipModelFile: " + std::string(200, 'm') +
                "\nTexture: " + longName + "\ndesc: " + longDesc + "\n");
    EXPECT_EQ(std::string(r.ShipName), std::string(63, 'n'));
    EXPECT_EQ(std::string(r.ShipModelFile), std::string(127, 'm'));
    EXPECT_EQ(std::string(r.Texture), std::string(63, 'n'));
    EXPECT_EQ(std::string(r.desc), std::string(1023, 'd'));
}

TEST_F(ShipDataTest, OutOfRangeValuesAreKeptUsable) {
    // Four gun port slots, two engine flames, a hull that can be hit, a positive turn rate.
    const struct {
        // Gun ports are held from 1 to 4, engines from 0 to 2, and health at 1 or more. A turn
        // rate that is zero, negative or not a number is replaced by 0.4 * pi, about 1.2566. The
        // nan row needs care in the loader, because every ordered comparison with nan is false and
        // a plain "<= 0" test would let it through. The empty text shows that missing keys get the
        // same treatment.
        const char* text;
        int gunPorts;
        int engines;
        int healthMax;
        float maxAngular;
    } cases[] = {
        {"NumGunPorts: 0\nNumEngines: -1\nHealthMax: 0\nMaxAngular: 0\n", 1, 0, 1, 1.2566371f},
        {"NumGunPorts: 5\nNumEngines: 3\nHealthMax: -50\nMaxAngular: -1\n", 4, 2, 1, 1.2566371f},
        {"NumGunPorts: 4\nNumEngines: 2\nHealthMax: 1\nMaxAngular: nan\n", 4, 2, 1, 1.2566371f},
        {"", 1, 0, 1, 1.2566371f},
        {"NumGunPorts: 1\nNumEngines: 0\nHealthMax: 300\nMaxAngular: 0.5\n", 1, 0, 300,
         0.5f * platform::kPi},
    };
    for (const auto& c : cases) {
        const ShipDataRecord& r = LoadOne(c.text);
        EXPECT_EQ(r.NumGunPorts, c.gunPorts) << c.text;
        EXPECT_EQ(r.NumEngines, c.engines) << c.text;
        EXPECT_EQ(r.HealthMax, c.healthMax) << c.text;
        EXPECT_EQ(r.MaxAngular, c.maxAngular) << c.text;
    }
}

TEST_F(ShipDataTest, ChecksumOfOneRecord) {
    // The record is filled directly, with no file. The fixture has cleared everything else, so the
    // remaining fields add nothing to the sum.
    ShipDataCount = 1;
    ShipData[0].HealthMax = 300;
    ShipData[0].Mass = 1.0f;
    // 1 (count) + 44 + 1 (HealthMax 0x012C) + 128 + 63 (1.0f = 0x3F800000).
    EXPECT_EQ(ComputeShipChecksum(), 237);
    // 301 is 0x012D, so its low byte goes from 44 to 45 and the sum rises by one.
    ShipData[0].HealthMax = 301;
    EXPECT_EQ(ComputeShipChecksum(), 238);
}

TEST_F(ShipDataTest, ChecksumCountsOnlyGameplayFields) {
    // Holds each counted field once, so that a single line put in front of it changes a single
    // field.
    const std::string base =
        "ShipName: A\nNumGunPorts: 2\nclass: 1\nGunType: 3\nHealthMax: 300\nBossShip: 6\n"
        "shieldMax: 200\nshieldRegen: 8\nManeuverThrust: 0.5\nMass: 20\nMaxThrust: 48\n"
        "MaxAB: 105\nMaxVelocity: 195\nspacedrag: 0.1\nSpaceAngularDrag: 0.15\n";
    WriteList("a.txt\n");
    WriteClass("a.txt", base + "MaxAngular: 0.48\nCockpitPosition: 0, 1, 2\n");
    LoadShipList();
    // Loading brings the checksum up to date, so this is the value for the file just written.
    const std::uint16_t reference = GetShipChecksum();

    // Turn rate, texts, positions and the two flags do not count.
    WriteClass("a.txt",
               "ShipName: Other\ndesc: x\nTexture: t.bmp\nGunCycle: true\n"
               "playable: true\nMaxAngular: 0.9\nCockpitPosition: 5, 5, 5\n"
               "Gunport1Pos: 1, 1, 1\nEngine2Pos: 2, 2, 2\n" +
                   base);
    LoadShipList();
    // The changed lines stand before the base text and win over it, so the name really is "Other"
    // in this load, yet the sum is the same.
    EXPECT_EQ(GetShipChecksum(), reference);

    // Every counted field moves it.
    for (const char* changed :
         {"NumGunPorts: 3\n", "class: 2\n", "GunType: 4\n", "HealthMax: 301\n", "BossShip: 7\n",
          "shieldMax: 201\n", "shieldRegen: 9\n", "ManeuverThrust: 0.6\n", "Mass: 21\n",
          "MaxThrust: 49\n", "MaxAB: 106\n", "MaxVelocity: 196\n", "spacedrag: 0.2\n",
          "SpaceAngularDrag: 0.25\n"}) {
        // The first of two equal keys wins, so the changed line goes in front.
        WriteClass("a.txt", changed + base);
        LoadShipList();
        // A sum of bytes can stay equal when two changes cancel out, so the fields are changed one
        // at a time.
        EXPECT_NE(GetShipChecksum(), reference) << changed;
    }
}

TEST_F(ShipDataTest, ChecksumIsCachedOnceComputed) {
    WriteList("a.txt\n");
    WriteClass("a.txt", "HealthMax: 300\n");
    LoadShipList();
    const std::uint16_t loaded = GetShipChecksum();
    // The table is changed behind the cache: GetShipChecksum still returns the old sum until
    // ComputeShipChecksum works it out again and stores it. Code that edits ShipData directly has
    // to do the same.
    ShipData[0].HealthMax = 301;
    EXPECT_EQ(GetShipChecksum(), loaded);
    EXPECT_EQ(ComputeShipChecksum(), loaded + 1);
    EXPECT_EQ(GetShipChecksum(), loaded + 1);
}

// BossShip keys per class, for the pickers.
void SetClasses(const std::vector<int>& bossKeys, const std::vector<bool>& playable = {}) {
    // Builds the table without files, one record per key, and sets the count by hand. Classes
    // beyond the end of the playable list are not playable.
    ClearShipData();
    ShipDataCount = static_cast<int>(bossKeys.size());
    for (size_t i = 0; i < bossKeys.size(); ++i) {
        ShipData[i].BossShip = bossKeys[i];
        ShipData[i].playable = i < playable.size() && playable[i];
    }
}

TEST_F(ShipDataTest, PickRandomShipTakesTheDrawnOrdinaryClass) {
    SetClasses({0, 7, 0, 0, 6});
    // A BossShip key of 0 marks an ordinary class, so classes 1 and 4 are passed over. A draw of 7
    // would give 7 % 3 = 1 and so class 2.
    const int ordinary[] = {0, 2, 3};
    bool seen[3] = {};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::SeedRandom(seed);
        // The draw is made once to learn its value and the state after it, then the seed is set
        // back so that PickRandomShip meets the same number. Taking a second draw would shift the
        // random sequence for everything that follows.
        const int draw = platform::Random();
        const std::uint32_t afterOneDraw = platform::RandomState();
        platform::SeedRandom(seed);
        EXPECT_EQ(PickRandomShip(), ordinary[draw % 3]) << seed;
        EXPECT_EQ(platform::RandomState(), afterOneDraw) << "one draw per pick";
        seen[draw % 3] = true;
    }
    // Confirms that the 40 seeds reached all three classes, so none of them went untested.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(ShipDataTest, PickRandomShipWithoutOrdinaryClassDrawsNothing) {
    // Covers an empty table and one that holds bosses only. Both give 0, and the unchanged state
    // shows that no random number was spent.
    for (const std::vector<int>& classes : {std::vector<int>{}, std::vector<int>{7, 6, 1}}) {
        SetClasses(classes);
        platform::SeedRandom(99);
        const std::uint32_t before = platform::RandomState();
        EXPECT_EQ(PickRandomShip(), 0);
        EXPECT_EQ(platform::RandomState(), before);
    }
}

TEST_F(ShipDataTest, FindBossShip) {
    SetClasses({0, 7, 0, 6, 7});
    // Classes 1 and 4 both carry the key 7, and the first one wins. When no class matches the
    // answer is 0, which is also a valid index, so a caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(FindBossShip(7), 1);
    EXPECT_EQ(FindBossShip(6), 3);
    EXPECT_EQ(FindBossShip(1), 0);
    SetClasses({});
    EXPECT_EQ(FindBossShip(7), 0);
}

TEST_F(ShipDataTest, NextPlayableShip) {
    // The search starts after the current class and wraps at the end: from 2 in the first table it
    // passes 3 and arrives at 0. When it finds no other playable class the answer is 0, as it is
    // for an empty table. A current class of -1 or 40 must not keep the search from finishing.
    const struct {
        std::vector<bool> playable;
        int current;
        int next;
    } cases[] = {
        {{true, false, true, false}, 0, 2},
        {{true, false, true, false}, 2, 0},  // wraps
        {{true, false, true, false}, 1, 2},
        {{true, false, true, false}, 3, 0},
        {{false, true, false}, 1, 0},  // the only playable class
        {{false, false}, 0, 0},
        {{}, 0, 0},
        {{false, true, false}, -1, 1},  // a current class outside the table still ends
        {{false, true, false}, 40, 1},
    };
    for (const auto& c : cases) {
        SetClasses(std::vector<int>(c.playable.size(), 0), c.playable);
        EXPECT_EQ(NextPlayableShip(c.current), c.next) << c.current << " of " << c.playable.size();
    }
}

TEST_F(ShipDataTest, IsShipClass) {
    // With three classes the valid indexes are 0 to 2.
    SetClasses({0, 0, 0});
    EXPECT_FALSE(IsShipClass(-1));
    EXPECT_TRUE(IsShipClass(0));
    EXPECT_TRUE(IsShipClass(2));
    EXPECT_FALSE(IsShipClass(3));
}

TEST(DifficultyTest, CyclesAndRefusesValuesOutsideTheRange) {
    EXPECT_EQ(GetDifficulty(), 1);  // the program's start value
    EXPECT_EQ(SetDifficulty(0), 0);
    CycleDifficulty();
    EXPECT_EQ(GetDifficulty(), 1);
    CycleDifficulty();
    EXPECT_EQ(GetDifficulty(), 2);
    // A refused value changes nothing, and the return value is the difficulty still in force, here
    // 2.
    EXPECT_EQ(SetDifficulty(3), 2);
    EXPECT_EQ(SetDifficulty(-1), 2);
    // Past the highest value, 2, the cycle returns to 0.
    CycleDifficulty();
    EXPECT_EQ(GetDifficulty(), 0);
    // Puts the start value back, since the difficulty outlives this test.
    SetDifficulty(1);
}

// The assembled game folder is the current folder while it lives.
class InGameFolder {
public:
    // The initialiser list saves the old path before the body changes it; in the other order the
    // destructor would have nothing to return to.
    explicit InGameFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InGameFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(ShipDataSetTest, EveryListedClassLoads) {
    // This test does not use the fixture, so it clears the shared table itself, here and at the
    // end.
    ClearShipData();
    std::vector<std::string> listed;
    {
        // The list is read separately with an absolute path, as an independent count to compare
        // with what the loader finds.
        std::ifstream list(std::string(KORVANE_DATA_DIR) + "/shipdata/shiplist.txt");
        for (std::string line; std::getline(list, line);)
            if (!line.empty()) listed.push_back(line);
    }
    ASSERT_GE(listed.size(), 14u);
    {
        // The inner block limits the change of current folder to the load, which looks for
        // "shipdata" relative to it.
        InGameFolder inGame(KORVANE_DATA_DIR);
        LoadShipList();
    }
    // The loader skips a missing class file without an error, so a wrong name in the list shows up
    // here as a smaller count. Equal counts also mean that listed[i] names the class at index i,
    // which the trace below depends on.
    ASSERT_EQ(ShipDataCount, static_cast<int>(listed.size()));
    for (int i = 0; i < ShipDataCount; ++i) {
        const ShipDataRecord& r = ShipData[i];
        SCOPED_TRACE(listed[i]);
        EXPECT_STRNE(r.ShipName, "");
        EXPECT_STRNE(r.ShipModelFile, "");
        EXPECT_GT(r.shieldMax, 0);
        EXPECT_GT(r.Mass, 0.0f);
        EXPECT_GT(r.MaxThrust, 0.0f);
        EXPECT_GT(r.MaxVelocity, 0.0f);
        EXPECT_GE(r.pilotClass, 0);
        EXPECT_LE(r.pilotClass, 2);
    }
    // FindBossShip answers 0 when nothing matches, so each boss has to exist and may not be the
    // first class in the list.
    EXPECT_NE(FindBossShip(7), 0);
    EXPECT_NE(FindBossShip(6), 0);
    EXPECT_NE(FindBossShip(1), 0);
    // Every special is some class's: a misspelt ship name would fall back to the jump.
    std::set<int> specials;
    for (int i = 0; i < ShipDataCount; ++i)
        specials.insert(SpecialForShipName(ShipData[i].ShipName).type);
    // The set holds a type at most once, so a count of 1 means that at least one class has that
    // special, however many share it.
    for (int type = SpecialNone; type <= SpecialDiamond; ++type)
        EXPECT_EQ(specials.count(type), 1u) << "special " << type;
    ClearShipData();
}

}  // namespace
