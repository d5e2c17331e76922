/*
 * Follows an offered file from the update list to its start: the list shows what is missing, a
 * picked file is fetched, compared with its SHA-256 digest, confirmed by the user, made executable
 * and started. Serve has to run first, since the ACCESS addresses need the server's host and port;
 * tests then replace m_document with one that uses them. InList runs the check and hands the open
 * list dialog to the test. The results are read from m_messages, m_started, m_exitCodes and the
 * folder, where a refused or failed download must leave nothing behind.
 */
#include <sys/stat.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "LauncherTestSupport.h"
#include "UpdateTestSupport.h"
#include "config/GameConfig.h"
#include "launcher/CDownloadDlg.h"
#include "launcher/CUpdateDlg.h"
#include "platform/crypto/Sha256.h"

namespace {

// A 2048-byte update: a script padded with a comment.
std::string UpdateBytes() {
    std::string bytes = "#!/bin/sh\ntouch update_ran\n#";
    // Stops one byte short, so that the newline added below brings the length to 2048, the SIZE
    // that the documents state.
    bytes.resize(2047, 'x');
    return bytes + "\n";
}

// Fixture with one server, one document and a table of answers by target. The handler looks at the
// document and the table at each request, so tests can change both after Serve.
class UpdateDownloadTest : public LauncherTest {
protected:
    void SetUp() override {
        // The base fixture is set up first. WriteVersionGame then provides a game that answers the
        // probe; without a usable version the check would send no request.
        LauncherTest::SetUp();
        WriteVersionGame();
    }

    // Serves the update document at the check and each file's body at "/files/<n>".
    void Serve(const std::vector<OfferedFile>& files) {
        m_document = UpdateDocumentText("", "", files);
        // A second call replaces the server, and with it possibly the port, so addresses made by
        // Access before that call must not be reused.
        m_server = std::make_unique<StandInServer>([this](const std::string& target) {
            // Only the start of the target is compared, so the version in the query does not
            // matter here.
            if (target.rfind("/cgi-bin/auserver.py", 0) == 0) return StandInAnswer::Ok(m_document);
            const auto found = m_bodies.find(target);
            return found == m_bodies.end() ? StandInAnswer::Status(404, "") : found->second;
        });
    }
    // Gives host, port and path without a scheme. It dereferences m_server, so Serve must have
    // been called.
    std::string Access(const std::string& target) const { return m_server->HostAndPort() + target; }
    LauncherServices Services() {
        LauncherServices services = TestServices();
        services.updateServerHost = m_server ? m_server->HostAndPort() : std::string();
        return services;
    }
    // Runs the check, then the list: `inList` acts in it, and the list is closed after.
    void InList(CUpdateDlg& check, const std::function<void(QDialog&)>& inList) {
        // A failed ASSERT returns from InList only: inList is then never run, and the caller goes
        // on with its own expectations.
        ASSERT_TRUE(check.CheckForUpdates());
        // The handler is registered before ShowUpdateList because that call blocks; accepting the
        // list afterwards is what lets it return.
        WhenDialogShown(QStringLiteral("Korvane Updates"), [&](QDialog& list) {
            inList(list);
            list.accept();
        });
        check.ShowUpdateList();
    }
    static QStringList Lines(QDialog& list) {
        QStringList lines;
        auto* widget = Control<QListWidget>(list, "1065");
        for (int i = 0; i < widget->count(); ++i) lines << widget->item(i)->text();
        return lines;
    }
    static void Select(QDialog& list, const QString& line) {
        auto* widget = Control<QListWidget>(list, "1065");
        // The match is exact, so the spaces at the end of a line without a size have to be given
        // too, as in "unsized.bin  ".
        const auto found = widget->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        widget->setCurrentItem(found.front());
    }
    std::vector<std::string> FileRequests() const {
        std::vector<std::string> files;
        for (const std::string& target : m_server->Requests())
            if (target.rfind("/files/", 0) == 0) files.push_back(target);
        return files;
    }

    // The handler reads the document and the bodies through this. Members are destroyed in reverse
    // order, so m_server, declared last, goes before the data it uses; keep that order.
    std::string m_document;
    std::map<std::string, StandInAnswer> m_bodies;
    std::unique_ptr<StandInServer> m_server;
};

}  // namespace

