/*
 * Tests how keys and joystick buttons are tied to commands, from key codes and their names to the
 * keymap and button elements in the file. SetKeyInput takes a code and stores its name, and the
 * reading side turns the name back into a code, so the two conversions must agree for each named
 * key. The remaining tests cover which element answers when several match, what is returned when
 * none does, and which defaults are added to an existing Input. Some of those additions count as a
 * change that Save writes, others do not.
 */
#include <string>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

using Result = GameConfig::LoadResult;
using GameConfigKeyBindings = ConfigDirectory;

}  // namespace

// Walks the codes 0 to 255, skips those without a name, and requires the way back to reach the
// same code. The final count of 85 is needed because a name that disappeared would simply be
// skipped by the loop.
TEST(GameConfigKeyNames, EveryNamedCodeRoundTrips) {
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string name = GameConfig::KeyNameFromVirtualKey(code);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(GameConfig::VirtualKeyFromKeyName(name.c_str()), code) << name;
        EXPECT_STREQ(
            GameConfig::KeyNameFromVirtualKey(GameConfig::VirtualKeyFromKeyName(name.c_str())),
            name.c_str());
    }
    // Digits, letters, 19 named keys, the number pad, its six operators, f1..f12, ',', '.'.
    EXPECT_EQ(named, 10 + 26 + 19 + 10 + 6 + 12 + 2);
}

// Codes without a name give an empty string. 256 + 65 must not wrap round to "A", and a negative
// code must not be used as an index.
TEST(GameConfigKeyNames, CodesToNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{65, "A"},      {90, "Z"},     {48, "0"},     {57, "9"},      {8, "back"},
                 {13, "return"}, {16, "shift"}, {19, "pause"}, {20, "caps"},   {32, "space"},
                 {45, "insert"}, {47, "help"},  {96, "num0"},  {105, "num9"},  {106, "mult"},
                 {111, "div"},   {112, "f1"},   {120, "f9"},   {121, "f10"},   {123, "f12"},
                 {188, ","},     {190, "."},    {187, ""},     {0, ""},        {18, ""},
                 {91, ""},       {124, ""},     {255, ""},     {256 + 65, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(GameConfig::KeyNameFromVirtualKey(c.code), c.name) << c.code;
}

// Longer names must match exactly, case included, or the answer is 0. A single character without
// an entry of its own stands for its character value, so "a" gives 97 and "[" gives 91, although
// code 91 has no name. The period is an entry and gives 190, not its character value 46. The byte
// 0xc3 must be taken as unsigned: 195, not -61.
TEST(GameConfigKeyNames, NamesToCodes) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"A", 65},      {"7", 55},      {"a", 97},      {".", 190},    {",", 188},
                 {"insert", 45}, {"caps", 20},   {"f10", 121},   {"num5", 101}, {"space", 32},
                 {"Space", 0},   {"CAPS", 0},    {"f13", 0},     {"", 0},       {nullptr, 0},
                 {"[", 91},      {"\xc3", 0xc3}, {"spacebar", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GameConfig::VirtualKeyFromKeyName(c.name), c.code) << (c.name ? c.name : "null");
}

// Setting a key changes the input attribute and leaves the default alone. A key without a name is
// stored as empty text and reads back as code 0, so the former key A no longer triggers the
// command.
TEST_F(GameConfigKeyBindings, CapturedKeysAreStoredByNameAndReadBackAsCodes) {
    GameConfig launcher;
    ASSERT_EQ(launcher.Load(), Result::DefaultCreated);
    launcher.SetKeyInput(CommandPause, 20);      // Caps Lock
    launcher.SetKeyInput(CommandViewModes, 45);  // Insert
    launcher.SetKeyInput(CommandRollLeft, 187);  // no name
    ASSERT_TRUE(launcher.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("<keymap input=\"caps\" default=\"P\" command=\"pause\" />"),
              std::string::npos);
    EXPECT_NE(saved.find("<keymap input=\"\" default=\"A\" command=\"roll left\" />"),
              std::string::npos);

    GameConfig game;
    ASSERT_EQ(game.Load(GameConfig::FileName), Result::Loaded);
    EXPECT_EQ(GameConfig::VirtualKeyFromKeyName(game.GetKeyInput(CommandPause)), 20);
    EXPECT_EQ(GameConfig::VirtualKeyFromKeyName(game.GetKeyInput(CommandViewModes)), 45);
    EXPECT_EQ(GameConfig::VirtualKeyFromKeyName(game.GetKeyInput(CommandRollLeft)), 0);
    EXPECT_STREQ(game.GetDefaultKey(CommandPause), "P");
}

// Commands run from 0 to 14. Outside that range the getters return null, and the two setter calls
// at the end only have to return without effect.
TEST_F(GameConfigKeyBindings, CommandNamesAndRange) {
    GameConfig config;
    config.Load();
    EXPECT_STREQ(config.CommandName(0), "offensive modes");
    EXPECT_STREQ(config.CommandName(13), "fire special(alt)");
    EXPECT_STREQ(config.CommandName(14), "fire");
    EXPECT_EQ(config.CommandName(15), nullptr);
    EXPECT_EQ(config.CommandName(-1), nullptr);
    EXPECT_EQ(config.GetKeyInput(15), nullptr);
    EXPECT_EQ(config.GetDefaultKey(-1), nullptr);
    config.SetKeyInput(15, 65);
    config.SetKeyInput(-1, 65);
}

