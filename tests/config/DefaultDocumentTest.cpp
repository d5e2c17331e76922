/*
 * Pins the default configuration as exact text, as the file written when none exists, and as the
 * values the accessors return. Loading without an argument creates the missing file, while loading
 * by path only reports that nothing was loaded. The value test runs once along each of these
 * routes, so that a created file and the built-in document cannot drift apart. The last test
 * compares the shipped data file with the built-in text, and is skipped if that file cannot be
 * loaded.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

// Compared byte for byte, so attribute order, indentation and the final newline count. Each
// commandindex is the zero-based position in the keymap list: 14 is "fire", 3 is "fire missile",
// 12 is "fire special" and 9 is "target lock". Inserting a keymap in the middle would therefore
// shift what the buttons mean.
const char* const Golden =
    "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
    "<KRConfig version=\"1.0\" launcherversion=\"1.0\">\n"
    "    <Graphics width=\"0\" height=\"0\" depth=\"32\" fullscreen=\"true\" />\n"
    "    <Input inverted=\"false\" usemouse=\"true\" usethrottle=\"true\" sensitivity=\"0.50\">\n"
    "        <keymap input=\"1\" default=\"1\" command=\"offensive modes\" />\n"
    "        <keymap input=\"2\" default=\"2\" command=\"defensive modes\" />\n"
    "        <keymap input=\"3\" default=\"3\" command=\"flight modes\" />\n"
    "        <keymap input=\"space\" default=\"space\" command=\"fire missile\" />\n"
    "        <keymap input=\"Q\" default=\"Q\" command=\"toggle scores\" />\n"
    "        <keymap input=\"A\" default=\"A\" command=\"roll left\" />\n"
    "        <keymap input=\"D\" default=\"D\" command=\"roll right\" />\n"
    "        <keymap input=\"W\" default=\"W\" command=\"forward thrust\" />\n"
    "        <keymap input=\"S\" default=\"S\" command=\"reverse thrust\" />\n"
    "        <keymap input=\"T\" default=\"T\" command=\"target lock\" />\n"
    "        <keymap input=\"V\" default=\"V\" command=\"view modes\" />\n"
    "        <keymap input=\"P\" default=\"P\" command=\"pause\" />\n"
    "        <keymap input=\"Z\" default=\"Z\" command=\"fire special\" />\n"
    "        <keymap input=\"shift\" default=\"shift\" command=\"fire special(alt)\" />\n"
    "        <keymap input=\".\" default=\".\" command=\"fire\" />\n"
    "        <button buttonindex=\"0\" commandindex=\"14\" />\n"
    "        <button buttonindex=\"1\" commandindex=\"3\" />\n"
    "        <button buttonindex=\"2\" commandindex=\"12\" />\n"
    "        <button buttonindex=\"3\" commandindex=\"9\" />\n"
    "    </Input>\n"
    "    <Audio music=\"0.5000\" effects=\"1.0000\" musicmute=\"false\" />\n"
    "    <Network name=\"Published Game Name\" port=\"5012\" public=\"true\" host=\"false\">\n"
    "        <matchinghost name=\"match1.korvane.net\" />\n"
    "        <matchinghost name=\"match2.korvane.net\" />\n"
    "        <host name=\"DirectConnectName1\" port=\"5012\" mostrecent=\"true\" fromserver=\"\" "
    "/>\n"
    "    </Network>\n"
    "    <Updates automatic=\"true\" />\n"
    "</KRConfig>\n";

using GameConfigDefault = ConfigDirectory;

}  // namespace

TEST(GameConfigDefaultText, IsTheGoldenText) {
    EXPECT_EQ(GameConfig::DefaultDocument(), Golden);
}

// A file that is merely absent is not a damaged one, so no damaged copy may appear beside the new
// file.
TEST_F(GameConfigDefault, LauncherStartWithoutFileWritesItByteForByte) {
    GameConfig config;
    EXPECT_EQ(config.Load(), GameConfig::LoadResult::DefaultCreated);
    EXPECT_EQ(ReadText(GameConfig::FileName), Golden);
    EXPECT_FALSE(Exists(GameConfig::DamagedFileName));
}

// Giving a path, even the usual name, selects the load that creates nothing. Save still succeeds,
// because an unchanged config has nothing to write, and the directory stays without a file.
TEST_F(GameConfigDefault, GameStartWithoutFileNeitherWritesNorFails) {
    GameConfig config;
    EXPECT_EQ(config.Load(GameConfig::FileName), GameConfig::LoadResult::NotLoaded);
    EXPECT_TRUE(config.Save());
    EXPECT_FALSE(Exists(GameConfig::FileName));
}

// The values every program sees with the default document: loaded from disk, and built in
// (the game started without a file).
class GameConfigDefaultValues : public ConfigDirectory,
                                public ::testing::WithParamInterface<bool> {};

// The parameter chooses the source: true creates and uses the file, false names a path that does
// not exist, so the built-in document answers.
TEST_P(GameConfigDefaultValues, MatchTheDocument) {
    GameConfig config;
    if (GetParam())
        ASSERT_EQ(config.Load(), GameConfig::LoadResult::DefaultCreated);
    else
        ASSERT_EQ(config.Load("missing.xml"), GameConfig::LoadResult::NotLoaded);

    EXPECT_STREQ(config.GetVersion(), "1.0");
    EXPECT_EQ(config.GetWidth(), 0);
    EXPECT_EQ(config.GetHeight(), 0);
    EXPECT_EQ(config.GetDepth(), 32);
    EXPECT_TRUE(config.IsFullscreen());
    EXPECT_FALSE(config.IsInverted());
    EXPECT_TRUE(config.UseMouse());
    EXPECT_TRUE(config.UseThrottle());
    EXPECT_DOUBLE_EQ(config.GetSensitivity(), 0.5);
    EXPECT_DOUBLE_EQ(config.GetMusicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(config.GetEffectsVolume(), 1.0);
    EXPECT_FALSE(config.IsMusicMuted());
    EXPECT_EQ(config.GetPort(), 5012);
    EXPECT_TRUE(config.GetAutoUpdate());

    // Indexed by command number, so the order must follow the command list. Current and default
    // key are checked against the same entry because nothing has been rebound yet.
    const char* keys[ConfigCommandCount] = {"1", "2", "3", "space", "Q", "A",     "D", "W",
                                            "S", "T", "V", "P",     "Z", "shift", "."};
    for (int command = 0; command < ConfigCommandCount; ++command) {
        SCOPED_TRACE(config.CommandName(command));
        EXPECT_STREQ(config.GetKeyInput(command), keys[command]);
        EXPECT_STREQ(config.GetDefaultKey(command), keys[command]);
    }
    EXPECT_EQ(config.GetJoystickCommand(0), 14);
    EXPECT_EQ(config.GetJoystickCommand(1), 3);
    EXPECT_EQ(config.GetJoystickCommand(2), 12);
    EXPECT_EQ(config.GetJoystickCommand(3), 9);
    // The document has no button 4, and a button without an entry answers 14, the fire command.
    EXPECT_EQ(config.GetJoystickCommand(4), 14);

    EXPECT_EQ(config.GetHostCount(), 1);
    EXPECT_STREQ(config.GetHostName(0), "DirectConnectName1");
    EXPECT_EQ(config.GetHostPort(0), 5012);
    EXPECT_EQ(config.GetMostRecentHostIndex(), 0);

    // Reading the defaults is no change: nothing is written.
    const std::string before = ReadText(GameConfig::FileName);
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName), before);
}

// Bool() supplies false and true, giving one instance for each source.
INSTANTIATE_TEST_SUITE_P(FromFileAndBuiltIn, GameConfigDefaultValues, ::testing::Bool());

// The game folder ships the default document, so that a fresh game is not silent.
TEST(GameConfigDefaultText, ShippedGameFolderFileHoldsTheSameDocument) {
    const std::string path = std::string(KORVANE_SOURCE_DIR) + "/data/KRConfig.xml";
    TiXmlDocument shipped;
    if (!shipped.LoadFile(path.c_str())) GTEST_SKIP() << "no data/KRConfig.xml";
    TiXmlDocument builtIn;
    // Parse reads up to a terminating null, so the default text has to end with one.
    builtIn.Parse(GameConfig::DefaultDocument().data());
    // Both documents go through the same printer, which evens out layout. What remains to differ
    // is the content and the order of elements and attributes.
    TiXmlPrinter a;
    TiXmlPrinter b;
    shipped.Accept(&a);
    builtIn.Accept(&b);
    EXPECT_EQ(a.Str(), b.Str());
}
