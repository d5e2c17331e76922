/*
 * Runs the launcher's update check from the version probe to the text in the main window. A script
 * standing in for the game, or in one test the game itself, answers the probe; CUpdateDlg puts
 * that version into a request to a local server, stores the answer as au.xml and decides whether
 * an update is available. The tests compare the requests, the stored file, the boxes gathered in
 * m_messages and the dialogs' controls. Bare file names resolve against the working directory,
 * which the tests treat as Folder(). A dialog handler has to be registered before exec(), because
 * exec() blocks until the dialog closes.
 */
#include <chrono>
#include <thread>

#include <QPlainTextEdit>
#include <QRadioButton>

#include "LauncherTestSupport.h"
#include "UpdateTestSupport.h"
#include "config/GameConfig.h"
#include "launcher/CDownloadDlg.h"
#include "launcher/CUpdateDlg.h"
#include "launcher/LauncherDlg.h"

namespace {

class UpdateCheckTest : public LauncherTest {
protected:
    // Services whose update server is `server`.
    LauncherServices ServicesFor(const StandInServer& server) {
        // Only the host differs from TestServices(). The result is a copy, so a test can change
        // its deadlines without touching another test.
        LauncherServices services = TestServices();
        services.updateServerHost = server.HostAndPort();
        return services;
    }
};

// The one request that a check by a 1.00.30 game makes. Comparing the whole request list with it
// also shows that nothing further was asked for.
const char* const CheckTarget = "/cgi-bin/auserver.py?version=1.00.30";

}  // namespace

TEST_F(UpdateCheckTest, TheProbeReadsTheWholeAnswerAndGivesUpOnASilentOrSleepingGame) {
    struct Case {
        const char* name;
        std::string script;
        std::string expected;
    };
    // The sleeping script writes its shell's process id first; exec then keeps that id for sleep,
    // so game.pid names the very process the probe has to stop.
    const Case cases[] = {
        {"version line", "printf 'version=1.00.30'", "version=1.00.30"},
        {"2000 bytes", "head -c 2000 /dev/zero | tr '\\000' x", std::string(2000, 'x')},
        {"nothing", "exit 0", ""},
        {"sleeping", "echo $$ > game.pid; exec sleep 30", ""},
    };
    for (const Case& c : cases) {
        WriteGameScript(c.script);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(CUpdateDlg::ProbeGameVersion(TestServices()), c.expected) << c.name;
        // The sleeping script would run for 30 seconds, so a probe that waited for its exit would
        // break this bound.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << c.name;
    }
    // The sleeping game was stopped and reaped.
    const std::string pid = ReadText("game.pid");
    // With an empty id the path below would be "/proc/" itself, which exists and would make the
    // next check fail for the wrong reason.
    ASSERT_FALSE(pid.empty());
    // The id is cut at the newline that echo adds. A stopped process keeps its /proc entry until
    // its parent waits for it, so a missing entry proves both the stop and the reaping.
    EXPECT_FALSE(std::filesystem::exists("/proc/" + pid.substr(0, pid.find('\n'))));

    // With no game file to start, the probe gives the same empty answer as for a game that prints
    // nothing.
    std::filesystem::remove("korvane");
    EXPECT_EQ(CUpdateDlg::ProbeGameVersion(TestServices()), "");
}

