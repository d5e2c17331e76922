/*
 * Drives the graphics and audio dialogs through the real main window and checks what they show and
 * what they save. A test prepares the configuration or a list of display modes, lets
 * RunSettingsDialog open a dialog and act in it, and then reads the configuration file back.
 * Controls are addressed by number, with "1" for OK and "2" for Cancel. The file carries values
 * from one opening to the next, which the audio tests that open the dialog repeatedly rely on.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

#include "LauncherTestSupport.h"
#include "launcher/LauncherDlg.h"

namespace {

using SettingsDialogsTest = LauncherTest;

const QString MainTitle = QString::fromLatin1(LauncherDlg::MainTitle);

// Opens the main window, switches to the options mode, runs `inDialog` on the settings
// dialog opened by button `id` (titled `title`), then closes the main window.
void RunSettingsDialog(LauncherServices services, const char* id, const char* title,
                       std::function<void(QDialog&)> inDialog) {
    LauncherDlg dialog(std::move(services));
    // exec below blocks until the window closes, so the handler has to be in place before it. In
    // the same way the inner handler is registered before the click that opens the settings
    // dialog. Both run while exec is active, so the captured references are still valid.
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        ClickControl(shown, "1063");
        WhenDialogShown(QString::fromLatin1(title), inDialog);
        ClickControl(shown, id);
        // Ends the loop inside exec; without it the call would not return.
        shown.reject();
    });
    dialog.exec();
}

QStringList Lines(QComboBox* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->itemText(i);
    return lines;
}

// The text to replace spans all four attributes, so it has to match the default configuration
// exactly, order and spacing included. The default of 0 by 0 at 32 bits is what the "-Default-"
// line stands for.
void SetGraphics(const char* width, const char* height, const char* depth, const char* fullscreen) {
    LauncherTest::WriteDefaultConfigWith(
        {{"width=\"0\" height=\"0\" depth=\"32\" fullscreen=\"true\"",
          std::string("width=\"") + width + "\" height=\"" + height + "\" depth=\"" + depth +
              "\" fullscreen=\"" + fullscreen + "\""}});
}

platform::DisplayModeList AdapterModes() {
    platform::DisplayModeList list;
    // Two refresh rates of 1024 by 768, a 16-bit mode, one too small, and a desktop below
    // the minimum size.
    list.modes = {{1280, 1024, 32}, {1024, 768, 32}, {1024, 768, 32}, {800, 600, 16},
                  {800, 600, 32},   {640, 480, 32},  {1600, 1200, 32}};
    list.hasDesktop = true;
    list.desktop = {720, 576, 32};
    return list;
}

}  // namespace

TEST_F(SettingsDialogsTest, GraphicsListsTheModesSortedOnceEachWithTheConfiguredOneSelected) {
    SetGraphics("1024", "768", "32", "false");
    LauncherServices services = TestServices();
    services.displayModes = AdapterModes;
    RunSettingsDialog(services, "1001", "Graphics", [](QDialog& graphics) {
        QComboBox* list = Control<QComboBox>(graphics, "1019");
        // Of the seven adapter modes five remain: the second 1024 by 768 is merged and 640 by 480
        // is dropped as too small. The desktop mode is listed although it is small too, and with
        // the default line that makes seven. Order is by size, then by depth, and numbers are
        // padded to four places.
        EXPECT_EQ(Lines(list),
                  (QStringList{"  -Default-", " 720 x  576 at 32 bits", " 800 x  600 at 16 bits",
                               " 800 x  600 at 32 bits", "1024 x  768 at 32 bits",
                               "1280 x 1024 at 32 bits", "1600 x 1200 at 32 bits"}));
        EXPECT_EQ(list->currentText(), "1024 x  768 at 32 bits");
        // 1029 is the windowed choice and 1028 full screen, matching the "false" configured above.
        EXPECT_TRUE(Control<QRadioButton>(graphics, "1029")->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(graphics, "1028")->isChecked());
        ClickControl(graphics, "2");
    });
}

TEST_F(SettingsDialogsTest, GraphicsOkWritesTheChosenModeAndCancelWritesNothing) {
    struct Case {
        const char* name;
        int pick;  // list position chosen, -1 to keep the selection
        bool fullScreen;
        const char* button;  // "1" OK, "2" Cancel
        const char* width;
        const char* height;
        const char* depth;
        const char* fullscreen;
    };
    // Positions count from the default line at 0: 2 is 800 by 600 at 16 bits and 4 is 1024 by 768
    // at 32 bits. Choosing the default also turns the configured depth of 16 into 32.
    const Case cases[] = {
        {"ok with a mode", 4, true, "1", "1024", "768", "32", "true"},
        {"ok with 16 bits", 2, false, "1", "800", "600", "16", "false"},
        {"ok with the default", 0, true, "1", "0", "0", "32", "true"},
        {"cancel after choosing", 5, true, "2", "1280", "1024", "16", "false"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that none can pass on values saved by the one before.
        SetGraphics("1280", "1024", "16", "false");
        LauncherServices services = TestServices();
        services.displayModes = AdapterModes;
        RunSettingsDialog(services, "1001", "Graphics", [&](QDialog& graphics) {
            QComboBox* list = Control<QComboBox>(graphics, "1019");
            if (c.pick >= 0) list->setCurrentIndex(c.pick);
            // The cancel case switches to full screen as well, so the "false" it expects shows
            // that the change was dropped.
            ClickControl(graphics, c.fullScreen ? "1028" : "1029");
            ClickControl(graphics, c.button);
        });
        EXPECT_EQ(SavedAttribute("Graphics", "width"), c.width) << c.name;
        EXPECT_EQ(SavedAttribute("Graphics", "height"), c.height) << c.name;
        EXPECT_EQ(SavedAttribute("Graphics", "depth"), c.depth) << c.name;
        EXPECT_EQ(SavedAttribute("Graphics", "fullscreen"), c.fullscreen) << c.name;
    }
}

TEST_F(SettingsDialogsTest, AConfiguredModeTheDisplayDoesNotListKeepsItsOwnLine) {
    // 1280 by 1024 at 16 bits is not offered; OK without touching the list keeps it.
    SetGraphics("1280", "1024", "16", "true");
    LauncherServices services = TestServices();
    services.displayModes = AdapterModes;
    RunSettingsDialog(services, "1001", "Graphics", [](QDialog& graphics) {
        QComboBox* list = Control<QComboBox>(graphics, "1019");
        EXPECT_EQ(list->currentText(), "1280 x 1024 at 16 bits");
        // The seven lines this adapter gives otherwise, plus one for the configured mode.
        EXPECT_EQ(list->count(), 8);
        ClickControl(graphics, "1");
    });
    EXPECT_EQ(SavedAttribute("Graphics", "width"), "1280");
    EXPECT_EQ(SavedAttribute("Graphics", "height"), "1024");
    EXPECT_EQ(SavedAttribute("Graphics", "depth"), "16");
}

TEST_F(SettingsDialogsTest, GraphicsWithoutAnyDisplayModeStillOffersTheDefault) {
    LauncherServices services = TestServices();
    // With nothing from the adapter, the default line has to come from the dialog itself, and OK
    // must still save a usable choice: 0 for the width and 32 bits.
    services.displayModes = [] { return platform::DisplayModeList{}; };
    RunSettingsDialog(services, "1001", "Graphics", [](QDialog& graphics) {
        QComboBox* list = Control<QComboBox>(graphics, "1019");
        EXPECT_EQ(Lines(list), QStringList{"  -Default-"});
        ClickControl(graphics, "1");
    });
    EXPECT_EQ(SavedAttribute("Graphics", "width"), "0");
    EXPECT_EQ(SavedAttribute("Graphics", "depth"), "32");
}

TEST_F(SettingsDialogsTest, AudioShowsTheDefaultsAndOkWritesThemInTheFileFormat) {
    RunSettingsDialog(TestServices(), "1004", "Audio", [](QDialog& audio) {
        EXPECT_EQ(Control<QSlider>(audio, "1009")->value(), 50);
        EXPECT_EQ(Control<QSlider>(audio, "1010")->value(), 100);
        EXPECT_EQ(Control<QSlider>(audio, "1009")->maximum(), 100);
        EXPECT_FALSE(Control<QCheckBox>(audio, "1026")->isChecked());
        ClickControl(audio, "1");
    });
    // Sliders hold whole percent and the file a fraction with six digits, so 50 becomes 0.500000.
    // The default file spells music as 0.5000, so the longer form shows that OK wrote it anew.
    EXPECT_EQ(SavedAttribute("Audio", "music"), "0.500000");
    EXPECT_EQ(SavedAttribute("Audio", "effects"), "1.000000");
    EXPECT_EQ(SavedAttribute("Audio", "musicmute"), "false");
}

// Neither 0.57 nor 0.29 has an exact binary form. In double arithmetic 0.29 * 100 comes out just
// below 29, so cutting off the fraction would show 28 and OK would then save 0.28. Reading the
// slider has to round instead.
TEST_F(SettingsDialogsTest, AudioValuesSurviveRepeatedOkWithoutCreepingDown) {
    RunSettingsDialog(TestServices(), "1004", "Audio", [](QDialog& audio) {
        Control<QSlider>(audio, "1009")->setValue(57);
        Control<QSlider>(audio, "1010")->setValue(29);
        ClickControl(audio, "1026");
        ClickControl(audio, "1");
    });
    EXPECT_EQ(SavedAttribute("Audio", "music"), "0.570000");
    EXPECT_EQ(SavedAttribute("Audio", "effects"), "0.290000");
    EXPECT_EQ(SavedAttribute("Audio", "musicmute"), "true");
    // Each round loads what the previous one saved and saves it again, so a loss of one step would
    // show in the next round.
    for (int round = 0; round < 3; ++round) {
        RunSettingsDialog(TestServices(), "1004", "Audio", [](QDialog& audio) {
            EXPECT_EQ(Control<QSlider>(audio, "1009")->value(), 57);
            EXPECT_EQ(Control<QSlider>(audio, "1010")->value(), 29);
            EXPECT_TRUE(Control<QCheckBox>(audio, "1026")->isChecked());
            ClickControl(audio, "1");
        });
    }
    EXPECT_EQ(SavedAttribute("Audio", "music"), "0.570000");
    EXPECT_EQ(SavedAttribute("Audio", "effects"), "0.290000");
}

TEST_F(SettingsDialogsTest, AudioAboveOneShowsAtTheEndAndCancelWritesNothing) {
    std::string text;
    // The macro ends the test if preparing the file fails. text receives the file's content for
    // the comparison after Cancel.
    ASSERT_NO_FATAL_FAILURE(WriteDefaultConfigWith({{"music=\"0.5000\"", "music=\"1.7\""}}, &text));
    RunSettingsDialog(TestServices(), "1004", "Audio", [](QDialog& audio) {
        // 1.7 would be 170 percent, so the slider stops at its maximum of 100.
        EXPECT_EQ(Control<QSlider>(audio, "1009")->value(), 100);
        // Gives Cancel a change to discard; the whole file must still equal the text written at
        // the start.
        Control<QSlider>(audio, "1010")->setValue(3);
        ClickControl(audio, "2");
    });
    EXPECT_EQ(ReadText("KRConfig.xml"), text);
    RunSettingsDialog(TestServices(), "1004", "Audio",
                      [](QDialog& audio) { ClickControl(audio, "1"); });
    // OK saves the slider's position, not the value loaded, so 1.7 becomes 1.0 even though nothing
    // was moved.
    EXPECT_EQ(SavedAttribute("Audio", "music"), "1.000000");
}
