/*
 * Lets the player host a game or join one, and starts the game program with matching arguments.
 * One list widget serves two modes: m_matchmaking decides whether RefreshGameList fills it from
 * the match server or from the configured hosts, and whether SaveHosts writes the list back.
 * m_changed marks edits not yet stored, so filling the list blocks its signals. Mode switches,
 * game starts and OK call SaveHosts first, and a switch must do so before m_matchmaking changes.
 * Saving and connecting read the item data, not the line text.
 */
#include "launcher/CNetworkDlg.h"

#include <utility>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <tinyxml.h>

#include "config/GameConfig.h"
#include "launcher/CDownloadDlg.h"
#include "launcher/CNewHostDlg.h"
#include "launcher/CUpdateDlg.h"
#include "launcher/LauncherMessageBox.h"
#include "launcher/OkCancelButtons.h"
#include "launcher/WaitCursor.h"
#include "platform/http/HttpAddress.h"
#include "platform/http/HttpClient.h"

namespace {

// The range SaveHosts accepts for the port of a hosted game; both ends are allowed.
constexpr int LowestHostPort = 1025;
constexpr int HighestHostPort = 65535;

// The name is put in last, so a "%1" inside it is not taken for a placeholder. The list sorts by
// this text, port first and as characters: "(port 10000)" stands before "(port 5012)".
QString DirectHostLine(const QString& name, int port) {
    return QStringLiteral("(port %1)\t%2").arg(port).arg(name);
}

// The text of a child element of a GAME; empty when it is missing or has no text.
QString GameText(const TiXmlElement* game, const char* name) {
    // Both a missing child and a child without text end as null here. The caller can then drop an
    // incomplete game with isEmpty() alone.
    const TiXmlElement* child = game->FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

QPushButton* Button(const char* caption, const char* id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(id));
    return button;
}

}  // namespace