// Fire is the one binding supplied when its keymap is missing; forward thrust, equally absent,
// stays null. The addition lives in memory, so the Save that follows leaves the file byte for byte
// as it was.
TEST_F(GameConfigKeyBindings, MissingFireBindingIsAddedButNotCountedAsChange) {
    const char* file =
        "<KRConfig><Input usemouse=\"true\">"
        "<keymap input=\"A\" default=\"A\" command=\"roll left\"/>"
        "<keymap command=\"roll right\"/>"
        "<button buttonindex=\"0\" commandindex=\"14\"/>"
        "</Input></KRConfig>";
    WriteText(GameConfig::FileName, file);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_STREQ(config.GetKeyInput(CommandFire), ".");
    EXPECT_STREQ(config.GetDefaultKey(CommandFire), ".");
    EXPECT_EQ(config.GetKeyInput(CommandForwardThrust), nullptr);
    EXPECT_EQ(config.GetDefaultKey(CommandForwardThrust), nullptr);
    EXPECT_EQ(config.GetKeyInput(CommandRollRight), nullptr);  // keymap without input
    config.SetKeyInput(CommandForwardThrust, 87);              // no keymap: nothing
    EXPECT_EQ(config.GetKeyInput(CommandForwardThrust), nullptr);
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName), file);

    // With a real change the added binding is written too.
    config.SetKeyInput(CommandRollLeft, 81);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("<keymap input=\"Q\" default=\"A\" command=\"roll left\" />"),
              std::string::npos);
    EXPECT_NE(saved.find("<keymap input=\".\" default=\".\" command=\"fire\" />"),
              std::string::npos);
}

// Getter and setter must settle on the same element. If the setter changed the second keymap, the
// getter would go on answering "Y" instead of "Z", the name of code 90.
TEST_F(GameConfigKeyBindings, FirstMatchingKeymapCounts) {
    WriteText("case.xml",
              "<KRConfig><Input>"
              "<keymap input=\"Y\" default=\"A\" command=\"roll left\"/>"
              "<keymap input=\"X\" default=\"B\" command=\"roll left\"/>"
              "</Input></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load("case.xml"), Result::Loaded);
    EXPECT_STREQ(config.GetKeyInput(CommandRollLeft), "Y");
    config.SetKeyInput(CommandRollLeft, 90);
    EXPECT_STREQ(config.GetKeyInput(CommandRollLeft), "Z");
}

// In contrast to the added fire binding, the four added buttons count as a change: Save writes
// them although no setter was called. The fire keymap is present in the input so that the buttons
// are the only thing missing.
TEST_F(GameConfigKeyBindings, InputWithoutButtonsGainsTheDefaultsAndIsWritten) {
    WriteText(GameConfig::FileName,
              "<KRConfig><Input usemouse=\"false\">"
              "<keymap input=\".\" default=\".\" command=\"fire\"/></Input></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_EQ(config.GetJoystickCommand(0), 14);
    EXPECT_EQ(config.GetJoystickCommand(1), 3);
    EXPECT_EQ(config.GetJoystickCommand(2), 12);
    EXPECT_EQ(config.GetJoystickCommand(3), 9);
    EXPECT_EQ(config.GetJoystickCommand(4), 14);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    // Searched as one piece, so the four buttons must stand together, in order and indented by
    // eight blanks.
    EXPECT_NE(saved.find("        <button buttonindex=\"0\" commandindex=\"14\" />\n"
                         "        <button buttonindex=\"1\" commandindex=\"3\" />\n"
                         "        <button buttonindex=\"2\" commandindex=\"12\" />\n"
                         "        <button buttonindex=\"3\" commandindex=\"9\" />\n"),
              std::string::npos)
        << saved;
}

// One button element is enough to keep the default set out. Button 1 has no element here and
// answers 14, not the 3 it has in the default set.
TEST_F(GameConfigKeyBindings, JoystickButtons) {
    WriteText(GameConfig::FileName,
              "<KRConfig><Input>"
              "<button commandindex=\"5\"/>"  // reads as button 0
              "<button buttonindex=\"2\" commandindex=\"7\"/>"
              "<button buttonindex=\"2\" commandindex=\"8\"/>"  // the first one counts
              "<button buttonindex=\"3\"/>"                     // command 0
              "</Input></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_EQ(config.GetJoystickCommand(0), 5);
    EXPECT_EQ(config.GetJoystickCommand(1), 14);
    EXPECT_EQ(config.GetJoystickCommand(2), 7);
    EXPECT_EQ(config.GetJoystickCommand(3), 0);

    config.SetJoystickCommand(1, 9);  // no such button: nothing
    ASSERT_TRUE(config.Save());
    // The value is stored without a range check, so a reader of the file has to expect -1 as a
    // command.
    config.SetJoystickCommand(2, -1);  // the launcher's "nothing selected"
    EXPECT_EQ(config.GetJoystickCommand(2), -1);
    ASSERT_TRUE(config.Save());
    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_EQ(again.GetJoystickCommand(2), -1);
    // Still the answer for an absent button, which shows that the earlier attempt to set 9 left
    // nothing behind in the file.
    EXPECT_EQ(again.GetJoystickCommand(1), 14);
}
