#pragma once

#include <QDialog>
#include <QString>

#include "config/GameConfig.h"
#include "launcher/KeyboardState.h"
#include "launcher/LauncherServices.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The launcher's main window. It owns the program's configuration, shows a summary of the
// settings and the message of the day, and has two modes: the main mode (Single Player,
// Multiplayer, Options) and the options mode (the settings dialogs, Updates and the way
// back). With automatic update checks on, the update check runs before the window shows.
// The configuration is loaded when the window opens and saved, when it changed, as the
// window closes and before the game or a web page is opened.
class LauncherDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* MainTitle = "Korvane Launcher - Main Window";
    static constexpr const char* OptionsTitle = "Korvane Launcher - Options Window";
    static constexpr const char* NoMessageOfTheDay = "-Check for updates to view today's message-";

    explicit LauncherDlg(LauncherServices services, QWidget* parent = nullptr);

    int exec() override;
    // Closing (Esc, the close box) saves first.
    void reject() override;

    // Shows the window over the others and gives it the focus (a later launcher's
    // request); a dialog open over it comes along.
    void BringToFront();

    // The server's message of the day, its line breaks written as backslash and n.
    void SetMessageOfTheDay(const QString& message);

    GameConfig& Config() { return m_config; }
    bool IsMainMode() const { return m_mainMode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void UpdateLayout();
    void UpdateSummary();
    void OnSinglePlayer();
    void OnMultiplayer();
    void OnUpdates();
    void OnOptions();
    void OnMainMenu();
    void OnGraphics();
    void OnInput();
    void OnAudio();
    void OnWebsiteLink();
    QPushButton* AddButton(const char* caption, int id, int x, int y);

    GameConfig m_config;
    bool m_mainMode = true;
    int m_bannerChoice;
    QString m_messageOfTheDay;
    LauncherServices m_services;
    KeyboardState m_keyboard;
    bool m_initialised = false;

    QLabel* m_banners[2];
    QPushButton* m_singlePlayer;
    QPushButton* m_multiplayer;
    QPushButton* m_options;
    QPushButton* m_graphics;
    QPushButton* m_input;
    QPushButton* m_audio;
    QPushButton* m_updates;
    QPushButton* m_mainMenu;
    QPushButton* m_websiteLink;
    QPlainTextEdit* m_summary;
    QPlainTextEdit* m_messageBox;
};
