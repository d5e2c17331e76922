/*
 * Shows the main window, whose two button groups, main menu and options, share one area, and
 * passes settings between the configuration and the sub-dialogs. The configuration is loaded once,
 * before the window first appears, and an automatic update check may follow. Handlers fill a
 * dialog from the configuration, run it and copy the values back only on OK, then refresh the
 * summary. Saving is separate: it happens on closing, on starting the game and on opening the
 * website. UpdateLayout derives the visible state from the mode, the banner choice and the message
 * of the day, so it has to run after a change to any of them.
 */
#include "launcher/LauncherDlg.h"

#include <cstdint>
#include <ctime>
#include <utility>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "launcher/BannerPainter.h"
#include "launcher/BuildSettings.h"
#include "launcher/CAudioDlg.h"
#include "launcher/CGraphicsDlg.h"
#include "launcher/CInputDlg.h"
#include "launcher/CNetworkDlg.h"
#include "launcher/CUpdateDlg.h"
#include "launcher/DialogUnits.h"
#include "launcher/LauncherMessageBox.h"

namespace {

// The window in dialog units.
constexpr int DialogWidth = 333;
// The rows fill this height: the banner ends at 154, the label starts at 155, the summary covers
// 165 to 259 and the message box 260 to 296.
constexpr int DialogHeight = 298;
// The banners reach down to the "Current Settings:" label.
constexpr int BannerHeight = 154;

// Message boxes carry a title of their own: the two window titles name the main window.
const char* const MessageTitle = "Korvane Launcher";

// One draw of the classic C generator seeded with the time: which banner to show.
int DrawBannerChoice() {
    std::uint32_t state = static_cast<std::uint32_t>(std::time(nullptr));
    // The arithmetic relies on unsigned 32-bit wrap-around. Bit 16 of the new state decides: a
    // time of 0 gives 2531011, shifted to 38, so banner 0; a time of 1 gives 2745024, shifted to
    // 41, so banner 1.
    state = state * 214013u + 2531011u;
    return int((state >> 16) & 0x7FFF) % 2;
}

// Texts that use CR LF line ends, as shown in a Qt text box.
QString DisplayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QPlainTextEdit* MakeReadOnlyText(QWidget* parent, int id) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The summary's labels ("Graphics:\t\t", "Multiplayer:\t") line up at the second tab
    // stop: eight average characters, as edit controls stop tabs, or wider when the font
    // makes a label longer than that.
    const QFontMetrics metrics(edit->font());
    // "Graphics:" must end before the first stop, or its two tabs would reach the third stop
    // instead of the second. With an average width of 7 pixels the stop is at 56, unless
    // "Graphics: " measures more, say 60, which then wins.
    edit->setTabStopDistance(qMax(8 * metrics.averageCharWidth(),
                                  metrics.horizontalAdvance(QStringLiteral("Graphics: "))));
    return edit;
}

}  // namespace

LauncherDlg::LauncherDlg(LauncherServices services, QWidget* parent)
    : QDialog(parent), m_bannerChoice(DrawBannerChoice()), m_services(std::move(services)) {
    setWindowIcon(BannerPainter::Icon());
    const DialogUnits units(font());
    // Set before the banners are made, since they take their width from width(). With characters 6
    // pixels wide and 13 high, the window is (333 * 6 + 2) / 4 = 500 by (298 * 13 + 4) / 8 = 484
    // pixels.
    setFixedSize(units.X(DialogWidth), units.Y(DialogHeight));

    // Both banners lie at the same place and UpdateLayout shows the drawn one. They are created
    // before the buttons because later siblings are stacked on top; the other way round they would
    // cover them.
    const int bannerIds[2] = {1011, 1013};
    for (int i = 0; i < 2; ++i) {
        m_banners[i] = new QLabel(this);
        m_banners[i]->setObjectName(QString::number(bannerIds[i]));
        // The banners fill the window above the settings, whatever size the font gave it.
        const QPixmap banner = BannerPainter::Banner(i, QSize(width(), units.Y(BannerHeight)));
        m_banners[i]->setPixmap(banner);
        m_banners[i]->setGeometry(0, 0, banner.width(), banner.height());
    }

    // Both groups start at (11, 17) and step down by 27 units, so Single Player and Graphics,
    // Multiplayer and Input, Options and Audio overlap exactly. This works only while UpdateLayout
    // shows one group at a time.
    m_singlePlayer = AddButton("Single Player", 1, 11, 17);
    m_singlePlayer->setDefault(true);
    m_multiplayer = AddButton("Multiplayer", 1002, 11, 44);
    m_options = AddButton("Options", 1063, 11, 71);
    m_graphics = AddButton("Graphics", 1001, 11, 17);
    m_input = AddButton("Input", 1003, 11, 44);
    m_audio = AddButton("Audio", 1004, 11, 71);
    m_updates = AddButton("Updates", 1005, 11, 98);
    m_mainMenu = AddButton("Main Menu", 1062, 11, 125);

    m_websiteLink = new QPushButton(this);
    m_websiteLink->setObjectName(QStringLiteral("1012"));
    m_websiteLink->setGeometry(units.Rect(224, 131, 99, 17));

    auto* current = new QLabel(QStringLiteral("Current Settings:"), this);
    current->move(units.X(4), units.Y(155));
    current->adjustSize();
    m_summary = MakeReadOnlyText(this, 1014);
    m_summary->setGeometry(units.Rect(0, 165, 333, 94));
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_messageBox = MakeReadOnlyText(this, 1072);
    m_messageBox->setGeometry(units.Rect(1, 260, 331, 36));
    m_messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(m_singlePlayer, &QPushButton::clicked, this, &LauncherDlg::OnSinglePlayer);
    connect(m_multiplayer, &QPushButton::clicked, this, &LauncherDlg::OnMultiplayer);
    connect(m_options, &QPushButton::clicked, this, &LauncherDlg::OnOptions);
    connect(m_mainMenu, &QPushButton::clicked, this, &LauncherDlg::OnMainMenu);
    connect(m_graphics, &QPushButton::clicked, this, &LauncherDlg::OnGraphics);
    connect(m_input, &QPushButton::clicked, this, &LauncherDlg::OnInput);
    connect(m_audio, &QPushButton::clicked, this, &LauncherDlg::OnAudio);
    connect(m_updates, &QPushButton::clicked, this, &LauncherDlg::OnUpdates);
    connect(m_websiteLink, &QPushButton::clicked, this, &LauncherDlg::OnWebsiteLink);

    UpdateLayout();
}

