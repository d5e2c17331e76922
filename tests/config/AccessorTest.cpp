/*
 * Checks what GameConfig answers when a document lacks attributes, elements or the expected root,
 * and how setters fill such gaps and format what they store. A table of getters with expected
 * answers is run against small documents through one shared check, which loads a fresh config for
 * each row. The other tests change a config, save it, and then look at the raw file text or at
 * what a second instance loads. Several rely on Save leaving the file alone when nothing was
 * changed.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

using Result = GameConfig::LoadResult;

// The root with every element but none of their attributes.
const char* const EmptyElements =
    "<KRConfig><Graphics/><Input/><Audio/><Network/><Updates/></KRConfig>";
// The root alone.
const char* const RootOnly = "<KRConfig/>";
// A well-formed document of another kind: no KRConfig root at all.
const char* const OtherRoot = "<Settings><Graphics width=\"640\"/></Settings>";

// One row of the table. The reader widens bool, int and floating results to double, so a single
// comparison serves them all: true is 1 and false is 0.
struct Getter {
    const char* name;
    std::function<double(GameConfig&)> read;
    double emptyElements;  // element present, attribute missing
    double rootOnly;       // element missing (Input: the built-in Input answers)
    double noRoot;         // no KRConfig root: the built-in document answers
};

// The columns differ where the fallback differs. Depth is 0 as long as the root exists, and 32
// only when the built-in document answers. The mouse flag is 0 for an Input without the attribute,
// but 1 once Input itself is missing. Sensitivity gives 0.5 in each column, so a missing value
// there does not read as zero.
const Getter Getters[] = {
    {"width", [](GameConfig& c) { return c.GetWidth(); }, 0, 0, 0},
    {"height", [](GameConfig& c) { return c.GetHeight(); }, 0, 0, 0},
    {"depth", [](GameConfig& c) { return c.GetDepth(); }, 0, 0, 32},
    {"fullscreen", [](GameConfig& c) { return c.IsFullscreen(); }, 0, 0, 1},
    {"music", [](GameConfig& c) { return c.GetMusicVolume(); }, 0, 0, 0.5},
    {"effects", [](GameConfig& c) { return c.GetEffectsVolume(); }, 0, 0, 1},
    {"musicmute", [](GameConfig& c) { return c.IsMusicMuted(); }, 0, 0, 0},
    {"usemouse", [](GameConfig& c) { return c.UseMouse(); }, 0, 1, 1},
    {"inverted", [](GameConfig& c) { return c.IsInverted(); }, 0, 0, 0},
    {"usethrottle", [](GameConfig& c) { return c.UseThrottle(); }, 0, 1, 1},
    {"sensitivity", [](GameConfig& c) { return c.GetSensitivity(); }, 0.5, 0.5, 0.5},
    {"port", [](GameConfig& c) { return c.GetPort(); }, 0, 0, 5012},
    {"automatic", [](GameConfig& c) { return c.GetAutoUpdate(); }, 0, 0, 1},
    {"host count", [](GameConfig& c) { return c.GetHostCount(); }, 0, 0, 1},
    {"most recent host", [](GameConfig& c) { return c.GetMostRecentHostIndex(); }, -1, -1, 0},
    {"host 0 port", [](GameConfig& c) { return c.GetHostPort(0); }, 0, 0, 5012},
    // A document with Input but no buttons gains the defaults; without Input the built-in
    // buttons answer.
    {"button 1", [](GameConfig& c) { return c.GetJoystickCommand(1); }, 3, 3, 3},
    {"button 7", [](GameConfig& c) { return c.GetJoystickCommand(7); }, 14, 14, 14},
};

class GameConfigMissingValues : public ConfigDirectory {
protected:
    // The pointer to member picks the column to compare with, so one loop serves the three kinds
    // of document. Each row gets its own config because defaults may be added to the document in
    // memory, and one getter must not influence the next.
    void Check(const char* document, double Getter::*expected) {
        WriteText("case.xml", document);
        for (const Getter& getter : Getters) {
            SCOPED_TRACE(getter.name);
            GameConfig config;
            config.Load("case.xml");
            EXPECT_DOUBLE_EQ(getter.read(config), getter.*expected);
        }
    }
};

}  // namespace

TEST_F(GameConfigMissingValues, AttributeMissingReadsFalseOrZero) {
    Check(EmptyElements, &Getter::emptyElements);
}

TEST_F(GameConfigMissingValues, ElementMissingReadsAsElementWithoutAttributes) {
    Check(RootOnly, &Getter::rootOnly);
}

TEST_F(GameConfigMissingValues, NoRootReadsTheBuiltInDocument) {
    Check(OtherRoot, &Getter::noRoot);
    // An empty file has no root either, so it has to give the same answers as a root of another
    // name.
    Check("", &Getter::noRoot);
}

// A missing version reads as an empty string, not as null. The same object is loaded twice, so the
// second load must also replace what the first one held.
TEST_F(GameConfigMissingValues, VersionText) {
    GameConfig config;
    WriteText("case.xml", RootOnly);
    config.Load("case.xml");
    EXPECT_STREQ(config.GetVersion(), "");
    WriteText("case.xml", "<KRConfig version=\"3.1\"/>");
    config.Load("case.xml");
    EXPECT_STREQ(config.GetVersion(), "3.1");
}

// Without the root or without Input the accessors answer the built-in defaults and leave
// the document as it is: a later save of a real change carries no invented elements.
TEST_F(GameConfigMissingValues, DefaultsForMissingInputAppendNothing) {
    WriteText(GameConfig::FileName, "<KRConfig><Graphics width=\"640\"/></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_STREQ(config.GetKeyInput(CommandFire), ".");
    EXPECT_STREQ(config.GetKeyInput(CommandRollLeft), "A");
    EXPECT_STREQ(config.GetDefaultKey(CommandPause), "P");
    EXPECT_EQ(config.GetJoystickCommand(0), 14);
    EXPECT_EQ(config.GetJoystickCommand(2), 12);
    EXPECT_TRUE(config.Save());
    // A rewrite would show here: the printer puts a blank before the closing slash and breaks
    // lines, so equal text means that Save wrote nothing.
    EXPECT_EQ(ReadText(GameConfig::FileName), "<KRConfig><Graphics width=\"640\"/></KRConfig>");

    config.SetWidth(800);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("width=\"800\""), std::string::npos);
    EXPECT_EQ(saved.find("Input"), std::string::npos);
    EXPECT_EQ(saved.find("button"), std::string::npos);
}

// The setter has to put a real Input into the document, and it starts from the whole default one.
// With an empty Input the throttle flag would turn false and the key bindings would be gone just
// because the mouse was switched off.
TEST_F(GameConfigMissingValues, SetterOnMissingInputStartsFromTheDefaultInput) {
    WriteText(GameConfig::FileName, "<KRConfig><Graphics width=\"640\"/></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    config.SetUseMouse(false);
    EXPECT_FALSE(config.UseMouse());
    EXPECT_TRUE(config.UseThrottle());
    EXPECT_STREQ(config.GetKeyInput(CommandRollLeft), "A");
    EXPECT_EQ(config.GetJoystickCommand(3), 9);
    ASSERT_TRUE(config.Save());

    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_FALSE(again.UseMouse());
    EXPECT_STREQ(again.GetKeyInput(CommandForwardThrust), "W");
    EXPECT_EQ(again.GetWidth(), 640);
}

// Unlike Input, a missing Audio or Updates is created with nothing but the attribute being set.
// The whole file is compared, so indentation and element order are pinned too.
TEST_F(GameConfigMissingValues, SetterOnMissingElementCreatesIt) {
    WriteText(GameConfig::FileName, "<KRConfig version=\"1.0\"/>");
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    config.SetMusicMuted(true);
    config.SetAutoUpdate(false);
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName),
              "<KRConfig version=\"1.0\">\n"
              "    <Audio musicmute=\"true\" />\n"
              "    <Updates automatic=\"false\" />\n"
              "</KRConfig>\n");
}

// With no root to change, the setter first takes over the whole default document. If it made a
// bare root instead, depth would fall from 32 to 0 and the host count from 1 to 0.
TEST_F(GameConfigMissingValues, SetterWithoutRootStartsFromTheDefaultDocument) {
    GameConfig config;
    ASSERT_EQ(config.Load("missing.xml"), Result::NotLoaded);
    config.SetWidth(1024);
    EXPECT_EQ(config.GetWidth(), 1024);
    EXPECT_EQ(config.GetDepth(), 32);
    EXPECT_EQ(config.GetHostCount(), 1);
}

// The comparison is case-sensitive and trims nothing, so a trailing blank already makes the value
// false. Two attributes in different elements are read to show that they share the rule.
TEST_F(GameConfigMissingValues, BooleanIsTrueOnlyForExactTrue) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true},   {"TRUE", false}, {"True", false},
                 {"1", false},     {"yes", false},  {"true ", false},
                 {" true", false}, {"", false},     {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText("case.xml", std::string("<KRConfig><Graphics fullscreen=\"") + c.text +
                                  "\"/><Input usemouse=\"" + c.text + "\"/></KRConfig>");
        GameConfig config;
        ASSERT_EQ(config.Load("case.xml"), Result::Loaded);
        EXPECT_EQ(config.IsFullscreen(), c.value);
        EXPECT_EQ(config.UseMouse(), c.value);
    }
}

TEST_F(GameConfigMissingValues, SettersWriteTheFileFormats) {
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::DefaultCreated);
    config.SetWidth(1600);
    config.SetHeight(-1);
    config.SetFullscreen(false);
    config.SetMusicVolume(0.5f);
    // Reals are written with six decimals. The float 0.29 is really about 0.28999999, is rounded
    // to 0.290000 in the file, and therefore reads back as the double 0.29.
    config.SetEffectsVolume(0.29f);
    // Zero is raised to 0.00001 on storing, which is what the second instance reads back.
    config.SetSensitivity(0.0f);
    config.SetUseThrottle(false);
    config.SetPort(6000);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    for (const char* text :
         {"width=\"1600\"", "height=\"-1\"", "fullscreen=\"false\"", "music=\"0.500000\"",
          "effects=\"0.290000\"", "sensitivity=\"0.000010\"", "usethrottle=\"false\"",
          "port=\"6000\""}) {
        EXPECT_NE(saved.find(text), std::string::npos) << text;
    }

    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_DOUBLE_EQ(again.GetSensitivity(), 0.00001);
    EXPECT_DOUBLE_EQ(again.GetEffectsVolume(), 0.29);
    EXPECT_EQ(again.GetHeight(), -1);
}

// The same text is read once as an integer and once as a real. Leading blanks and trailing text
// are tolerated, and an integer ends at the first character that is no digit, so "1e-5" is 1 as a
// width but 0.00001 as a volume. Values that do not fit become 0: 99999999999 is too large for the
// integer yet fine as a real, while "1e999" overflows the real.
TEST_F(GameConfigMissingValues, NumbersReadLikeTheCLibrary) {
    const struct {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"12", 12, 12.0},
        {" 12", 12, 12.0},
        {"+7", 7, 7.0},
        {"-3", -3, -3.0},
        {"12abc", 12, 12.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"0.75", 0, 0.75},
        {"1e-5", 1, 1e-5},
        {",5", 0, 0.0},
        {"99999999999", 0, 99999999999.0},
        {"nan", 0, 0.0},
        {"inf", 0, 0.0},
        {"1e999", 1, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText("case.xml", std::string("<KRConfig><Graphics width=\"") + c.text +
                                  "\"/><Audio music=\"" + c.text + "\"/></KRConfig>");
        GameConfig config;
        ASSERT_EQ(config.Load("case.xml"), Result::Loaded);
        EXPECT_EQ(config.GetWidth(), c.integer);
        EXPECT_DOUBLE_EQ(config.GetMusicVolume(), c.real);
    }
}
