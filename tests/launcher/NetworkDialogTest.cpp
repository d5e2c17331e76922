/*
 * Tests the multiplayer dialog and its host dialog against a local HTTP server and a shell script
 * that plays the game. SetUp prepares both; a test then chooses the server's answer or the stored
 * hosts and runs its steps through InDialog. Games travel from m_answer_ through the server into
 * the list widget 1032, and the user's choices come back out through m_config, the saved file and
 * the fixture's records of starts, exit codes and messages. Since those records build up over a
 * test, tests with several parts clear them in between.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "LauncherTestSupport.h"
#include "StandInServer.h"
#include "config/GameConfig.h"
#include "launcher/CNetworkDlg.h"
#include "launcher/CNewHostDlg.h"

namespace {

// The values go into the XML as they are, so a caller has to escape markup itself, as in
// &lt;b&gt;. Without the type the entry is well formed but incomplete.
std::string Game(const std::string& ip, const std::string& port, const std::string& host,
                 const std::string& version, bool withType = true) {
    std::string text = "<GAME IP=\"" + ip + "\" PORT=\"" + port + "\"><HOST>" + host +
                       "</HOST><LEVEL>Nebula</LEVEL>";
    if (withType) text += "<GAMETYPE>deathmatch</GAMETYPE>";
    return text + "<NUM_PLAYERS>2</NUM_PLAYERS><MAX_PLAYERS>8</MAX_PLAYERS><VERSION>" + version +
           "</VERSION></GAME>";
}

// With an empty argument this is still a valid document, a list without games, which is the answer
// SetUp starts with.
std::string GameList(const std::string& games) {
    return "<XML><GAMELIST>" + games + "</GAMELIST></XML>";
}

// Adds a loaded configuration, a version script answering 1.00.30 and a match server to the
// launcher fixture.
class NetworkDialogTest : public LauncherTest {
protected:
    void SetUp() override {
        // Comes first because the script and the configuration file belong in the temporary folder
        // it enters.
        LauncherTest::SetUp();
        WriteVersionGame();
        m_config.Load();
        // The answer is looked up at each request, so a test can change m_answer_ between two
        // dialogs without restarting the server. A request for another path gets a 404.
        m_server = std::make_unique<StandInServer>([this](const std::string& target) {
            return target == "/cgi-bin/gamelist.py" ? m_answer_ : StandInAnswer::Status(404, "");
        });
        m_answer_ = StandInAnswer::Ok(GameList(""));
    }
    LauncherServices Services() {
        LauncherServices services = TestServices();
        // Points the dialog at the local server; everything else stays as the base fixture sets
        // it.
        services.matchServerHost = m_server->HostAndPort();
        return services;
    }
    // Opens the dialog and runs `action` in it; the dialog is closed (Cancel) after unless
    // the action closed it.
    void InDialog(const std::function<void(QDialog&)>& action) {
        CNetworkDlg dialog(Services(), m_config);
        WhenDialogShown(QStringLiteral("Multiplayer"), [&](QDialog& shown) {
            action(shown);
            // An action that clicked OK or started a game may have closed the dialog already, and
            // then its result is left alone.
            if (shown.isVisible()) shown.reject();
        });
        dialog.exec();
    }
    // Lines come in the order of the rows, so comparing them checks the sorting as well as the
    // content.
    static QStringList Lines(QDialog& dialog) {
        QStringList lines;
        auto* list = Control<QListWidget>(dialog, "1032");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    // Gives an empty string when nothing is selected.
    static QString Selected(QDialog& dialog) {
        const auto selected = Control<QListWidget>(dialog, "1032")->selectedItems();
        return selected.isEmpty() ? QString() : selected.front()->text();
    }
    // The whole line has to match, tab included, and exactly once. Otherwise the test is marked
    // failed and the selection stays as it was, while the caller carries on.
    static void Select(QDialog& dialog, const QString& line) {
        auto* list = Control<QListWidget>(dialog, "1032");
        const auto found = list->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        list->setCurrentItem(found.front());
    }
    void SetHosts(const std::vector<std::pair<const char*, int>>& hosts, int mostRecent) {
        // Removing from the end keeps the indexes still to be visited valid. The most recent index
        // counts in the order the hosts are given here, so it is set after they are added.
        for (int i = m_config.GetHostCount() - 1; i >= 0; --i) m_config.RemoveHost(i);
        for (const auto& [name, port] : hosts) m_config.AddHost(name, port);
        m_config.SetMostRecentHost(mostRecent);
    }
    std::vector<std::pair<std::string, int>> Hosts() const {
        std::vector<std::pair<std::string, int>> hosts;
        for (int i = 0; i < m_config.GetHostCount(); ++i)
            hosts.emplace_back(m_config.GetHostName(i), m_config.GetHostPort(i));
        return hosts;
    }

    GameConfig m_config;
    // Not the inherited m_answer, which is the reply to message boxes.
    StandInAnswer m_answer_;
    // Declared after m_answer_ so that it is destroyed first: its handler reads that member.
    std::unique_ptr<StandInServer> m_server;
};

const QString Matchmaking = QStringLiteral("1060");

}  // namespace

TEST_F(NetworkDialogTest, MatchmakingListsTheServersCompleteGamesOncePerAddressAndPort) {
    m_answer_ = StandInAnswer::Ok(GameList(
        Game("1.2.3.4", "5012", "Ace", "1.00.12") +
        Game("1.2.3.4", "5012", "Ace again", "1.00.12") +
        Game("1.2.3.4", "6000", "Other port", "1.00.30") +
        Game("5.6.7.8", "5012", "No type", "1.00.30", false) +
        Game("9.9.9.9", "5012", "", "1.00.30") + Game("-evil", "5012", "Dash", "1.00.30") +
        Game("2.2.2.2", "0", "Port zero", "1.00.30") +
        Game("3.3.3.3", "99999", "Port high", "1.00.30") + Game("a b", "5012", "Blank", "1.00.30") +
        Game("4.4.4.4", "5013", "&lt;b&gt;", "1.00.30")));
    InDialog([&](QDialog& dialog) {
        EXPECT_EQ(Lines(dialog),
                  QStringList({QStringLiteral("(port 5012)\t1.2.3.4 - Ace again on Nebula, 2/8 "
                                              "players, ver. 1.00.12"),
                               QStringLiteral("(port 5013)\t4.4.4.4 - <b> on Nebula, 2/8 players, "
                                              "ver. 1.00.30"),
                               QStringLiteral("(port 6000)\t1.2.3.4 - Other port on Nebula, 2/8 "
                                              "players, ver. 1.00.30")}));
        // Matchmaking is the mode the dialog opens in. The buttons that add, edit and delete hosts
        // are off there, and 1059 is on.
        EXPECT_TRUE(Control<QRadioButton>(dialog, "1060")->isChecked());
        for (const char* id : {"1033", "1042", "1035"})
            EXPECT_FALSE(Control<QPushButton>(dialog, id)->isEnabled()) << id;
        EXPECT_TRUE(Control<QPushButton>(dialog, "1059")->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(dialog, "1037")->text(), QStringLiteral("5012"));
    });
    // Opening the dialog asks the server exactly once.
    EXPECT_EQ(m_server->Requests(), std::vector<std::string>{"/cgi-bin/gamelist.py"});
}

TEST_F(NetworkDialogTest, ErrorAnswersAndBrokenDocumentsListNothingWithoutAMessage) {
    const std::string good = GameList(Game("1.2.3.4", "5012", "Ace", "1.00.30"));
    // The two error answers carry a valid list, so only the status can be what rejects them. The
    // last answer has status 200 and a valid list too, but behind 2 << 20 = 2097152 blanks, and
    // must list nothing either.
    for (const StandInAnswer& answer :
         {StandInAnswer::Status(500, good), StandInAnswer::Status(403, good),
          StandInAnswer::Ok("<XML><GAMELIST><GAME"), StandInAnswer::Ok("not xml"),
          StandInAnswer::Ok(std::string(2 << 20, ' ') + good)}) {
        m_answer_ = answer;
        InDialog([&](QDialog& dialog) { EXPECT_TRUE(Lines(dialog).isEmpty()); });
    }
    // Checked after the whole loop, so one box from any of the five answers fails the test.
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(NetworkDialogTest, DirectConnectListsAddsEditsAndDeletesHostsAndOkSavesThem) {
    // The stored order differs from the shown one: h1 has index 0 but port 6000, so it appears
    // second.
    SetHosts({{"h1", 6000}, {"b.example", 5012}}, 0);
    InDialog([&](QDialog& dialog) {
        ClickControl(dialog, "1061");
        EXPECT_EQ(Lines(dialog), QStringList({QStringLiteral("(port 5012)\tb.example"),
                                              QStringLiteral("(port 6000)\th1")}));
        // The most recent host is found by name and port, though the list is sorted.
        EXPECT_EQ(Selected(dialog), QStringLiteral("(port 6000)\th1"));
        for (const char* id : {"1033", "1042", "1035"})
            EXPECT_TRUE(Control<QPushButton>(dialog, id)->isEnabled()) << id;
        // The reverse of matchmaking: the host buttons are on and 1059 is off.
        EXPECT_FALSE(Control<QPushButton>(dialog, "1059")->isEnabled());

        // Editing h1 opens the host dialog on its name and port.
        WhenDialogShown(QStringLiteral("Edit Host"), [&](QDialog& host) {
            // The steps are armed before the click on 1042 below, which opens the host dialog.
            EXPECT_EQ(Control<QLineEdit>(host, "1040")->text(), QStringLiteral("h1"));
            EXPECT_EQ(Control<QLineEdit>(host, "1041")->text(), QStringLiteral("6000"));
            Control<QLineEdit>(host, "1040")->setText(QStringLiteral("h2"));
            Control<QLineEdit>(host, "1041")->setText(QStringLiteral("7000"));
            ClickControl(host, "1");
        });
        ClickControl(dialog, "1042");
        // The selection follows the edited host to its new text.
        EXPECT_EQ(Selected(dialog), QStringLiteral("(port 7000)\th2"));

        // A new host starts from the placeholders.
        WhenDialogShown(QStringLiteral("New Host"), [&](QDialog& host) {
            EXPECT_EQ(Control<QLineEdit>(host, "1040")->text(), QStringLiteral("Hostname_or_IP"));
            EXPECT_EQ(Control<QLineEdit>(host, "1041")->text(), QStringLiteral("5012"));
            ClickControl(host, "1");
        });
        ClickControl(dialog, "1033");
        EXPECT_EQ(Selected(dialog), QStringLiteral("(port 5012)\tHostname_or_IP"));
        // With equal ports the names decide, and the capital H sorts before the small b.
        EXPECT_EQ(Lines(dialog), QStringList({QStringLiteral("(port 5012)\tHostname_or_IP"),
                                              QStringLiteral("(port 5012)\tb.example"),
                                              QStringLiteral("(port 7000)\th2")}));

        // Deleting the last line selects the one before it.
        Select(dialog, QStringLiteral("(port 7000)\th2"));
        ClickControl(dialog, "1035");
        EXPECT_EQ(Selected(dialog), QStringLiteral("(port 5012)\tb.example"));
        // Deleting the first of two lines selects the one that moves up into its place.
        Select(dialog, QStringLiteral("(port 5012)\tHostname_or_IP"));
        ClickControl(dialog, "1035");
        EXPECT_EQ(Selected(dialog), QStringLiteral("(port 5012)\tb.example"));
        ClickControl(dialog, "1");
    });
    // Read after OK. The edited and the added host were both deleted again, which leaves the
    // untouched one at index 0.
    EXPECT_EQ(Hosts(), (std::vector<std::pair<std::string, int>>{{"b.example", 5012}}));
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);

    // Deleting the only line leaves no selection, and no host is most recent.
    InDialog([&](QDialog& dialog) {
        // No line has to be picked first: the only host is also the most recent, so the switch to
        // Direct Connect selects it.
        ClickControl(dialog, "1061");
        ClickControl(dialog, "1035");
        EXPECT_TRUE(Lines(dialog).isEmpty());
        EXPECT_TRUE(Selected(dialog).isEmpty());
        ClickControl(dialog, "1");
    });
    EXPECT_TRUE(Hosts().empty());
}

TEST_F(NetworkDialogTest, SwitchingModesAndRefreshingNeverLoseTheHostList) {
    // Index 1 makes h2 the most recent host, so h1 has to be selected by hand before it is
    // deleted.
    SetHosts({{"h1", 6000}, {"h2", 6001}}, 1);
    m_answer_ = StandInAnswer::Ok(GameList(Game("1.2.3.4", "5012", "Ace", "1.00.30")));
    InDialog([&](QDialog& dialog) {
        ClickControl(dialog, "1061");
        // An edit made in Direct Connect is saved as the mode changes.
        Select(dialog, QStringLiteral("(port 6000)\th1"));
        ClickControl(dialog, "1035");
        ClickControl(dialog, "1060");
        // Only the server's one game is listed; the remaining host h2 is not mixed in.
        EXPECT_EQ(Lines(dialog).size(), 1);
        ClickControl(dialog, "1059");
        // Clicks the mode that is already active. That must not store the games shown as if they
        // were hosts, which the list after the next switch would reveal.
        ClickControl(dialog, "1060");
        ClickControl(dialog, "1061");
        EXPECT_EQ(Lines(dialog), QStringList{QStringLiteral("(port 6001)\th2")});
        // Cancel does not bring h1 back, because the change of mode had already stored its
        // removal.
        ClickControl(dialog, "2");
    });
    EXPECT_EQ(Hosts(), (std::vector<std::pair<std::string, int>>{{"h2", 6001}}));
}

TEST_F(NetworkDialogTest, ThePortIsBroughtIntoRangeWithAMessageBeforeItIsStored) {
    // The accepted range is 1025 to 65535, with both ends tested. An empty field counts as too
    // low. The twenty-digit number does not fit in 64 bits and still has to count as too high, not
    // as unreadable.
    const struct {
        const char* text;
        int stored;
        const char* message;
    } cases[] = {
        {"80", 1025, "Host port number must be over 1024."},
        {"", 1025, "Host port number must be over 1024."},
        {"70000", 65535, "Host port number must be below 65536."},
        {"99999999999999999999", 65535, "Host port number must be below 65536."},
        {"1025", 1025, nullptr},
        {"65535", 65535, nullptr},
    };
    for (const auto& c : cases) {
        // The number of boxes is checked for each case, so the earlier ones are dropped first.
        m_messages.clear();
        QString shown;
        InDialog([&](QDialog& dialog) {
            Control<QLineEdit>(dialog, "1037")->setText(QString::fromLatin1(c.text));
            ClickControl(dialog, "1");
            // OK may have closed the window, but the dialog object lives until InDialog returns,
            // so its field can still be read. It has to show the corrected port as well.
            shown = Control<QLineEdit>(dialog, "1037")->text();
        });
        EXPECT_EQ(m_config.GetPort(), c.stored) << c.text;
        EXPECT_EQ(shown, QString::number(c.stored)) << c.text;
        if (c.message) {
            ASSERT_EQ(m_messages.size(), 1u) << c.text;
            EXPECT_EQ(m_messages[0].title, QStringLiteral("Port Out of Range"));
            EXPECT_EQ(m_messages[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(m_messages.empty()) << c.text;
        }
    }
    // Default Port puts 5012 back.
    InDialog([&](QDialog& dialog) {
        // The last case stored 65535, so the 5012 can only come from this button.
        ClickControl(dialog, "1038");
        EXPECT_EQ(Control<QLineEdit>(dialog, "1037")->text(), QStringLiteral("5012"));
    });
}

TEST_F(NetworkDialogTest, HostGameNowSavesThePortStartsTheHostAndEndsTheLauncher) {
    InDialog([&](QDialog& dialog) {
        Control<QLineEdit>(dialog, "1037")->setText(QStringLiteral("6100"));
        ClickControl(dialog, "1036");
    });
    // Hosting passes one switch and no port. The port reaches the file instead, which is why it is
    // checked there and not in m_config.
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"./korvane", "-host"}}));
    EXPECT_EQ(m_exitCodes, std::vector<int>{0});
    EXPECT_EQ(SavedAttribute("Network", "port"), "6100");
}

TEST_F(NetworkDialogTest, AGameThatCannotStartIsReportedAndTheLauncherStays) {
    LauncherServices services = Services();
    services.startProgram = [](const std::vector<std::string>&, const std::string&,
                               std::string* error) {
        *error = "./korvane: No such file or directory";
        return false;
    };
    // Built by hand because InDialog always uses the fixture's own services, whose program start
    // succeeds.
    CNetworkDlg dialog(services, m_config);
    bool stillOpen = false;
    WhenDialogShown(QStringLiteral("Multiplayer"), [&](QDialog& shown) {
        ClickControl(shown, "1036");
        stillOpen = shown.isVisible();
        shown.reject();
    });
    dialog.exec();
    EXPECT_TRUE(stillOpen);
    // A failed start must not end the launcher, so no exit code may be recorded.
    EXPECT_TRUE(m_exitCodes.empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("No such file or directory")));
}

TEST_F(NetworkDialogTest, ConnectNowStartsTheClientOfTheSelectedLine) {
    SetHosts({{"1.2.3.4", 5012}}, 0);
    InDialog([&](QDialog& dialog) {
        // Direct Connect selects the most recent host, so 1034 has a line to connect to.
        ClickControl(dialog, "1061");
        ClickControl(dialog, "1034");
    });
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{
                             {"./korvane", "-server", "1.2.3.4", "-port", "5012"}}));
    EXPECT_EQ(m_exitCodes, std::vector<int>{0});

    // Nothing selected: nothing started.
    m_started.clear();
    // The dialog opens in matchmaking and the server's list is empty, so no line can be selected.
    InDialog([&](QDialog& dialog) { ClickControl(dialog, "1034"); });
    // The messages were not cleared after the first part, so a count of one also shows that the
    // successful connect raised none.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Unable to Connect"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("No entry has been selected"));
    EXPECT_TRUE(m_started.empty());

    // A host name that would read as a switch is refused.
    SetHosts({{"-version", 5012}}, 0);
    m_messages.clear();
    InDialog([&](QDialog& dialog) {
        ClickControl(dialog, "1061");
        ClickControl(dialog, "1034");
    });
    EXPECT_TRUE(m_started.empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Unable to Connect"));
}

TEST_F(NetworkDialogTest, MatchServerGamesAreJoinedOnlyWithTheSameMajorAndMinorVersion) {
    // The script reports 1.00.30, which is compared as 1.00. Version 1.00.12 also cuts to 1.00 and
    // may be joined; 1.01.0 cuts to 1.01 and is refused.
    m_answer_ = StandInAnswer::Ok(GameList(Game("1.2.3.4", "5012", "Near", "1.00.12") +
                                           Game("5.6.7.8", "6000", "Far", "1.01.0")));
    const QString near =
        QStringLiteral("(port 5012)\t1.2.3.4 - Near on Nebula, 2/8 players, ver. 1.00.12");
    const QString far =
        QStringLiteral("(port 6000)\t5.6.7.8 - Far on Nebula, 2/8 players, ver. 1.01.0");
    InDialog([&](QDialog& dialog) {
        Select(dialog, far);
        ClickControl(dialog, "1034");
        // Checked before the second line is activated, so the one start found at the end belongs
        // to the matching game.
        EXPECT_TRUE(m_started.empty());
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].title, QStringLiteral("Version Mis-match"));
        // Activating a line (double click, Return) connects too.
        auto* list = Control<QListWidget>(dialog, "1032");
        Select(dialog, near);
        // Sends the list's own signal, so the start does not pass through button 1034.
        emit list->itemActivated(list->currentItem());
    });
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{
                             {"./korvane", "-server", "1.2.3.4", "-port", "5012"}}));

    // Without a readable version nothing is compared: the player is told so.
    m_started.clear();
    m_messages.clear();
    // The new script replaces the old one. It succeeds but prints nothing, so a good exit code
    // alone is not enough.
    WriteGameScript("exit 0");
    InDialog([&](QDialog& dialog) {
        Select(dialog, near);
        ClickControl(dialog, "1034");
    });
    EXPECT_TRUE(m_started.empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Unable to Connect"));
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("could not be read")));
}

// The text after "version=" is cut before its second dot and put in capitals: 1.00.30 gives 1.00,
// and 1.00b.30 gives 1.00B. With fewer than two dots it stays whole, as 2 or 2.1 does. Output that
// is too short, has nothing after the prefix or lacks the prefix gives an empty string. MajorMinor
// makes the same cut on a version without the prefix.
TEST(NetworkVersionTest, TheGameVersionIsCutToItsFirstTwoNumbers) {
    EXPECT_EQ(CNetworkDlg::ReduceGameVersion("version=1.00.30"), QStringLiteral("1.00"));
    EXPECT_EQ(CNetworkDlg::ReduceGameVersion("version=1.00b.30"), QStringLiteral("1.00B"));
    EXPECT_EQ(CNetworkDlg::ReduceGameVersion("version=2"), QStringLiteral("2"));
    EXPECT_EQ(CNetworkDlg::ReduceGameVersion("version=2.1"), QStringLiteral("2.1"));
    for (const char* probe : {"", "v", "version=", "garbage that is long enough"})
        EXPECT_TRUE(CNetworkDlg::ReduceGameVersion(probe).isEmpty()) << probe;
    EXPECT_EQ(CNetworkDlg::MajorMinor(QStringLiteral("1.01.0")), QStringLiteral("1.01"));
    EXPECT_EQ(CNetworkDlg::MajorMinor(QStringLiteral("1")), QStringLiteral("1"));
}

// Uses the plain launcher fixture, since the host dialog needs neither a server nor a
// configuration.
TEST_F(LauncherTest, TheHostDialogAcceptsOnlyAPlainHostAndAPortInRange) {
    // Ports run from 1 to 65535 here, wider than the 1025 to 65535 allowed for the player's own
    // port. A dash is accepted inside a name but not at its start. The port 12ab is refused as a
    // whole and not read as 12.
    const struct {
        const char* name;
        const char* port;
        const char* refusedBy;  // the title of the box, or null when OK closes the dialog
    } cases[] = {
        {"Hostname_or_IP", "5012", nullptr},   {"1.2.3.4", "1", nullptr},
        {"a-b.example", "65535", nullptr},     {"-server", "5012", "Invalid Host"},
        {"two words", "5012", "Invalid Host"}, {"a;rm", "5012", "Invalid Host"},
        {"", "5012", "Invalid Host"},          {"host", "0", "Invalid Port"},
        {"host", "65536", "Invalid Port"},     {"host", "12ab", "Invalid Port"},
        {"host", "", "Invalid Port"},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        CNewHostDlg dialog;
        bool stayed = false;
        WhenDialogShown(QStringLiteral("New Host"), [&](QDialog& shown) {
            Control<QLineEdit>(shown, "1040")->setText(QString::fromLatin1(c.name));
            Control<QLineEdit>(shown, "1041")->setText(QString::fromLatin1(c.port));
            ClickControl(shown, "1");
            // A refused entry leaves the dialog open behind its message, so the steps then have to
            // close it for exec() to return.
            stayed = shown.isVisible();
            if (stayed) shown.reject();
        });
        const int result = dialog.exec();
        if (c.refusedBy) {
            EXPECT_TRUE(stayed) << c.name << " " << c.port;
            ASSERT_EQ(m_messages.size(), 1u) << c.name << " " << c.port;
            EXPECT_EQ(m_messages[0].title, QString::fromLatin1(c.refusedBy));
        } else {
            EXPECT_EQ(result, QDialog::Accepted) << c.name;
            // The accepted values are read from the dialog object after it has closed and have to
            // equal what was typed.
            EXPECT_EQ(dialog.GetName(), QString::fromLatin1(c.name));
            EXPECT_EQ(dialog.GetPortText(), QString::fromLatin1(c.port));
            EXPECT_TRUE(m_messages.empty());
        }
    }
}
