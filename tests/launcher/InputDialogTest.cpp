/*
 * Drives the launcher's Input dialog the way a user would, then compares the captions, the
 * messages and the saved KRConfig.xml. `RunInputDialog` opens the main window and the Input dialog
 * inside it, and `CaptureKey` opens a third, the key capture dialog. A handler is registered with
 * `WhenDialogShown` before the click or `exec` that opens its dialog, because a modal dialog does
 * not return until it is closed. In these dialogs control "1" is OK and "2" is Cancel.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <tinyxml.h>

#include "LauncherTestSupport.h"
#include "config/GameConfig.h"
#include "launcher/CInputDlg.h"
#include "launcher/LauncherDlg.h"

namespace {

using InputDialogTest = LauncherTest;

const QString MainTitle = QString::fromLatin1(LauncherDlg::MainTitle);

// Opens Input from the options mode, runs `inDialog` on it, closes the main window.
void RunInputDialog(LauncherServices services, std::function<void(QDialog&)> inDialog) {
    LauncherDlg dialog(std::move(services));
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        ClickControl(shown, "1063");
        WhenDialogShown(QStringLiteral("Input"), inDialog);
        ClickControl(shown, "1003");
        shown.reject();
    });
    dialog.exec();
}

QString SetCaption(QDialog& input, int command) {
    auto* button = input.findChild<QPushButton*>(CInputDlg::SetButtonId(command));
    // The marker text keeps a missing button apart from a command without a key, whose caption is
    // an empty string.
    return button ? button->text() : QStringLiteral("<none>");
}

// Clicks the "Set" button of `command`, and in the capture dialog runs `typing` on its edit
// and then presses OK (or Cancel).
void CaptureKey(QDialog& input, int command, std::function<void(QLineEdit&)> typing,
                bool ok = true) {
    WhenDialogShown(QStringLiteral("Command Mapping"), [typing, ok](QDialog& capture) {
        QLineEdit* edit = Control<QLineEdit>(capture, "1058");
        if (edit && typing) typing(*edit);
        ClickControl(capture, ok ? "1" : "2");
    });
    ClickControl(input, CInputDlg::SetButtonId(command).toLatin1().constData());
}

// The saved `input` of each keymap, by command name.
std::map<std::string, std::string> SavedKeys() {
    std::map<std::string, std::string> keys;
    TiXmlDocument document;
    if (!document.LoadFile("KRConfig.xml")) return keys;
    TiXmlElement* input = document.FirstChildElement("KRConfig")->FirstChildElement("Input");
    for (TiXmlElement* keymap = input->FirstChildElement("keymap"); keymap;
         keymap = keymap->NextSiblingElement("keymap"))
        keys[keymap->Attribute("command")] =
            keymap->Attribute("input") ? keymap->Attribute("input") : "<none>";
    return keys;
}

}  // namespace

TEST_F(InputDialogTest, ShowsTheBindingsAndTypedKeysAreCaptured) {
    RunInputDialog(TestServices(), [](QDialog& input) {
        EXPECT_EQ(SetCaption(input, CommandRollLeft), "A");
        EXPECT_EQ(SetCaption(input, CommandFireMissile), "space");
        EXPECT_EQ(SetCaption(input, CommandFire), ".");
        CaptureKey(input, CommandToggleScores,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_K); });
        EXPECT_EQ(SetCaption(input, CommandToggleScores), "K");
        // Keypad 5 has a name of its own; Shift held with a letter binds Shift (here the
        // command's own key, which is accepted).
        CaptureKey(input, CommandViewModes,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_5, Qt::KeypadModifier); });
        EXPECT_EQ(SetCaption(input, CommandViewModes), "num5");
        CaptureKey(input, CommandFireSpecialAlt,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_A, Qt::ShiftModifier); });
        EXPECT_EQ(SetCaption(input, CommandFireSpecialAlt), "shift");
        ClickControl(input, "1");
    });
    // The file is read only after the dialogs have closed, as the changes are written by OK.
    const auto keys = SavedKeys();
    EXPECT_EQ(keys.at("toggle scores"), "K");
    EXPECT_EQ(keys.at("view modes"), "num5");
    EXPECT_EQ(keys.at("fire special(alt)"), "shift");
    EXPECT_EQ(keys.at("roll left"), "A");
}

TEST_F(InputDialogTest, TheCaptureEditShowsTheCapturedKeyName) {
    RunInputDialog(TestServices(), [](QDialog& input) {
        QString shown;
        // `shown` can be captured by reference because the capture dialog opens and closes within
        // this call. The text has to be copied here, while the edit still exists.
        CaptureKey(input, CommandTargetLock, [&shown](QLineEdit& edit) {
            QTest::keyClick(&edit, Qt::Key_Space);
            shown = edit.text();
        });
        EXPECT_EQ(shown, "space");
        ClickControl(input, "2");
    });
}

// Both attempts must leave the caption at "A" and raise one message each. The duplicate check has
// to leave out the command being edited; otherwise confirming its own key would count as a
// conflict and add a third message.
TEST_F(InputDialogTest, AKeyBoundToAnotherCommandIsRefused) {
    RunInputDialog(TestServices(), [this](QDialog& input) {
        // D is roll right's key; Shift+A gives Shift, which fire special(alt) has.
        CaptureKey(input, CommandRollLeft,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_D); });
        CaptureKey(input, CommandRollLeft,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_A, Qt::ShiftModifier); });
        EXPECT_EQ(SetCaption(input, CommandRollLeft), "A");
        ASSERT_EQ(m_messages.size(), 2u);
        for (const ShownMessage& message : m_messages) {
            EXPECT_EQ(message.title, "Key in use");
            EXPECT_EQ(message.text, "No duplicate mappings are allowed.");
            EXPECT_EQ(message.buttons, MessageButtons::Ok);
        }
        // Its own key again is fine.
        CaptureKey(input, CommandRollLeft,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_A); });
        EXPECT_EQ(m_messages.size(), 2u);
        ClickControl(input, "2");
    });
}

// An unbound command has an empty key name. If "nothing captured" were compared with the other
// bindings as an empty name too, it would match toggle scores, whose key is removed here, and
// wrongly raise the duplicate message.
TEST_F(InputDialogTest, OkWithoutACapturedKeyChangesNothingEvenBesideAnUnboundCommand) {
    WriteDefaultConfigWith({{"input=\"Q\"", "input=\"\""}});
    RunInputDialog(TestServices(), [this](QDialog& input) {
        EXPECT_EQ(SetCaption(input, CommandToggleScores), "");
        CaptureKey(input, CommandRollLeft, nullptr);
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(SetCaption(input, CommandRollLeft), "A");
        // The pause command starts with the Pause key, which nothing else has.
        CaptureKey(input, CommandPause, nullptr);
        EXPECT_EQ(SetCaption(input, CommandPause), "pause");
        ClickControl(input, "1");
    });
    EXPECT_TRUE(m_messages.empty());
    const auto keys = SavedKeys();
    EXPECT_EQ(keys.at("roll left"), "A");
    EXPECT_EQ(keys.at("pause"), "pause");
    // `at` throws for an absent command, so this passes only if the keymap is still in the file
    // with an empty key; `operator[]` would give an empty string in both cases.
    EXPECT_EQ(keys.at("toggle scores"), "");
}

// Names the dialog cannot produce itself must survive being loaded and saved. "a" for view modes
// also stands beside roll left's "A" without being changed or refused. Only forward thrust is
// captured anew, so its "Mouse4" becomes "I" while "Joy1" and "a" are written back as they were.
TEST_F(InputDialogTest, UnknownKeyNamesAreKeptUnlessTheirButtonIsUsed) {
    WriteDefaultConfigWith({{"input=\"T\"", "input=\"Joy1\""},
                            {"input=\"V\"", "input=\"a\""},
                            {"input=\"W\"", "input=\"Mouse4\""}});
    RunInputDialog(TestServices(), [](QDialog& input) {
        EXPECT_EQ(SetCaption(input, CommandTargetLock), "Joy1");
        EXPECT_EQ(SetCaption(input, CommandViewModes), "a");
        CaptureKey(input, CommandForwardThrust,
                   [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_I); });
        ClickControl(input, "1");
    });
    const auto keys = SavedKeys();
    EXPECT_EQ(keys.at("target lock"), "Joy1");
    EXPECT_EQ(keys.at("view modes"), "a");
    EXPECT_EQ(keys.at("forward thrust"), "I");
}

// The file starts with two values that differ from the defaults, a key and a joystick button, so
// that the defaults button has something to change.
TEST_F(InputDialogTest, DefaultsThenCancelChangesNothingAndDefaultsThenOkWritesThem) {
    WriteDefaultConfigWith(
        {{"input=\"A\"", "input=\"J\""},
         {"buttonindex=\"1\" commandindex=\"3\"", "buttonindex=\"1\" commandindex=\"5\""}});
    const std::string before = ReadText("KRConfig.xml");
    RunInputDialog(TestServices(), [](QDialog& input) {
        ClickControl(input, "1038");
        EXPECT_EQ(SetCaption(input, CommandRollLeft), "A");
        // The index in the list is the command number itself, so it can be compared with the
        // command constant directly.
        EXPECT_EQ(Control<QComboBox>(input, "1074")->currentIndex(), CommandForwardThrust);
        ClickControl(input, "2");
    });
    // The whole text is compared, so even rewriting the file with equal values in another layout
    // would fail the test.
    EXPECT_EQ(ReadText("KRConfig.xml"), before);

    RunInputDialog(TestServices(), [](QDialog& input) {
        ClickControl(input, "1038");
        ClickControl(input, "1");
    });
    EXPECT_EQ(SavedKeys().at("roll left"), "A");
    GameConfig saved;
    saved.Load("KRConfig.xml");
    // Joystick buttons 0 to 3 are in the list controls "1073" to "1076", in that order.
    EXPECT_EQ(saved.GetJoystickCommand(0), CommandFire);
    EXPECT_EQ(saved.GetJoystickCommand(1), CommandForwardThrust);
    EXPECT_EQ(saved.GetJoystickCommand(2), CommandFireMissile);
    EXPECT_EQ(saved.GetJoystickCommand(3), CommandFireSpecial);
}

TEST_F(InputDialogTest, GeneralSettingsJoystickButtonsAndSensitivityRoundTrip) {
    WriteDefaultConfigWith({{"sensitivity=\"0.50\"", "sensitivity=\"0.57\""}});
    RunInputDialog(TestServices(), [](QDialog& input) {
        // 0.57 * 100 falls just below 57 in double arithmetic, so cutting off the fraction would
        // show 56; the slider has to show 57.
        EXPECT_EQ(Control<QSlider>(input, "1078")->value(), 57);
        QComboBox* button0 = Control<QComboBox>(input, "1073");
        // The list holds one entry per command, unbound or not, which is what lets the index serve
        // as the command number.
        EXPECT_EQ(button0->count(), ConfigCommandCount);
        EXPECT_EQ(button0->itemText(CommandRollLeft), "roll left");
        EXPECT_EQ(button0->currentIndex(), CommandFire);
        EXPECT_EQ(Control<QComboBox>(input, "1076")->currentIndex(), CommandTargetLock);
        button0->setCurrentIndex(CommandRollLeft);
        Control<QComboBox>(input, "1076")->setCurrentIndex(CommandPause);
        ClickControl(input, "1017");  // joystick flight control
        ClickControl(input, "1031");  // inverted
        ClickControl(input, "1077");  // throttle off
        ClickControl(input, "1");
    });
    // The sensitivity is written with six decimals, whatever form it had in the file: "0.57" comes
    // back as "0.570000".
    EXPECT_EQ(SavedAttribute("Input", "sensitivity"), "0.570000");
    EXPECT_EQ(SavedAttribute("Input", "usemouse"), "false");
    EXPECT_EQ(SavedAttribute("Input", "inverted"), "true");
    EXPECT_EQ(SavedAttribute("Input", "usethrottle"), "false");
    {
        GameConfig saved;
        saved.Load("KRConfig.xml");
        EXPECT_EQ(saved.GetJoystickCommand(0), CommandRollLeft);
        EXPECT_EQ(saved.GetJoystickCommand(3), CommandPause);
    }

    // A second launcher starts from the saved file, so this shows that the values survive a full
    // save and load and not just the first dialog.
    RunInputDialog(TestServices(), [](QDialog& input) {
        EXPECT_EQ(Control<QSlider>(input, "1078")->value(), 57);
        EXPECT_EQ(Control<QComboBox>(input, "1073")->currentIndex(), CommandRollLeft);
        Control<QSlider>(input, "1078")->setValue(0);
        ClickControl(input, "1016");
        ClickControl(input, "1");
    });
    // A chosen zero is stored so that it reads back as zero.
    EXPECT_EQ(SavedAttribute("Input", "sensitivity"), "0.000010");
    EXPECT_EQ(SavedAttribute("Input", "usemouse"), "true");
    RunInputDialog(TestServices(), [](QDialog& input) {
        EXPECT_EQ(Control<QSlider>(input, "1078")->value(), 0);
        ClickControl(input, "2");
    });
}
