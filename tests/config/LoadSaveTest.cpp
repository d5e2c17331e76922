/*
 * Runs GameConfig's Load and Save against real files and checks the result code, the values read
 * and what is left on disk. Load without a path may repair: it puts the default document in place
 * of a missing or damaged file. Load with a path reports a damaged file and leaves the disk alone.
 * Save writes when something is pending, such as a setter's change, a migrated name or a default
 * that could not be written, and otherwise succeeds without touching the file. Names are relative,
 * so the tests depend on the current folder being the one under test.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

using GameConfigLoadSave = ConfigDirectory;
using Result = GameConfig::LoadResult;

// A hand-laid-out file with content no accessor reads (a comment, an unknown element and
// attribute): it must survive a save that changes something else.
const char* const Custom =
    "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
    "<KRConfig version=\"2.5\" launcherversion=\"1.0\" extra=\"kept\">\n"
    "  <Graphics width=\"800\" height=\"600\" depth=\"16\" fullscreen=\"false\"/>\n"
    "  <!-- hand edited -->\n"
    "  <Input inverted=\"true\" usemouse=\"false\" usethrottle=\"false\" sensitivity=\"0.25\">\n"
    "    <keymap input=\"F\" default=\"Z\" command=\"special attack(1)\"/>\n"
    "    <keymap input=\"G\" default=\"shift\" command=\"special attack(2)\"/>\n"
    "    <keymap input=\".\" default=\".\" command=\"fire\"/>\n"
    "    <button buttonindex=\"0\" commandindex=\"7\"/>\n"
    "  </Input>\n"
    "  <Audio music=\"0.2\" effects=\"0.8\" musicmute=\"true\"/>\n"
    "  <Unknown thing=\"1\"/>\n"
    "</KRConfig>\n";

// Uses current command names, so loading it migrates nothing and leaves nothing pending for Save.
// One test compares the file with this text byte for byte.
const char* const Valid =
    "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
    "<KRConfig version=\"1.0\">\n"
    "  <Graphics width=\"1024\" height=\"768\" depth=\"32\" fullscreen=\"true\"/>\n"
    "  <Input usemouse=\"true\">\n"
    "    <keymap input=\"Z\" default=\"Z\" command=\"fire special\"/>\n"
    "    <keymap input=\".\" default=\".\" command=\"fire\"/>\n"
    "    <button buttonindex=\"0\" commandindex=\"14\"/>\n"
    "  </Input>\n"
    "</KRConfig>\n";

// Moves the time stamp two hours back, so that a later write shows as a different stamp even where
// the file system keeps coarse times. Callers read the stamp back instead of computing it, because
// the file system may round the value.
void MakeOld(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
}

// The names in the folder that are neither of the given files (left-over temporaries).
std::vector<std::string> OtherEntries(std::initializer_list<std::string> expected) {
    std::vector<std::string> others;
    // Looks at the current folder without descending, and compares names exactly, case included.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            others.push_back(name);
    }
    return others;
}

}  // namespace

// "special attack(1)" becomes "fire special" and "special attack(2)" becomes "fire special(alt)".
// No setter is called before Save, so the migration alone has to count as a change worth writing.
TEST_F(GameConfigLoadSave, OldCommandNamesMigrateAndAreWrittenAtTheNextSave) {
    WriteText(GameConfig::FileName, Custom);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_STREQ(config.GetKeyInput(CommandFireSpecial), "F");
    EXPECT_STREQ(config.GetKeyInput(CommandFireSpecialAlt), "G");
    EXPECT_STREQ(config.GetDefaultKey(CommandFireSpecialAlt), "shift");

    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("command=\"fire special\""), std::string::npos);
    EXPECT_NE(saved.find("command=\"fire special(alt)\""), std::string::npos);
    // The shared beginning of both old names is searched, so one check covers the two keymaps.
    EXPECT_EQ(saved.find("special attack"), std::string::npos);

    // A fresh object shows that the key is found from the file as written, not from state kept by
    // the first one.
    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_STREQ(again.GetKeyInput(CommandFireSpecial), "F");
}

TEST_F(GameConfigLoadSave, GameLoadWithPathMigratesInMemoryToo) {
    WriteText("custom.xml", Custom);
    GameConfig config;
    ASSERT_EQ(config.Load("custom.xml"), Result::Loaded);
    EXPECT_STREQ(config.GetKeyInput(CommandFireSpecial), "F");
    EXPECT_EQ(config.GetWidth(), 800);
}

// One name differs in case, the other by a trailing blank. Neither may be taken for an old name,
// so both commands stay without a key (null) and Save has nothing to write.
TEST_F(GameConfigLoadSave, MigrationComparesExactly) {
    WriteText(GameConfig::FileName,
              "<KRConfig><Input>"
              "<keymap input=\"F\" default=\"F\" command=\"Special Attack(1)\"/>"
              "<keymap input=\"G\" default=\"G\" command=\"special attack(2) \"/>"
              "<button buttonindex=\"0\" commandindex=\"14\"/>"
              "</Input></KRConfig>");
    MakeOld(GameConfig::FileName);
    const auto stamp = std::filesystem::last_write_time(GameConfig::FileName);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_EQ(config.GetKeyInput(CommandFireSpecial), nullptr);
    EXPECT_EQ(config.GetKeyInput(CommandFireSpecialAlt), nullptr);
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(std::filesystem::last_write_time(GameConfig::FileName), stamp);
}

TEST_F(GameConfigLoadSave, UnchangedValidFileKeepsItsBytesAndTimeStamp) {
    WriteText(GameConfig::FileName, Valid);
    MakeOld(GameConfig::FileName);
    const auto stamp = std::filesystem::last_write_time(GameConfig::FileName);
    {
        // What the launcher does between opening and closing with nothing changed.
        GameConfig config;
        // The enclosing scope ends the life of config before the checks below, so a write made on
        // destruction would be caught as well.
        ASSERT_EQ(config.Load(), Result::Loaded);
        config.BuildSettingsSummary();
        for (int command = 0; command < ConfigCommandCount; ++command) {
            config.GetKeyInput(command);
            config.GetDefaultKey(command);
        }
        // The file has an entry for button 0, while 1 to 3 have none. A getter that added the
        // missing entry would mark the document as changed and make Save rewrite the file.
        for (int button = 0; button < 4; ++button) config.GetJoystickCommand(button);
        config.GetHostCount();
        config.GetMostRecentHostIndex();
        EXPECT_TRUE(config.Save());
        EXPECT_TRUE(config.Save());
    }
    EXPECT_EQ(ReadText(GameConfig::FileName), Valid);
    EXPECT_EQ(std::filesystem::last_write_time(GameConfig::FileName), stamp);
    EXPECT_TRUE(OtherEntries({GameConfig::FileName}).empty());
}

TEST_F(GameConfigLoadSave, SaveAfterAChangeKeepsWhatNoAccessorReads) {
    WriteText(GameConfig::FileName, Custom);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    config.SetWidth(1280);
    ASSERT_TRUE(config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("width=\"1280\""), std::string::npos);
    EXPECT_NE(saved.find("extra=\"kept\""), std::string::npos);
    EXPECT_NE(saved.find("<!-- hand edited -->"), std::string::npos);
    // The loaded text has no blank before "/>", the saved one has. The document is written out
    // anew, so after a change its content survives but not its exact layout.
    EXPECT_NE(saved.find("<Unknown thing=\"1\" />"), std::string::npos);
    EXPECT_NE(saved.find("version=\"2.5\""), std::string::npos);
    // Still the text "0.2", not "0.200000": a value that was not set keeps the spelling it had in
    // the file.
    EXPECT_NE(saved.find("music=\"0.2\""), std::string::npos);

    // Saved once: a second save without change does not write again.
    MakeOld(GameConfig::FileName);
    const auto stamp = std::filesystem::last_write_time(GameConfig::FileName);
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(std::filesystem::last_write_time(GameConfig::FileName), stamp);
}

TEST_F(GameConfigLoadSave, DamagedFileIsKeptBesideTheDefaultThatReplacesIt) {
    // The third text contains a zero byte. The explicit length of 17 (8 + 3 + 6 characters) keeps
    // the part after it, which a plain conversion from a literal would cut off.
    const std::string damaged[] = {
        "<KRConfig><Graphics width=\"1\"></KRConfig>",    // not well-formed
        "",                                               // empty
        std::string("garbage \x01\x02\0 bytes", 17),      // not XML
        "<?xml version=\"1.0\" ?>\n<Other a=\"1\" />\n",  // not a KRConfig
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // The copy left by the previous round has to go, so that the comparison below can be met
        // only by a copy made in this round.
        std::filesystem::remove(GameConfig::DamagedFileName);
        WriteText(GameConfig::FileName, text);
        GameConfig config;
        EXPECT_EQ(config.Load(), Result::DamagedReplaced);
        EXPECT_EQ(ReadText(GameConfig::DamagedFileName), text);
        EXPECT_EQ(ReadText(GameConfig::FileName), GameConfig::DefaultDocument());
        EXPECT_EQ(config.GetDepth(), 32);
        EXPECT_TRUE(config.UseMouse());
    }
}

TEST_F(GameConfigLoadSave, GameLoadOfDamagedFileAnswersDefaultsAndTouchesNothing) {
    const char* damaged = "<KRConfig><Audio music=\"0.1\"></KRConfig";
    WriteText(GameConfig::FileName, damaged);
    GameConfig config;
    // This is the same file name that Load uses by itself. Passing it explicitly is what selects
    // the behaviour without repair.
    EXPECT_EQ(config.Load(GameConfig::FileName), Result::NotLoaded);
    EXPECT_DOUBLE_EQ(config.GetMusicVolume(), 0.5);
    // True means that nothing was pending: defaults that stand in for an unreadable file are not
    // treated as a change, so the damaged text stays as it was.
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName), damaged);
    EXPECT_FALSE(Exists(GameConfig::DamagedFileName));
}

TEST_F(GameConfigLoadSave, FailedSaveKeepsTheChangeAndReportsIt) {
    WriteText(GameConfig::FileName, Valid);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    config.SetDepth(16);

    // A folder in the way of the file makes the write fail.
    std::filesystem::remove(GameConfig::FileName);
    // The subfolder makes the obstacle a folder that is not empty, which a plain remove cannot
    // clear out of the way either.
    std::filesystem::create_directories(std::string(GameConfig::FileName) + "/inside");
    EXPECT_FALSE(config.Save());
    EXPECT_TRUE(OtherEntries({GameConfig::FileName}).empty());

    std::filesystem::remove_all(GameConfig::FileName);
    // No setter is called again. The depth of 16 has to be still pending after the failed attempt,
    // or this Save would succeed without writing and the load below would not find it.
    EXPECT_TRUE(config.Save());
    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_EQ(again.GetDepth(), 16);
}

// A folder under the file's name counts as no file, so Load answers DefaultCreated although the
// default could not be written. That default stays pending: Save fails while the folder is there
// and writes once it is gone.
TEST_F(GameConfigLoadSave, DefaultThatCouldNotBeWrittenIsWrittenAtTheNextSave) {
    std::filesystem::create_directories(std::string(GameConfig::FileName) + "/inside");
    GameConfig config;
    EXPECT_EQ(config.Load(), Result::DefaultCreated);
    EXPECT_FALSE(config.Save());

    std::filesystem::remove_all(GameConfig::FileName);
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName), GameConfig::DefaultDocument());
}

TEST_F(GameConfigLoadSave, SecondLoadReplacesTheDocument) {
    WriteText("a.xml", "<KRConfig><Graphics width=\"640\"/></KRConfig>");
    WriteText("b.xml", "<KRConfig><Graphics height=\"480\"/></KRConfig>");
    GameConfig config;
    ASSERT_EQ(config.Load("a.xml"), Result::Loaded);
    EXPECT_EQ(config.GetWidth(), 640);
    ASSERT_EQ(config.Load("b.xml"), Result::Loaded);
    // b.xml has no width, and a missing one reads as 0. A result of 640 would mean that parts of
    // a.xml had outlived the second Load.
    EXPECT_EQ(config.GetWidth(), 0);
    EXPECT_EQ(config.GetHeight(), 480);
}

TEST_F(GameConfigLoadSave, FileNameCaseNeedNotMatch) {
    WriteText("krconfig.XML", Valid);
    GameConfig config;
    ASSERT_EQ(config.Load(), Result::Loaded);
    EXPECT_EQ(config.GetWidth(), 1024);
    config.SetWidth(640);
    ASSERT_TRUE(config.Save());
    // Save goes back to the name that was found on disk. Creating a second file in the standard
    // spelling would leave two configurations side by side, where letter case tells names apart.
    EXPECT_FALSE(Exists(GameConfig::FileName));
    EXPECT_NE(ReadText("krconfig.XML").find("width=\"640\""), std::string::npos);
}