TEST_F(UpdateDownloadTest, TheListShowsMissingFilesWithTheirSizeAndDescription) {
    WriteText("present.bin", "x");
    Serve({{"sized.bin", "2048", "h/x", "", "A &lt;b&gt;sized&lt;/b&gt; update"},
           {"unsized.bin", "", "h/y", "", ""},
           {"present.bin", "1", "h/z", "", ""}});
    CUpdateDlg check(Services(), nullptr);
    InList(check, [&](QDialog& list) {
        // A line is the name, a space, the size and " bytes". Without a SIZE only the name and two
        // spaces remain. present.bin is not listed because it exists in the folder.
        EXPECT_EQ(Lines(list), QStringList({QStringLiteral("sized.bin 2048 bytes"),
                                            QStringLiteral("unsized.bin  ")}));
        auto* description = Control<QPlainTextEdit>(list, "1064");
        Select(list, QStringLiteral("sized.bin 2048 bytes"));
        EXPECT_EQ(description->toPlainText(), QStringLiteral("A <b>sized</b> update"));
        Select(list, QStringLiteral("unsized.bin  "));
        // Selecting a file without a DESC must empty the box, or the previous file's description
        // would appear to belong to it.
        EXPECT_TRUE(description->toPlainText().isEmpty());

        Control<QListWidget>(list, "1065")->clearSelection();
        ClickControl(list, "1042");
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].title, QStringLiteral("Download Error"));
        EXPECT_EQ(m_messages[0].text, QStringLiteral("Nothing selected for download."));
        EXPECT_FALSE(Control<QLabel>(list, "1069")->isVisible());
    });

    // Once every file is present the list is empty and says so.
    WriteText("sized.bin", "x");
    WriteText("unsized.bin", "x");
    CDownloadDlg list(Services(), nullptr);
    // The list borrows check's document by pointer, so check has to outlive it. The same document
    // now gives no lines, because presence is looked up in the folder again.
    list.SetDocument(&check.Document());
    WhenDialogShown(QStringLiteral("Korvane Updates"), [&](QDialog& shown) {
        EXPECT_TRUE(Lines(shown).isEmpty());
        auto* label = Control<QLabel>(shown, "1069");
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QStringLiteral("No more updates"));
        shown.accept();
    });
    list.exec();
}

TEST_F(UpdateDownloadTest, AVerifiedUpdateIsConfirmedMadeExecutableAndStartedAfterTheSave) {
    const std::string bytes = UpdateBytes();
    ASSERT_EQ(bytes.size(), 2048u);
    const std::string digest = platform::Sha256::Hex(bytes);
    // This call only starts the server; the document is replaced at once, as its ACCESS address
    // needs the port.
    Serve({{"update.sh", "2048", "", "", ""}});
    // The digest is wrapped in a space and a newline, which must be trimmed before the comparison.
    m_document = UpdateDocumentText(
        "", "", {{"update.sh", "2048", Access("/files/update"), " " + digest + "\n", ""}});
    StandInAnswer body = StandInAnswer::Ok(bytes);
    // Two pieces of 1024 bytes with a pause between them let the progress bar be seen halfway:
    // 1024 of 2048 bytes on a range of 1000 is position 500.
    body.pieceBytes = 1024;
    body.pauseMs = 20;
    m_bodies["/files/update"] = body;

    GameConfig config;
    config.Load();
    // Changed in memory only, so finding 6001 in the file at the end proves that the configuration
    // was saved on the way to starting the update.
    config.SetPort(6001);
    m_answer = MessageAnswer::Yes;
    CUpdateDlg check(Services(), &config);
    std::vector<int> positions;
    int range = 0;
    QString bytesLabel;
    InList(check, [&](QDialog& list) {
        auto* progress = Control<QProgressBar>(list, "1067");
        QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
            positions.push_back(value);
            range = std::max(range, progress->maximum());
        });
        Select(list, QStringLiteral("update.sh 2048 bytes"));
        ClickControl(list, "1042");
        // Read straight after the click, which returns only when the download and its confirmation
        // are over.
        bytesLabel = Control<QLabel>(list, "1068")->text();
        EXPECT_FALSE(progress->isVisible());
    });

    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Run Update"));
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNo);
    // The question has to name the file, its size, its digest and the server, so that the user can
    // see what is about to run and where it came from.
    for (const QString& part :
         {QStringLiteral("update.sh"), QStringLiteral("2048 bytes"), QString::fromStdString(digest),
          QString::fromStdString(m_server->HostAndPort())})
        EXPECT_TRUE(m_messages[0].text.contains(part)) << part.toStdString();
    EXPECT_EQ(bytesLabel, QStringLiteral("Bytes Downloaded: 2048"));
    EXPECT_EQ(range, 1000);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 1000);
    EXPECT_NE(std::find(positions.begin(), positions.end(), 500), positions.end());

    EXPECT_EQ(ReadText("update.sh"), bytes);
    struct stat st;
    ASSERT_EQ(::stat("update.sh", &st), 0);
    // Owner rights only: the file can be run by the user and is closed to the group and to others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The "./" makes the start use the file in the working directory and not a program of that
    // name found through PATH.
    EXPECT_EQ(m_started, std::vector<std::vector<std::string>>{{"./update.sh"}});
    EXPECT_EQ(m_exitCodes, std::vector<int>{0});
    EXPECT_EQ(SavedAttribute("Network", "port"), "6001");
    EXPECT_TRUE(TemporaryFiles(Folder()).empty());
}