QPushButton* LauncherDlg::AddButton(const char* caption, int id, int x, int y) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::number(id));
    // Every button is 50 by 14 units. With characters of 6 by 13 pixels, position (11, 17) becomes
    // pixel (17, 28) and the size 75 by 23.
    button->setGeometry(DialogUnits(font()).Rect(x, y, 50, 14));
    return button;
}

int LauncherDlg::exec() {
    // Initialising here puts the load, its error box and the update check ahead of the window;
    // showEvent does it only for a window shown without exec. The flag is set before the call
    // because OnInitDialog can run nested event loops, and the show event that follows must not
    // start it again.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    return QDialog::exec();
}

void LauncherDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void LauncherDlg::OnInitDialog() {
    // Comes first, because the summary and the automatic-update choice below are read from the
    // loaded settings.
    const GameConfig::LoadResult loaded = m_config.Load();
    if (loaded == GameConfig::LoadResult::DamagedReplaced) {
        // The added sentence brings its own leading space, so the text stays well spaced when no
        // kept file exists.
        const QString kept = QFile::exists(QString::fromLatin1(GameConfig::DamagedFileName))
                                 ? QStringLiteral(" It was kept as %1.")
                                       .arg(QString::fromLatin1(GameConfig::DamagedFileName))
                                 : QString();
        ShowMessageBox(
            nullptr, QString::fromLatin1(MessageTitle),
            QStringLiteral(
                "The settings file %1 could not be read.%2 The default settings are used.")
                .arg(QString::fromLatin1(GameConfig::FileName), kept));
    }
    UpdateSummary();
    if (m_config.GetAutoUpdate()) {
        // Before the window shows, within a deadline of its own.
        CUpdateDlg check(m_services, &m_config);
        if (check.CheckForUpdates(m_services.startupCheckMs)) check.ShowUpdateList();
        m_messageOfTheDay = check.GetMessageOfTheDay();
    } else {
        m_messageOfTheDay = QString::fromLatin1(NoMessageOfTheDay);
    }
    UpdateLayout();
    m_singlePlayer->setFocus();
}

void LauncherDlg::UpdateLayout() {
    m_singlePlayer->setVisible(m_mainMode);
    m_multiplayer->setVisible(m_mainMode);
    m_options->setVisible(m_mainMode);
    m_graphics->setVisible(!m_mainMode);
    m_input->setVisible(!m_mainMode);
    m_audio->setVisible(!m_mainMode);
    m_updates->setVisible(!m_mainMode);
    m_mainMenu->setVisible(!m_mainMode);

    m_websiteLink->setText(QString::fromLatin1(WebsiteHost));
    m_banners[0]->setVisible(m_bannerChoice == 0);
    m_banners[1]->setVisible(m_bannerChoice == 1);
    setWindowTitle(QString::fromLatin1(m_mainMode ? MainTitle : OptionsTitle));

    // The server writes line breaks as the two characters backslash and n.
    QString message = m_messageOfTheDay;
    // The member keeps the raw text and only this copy is converted, so repeated calls give the
    // same result: "Hi\nall" with a literal backslash is shown as two lines each time.
    message.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    m_messageBox->setPlainText(message);
}

void LauncherDlg::SetMessageOfTheDay(const QString& message) {
    m_messageOfTheDay = message;
    UpdateLayout();
}