CNetworkDlg::CNetworkDlg(LauncherServices services, GameConfig& config, QWidget* parent)
    : QDialog(parent),
      m_services(std::move(services)),
      m_config(config),
      m_gameList(std::make_unique<TiXmlDocument>()) {
    setWindowTitle(QStringLiteral("Multiplayer"));
    setModal(true);

    auto* host = new QGroupBox(QStringLiteral("Host"), this);
    m_port = new QLineEdit(host);
    m_port->setObjectName(QStringLiteral("1037"));
    // Limits what can be typed to digits but allows an empty text and any length, so SaveHosts
    // still has to check the range.
    m_port->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_port));
    QPushButton* defaultPort = Button("Default Port", "1038", host);
    QPushButton* hostNow = Button("Host Game Now", "1036", host);
    auto* hostLayout = new QHBoxLayout(host);
    hostLayout->addWidget(new QLabel(QStringLiteral("Port:"), host));
    hostLayout->addWidget(m_port);
    hostLayout->addWidget(defaultPort);
    hostLayout->addWidget(hostNow);

    auto* guest = new QGroupBox(QStringLiteral("Guest"), this);
    m_matchmakingRadio = new QRadioButton(QStringLiteral("Matchmaking"), guest);
    m_matchmakingRadio->setObjectName(QStringLiteral("1060"));
    m_directRadio = new QRadioButton(QStringLiteral("Direct Connect"), guest);
    m_directRadio->setObjectName(QStringLiteral("1061"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_matchmakingRadio);
    modes->addButton(m_directRadio);
    m_list = new QListWidget(guest);
    m_list->setObjectName(QStringLiteral("1032"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are placed by their text and not in the order they were added, so code that needs a
    // certain line must look it up by its item data or keep the item pointer.
    m_list->setSortingEnabled(true);
    m_add = Button("Add New Host", "1033", guest);
    m_edit = Button("Edit Host", "1042", guest);
    m_delete = Button("Delete Host", "1035", guest);
    m_refresh = Button("Refresh", "1059", guest);
    QPushButton* connectNow = Button("Connect Now", "1034", guest);
    auto* guestLayout = new QGridLayout(guest);
    guestLayout->addWidget(m_matchmakingRadio, 0, 0);
    guestLayout->addWidget(m_directRadio, 0, 1);
    guestLayout->addWidget(m_list, 1, 0, 6, 2);
    guestLayout->addWidget(m_add, 1, 2);
    guestLayout->addWidget(m_edit, 2, 2);
    guestLayout->addWidget(m_delete, 3, 2);
    guestLayout->addWidget(m_refresh, 4, 2);
    guestLayout->addWidget(connectNow, 5, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(host);
    layout->addWidget(guest);
    layout->addWidget(OkCancelButtons(this));
    setMinimumSize(560, 380);

    connect(defaultPort, &QPushButton::clicked, this, &CNetworkDlg::OnDefaultPort);
    connect(m_port, &QLineEdit::textChanged, this, &CNetworkDlg::OnChanged);
    // Selecting another line counts as a change too, because SaveHosts stores the selected direct
    // host as the most recent one.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CNetworkDlg::OnChanged);
    connect(hostNow, &QPushButton::clicked, this, &CNetworkDlg::OnHostGameNow);
    connect(connectNow, &QPushButton::clicked, this, &CNetworkDlg::OnConnectNow);
    // Activating a line, by a double click or Enter depending on the platform, does the same as
    // Connect Now.
    connect(m_list, &QListWidget::itemActivated, this, &CNetworkDlg::OnConnectNow);
    connect(m_add, &QPushButton::clicked, this, &CNetworkDlg::OnAddNewHost);
    connect(m_edit, &QPushButton::clicked, this, &CNetworkDlg::OnEditHost);
    connect(m_delete, &QPushButton::clicked, this, &CNetworkDlg::OnDeleteHost);
    connect(m_refresh, &QPushButton::clicked, this, &CNetworkDlg::OnRefresh);
    connect(m_matchmakingRadio, &QRadioButton::clicked, this, &CNetworkDlg::OnMatchmaking);
    connect(m_directRadio, &QRadioButton::clicked, this, &CNetworkDlg::OnDirectConnect);
}

CNetworkDlg::~CNetworkDlg() = default;

void CNetworkDlg::showEvent(QShowEvent* event) {
    // The list is filled on the first show only, so building the dialog does not contact the match
    // server and a later show keeps the current edits.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CNetworkDlg::OnInitDialog() {
    RefreshGameList();
    m_port->setText(QString::number(m_config.GetPort()));
    // Must follow setText, whose textChanged signal runs OnChanged. Without the reset, an
    // untouched dialog would already count as edited.
    m_changed = false;
    m_port->setFocus();
}

// "1.4.2" gives "1.4", while "1.4" and "1" come back whole.
QString CNetworkDlg::MajorMinor(const QString& version) {
    const qsizetype first = version.indexOf(QLatin1Char('.'));
    if (first < 0) return version;
    const qsizetype second = version.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? version : version.left(second);
}

QString CNetworkDlg::ReduceGameVersion(const std::string& probe) {
    const std::optional<std::string> version = CUpdateDlg::VersionOfProbe(probe);
    if (!version) return QString();
    QString text = QString::fromStdString(*version).toUpper();
    // The cut at "&" comes before the cut at the second dot, since the part after "&" may hold
    // dots of its own: "1.4&a.b" must give "1.4" and not "1.4&A".
    if (const qsizetype amp = text.indexOf(QLatin1Char('&')); amp >= 0) text.truncate(amp);
    return MajorMinor(text);
}

// Rebuilds the whole dialog state for the current mode: radio buttons, list, installed version and
// enabled buttons. Lines not yet stored are lost at clear(), so callers with possible edits run
// SaveHosts first.
void CNetworkDlg::RefreshGameList() {
    const WaitCursor wait;
    // Filling the list is not an edit of it.
    const QSignalBlocker blockList(m_list);
    m_matchmakingRadio->setChecked(m_matchmaking);
    m_directRadio->setChecked(!m_matchmaking);
    m_list->clear();
    // Read again on each refresh, so that OnConnectNow compares with the version found most
    // recently. It stays empty when the probe gives none.
    m_gameVersion = ReduceGameVersion(CUpdateDlg::ProbeGameVersion(m_services));

    // Adding, editing and deleting belong to the player's own hosts, and Refresh to the match
    // server's list.
    m_add->setEnabled(!m_matchmaking);
    m_edit->setEnabled(!m_matchmaking);
    m_delete->setEnabled(!m_matchmaking);
    m_refresh->setEnabled(m_matchmaking);
    if (m_matchmaking) {
        FillFromMatchServer();
        return;
    }
    for (int i = 0; i < m_config.GetHostCount(); ++i)
        AddDirectHost(QString::fromUtf8(m_config.GetHostName(i)), m_config.GetHostPort(i));
    // The list is sorted, so the most recent host is found by its name and port.
    const int recent = m_config.GetMostRecentHostIndex();
    // A negative index means that no host is marked as recent, and no line is then selected.
    if (recent < 0) return;
    const QString name = QString::fromUtf8(m_config.GetHostName(recent));
    const int port = m_config.GetHostPort(recent);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(HostRole).toString() == name && item->data(PortRole).toInt() == port) {
            // Also selects the line, so Connect Now works at once on the last used host. The
            // signal is blocked, so this does not count as a change. Of several equal entries the
            // first one is taken.
            m_list->setCurrentItem(item);
            break;
        }
    }
}

// Adds a line for each complete GAME element under XML/GAMELIST. Failures show no message; the
// list, cleared by the caller, just stays empty.
void CNetworkDlg::FillFromMatchServer() {
    m_gameList->Clear();
    std::string answer;
    // A copy, so the smaller size limit for this document does not change the limits in
    // m_services.
    platform::HttpLimits limits = m_services.httpLimits;
    limits.maxBytes = CDownloadDlg::DocumentCeiling;
    const std::string address = "http://" + m_services.matchServerHost + "/cgi-bin/gamelist.py";
    // An unreachable server, an error answer or a broken document lists nothing.
    if (!platform::ParseHttpAddress(address) ||
        !platform::HttpGetText(address, limits, answer).ok())
        return;
    m_gameList->Parse(answer.c_str());
    if (m_gameList->Error()) return;
    const TiXmlElement* root = m_gameList->FirstChildElement("XML");
    const TiXmlElement* list = root ? root->FirstChildElement("GAMELIST") : nullptr;
    for (const TiXmlElement* game = list ? list->FirstChildElement("GAME") : nullptr; game;
         game = game->NextSiblingElement("GAME")) {
        const char* ip = game->Attribute("IP");
        const char* portText = game->Attribute("PORT");
        // The address and port later become the game's -server and -port arguments, so an entry
        // without a usable pair is dropped. Port 0 stands for a text that could not be parsed.
        if (!ip || !portText || !platform::IsHostName(ip)) continue;
        const int port = platform::ParsePort(portText).value_or(0);
        if (port == 0) continue;
        const QString hostName = GameText(game, "HOST");
        const QString level = GameText(game, "LEVEL");
        const QString players = GameText(game, "NUM_PLAYERS");
        const QString maxPlayers = GameText(game, "MAX_PLAYERS");
        const QString version = GameText(game, "VERSION");
        // An entry needs all of its fields, including GAMETYPE, which is checked but not shown in
        // the line.
        if (hostName.isEmpty() || level.isEmpty() || GameText(game, "GAMETYPE").isEmpty() ||
            players.isEmpty() || maxPlayers.isEmpty() || version.isEmpty())
            continue;
        const QString host = QString::fromLatin1(ip);
        // A later announcement of the same game replaces the earlier one.
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem* item = m_list->item(row);
            if (item->data(HostRole).toString() == host && item->data(PortRole).toInt() == port) {
                // takeItem hands the item over to the caller, so it must be deleted here. The loop
                // ends right after, since the rows have shifted; one match is enough because each
                // added game has already removed its earlier twin.
                delete m_list->takeItem(row);
                break;
            }
        }
        // All the texts go into one arg call, which fills the placeholders in a single pass. A
        // "%1" inside a host or level name therefore stays as it is. The port is turned into text
        // first because this form takes only strings.
        auto* item = new QListWidgetItem(
            QStringLiteral("(port %1)\t%2 - %3 on %4, %5/%6 players, ver. %7")
                .arg(QString::number(port), host, hostName, level, players, maxPlayers, version));
        item->setData(KindRole, int(MatchServerGame));
        item->setData(HostRole, host);
        item->setData(PortRole, port);
        item->setData(VersionRole, version);
        m_list->addItem(item);
    }
}

