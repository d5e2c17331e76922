#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QDialog>
#include <QString>

#include "launcher/LauncherServices.h"

class GameConfig;
class QLabel;
class QRadioButton;
class TiXmlDocument;

// The "Updates" dialog: the automatic-check choice and Check Now. It also holds the
// version probe and the update check that the main window runs at start and the
// multiplayer dialog's version comparison uses.
class CUpdateDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* DocumentName = "au.xml";

    // `config` (may be null) is saved before a downloaded update starts.
    CUpdateDlg(LauncherServices services, GameConfig* config, QWidget* parent = nullptr);
    ~CUpdateDlg() override;

    // What "./korvane -version" prints in the game folder, or the empty text when it
    // cannot be started or prints nothing before the time-out (it is then stopped).
    static std::string ProbeGameVersion(const LauncherServices& services);
    // The version of a probe text "version=V" (any case), V being 1..32 of
    // [0-9A-Za-z._-] (trailing line ends ignored); nothing for any other text.
    static std::optional<std::string> VersionOfProbe(const std::string& probe);

    // True when an update is available. Downloads the update document into au.xml (the
    // old one stays when that fails), reads the message of the day and shows the server's
    // error text. `totalTimeoutMs` (0: the usual time-outs only) bounds the request.
    bool CheckForUpdates(int totalTimeoutMs = 0);
    // The update list over this dialog's document, modal.
    void ShowUpdateList();

    void SetAutoCheck(bool automatic) { m_autoCheck = automatic; }
    bool GetAutoCheck() const { return m_autoCheck; }
    // With line breaks still written as backslash and n.
    const QString& GetMessageOfTheDay() const { return m_messageOfTheDay; }
    // An update document was downloaded and read while the dialog was open.
    bool WasFetched() const { return m_fetched; }
    const TiXmlDocument& Document() const { return *m_document; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnCheckNow();

    LauncherServices m_services;
    GameConfig* m_config;
    QString m_messageOfTheDay;
    std::unique_ptr<TiXmlDocument> m_document;
    bool m_autoCheck = false;
    bool m_fetched = false;
    bool m_initialised = false;

    QRadioButton* m_yes;
    QRadioButton* m_no;
    QLabel* m_status;
};
