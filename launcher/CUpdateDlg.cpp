/*
 * Asks the installed game for its version, sends that to the update server and decides from the
 * returned document whether an update is available. CheckForUpdates leaves its results in the
 * document, the message of the day and the fetched flag, which callers read afterwards;
 * ShowUpdateList works on that same document. The check needs no visible dialog, so it can run on
 * an object that is never shown. The radio buttons are separate from this: they are loaded from
 * the automatic-check choice at the first show and stored only on OK.
 */
#include "launcher/CUpdateDlg.h"

#include <cctype>
#include <utility>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tinyxml.h>

#include "launcher/CDownloadDlg.h"
#include "launcher/LauncherMessageBox.h"
#include "launcher/OkCancelButtons.h"
#include "launcher/UpdateDocument.h"
#include "platform/fs/TempFile.h"
#include "platform/http/HttpAddress.h"
#include "platform/http/HttpClient.h"
#include "platform/process/Process.h"

namespace {

QLabel* WrappedText(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CUpdateDlg::CUpdateDlg(LauncherServices services, GameConfig* config, QWidget* parent)
    : QDialog(parent),
      m_services(std::move(services)),
      m_config(config),
      m_document(std::make_unique<TiXmlDocument>()) {
    setWindowTitle(QStringLiteral("Updates"));
    setModal(true);

    m_yes = new QRadioButton(QStringLiteral("Yes"), this);
    m_yes->setObjectName(QStringLiteral("1006"));
    m_no = new QRadioButton(QStringLiteral("No"), this);
    m_no->setObjectName(QStringLiteral("1007"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_yes);
    group->addButton(m_no);
    auto* checkNow = new QPushButton(QStringLiteral("Check Now..."), this);
    checkNow->setObjectName(QStringLiteral("1008"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("1025"));
    m_status->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedText(
        "You may automatically check for updates and new features. This is done by "
        "downloading a version info file, and does not share any information from your system.",
        this));
    layout->addWidget(
        WrappedText("Do you want to automatically check for an updated version "
                    "of the game when this launcher is run?",
                    this));
    layout->addWidget(m_yes);
    layout->addWidget(m_no);
    layout->addWidget(checkNow, 0, Qt::AlignLeft);
    layout->addWidget(m_status);
    layout->addWidget(OkCancelButtons(this));
    setMinimumWidth(340);

    connect(checkNow, &QPushButton::clicked, this, &CUpdateDlg::OnCheckNow);
}

// Defined here, where TiXmlDocument is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
CUpdateDlg::~CUpdateDlg() = default;

void CUpdateDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CUpdateDlg::OnInitDialog() {
    m_yes->setChecked(m_autoCheck);
    m_no->setChecked(!m_autoCheck);
    m_status->hide();
    // WasFetched thus reports only downloads made after the dialog was first shown.
    m_fetched = false;
}

void CUpdateDlg::accept() {
    // Cancel does not pass through here, so GetAutoCheck keeps the value given to SetAutoCheck.
    m_autoCheck = m_yes->isChecked();
    QDialog::accept();
}

std::string CUpdateDlg::ProbeGameVersion(const LauncherServices& services) {
    const platform::CapturedRun run =
        platform::RunAndCapture({"./korvane", "-version"}, services.gameDirectory.toStdString(),
                                services.probeTimeoutMs, 64 * 1024);
    // A failed start becomes the empty text, which VersionOfProbe refuses, so CheckForUpdates
    // needs just one test for both cases.
    return run.started ? run.output : std::string();
}

std::optional<std::string> CUpdateDlg::VersionOfProbe(const std::string& probe) {
    std::string text = probe;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    static const std::string prefix = "version=";
    // The prefix has 8 characters, so 9 to 40 are accepted in total. "Version=1.02\r\n" is trimmed
    // to 12 characters and gives "1.02"; a bare "version=" gives nothing.
    if (text.size() <= prefix.size() || text.size() > prefix.size() + 32) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the probe text is lowered, so the prefix must stay in lower case. The cast is
        // needed because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return std::nullopt;
    }
    const std::string version = text.substr(prefix.size());
    for (const char c : version) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                             (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '-';
        if (!allowed) return std::nullopt;
    }
    return version;
}

bool CUpdateDlg::CheckForUpdates(int totalTimeoutMs) {
    const std::optional<std::string> version = VersionOfProbe(ProbeGameVersion(m_services));
    // Without a usable version no request is sent, and the document and message stay as they were.
    if (!version) return false;

    const std::string address = "http://" + m_services.updateServerHost +
                                "/cgi-bin/auserver.py?version=" + platform::PercentEncode(*version);
    CDownloadDlg download(m_services, m_config, this);
    if (!download.DownloadHttpFile(QString::fromStdString(address),
                                   QString::fromLatin1(DocumentName), 0,
                                   CDownloadDlg::DocumentCeiling, totalTimeoutMs)) {
        // Emptied so that a failed download does not leave an earlier document for ShowUpdateList
        // to display.
        m_document->Clear();
        return false;
    }

    m_fetched = true;
    m_document->Clear();
    const std::string folder = m_services.gameDirectory.toStdString();
    // An empty folder means the current directory: "/games/k" gives "/games/k/au.xml", an empty
    // folder just "au.xml".
    const std::string path = folder.empty() ? DocumentName : folder + "/" + DocumentName;
    m_document->LoadFile(path.c_str());

    const TiXmlElement* autoUpdate = UpdateDocument::AutoUpdate(*m_document);
    // Read before ERROR, which ends the check early, so a message sent along with an error is
    // still kept. Without a MOTD element the previous message stays.
    if (UpdateDocument::HasChild(autoUpdate, "MOTD"))
        m_messageOfTheDay =
            QString::fromUtf8(UpdateDocument::ChildText(autoUpdate, "MOTD").c_str());
    if (UpdateDocument::HasChild(autoUpdate, "ERROR")) {
        ShowMessageBox(this, QStringLiteral("Update Alert"),
                       QString::fromUtf8(UpdateDocument::ChildText(autoUpdate, "ERROR").c_str()));
        return false;
    }
    for (const TiXmlElement* file = autoUpdate ? autoUpdate->FirstChildElement("FILE") : nullptr;
         file; file = file->NextSiblingElement("FILE")) {
        const std::string name = UpdateDocument::ChildText(file, "NAME");
        // Only plain names of the game folder are looked up, by lstat: nothing is opened.
        if (!UpdateDocument::IsPlainFileName(name)) continue;
        // One missing file is enough. With a.pak present and b.pak absent, the loop passes a.pak
        // and returns true at b.pak; the contents of files that exist are not compared.
        if (!platform::EntryExists(folder.empty() ? name : folder + "/" + name)) return true;
    }
    return false;
}

void CUpdateDlg::ShowUpdateList() {
    CDownloadDlg dialog(m_services, m_config, this);
    // The list only borrows the document, which outlives it because exec returns before this
    // method ends.
    dialog.SetDocument(m_document.get());
    dialog.exec();
}

void CUpdateDlg::OnCheckNow() {
    if (CheckForUpdates()) {
        ShowUpdateList();
        return;
    }
    ShowMessageBox(this, QStringLiteral("Update"), QStringLiteral("No update is necessary."));
}