TEST_F(UpdateDownloadTest, FailedOrDeclinedUpdatesAreDeletedNeverStartedAndStayListed) {
    const std::string bytes = UpdateBytes();
    const std::string digest = platform::Sha256::Hex(bytes);
    StandInAnswer cutShort = StandInAnswer::Ok(bytes);
    // Announces 4096 bytes for a body of 2048, so the connection closes halfway through the
    // promised length.
    cutShort.head = "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\nConnection: close\r\n\r\n";
    StandInAnswer stalled = StandInAnswer::Ok(bytes);
    stalled.body.resize(100);
    stalled.holdOpen = true;
    // Each case spoils one thing. The 404 text replaces the first 13 bytes, its own length, so the
    // body still has the 2048 bytes of SIZE and cannot be refused for its length; "past SIZE"
    // sends the bytes twice, 4096 in all.
    const struct {
        const char* name;
        StandInAnswer answer;
        std::string checksum;
        MessageAnswer confirm;
        bool transferBox;  // the "cannot be downloaded" box comes first
    } cases[] = {
        {"wrong digest", StandInAnswer::Ok(bytes), platform::Sha256::Hex("other"),
         MessageAnswer::Yes, false},
        {"declined", StandInAnswer::Ok(bytes), digest, MessageAnswer::No, false},
        {"404 text", StandInAnswer::Ok("404 Not Found" + bytes.substr(13)), digest,
         MessageAnswer::Yes, true},
        {"403", StandInAnswer::Status(403, bytes), digest, MessageAnswer::Yes, true},
        {"500", StandInAnswer::Status(500, bytes), digest, MessageAnswer::Yes, true},
        {"cut short", cutShort, digest, MessageAnswer::Yes, true},
        {"stalled", stalled, digest, MessageAnswer::Yes, true},
        {"past SIZE", StandInAnswer::Ok(bytes + bytes), digest, MessageAnswer::Yes, true},
        {"redirect to file:", StandInAnswer::Redirect("file:///bin/sh"), digest, MessageAnswer::Yes,
         true},
        {"redirect to ftp:", StandInAnswer::Redirect("ftp://127.0.0.1/x"), digest,
         MessageAnswer::Yes, true},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        // Starts a new server for the case; the document follows because Access needs that
        // server's port.
        Serve({});
        m_document = UpdateDocumentText(
            "", "", {{"update.sh", "2048", Access("/files/update"), c.checksum, ""}});
        m_bodies["/files/update"] = c.answer;
        m_answer = c.confirm;
        CUpdateDlg check(Services(), nullptr);
        QStringList after;
        InList(check, [&](QDialog& list) {
            Select(list, QStringLiteral("update.sh 2048 bytes"));
            ClickControl(list, "1042");
            // Read while the list is still open: the deleted file counts as missing again, so its
            // line has to be there for another try.
            after = Lines(list);
        });
        EXPECT_EQ(after, QStringList{QStringLiteral("update.sh 2048 bytes")}) << c.name;
        EXPECT_FALSE(std::filesystem::exists("update.sh")) << c.name;
        EXPECT_TRUE(TemporaryFiles(Folder()).empty()) << c.name;
        EXPECT_TRUE(m_started.empty()) << c.name;
        EXPECT_TRUE(m_exitCodes.empty()) << c.name;
        QStringList titles;
        for (const auto& message : m_messages) titles << message.title;
        // A failed transfer gives "Download" and then "Download Error"; a wrong digest gives
        // "Download Error" alone, without ever asking to run the file; a declined file gives only
        // the question.
        QStringList expected;
        if (c.transferBox) expected << QStringLiteral("Download");
        if (c.confirm == MessageAnswer::No)
            expected << QStringLiteral("Run Update");
        else
            expected << QStringLiteral("Download Error");
        EXPECT_EQ(titles, expected) << c.name;
        if (c.confirm == MessageAnswer::Yes) {
            EXPECT_EQ(m_messages.back().text,
                      QStringLiteral("update.sh was not downloaded successfully."))
                << c.name;
        }
    }
}