TEST_F(UpdateCheckTest, TheRealGameAnswersItsVersion) {
    const std::filesystem::path data = std::filesystem::path(KORVANE_BINARY_DIR) / "data";
    if (!std::filesystem::exists(data / "korvane")) GTEST_SKIP() << "the game is not built";
    LauncherServices services = TestServices();
    services.gameDirectory = QString::fromStdString(data.string());
    services.probeTimeoutMs = 5000;
    // A runtime folder of its own, so a game running elsewhere does not make it refuse.
    const std::filesystem::path runtime = Folder() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> kept =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // EXPECT rather than ASSERT: a fatal failure would return from the test here and leave the
    // changed variable in place for later tests.
    EXPECT_EQ(CUpdateDlg::ProbeGameVersion(services), "version=1.00.30");
    // A variable that was unset is removed again, since an empty value is not the same as none.
    if (kept)
        setenv("XDG_RUNTIME_DIR", kept->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// The accepted form is "version=" in either case, then 1 to 32 characters, with a line end at the
// very end dropped. A space, "&" or "/" would change the query that the version is put into, and
// text after the line end also spoils the answer. The pair of 32 and 33 nines pins the length
// limit.
TEST_F(UpdateCheckTest, OnlyAShortPlainVersionEntersTheQuery) {
    EXPECT_EQ(CUpdateDlg::VersionOfProbe("version=1.00.30"), "1.00.30");
    EXPECT_EQ(CUpdateDlg::VersionOfProbe("VERSION=1.00.30\r\n"), "1.00.30");
    EXPECT_EQ(CUpdateDlg::VersionOfProbe("version=" + std::string(32, '9')), std::string(32, '9'));
    for (const std::string& probe :
         {std::string(), std::string("version="), std::string("1.00.30"),
          std::string("version=1.0 0"), std::string("version=1.00&x=1"),
          std::string("version=../x"), std::string("version=1.00.30\nmore"),
          "version=" + std::string(33, '9'), std::string("stub game started\n")}) {
        EXPECT_FALSE(CUpdateDlg::VersionOfProbe(probe)) << probe;
    }

    // A game without a usable version asks nothing.
    StandInServer server([](const std::string&) { return StandInAnswer::Ok("<XML/>"); });
    WriteGameScript("printf 'version=1.0 0&x'");
    CUpdateDlg dialog(ServicesFor(server), nullptr);
    EXPECT_FALSE(dialog.CheckForUpdates());
    // An unusable version ends the check quietly: no request goes out and no box appears.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(UpdateCheckTest, TheCheckStoresTheAnswerByteForByteAndReadsTheMessageOfTheDay) {
    WriteVersionGame();
    WriteText("present.bin", "x");
    // "\\n" in this source is a backslash and an n in the document. GetMessageOfTheDay decodes the
    // entities but keeps those two characters; the main window turns them into a line break.
    const std::string answer = UpdateDocumentText("Fly &lt;b&gt;safe&lt;/b&gt;\\nsecond line", "",
                                                  {{"present.bin", "1", "", "", ""}});
    StandInServer server([&](const std::string&) { return StandInAnswer::Ok(answer); });
    CUpdateDlg dialog(ServicesFor(server), nullptr);
    // False although the fetch succeeded, because the only listed file is present. WasFetched() is
    // what tells this result from a failed check.
    EXPECT_FALSE(dialog.CheckForUpdates());
    EXPECT_EQ(server.Requests(), std::vector<std::string>{CheckTarget});
    EXPECT_EQ(ReadText("au.xml"), answer);
    EXPECT_EQ(dialog.GetMessageOfTheDay(), QStringLiteral("Fly <b>safe</b>\\nsecond line"));
    EXPECT_TRUE(dialog.WasFetched());
    EXPECT_TRUE(TemporaryFiles(Folder()).empty());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(UpdateCheckTest, AnUpdateIsAvailableOnlyWhileSomeListedNameIsMissing) {
    WriteVersionGame();
    WriteText("a.bin", "a");
    // Present in any form, looked up without opening: a FIFO cannot hang the check.
    ASSERT_EQ(std::system("mkfifo fifo.bin"), 0);
    // The link counts as present although its target does not exist, so the lookup must look at
    // the link itself and not follow it.
    std::filesystem::create_symlink("nowhere", "dangling.bin");
    std::vector<OfferedFile> files = {
        {"a.bin", "", "", "", ""}, {"fifo.bin", "", "", "", ""}, {"dangling.bin", "", "", "", ""}};
    // Names that are not plain file names are never looked up and offer nothing.
    for (const char* name : {"../evil", "a/b", "/etc/passwd", "-x", ""})
        files.push_back({name, "", "", "", ""});
    std::string answer = UpdateDocumentText("", "", files);
    // The handler holds answer by reference, so the new text assigned further down is what the
    // same server sends to the second check.
    StandInServer server([&](const std::string&) { return StandInAnswer::Ok(answer); });
    CUpdateDlg all(ServicesFor(server), nullptr);
    EXPECT_FALSE(all.CheckForUpdates());
    EXPECT_FALSE(std::filesystem::exists(Folder() / "nowhere"));

    files.push_back({"missing.bin", "", "", "", ""});
    answer = UpdateDocumentText("", "", files);
    CUpdateDlg one(ServicesFor(server), nullptr);
    EXPECT_TRUE(one.CheckForUpdates());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(UpdateCheckTest, FailedChecksKeepTheOldDocumentAndLeaveNoTemporaryFile) {
    WriteVersionGame();
    const std::string good = UpdateDocumentText("", "", {{"missing.bin", "", "", "", ""}});
    StandInAnswer cutShort = StandInAnswer::Ok(good);
    // Announces 9000 bytes, far more than the body holds, and then closes, so the transfer ends
    // early.
    cutShort.head = "HTTP/1.1 200 OK\r\nContent-Length: 9000\r\nConnection: close\r\n\r\n";
    StandInAnswer stalled = StandInAnswer::Ok(good);
    // Sends 20 bytes and then keeps the connection open, so only a time limit can end the
    // transfer.
    stalled.body.resize(20);
    stalled.holdOpen = true;
    // The error text reaches the launcher in several small writes.
    StandInAnswer notFoundInPieces = StandInAnswer::Ok("<html>404 Not Found</html>" + good);
    // Four-byte pieces split the text into "<htm", "l>40", "4 No", "t Fo", "und<", so no single
    // piece contains "404 Not Found" and a search within one piece would miss it.
    notFoundInPieces.pieceBytes = 4;
    notFoundInPieces.pauseMs = 5;
    StandInAnswer trickle = StandInAnswer::Ok(good);
    trickle.pieceBytes = 5;
    // Five bytes every 200 ms is about 25 bytes a second, so the 123-byte document needs around
    // five seconds. Data keeps arriving, so watching for silence alone would not end this
    // transfer.
    trickle.pauseMs = 200;
    // Nearly every answer carries the good document, or the start of it, so the status, the error
    // text, the length or the pace has to give the failure away.
    const struct {
        const char* name;
        StandInAnswer answer;
    } cases[] = {
        {"403", StandInAnswer::Status(403, good)},
        {"500", StandInAnswer::Status(500, good)},
        {"404 text in the first piece", StandInAnswer::Ok("<html>404 Not Found</html>" + good)},
        {"404 text in small writes", notFoundInPieces},
        {"cut short", cutShort},
        {"stalled", stalled},
        {"trickling", trickle},
        {"huge", StandInAnswer::Ok(std::string(CDownloadDlg::DocumentCeiling + 10, ' ') + good)},
        {"redirect to file:", StandInAnswer::Redirect("file:///etc/passwd")},
        {"redirect to ftp:", StandInAnswer::Redirect("ftp://127.0.0.1/au.xml")},
    };
    for (const auto& c : cases) {
        // Written afresh for each case, so that a document replaced in one case cannot hide or
        // cause a failure in the next.
        WriteText("au.xml", "old document");
        m_messages.clear();
        // Each case has its own server, so Requests() holds the requests of this case alone.
        StandInServer server([&](const std::string&) { return c.answer; });
        CUpdateDlg dialog(ServicesFor(server), nullptr);
        EXPECT_FALSE(dialog.CheckForUpdates()) << c.name;
        EXPECT_FALSE(dialog.WasFetched()) << c.name;
        EXPECT_EQ(ReadText("au.xml"), "old document") << c.name;
        EXPECT_TRUE(TemporaryFiles(Folder()).empty()) << c.name;
        ASSERT_EQ(m_messages.size(), 1u) << c.name;
        EXPECT_EQ(m_messages[0].title, QStringLiteral("Download")) << c.name;
        EXPECT_EQ(m_messages[0].text, QString::fromLatin1(CDownloadDlg::TransferFailedText));
        // Nothing was asked for but the check itself.
        EXPECT_EQ(server.Requests(), std::vector<std::string>{CheckTarget}) << c.name;
    }
}

TEST_F(UpdateCheckTest, CheckNowShowsTheServersErrorThenNoUpdateAndNoList) {
    WriteVersionGame();
    // Both files are missing from the folder and would normally count as an update. The ERROR text
    // overrides them, which is why "No update is necessary." follows and the list stays closed.
    const std::string answer =
        UpdateDocumentText("", "Server &lt;i&gt;maintenance&lt;/i&gt;",
                           {{"one.bin", "", "", "", ""}, {"two.bin", "", "", "", ""}});
    StandInServer server([&](const std::string&) { return StandInAnswer::Ok(answer); });
    CUpdateDlg dialog(ServicesFor(server), nullptr);
    const DialogWatch list(QStringLiteral("Korvane Updates"));
    WhenDialogShown(QStringLiteral("Updates"), [&](QDialog& shown) {
        // Control 1008 runs the check while the dialog is open; both boxes have been collected by
        // the time the dialog is rejected.
        ClickControl(shown, "1008");
        shown.reject();
    });
    dialog.exec();
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Update Alert"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Server <i>maintenance</i>"));
    EXPECT_EQ(m_messages[1].title, QStringLiteral("Update"));
    EXPECT_EQ(m_messages[1].text, QStringLiteral("No update is necessary."));
    EXPECT_FALSE(list.Seen());
}

TEST_F(UpdateCheckTest, TheStartUpCheckFillsTheMessageOfTheDayAsPlainText) {
    WriteVersionGame();
    const std::string answer = UpdateDocumentText("&lt;b&gt;Welcome&lt;/b&gt;\\npilots", "", {});
    StandInServer server([&](const std::string&) { return StandInAnswer::Ok(answer); });
    LauncherDlg dialog(ServicesFor(server));
    QString shownText = QStringLiteral("<not shown>");
    WhenDialogShown(QString::fromLatin1(LauncherDlg::MainTitle), [&](QDialog& shown) {
        shownText = Control<QPlainTextEdit>(shown, "1072")->toPlainText();
        shown.reject();
    });
    dialog.exec();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{CheckTarget});
    // The decoded tags appear as typed and are not rendered, while the backslash and n have become
    // a real line break.
    EXPECT_EQ(shownText, QStringLiteral("<b>Welcome</b>\npilots"));
}

TEST_F(UpdateCheckTest, ASilentServerHoldsTheMainWindowBackOnlyUntilTheStartUpDeadline) {
    WriteVersionGame();
    StandInServer server([](const std::string&) {
        StandInAnswer answer;
        answer.silent = true;
        return answer;
    });
    LauncherServices services = ServicesFor(server);
    // The speed check alone would wait far longer.
    services.httpLimits.lowSpeedSeconds = 60;
    // The start-up deadline of 1.5 seconds is far below the 60-second speed limit, so it alone can
    // let the window appear within the five seconds checked below.
    services.startupCheckMs = 1500;
    LauncherDlg dialog(services);
    const auto started = std::chrono::steady_clock::now();
    // Starts at the largest duration, so the bound below fails if the window never appears.
    auto shownAfter = std::chrono::steady_clock::duration::max();
    // The expected text is empty, so a non-empty start value is needed to tell an empty message
    // from a window that was never shown.
    QString shownText = QStringLiteral("<not shown>");
    WhenDialogShown(QString::fromLatin1(LauncherDlg::MainTitle), [&](QDialog& shown) {
        shownAfter = std::chrono::steady_clock::now() - started;
        shownText = Control<QPlainTextEdit>(shown, "1072")->toPlainText();
        shown.reject();
    });
    dialog.exec();
    EXPECT_LT(shownAfter, std::chrono::seconds(5));
    EXPECT_TRUE(shownText.isEmpty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Download"));
}

TEST_F(UpdateCheckTest, CancelKeepsTheAutomaticFlagYetAFetchedMessageReachesTheMainWindow) {
    WriteVersionGame();
    const std::string answer = UpdateDocumentText("Today\\nnews", "", {});
    StandInServer server([&](const std::string&) { return StandInAnswer::Ok(answer); });
    for (const bool ok : {false, true}) {
        // The file is rewritten in each round with the flag off, so a "true" found afterwards can
        // only come from that round's OK.
        ASSERT_NO_FATAL_FAILURE(
            WriteDefaultConfigWith({{"automatic=\"true\"", "automatic=\"false\""}}));
        m_messages.clear();
        LauncherDlg dialog(ServicesFor(server));
        QString shownText;
        WhenDialogShown(QString::fromLatin1(LauncherDlg::MainTitle), [&](QDialog& shown) {
            ClickControl(shown, "1063");
            // Registered before the click on 1005 that opens the Updates dialog. The main window's
            // text is read after that click, once the dialog has been answered.
            WhenDialogShown(QStringLiteral("Updates"), [&](QDialog& updates) {
                // 1007 is the choice for "automatic off", matching the file written above.
                // Clicking 1006 switches the flag on, but it is kept only when the dialog is
                // closed with control 1 and not with 2.
                EXPECT_TRUE(Control<QRadioButton>(updates, "1007")->isChecked());
                ClickControl(updates, "1006");
                ClickControl(updates, "1008");
                ClickControl(updates, ok ? "1" : "2");
            });
            ClickControl(shown, "1005");
            shownText = Control<QPlainTextEdit>(shown, "1072")->toPlainText();
            shown.reject();
        });
        dialog.exec();
        EXPECT_EQ(shownText, QStringLiteral("Today\nnews")) << ok;
        // The flag is checked both in memory and in the saved file, as Cancel must change neither.
        EXPECT_EQ(dialog.Config().GetAutoUpdate(), ok) << ok;
        EXPECT_EQ(SavedAttribute("Updates", "automatic"), ok ? "true" : "false") << ok;
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].text, QStringLiteral("No update is necessary."));
    }
}
