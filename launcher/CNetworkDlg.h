#pragma once

#include <memory>

#include <QDialog>
#include <QString>

#include "launcher/LauncherServices.h"

class GameConfig;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class TiXmlDocument;

// The "Multiplayer" dialog: the port of a hosted game and Host Game Now, and the list of
// games to join, either the open games that the match server reports (Matchmaking) or the
// player's own host list (Direct Connect), with Connect Now. Each line keeps its kind, host,
// port and version as item data; the line text is only for show. Host Game Now and Connect
// Now end the launcher once the game started.
class CNetworkDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int DefaultPort = 5012;

    // Item data of each line.
    enum Role { KindRole = 0x0100, HostRole, PortRole, VersionRole };
    enum Kind { DirectHost = 0, MatchServerGame = 1 };

    CNetworkDlg(LauncherServices services, GameConfig& config, QWidget* parent = nullptr);
    ~CNetworkDlg() override;

    // A version cut to its first two numbers: what stands before a second '.' when the
    // text has one, else the whole text.
    static QString MajorMinor(const QString& version);
    // The installed game's version from a probe text, upper-cased and cut to its first two
    // numbers; empty when the probe gave no version.
    static QString ReduceGameVersion(const std::string& probe);

    bool IsMatchmaking() const { return m_matchmaking; }
    const QString& GetGameVersion() const { return m_gameVersion; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void RefreshGameList();
    void FillFromMatchServer();
    void SaveHosts();
    void OnDefaultPort();
    void OnChanged() { m_changed = true; }
    void OnHostGameNow();
    void OnConnectNow();
    void OnAddNewHost();
    void OnEditHost();
    void OnDeleteHost();
    void OnRefresh();
    void OnMatchmaking();
    void OnDirectConnect();
    QListWidgetItem* AddDirectHost(const QString& name, int port);
    // Starts the game with these arguments; false (reported) when it could not start.
    bool StartGame(const std::vector<std::string>& argv);

    LauncherServices m_services;
    GameConfig& m_config;
    bool m_changed = false;
    bool m_matchmaking = true;
    QString m_gameVersion;
    std::unique_ptr<TiXmlDocument> m_gameList;
    bool m_initialised = false;

    QLineEdit* m_port;
    QRadioButton* m_matchmakingRadio;
    QRadioButton* m_directRadio;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_refresh;
};