void LauncherDlg::UpdateSummary() {
    m_summary->setPlainText(DisplayText(QString::fromStdString(m_config.BuildSettingsSummary())));
}

void LauncherDlg::BringToFront() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // With no other dialog open, the main window run by exec is itself the active modal widget,
    // hence the comparison. An open sub-dialog is raised last so that it ends up above the main
    // window and gets the input, which the main window cannot take meanwhile.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void LauncherDlg::reject() {
    // Escape and the window's close button both end up here, so leaving the launcher either way
    // writes the settings.
    m_config.Save();
    QDialog::reject();
}

void LauncherDlg::OnSinglePlayer() {
    // Saved before the game starts, so that the file is current by then. The successful path ends
    // in done, which bypasses reject and its save.
    m_config.Save();
    std::string error;
    const std::string directory = m_services.gameDirectory.toStdString();
    // With no startProgram function the second test is skipped and the error stays empty, so the
    // box shows only its first sentence.
    if (!m_services.startProgram || !m_services.startProgram({"./korvane"}, directory, &error)) {
        // The launcher stays open so the player can see what went wrong.
        ShowMessageBox(this, QString::fromLatin1(MessageTitle),
                       QStringLiteral("The game could not be started.\n%1")
                           .arg(QString::fromStdString(error)));
        return;
    }
    done(QDialog::Accepted);
}

void LauncherDlg::OnMultiplayer() {
    CNetworkDlg dialog(m_services, m_config, this);
    if (dialog.exec() != QDialog::Accepted) return;
    UpdateSummary();
}

void LauncherDlg::OnUpdates() {
    CUpdateDlg dialog(m_services, &m_config, this);
    // Must precede exec, since the radio buttons take this value when the dialog is first shown.
    dialog.SetAutoCheck(m_config.GetAutoUpdate());
    if (dialog.exec() == QDialog::Accepted) {
        m_config.SetAutoUpdate(dialog.GetAutoCheck());
        UpdateSummary();
    }
    // A message of the day fetched by Check Now counts, whichever way the dialog ended.
    if (dialog.WasFetched()) SetMessageOfTheDay(dialog.GetMessageOfTheDay());
}

void LauncherDlg::OnOptions() {
    m_mainMode = false;
    UpdateLayout();
}

void LauncherDlg::OnMainMenu() {
    m_mainMode = true;
    UpdateLayout();
}

void LauncherDlg::OnGraphics() {
    CGraphicsDlg dialog(m_services.displayModes, this);
    dialog.SetMode(m_config.GetWidth(), m_config.GetHeight(), m_config.GetDepth());
    dialog.SetFullscreen(m_config.IsFullscreen());
    // Cancel returns before any setter, leaving the configuration untouched. After OK the new
    // values are in memory, and this handler does not save them.
    if (dialog.exec() != QDialog::Accepted) return;
    m_config.SetWidth(dialog.GetWidth());
    m_config.SetHeight(dialog.GetHeight());
    m_config.SetDepth(dialog.GetDepth());
    m_config.SetFullscreen(dialog.IsFullscreen());
    UpdateSummary();
}

void LauncherDlg::OnInput() {
    // Receives the shared keyboard state as well as the settings; the four values below are still
    // handed over and copied back one by one.
    CInputDlg dialog(m_config, m_keyboard, this);
    dialog.SetUseMouse(m_config.UseMouse());
    dialog.SetInverted(m_config.IsInverted());
    dialog.SetUseThrottle(m_config.UseThrottle());
    dialog.SetSensitivity(static_cast<float>(m_config.GetSensitivity()));
    if (dialog.exec() != QDialog::Accepted) return;
    m_config.SetUseMouse(dialog.UseMouse());
    m_config.SetInverted(dialog.IsInverted());
    m_config.SetUseThrottle(dialog.UseThrottle());
    m_config.SetSensitivity(dialog.GetSensitivity());
    UpdateSummary();
}

void LauncherDlg::OnAudio() {
    CAudioDlg dialog(this);
    dialog.SetMusicVolume(static_cast<float>(m_config.GetMusicVolume()));
    dialog.SetEffectsVolume(static_cast<float>(m_config.GetEffectsVolume()));
    dialog.SetMusicMuted(m_config.IsMusicMuted());
    if (dialog.exec() != QDialog::Accepted) return;
    m_config.SetMusicVolume(dialog.GetMusicVolume());
    m_config.SetEffectsVolume(dialog.GetEffectsVolume());
    m_config.SetMusicMuted(dialog.IsMusicMuted());
    UpdateSummary();
}

void LauncherDlg::OnWebsiteLink() {
    m_config.Save();
    // WebsiteHost is a bare host name that also serves as the button's caption, so the scheme and
    // final slash are added here. Without an openUrl function the click only saves.
    if (m_services.openUrl) m_services.openUrl(std::string("http://") + WebsiteHost + "/");
}
