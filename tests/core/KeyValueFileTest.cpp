/*
 * Exercises KeyValueFile from single lines up to whole files: parsing, typed lookups, the limit of
 * 100 pairs, and saving. Pairs keep their order, and lookups ignore the case of the key. Loading
 * replaces what the object held, even when the file cannot be read, whereas ParseLine and the
 * setters add to it.
 */
#include "core/KeyValueFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

// The first '=' or ':' splits the line, so "a:b=c" gives the value "b=c". Blanks before the key
// and before the value are skipped, while those after the value belong to it. A line with no key
// or no value stores nothing.
TEST(KeyValueFileTest, LineSyntax) {
    // One line each: what it stores (key and value), or nothing.
    const struct {
        std::string line;
        bool stored;
        std::string key;
        std::string value;
    } cases[] = {
        {"Speed = 12\n", true, "Speed", "12"},
        {"speed:12\n", true, "speed", "12"},
        {"name: Big Red \n", true, "name", "Big Red "},  // trailing blank kept
        {"a=b=c\n", true, "a", "b=c"},
        {"a:b=c\n", true, "a", "b=c"},
        {"  \tkey\t=\tvalue\r\n", true, "key", "value"},  // CR is not part of the value
        {"key value: x\n", true, "key", "x"},             // the key ends at the first blank
        {"last line without newline:1", true, "last", "1"},
        {"# comment: yes\n", false, "", ""},
        {"   ; comment = yes\n", false, "", ""},
        {"=no key\n", false, "", ""},
        {"  :no key\n", false, "", ""},
        {"nothing after:   \n", false, "", ""},
        {"nothing after=\r\n", false, "", ""},
        {"no separator\n", false, "", ""},
        {"\r\n", false, "", ""},
        {"\n", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        // A new object for each line, so that the count is exactly 0 or 1.
        KeyValueFile kv;
        EXPECT_EQ(kv.ParseLine(c.line), c.stored) << c.line;
        // Stops the test here on a wrong count, because the lookups at index 0 below need a stored
        // pair.
        ASSERT_EQ(kv.Count(), c.stored ? 1 : 0) << c.line;
        if (c.stored) {
            EXPECT_EQ(kv.KeyAt(0), c.key) << c.line;
            EXPECT_EQ(kv.ValueAt(0), c.value) << c.line;
        }
    }
}

TEST(KeyValueFileTest, TypedLookups) {
    ScratchFolder folder;
    ScratchFolder::Write(
        "ship.txt",
        "Speed = 12\nspeed:99\nmass: 2.5kg\nbad: x1\n"
        "f1: false\nf2: 0\nf3: False\nt1: no\nt2: 1\nbig: 99999999999\nneg: -7z\n");
    KeyValueFile kv;
    ASSERT_TRUE(kv.Load("SHIP.TXT"));   // file names resolve without regard to case
    EXPECT_EQ(kv.GetInt("SPEED"), 12);  // keys without regard to case; the first one wins
    EXPECT_FLOAT_EQ(kv.GetFloat("mass"), 2.5f);
    // Numbers are read as far as they make sense: "2.5kg" gives 2 as an integer and 2.5 as a
    // float, and text that starts with a letter gives 0.
    EXPECT_EQ(kv.GetInt("mass"), 2);
    EXPECT_EQ(kv.GetInt("bad"), 0);
    EXPECT_FLOAT_EQ(kv.GetFloat("bad"), 0.0f);
    EXPECT_EQ(kv.GetInt("neg"), -7);
    // 99999999999 does not fit an int and is held at the largest one instead of wrapping round.
    EXPECT_EQ(kv.GetInt("big"), 2147483647);
    EXPECT_EQ(kv.GetInt("absent"), 0);
    EXPECT_FLOAT_EQ(kv.GetFloat("absent"), 0.0f);
    EXPECT_EQ(kv.GetString("absent"), nullptr);
    EXPECT_FALSE(kv.HasKey("absent"));
    EXPECT_TRUE(kv.HasKey("MASS"));
    // "0" and "false" in either spelling here mean false, as does a missing key. Other text counts
    // as true, even "no".
    const struct {
        const char* key;
        bool value;
    } bools[] = {{"f1", false}, {"f2", false}, {"f3", false},
                 {"t1", true},  {"t2", true},  {"absent", false}};
    for (const auto& b : bools) EXPECT_EQ(kv.GetBool(b.key), b.value) << b.key;
}

TEST(KeyValueFileTest, HundredPairsAtMost) {
    ScratchFolder folder;
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    ScratchFolder::Write("many.txt", text);
    KeyValueFile kv;
    // Load succeeds although 50 of the 150 lines find no room; the first 100 stay, key0 to key99.
    ASSERT_TRUE(kv.Load("many.txt"));
    EXPECT_EQ(kv.Count(), 100);
    EXPECT_EQ(kv.GetInt("key99"), 99);
    EXPECT_FALSE(kv.HasKey("key100"));
    EXPECT_FALSE(kv.SetString("new", "x"));
    EXPECT_FALSE(kv.SetInt("new", 1));
    // A full table refuses new keys but still lets an existing one, found without regard to case,
    // take a new value.
    EXPECT_TRUE(kv.SetString("KEY5", "five"));
    EXPECT_STREQ(kv.GetString("key5"), "five");
}

TEST(KeyValueFileTest, LongLinesContinueAsTheNextLine) {
    ScratchFolder folder;
    // 2047 characters fill one line; the rest of the physical line is read as another.
    const std::string first = "k:" + std::string(2045, 'v');
    ScratchFolder::Write("long.txt", first + "tail:end\nnext:1\n");
    KeyValueFile kv;
    ASSERT_TRUE(kv.Load("long.txt"));
    // "k:" takes 2 of the 2047 characters, which leaves 2045 for the value. The text after that is
    // parsed on its own and so yields the key "tail".
    EXPECT_EQ(std::string(kv.GetString("k")), std::string(2045, 'v'));
    EXPECT_STREQ(kv.GetString("tail"), "end");
    EXPECT_EQ(kv.GetInt("next"), 1);
}

TEST(KeyValueFileTest, SetValuesAndSaveRoundTrip) {
    ScratchFolder folder;
    ScratchFolder::Write("player.opt", "name: Big Red \nlevel=3\n");
    KeyValueFile kv;
    ASSERT_TRUE(kv.Load("player.opt"));
    EXPECT_TRUE(kv.SetInt("LEVEL", -4));
    EXPECT_TRUE(kv.SetString("padded", "  lead"));
    // The argument may point into the very entry that is being overwritten, so the setter must
    // cope with source and target being the same.
    EXPECT_TRUE(kv.SetString("name", kv.GetString("name")));  // its own value
    EXPECT_STREQ(kv.GetString("name"), "Big Red ");
    // Here the source belongs to another entry while a new one is being added, which must not
    // spoil the text before it is stored.
    EXPECT_TRUE(kv.SetString("copy", kv.GetString("level")));
    ASSERT_TRUE(kv.Save("player.opt"));
    // The separator is written as ':' even where the file had '=', and the key keeps its first
    // spelling: setting "LEVEL" changed the entry "level".
    EXPECT_EQ(ScratchFolder::Read("player.opt"),
              "name:Big Red \nlevel:-4\npadded:  lead\ncopy:-4\n");

    KeyValueFile again;
    ASSERT_TRUE(again.Load("player.opt"));
    ASSERT_EQ(again.Count(), 4);
    EXPECT_STREQ(again.GetString("name"), "Big Red ");
    EXPECT_EQ(again.GetInt("level"), -4);
    EXPECT_STREQ(again.GetString("padded"), "lead");  // leading blanks are lost
    EXPECT_EQ(
        std::filesystem::directory_iterator(folder.Path()) != std::filesystem::directory_iterator(),
        true);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);  // the save left no temporary behind
}

TEST(KeyValueFileTest, MissingAndEmptyFiles) {
    ScratchFolder folder;
    KeyValueFile kv;
    kv.SetString("stale", "1");
    EXPECT_FALSE(kv.Load("missing.txt"));
    // The pair set before is gone although the load failed, so a caller cannot mistake old values
    // for the missing file's.
    EXPECT_EQ(kv.Count(), 0);
    ScratchFolder::Write("empty.txt", "");
    EXPECT_TRUE(kv.Load("empty.txt"));
    EXPECT_EQ(kv.Count(), 0);
    EXPECT_FALSE(kv.Save("no/such/folder/x.opt"));
    EXPECT_FALSE(kv.Load(nullptr));
}

}  // namespace
