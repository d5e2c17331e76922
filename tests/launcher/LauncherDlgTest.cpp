/*
 * Drives the launcher's main dialog through its real widgets and checks what it shows, saves,
 * starts and opens. Each test builds a LauncherDlg on the fixture's recording services, arms
 * WhenDialogShown with its steps, then calls exec(). The steps run inside that event loop and have
 * to close the dialog, since exec() returns only then. Results are read from the fixture's
 * recorded messages, starts and links, or from KRConfig.xml in the working directory.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextDocument>

#include <tinyxml.h>

#include "LauncherTestSupport.h"
#include "config/GameConfig.h"
#include "launcher/CAudioDlg.h"
#include "launcher/LauncherDlg.h"

namespace {

using LauncherDlgTest = LauncherTest;

const QString MainTitle = QString::fromLatin1(LauncherDlg::MainTitle);
const QString OptionsTitle = QString::fromLatin1(LauncherDlg::OptionsTitle);

// An id with no button gives false, the same as a hidden one. The mode test expects each id both
// shown and hidden at some point, so a wrong id still fails there. Visibility depends on the
// window too, so call this while the dialog is on screen.
bool Shown(QDialog& dialog, const char* id) {
    auto* button =
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(id), Qt::FindDirectChildrenOnly);
    return button && button->isVisible();
}

// The document as the XML writer prints it, whatever its layout on disk.
std::string Canonical(const std::string& text) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    // The marker is no XML document, so broken text cannot compare equal to one that parses.
    if (document.Error()) return "<unparsable>";
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

QString SummaryShown(QDialog& dialog) {
    auto* summary = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1014"));
    return summary ? summary->toPlainText() : QString();
}

// The text box gives its lines back with a bare \n, so the \r\n of the built summary is changed
// before the two are compared.
QString SummaryOf(const std::string& summary) {
    return QString::fromStdString(summary).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A stamp well in the past makes any rewrite visible, even where file times are coarse: a file
// written during the test would carry the present time.
std::filesystem::file_time_type AnHourAgo() {
    return std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
}

}  // namespace

// The file is read at the moment the window is first seen. That text is compared with the default
// by content, since the layout may differ, and then byte for byte with the file after closing.
TEST_F(LauncherDlgTest, WritesTheDefaultFileBeforeTheWindowShows) {
    ASSERT_FALSE(std::filesystem::exists("KRConfig.xml"));
    LauncherDlg dialog(TestServices());
    std::string atShow = "<not shown>";
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        atShow = ReadText("KRConfig.xml");
        shown.reject();
    });
    dialog.exec();

    EXPECT_EQ(Canonical(atShow), Canonical(std::string(GameConfig::DefaultDocument())));
    EXPECT_EQ(ReadText("KRConfig.xml"), atShow);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(LauncherDlgTest, OpenedAndClosedWithoutAChangeLeavesTheFileUntouched) {
    const std::string bytes(GameConfig::DefaultDocument());
    WriteText("KRConfig.xml", bytes);
    const auto stamp = AnHourAgo();
    // The stamp is set after the write, which would otherwise replace it with the present time.
    std::filesystem::last_write_time("KRConfig.xml", stamp);

    // Both rounds use the same file and stamp, so the second also depends on the first having
    // written nothing.
    for (const char* closeBy : {"escape", "options and back"}) {
        LauncherDlg dialog(TestServices());
        WhenDialogShown(MainTitle, [&](QDialog& shown) {
            if (std::string(closeBy) != "escape") {
                ClickControl(shown, "1063");
                ClickControl(shown, "1062");
            }
            shown.reject();
        });
        dialog.exec();
        EXPECT_EQ(ReadText("KRConfig.xml"), bytes) << closeBy;
        EXPECT_EQ(std::filesystem::last_write_time("KRConfig.xml"), stamp) << closeBy;
    }
}

TEST_F(LauncherDlgTest, ModesSwitchButtonsAndTitlesAndTheSummaryStays) {
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        // The expected text comes from a second GameConfig reading the same file, which the dialog
        // has written by the time it shows.
        GameConfig expected;
        expected.Load("KRConfig.xml");
        const QString summary = SummaryOf(expected.BuildSettingsSummary());
        EXPECT_EQ(SummaryShown(shown), summary);
        EXPECT_TRUE(
            summary.startsWith(QStringLiteral("Graphics:\t\tdefault at 32 bits Full screen.")));

        // 1063 leads to the options and 1062 leads back, so each belongs to the mode it leaves.
        const char* mainButtons[] = {"1", "1002", "1063"};
        const char* optionButtons[] = {"1001", "1003", "1004", "1005", "1062"};
        for (const char* id : mainButtons) EXPECT_TRUE(Shown(shown, id)) << id;
        for (const char* id : optionButtons) EXPECT_FALSE(Shown(shown, id)) << id;
        EXPECT_TRUE(Shown(shown, "1012"));

        ClickControl(shown, "1063");
        EXPECT_EQ(shown.windowTitle(), OptionsTitle);
        for (const char* id : mainButtons) EXPECT_FALSE(Shown(shown, id)) << id;
        for (const char* id : optionButtons) EXPECT_TRUE(Shown(shown, id)) << id;

        ClickControl(shown, "1062");
        EXPECT_EQ(shown.windowTitle(), MainTitle);
        for (const char* id : mainButtons) EXPECT_TRUE(Shown(shown, id)) << id;
        EXPECT_EQ(SummaryShown(shown), summary);

        // Automatic updates are on in the default file, and no game answered the version
        // probe: no message of the day.
        auto* message = shown.findChild<QPlainTextEdit*>(QStringLiteral("1072"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->toPlainText().isEmpty());
        shown.reject();
    });
    dialog.exec();
}

// Differs from the default file in one attribute, and that alone turns the empty message box of
// the previous test into the fixed text.
TEST_F(LauncherDlgTest, WithoutAutomaticUpdatesTheMessageOfTheDayAsksForACheck) {
    ASSERT_NO_FATAL_FAILURE(
        WriteDefaultConfigWith({{"automatic=\"true\"", "automatic=\"false\""}}));
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        auto* message = shown.findChild<QPlainTextEdit*>(QStringLiteral("1072"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->toPlainText(), QString::fromLatin1(LauncherDlg::NoMessageOfTheDay));
        EXPECT_TRUE(SummaryShown(shown).endsWith(QStringLiteral("Auto-update is off.")));
        shown.reject();
    });
    dialog.exec();
}

TEST_F(LauncherDlgTest, SinglePlayerSavesStartsTheGameWithoutArgumentsAndCloses) {
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        ClickControl(shown, "1063");
        // The audio steps are armed before the click on 1004 that opens the dialog. The clicks
        // after it count on the audio dialog being closed again.
        WhenDialogShown(QStringLiteral("Audio"), [&](QDialog& audio) {
            ClickControl(audio, "1026");  // mute
            ClickControl(audio, "1");
        });
        ClickControl(shown, "1004");
        ClickControl(shown, "1062");
        // Not saved until the game starts.
        EXPECT_EQ(SavedAttribute("Audio", "musicmute"), "false");
        ClickControl(shown, "1");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(m_started.size(), 1u);
    // The argument list holds the program alone. Single player adds no switch, unlike hosting or
    // joining.
    EXPECT_EQ(m_started[0], std::vector<std::string>{"./korvane"});
    EXPECT_EQ(SavedAttribute("Audio", "musicmute"), "true");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(LauncherDlgTest, AGameThatCannotStartIsReportedAndTheLauncherStaysOpen) {
    LauncherServices services = TestServices();
    // The replacement has to be in place before the dialog is built from these services.
    services.startProgram = [](const std::vector<std::string>&, const std::string&,
                               std::string* error) {
        *error = "./korvane: No such file or directory";
        return false;
    };
    LauncherDlg dialog(services);
    bool stillOpen = false;
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        ClickControl(shown, "1");
        // Read before reject(), which would hide the window whatever the failed start did.
        stillOpen = shown.isVisible();
        shown.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("could not be started")));
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("No such file or directory")));
}

// The text breaks off inside an attribute, so it cannot parse. The kept copy has to match it byte
// for byte, while the new file only has to equal the default in content.
TEST_F(LauncherDlgTest, AnUnparsableFileIsKeptAsBadAndTheUserIsTold) {
    const std::string broken =
        "<?xml version=\"1.0\" ?>\n<KRConfig version=\"1.0\">\n<Graphics width=";
    WriteText("KRConfig.xml", broken);
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) { shown.reject(); });
    dialog.exec();

    EXPECT_EQ(ReadText("KRConfig.xml.bad"), broken);
    EXPECT_EQ(Canonical(ReadText("KRConfig.xml")),
              Canonical(std::string(GameConfig::DefaultDocument())));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("KRConfig.xml.bad")));
}

TEST_F(LauncherDlgTest, CancelledSettingsChangeNothingAndOkRebuildsTheSummary) {
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        const QString before = SummaryShown(shown);
        ClickControl(shown, "1063");
        // Each WhenDialogShown serves one dialog, so the steps are armed again for the second
        // visit. Both visits move the slider to 20; only the button differs, 2 to cancel and 1 to
        // accept.
        WhenDialogShown(QStringLiteral("Audio"), [&](QDialog& audio) {
            Control<QSlider>(audio, "1009")->setValue(20);
            ClickControl(audio, "2");
        });
        ClickControl(shown, "1004");
        EXPECT_EQ(SummaryShown(shown), before);

        WhenDialogShown(QStringLiteral("Audio"), [&](QDialog& audio) {
            Control<QSlider>(audio, "1009")->setValue(20);
            ClickControl(audio, "1");
        });
        ClickControl(shown, "1004");
        // The slider's 20 reads as 20% here and is saved as the fraction 0.200000.
        EXPECT_TRUE(SummaryShown(shown).contains(QStringLiteral("Music 20% , Effects 100%")));
        shown.reject();
    });
    dialog.exec();
    // Closing saves the change.
    EXPECT_EQ(SavedAttribute("Audio", "music"), "0.200000");
}

TEST_F(LauncherDlgTest, TheWebsiteLinkSavesAndOpensTheSite) {
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        ClickControl(shown, "1012");
        shown.reject();
    });
    dialog.exec();
    ASSERT_EQ(m_openedUrls.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(m_openedUrls[0].rfind("http://", 0), 0u);
    EXPECT_EQ(m_openedUrls[0].back(), '/');
}

TEST_F(LauncherDlgTest, TheMessageOfTheDayBreaksLinesWhereTheServerWroteBackslashN) {
    LauncherDlg dialog(TestServices());
    WhenDialogShown(MainTitle, [&](QDialog& shown) {
        // Called on the outer dialog because the steps receive a plain QDialog. The doubled
        // backslash puts a backslash and an n into the text, not a line break.
        dialog.SetMessageOfTheDay(
            QStringLiteral("Server maintenance tonight.\\nNew ships <b>soon</b>."));
        auto* message = shown.findChild<QPlainTextEdit*>(QStringLiteral("1072"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->toPlainText(), "Server maintenance tonight.\nNew ships <b>soon</b>.");
        // Two blocks show that the pair became a real line break, while the <b> tags above stay as
        // plain characters.
        EXPECT_EQ(message->document()->blockCount(), 2);
        shown.reject();
    });
    dialog.exec();
}