// Returns the new item because sorting decides its row. The list owns it; the caller may only use
// the pointer to select the line.
QListWidgetItem* CNetworkDlg::AddDirectHost(const QString& name, int port) {
    auto* item = new QListWidgetItem(DirectHostLine(name, port));
    item->setData(KindRole, int(DirectHost));
    item->setData(HostRole, name);
    item->setData(PortRole, port);
    m_list->addItem(item);
    return item;
}

// Stores the port in the configuration and, in direct mode, the host list and the selected host.
// It changes the configuration object only; writing it out is left to Save(), which the two start
// handlers call. Without a change it does nothing, so calling it before each action is cheap.
void CNetworkDlg::SaveHosts() {
    if (!m_changed) return;
    m_changed = false;

    // The edit takes digits only; a text too long for a number is above the range.
    const QString text = m_port->text();
    bool parsed = false;
    const long long value = text.toLongLong(&parsed);
    // An empty text counts as 0 and is raised to 1025, just like "80". "70000" is lowered to
    // 65535, and so is a text of thirty digits, whose failed conversion is replaced by 65536.
    long long port = parsed ? value : (text.isEmpty() ? 0 : HighestHostPort + 1LL);
    if (port < LowestHostPort) {
        ShowMessageBox(this, QStringLiteral("Port Out of Range"),
                       QStringLiteral("Host port number must be over 1024."));
        port = LowestHostPort;
        m_port->setText(QString::number(port));
    } else if (port > HighestHostPort) {
        ShowMessageBox(this, QStringLiteral("Port Out of Range"),
                       QStringLiteral("Host port number must be below 65536."));
        port = HighestHostPort;
        m_port->setText(QString::number(port));
    }
    // Correcting the text is not an edit by the player.
    m_changed = false;
    m_config.SetPort(int(port));

    // In matchmaking mode the lines are the server's games. Going on would replace the player's
    // own hosts with nothing.
    if (m_matchmaking) return;
    // The list is written anew: all the stored hosts go first, from the last index down, so a
    // removal does not shift those still to come.
    for (int i = m_config.GetHostCount() - 1; i >= 0; --i) m_config.RemoveHost(i);
    int selected = -1;
    int index = 0;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->data(KindRole).toInt() != DirectHost) continue;
        if (item->isSelected()) selected = index;
        m_config.AddHost(item->data(HostRole).toString().toUtf8().constData(),
                         item->data(PortRole).toInt());
        // Counts the hosts added, not the rows, so that selected refers to the stored list. With
        // no line selected it stays -1, the value RefreshGameList reads as no recent host.
        ++index;
    }
    m_config.SetMostRecentHost(selected);
}