TEST_F(UpdateDownloadTest, UnsafeNamesAndMissingDigestsAreRefusedBeforeAnyRequest) {
    const std::string digest = platform::Sha256::Hex(UpdateBytes());
    Serve({});
    // Each entry but the last has one flaw: a name that is not a plain file name, a digest that is
    // absent or has 63 of its 64 digits, or an ftp address.
    m_document =
        UpdateDocumentText("", "",
                           {{"../evil", "", Access("/files/1"), digest, ""},
                            {"a/b", "", Access("/files/2"), digest, ""},
                            {"/tmp/abs", "", Access("/files/3"), digest, ""},
                            {"-x", "", Access("/files/4"), digest, ""},
                            {"", "", Access("/files/5"), digest, ""},
                            {"nodigest.bin", "", Access("/files/6"), "", ""},
                            {"shortdigest.bin", "", Access("/files/7"), digest.substr(1), ""},
                            {"ftp.bin", "", "ftp://" + Access("/files/8"), digest, ""},
                            {"missing.bin", "", Access("/files/9"), digest, ""}});
    // Every address would deliver the update's bytes, so a refusal has to come from the launcher
    // and not from a failing server.
    for (int i = 1; i <= 9; ++i)
        m_bodies["/files/" + std::to_string(i)] = StandInAnswer::Ok(UpdateBytes());
    m_answer = MessageAnswer::Yes;
    CUpdateDlg check(Services(), nullptr);
    InList(check, [&](QDialog& list) {
        // Names that are not plain file names still appear in the list, even though the check does
        // not count them as available. The line of two spaces belongs to the empty name.
        for (const char* line : {"../evil  ", "a/b  ", "/tmp/abs  ", "-x  ", "  ", "nodigest.bin  ",
                                 "shortdigest.bin  ", "ftp.bin  "}) {
            m_messages.clear();
            Select(list, QString::fromLatin1(line));
            ClickControl(list, "1042");
            // Inside the lambda a failed ASSERT leaves only the lambda; InList still closes the
            // list.
            ASSERT_EQ(m_messages.size(), 1u) << line;
            EXPECT_EQ(m_messages[0].title, QStringLiteral("Download Error")) << line;
            EXPECT_TRUE(
                m_messages[0].text.endsWith(QStringLiteral("was not downloaded successfully.")))
                << line;
        }
    });
    EXPECT_TRUE(FileRequests().empty());
    EXPECT_FALSE(std::filesystem::exists(Folder() / ".." / "evil"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/abs"));
    EXPECT_TRUE(m_started.empty());
}

TEST_F(UpdateDownloadTest, ASymbolicLinkAtTheNameIsNeitherFollowedNorOffered) {
    const std::filesystem::path outside = Folder() / "outside";
    std::filesystem::create_directories(outside);
    // The link's target does not exist, so a download written through the link would create it,
    // and the check for outside/target below would notice.
    std::filesystem::create_symlink(outside / "target", "update.sh");
    Serve({});
    m_document = UpdateDocumentText(
        "", "",
        {{"update.sh", "", Access("/files/update"), platform::Sha256::Hex(UpdateBytes()), ""}});
    m_bodies["/files/update"] = StandInAnswer::Ok(UpdateBytes());
    CUpdateDlg check(Services(), nullptr);
    EXPECT_FALSE(check.CheckForUpdates());
    // The list is opened directly because InList demands an available update, and here the link at
    // the name counts as the file being present.
    CDownloadDlg list(Services(), nullptr);
    list.SetDocument(&check.Document());
    WhenDialogShown(QStringLiteral("Korvane Updates"), [&](QDialog& shown) {
        EXPECT_TRUE(Lines(shown).isEmpty());
        shown.accept();
    });
    list.exec();
    EXPECT_FALSE(std::filesystem::exists(outside / "target"));
    EXPECT_TRUE(FileRequests().empty());
}
