// The taunt file's loader and the made taunt texts, in a scratch folder per test.
#include "ships/Taunts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace {

constexpr const char* kDefault = "The farce is strong with this one.";

// Copies all slots, including those a file did not fill, so a comparison also catches text written
// to a slot that should hold the default.
std::vector<std::string> Slots() {
    std::vector<std::string> out;
    for (int i = 0; i < kTauntCount; ++i) out.emplace_back(GetTaunt(i));
    return out;
}

// Pads the expected texts up to kTauntCount: one given text is followed by seven defaults, and a
// full list comes back unchanged.
std::vector<std::string> Defaults(std::vector<std::string> first) {
    while (first.size() < static_cast<std::size_t>(kTauntCount)) first.emplace_back(kDefault);
    return first;
}

TEST(TauntsTest, TheLoaderReadsSlotsInOrder) {
    const std::string line84(84, 'a');
    // 84 characters fill one slot, and the other six, "cdefgh", must turn up in the slot after it.
    const std::string line90 = std::string(84, 'b') + "cdefgh";
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> slots;
    } cases[] = {
        {"comments take no slot", "# one\n#two\n# three\nHello %s\nBye\n",
         Defaults({"Hello %s", "Bye"})},
        {"CRLF lines", "First\r\nSecond\r\n", Defaults({"First", "Second"})},
        {"cut at the first carriage return", "Left\rright\nNext\n", Defaults({"Left", "Next"})},
        {"an empty line is an empty taunt", "One\n\nThree\n", Defaults({"One", "", "Three"})},
        {"no line end at the end", "Only", Defaults({"Only"})},
        {"an 84-character line is one taunt", line84 + "\n" + "Next\n", Defaults({line84, "Next"})},
        {"an 84-character CRLF line is one taunt", line84 + "\r\n" + "Next\r\n",
         Defaults({line84, "Next"})},
        {"a longer line goes on as the next", line90 + "\nNext\n",
         Defaults({std::string(84, 'b'), "cdefgh", "Next"})},
        {"eight taunts at most",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"a comment after the eighth changes nothing",
         "1\n#\n2\n3\n4\n5\n6\n7\n8\n",
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"an empty file", "", Defaults({})},
    };
    // The slots outlive each case. The empty file runs after a case that filled all eight, so it
    // passes only if LoadTaunts puts the defaults back before reading.
    for (const auto& c : cases) {
        ScratchFolder folder;
        ScratchFolder::Write("taunts.txt", c.file);
        LoadTaunts();
        EXPECT_EQ(Slots(), c.slots) << c.what;
    }
}

TEST(TauntsTest, AMissingFileGivesTheDefaultsAgain) {
    {
        // The inner scope ends this folder's life before the next one is made. Loading "Mine"
        // first means the defaults seen later were restored, not merely left over.
        ScratchFolder folder;
        ScratchFolder::Write("taunts.txt", "Mine\n");
        LoadTaunts();
        ASSERT_EQ(GetTaunt(0), std::string("Mine"));
    }
    ScratchFolder empty;
    LoadTaunts();
    EXPECT_EQ(Slots(), Defaults({}));
    // An index outside 0 to 7 gives an empty string, not null, so callers can print the result
    // unchecked.
    EXPECT_STREQ(GetTaunt(-1), "");
    EXPECT_STREQ(GetTaunt(8), "");
}

TEST(TauntsTest, MakeTauntTextReplacesTheFirstNameMarkOnly) {
    const std::string longName(40, 'N');
    // 80 letters and the four characters of " %s!" make 84, the longest taunt that fits one slot.
    // In the finished text the 80 letters and the space leave 89 - 81 = 8 characters for the name,
    // and the "!" is dropped.
    const std::string longTaunt = std::string(80, 't') + " %s!";
    const struct {
        std::string taunt;
        const char* name;
        std::string text;
    } cases[] = {
        {"%s, check your six.", "Vega", "Vega, check your six."},
        {"%s, check your six.", nullptr, "skarnrunner, check your six."},
        {"No name here.", "Vega", "No name here."},
        {"No name here.", nullptr, "No name here."},
        {"Bye %s", "", "Bye "},
        // A taunt is text, never a format.
        {"%s and %s", "Vega", "Vega and %s"},
        {"100% sure, %s %d %n", "Vega", "100% sure, Vega %d %n"},
        {"%%s %x", "Vega", "%Vega %x"},
        {"%", "Vega", "%"},
        // The name is cut to 31 characters, the text to 89.
        {"Hi %s.", longName.c_str(), "Hi " + std::string(31, 'N') + "."},
        {longTaunt, longName.c_str(), std::string(80, 't') + " " + std::string(8, 'N')},
        {"%s", "%s%n%d", "%s%n%d"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        ScratchFolder::Write("taunts.txt", c.taunt + "\n");
        LoadTaunts();
        // Confirms that the whole taunt reached slot 0, so a mismatch in the next check comes from
        // MakeTauntText and not from the loader.
        ASSERT_EQ(GetTaunt(0), c.taunt.substr(0, 84));
        EXPECT_EQ(MakeTauntText(0, c.name), c.text) << c.taunt;
    }
}

TEST(TauntsTest, AResultStaysUntilTheNextCallAndMayBeTheNextName) {
    ScratchFolder folder;
    ScratchFolder::Write("taunts.txt", "<%s>\n");
    LoadTaunts();
    const char* first = MakeTauntText(0, "Vega");
    EXPECT_STREQ(first, "<Vega>");
    // The earlier result is passed in as the name, so MakeTauntText has to take the name before it
    // overwrites its result text.
    EXPECT_STREQ(MakeTauntText(0, first), "<<Vega>>");
    EXPECT_STREQ(MakeTauntText(9, "Vega"), "");
}

}  // namespace