void CNetworkDlg::OnDefaultPort() {
    m_port->setText(QString::number(DefaultPort));
}

bool CNetworkDlg::StartGame(const std::vector<std::string>& argv) {
    std::string error;
    // startProgram may be unset; that is reported like a failed start, with an empty reason.
    if (!m_services.startProgram ||
        !m_services.startProgram(argv, m_services.gameDirectory.toStdString(), &error)) {
        ShowMessageBox(this, QStringLiteral("Multiplayer"),
                       QStringLiteral("The game could not be started.\n%1")
                           .arg(QString::fromStdString(error)));
        return false;
    }
    // Reached only after a successful start. When the start fails, the launcher and this dialog
    // stay open for another try.
    if (m_services.endLauncher) m_services.endLauncher(0);
    return true;
}

void CNetworkDlg::OnHostGameNow() {
    // The command line carries no port, so the port typed here must be corrected, stored and
    // written out before the game starts.
    SaveHosts();
    m_config.Save();
    StartGame({"./korvane", "-host"});
}

void CNetworkDlg::OnConnectNow() {
    // Runs before the checks below, so the port and the chosen direct host are stored even when
    // the connection is then refused.
    SaveHosts();
    m_config.Save();
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Unable to Connect"),
                       QStringLiteral("No entry has been selected"));
        return;
    }
    const QListWidgetItem* item = selected.front();
    // Only match server games carry a version. A direct host skips both checks, so it can be
    // joined even when the installed version is unknown.
    if (item->data(KindRole).toInt() == MatchServerGame) {
        if (m_gameVersion.isEmpty()) {
            ShowMessageBox(this, QStringLiteral("Unable to Connect"),
                           QStringLiteral("The version of the installed game could not be read, "
                                          "so it cannot be compared with that game's version."));
            return;
        }
        // m_gameVersion is already cut to two numbers, so the other side is cut the same way: a
        // game at "1.4.2" matches an installed "1.4".
        if (MajorMinor(item->data(VersionRole).toString()) != m_gameVersion) {
            ShowMessageBox(this, QStringLiteral("Version Mis-match"),
                           QStringLiteral("That game is running a version that is\r\n"
                                          "incompatible with your version."));
            return;
        }
    }
    const QString host = item->data(HostRole).toString();
    // Direct hosts come from the configuration as well as from the host dialog, so the name is
    // checked again just before it becomes an argument.
    if (!CNewHostDlg::IsValidHost(host)) {
        ShowMessageBox(this, QStringLiteral("Unable to Connect"),
                       QStringLiteral("The host name %1 cannot be used.").arg(host));
        return;
    }
    StartGame({"./korvane", "-server", host.toStdString(), "-port",
               std::to_string(item->data(PortRole).toInt())});
}

void CNetworkDlg::OnAddNewHost() {
    CNewHostDlg dialog(this);
    dialog.SetEditMode(false);
    if (dialog.exec() != QDialog::Accepted) return;
    m_changed = true;
    // Blocking the signals also silences itemSelectionChanged, which is why m_changed is set by
    // hand above.
    const QSignalBlocker block(m_list);
    m_list->setCurrentItem(AddDirectHost(
        dialog.GetName(), platform::ParsePort(dialog.GetPortText().toStdString()).value_or(0)));
}

void CNetworkDlg::OnEditHost() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    QListWidgetItem* item = selected.front();
    if (item->data(KindRole).toInt() == MatchServerGame) {
        ShowMessageBox(this, QStringLiteral("Error"),
                       QStringLiteral("Cannot edit games listed from the match server"));
        return;
    }
    CNewHostDlg dialog(this);
    dialog.SetEditMode(true);
    dialog.SetHost(item->data(HostRole).toString(), item->data(PortRole).toInt());
    if (dialog.exec() != QDialog::Accepted) return;
    const QSignalBlocker block(m_list);
    // The old line is replaced, not altered, so text and item data are made together in
    // AddDirectHost and the new line lands at its sorted place. The item pointer is invalid from
    // here on.
    delete m_list->takeItem(m_list->row(item));
    m_list->setCurrentItem(AddDirectHost(
        dialog.GetName(), platform::ParsePort(dialog.GetPortText().toStdString()).value_or(0)));
    m_changed = true;
}

void CNetworkDlg::OnDeleteHost() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    const QSignalBlocker block(m_list);
    const int row = m_list->row(selected.front());
    delete m_list->takeItem(row);
    if (m_list->count() > 0)
        m_list->setCurrentRow(qMin(row, m_list->count() - 1));
    else
        m_list->setCurrentItem(nullptr);
    m_changed = true;
}

void CNetworkDlg::OnRefresh() {
    // Forces SaveHosts to run, so the port is checked and stored even if nothing was edited since
    // the last save.
    m_changed = true;
    SaveHosts();
    RefreshGameList();
}

// The list is saved in the mode it was filled in, before the mode changes.
void CNetworkDlg::OnMatchmaking() {
    // With the mode changed first, SaveHosts would stop after the port, and edits to the direct
    // hosts would be lost when the list is cleared.
    SaveHosts();
    m_matchmaking = true;
    RefreshGameList();
}

void CNetworkDlg::OnDirectConnect() {
    // Here the early return for matchmaking protects the stored hosts. With the mode changed
    // first, SaveHosts would remove them all and find only server games in the list, so none would
    // be added back.
    SaveHosts();
    m_matchmaking = false;
    RefreshGameList();
}

void CNetworkDlg::accept() {
    // Cancel skips this save, but what a mode switch, a refresh or a start attempt has already
    // stored stays in the configuration.
    SaveHosts();
    QDialog::accept();
}
