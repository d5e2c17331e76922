/*
 * Lists the update document's missing files, fetches one over HTTP and starts it after a digest
 * match and the player's consent. Download does the transfer for both public routes:
 * DownloadHttpFile renames the result into place directly, while DownloadEntry first compares,
 * asks and makes it executable. The body goes into a TempFile owned by the caller, so it gets its
 * final name only through CommitAs. List items hold raw pointers into the document, so it has to
 * be set before the list is filled and stay unaltered while the list is in use.
 */
#include "launcher/CDownloadDlg.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <tinyxml.h>

#include "config/GameConfig.h"
#include "launcher/LauncherMessageBox.h"
#include "launcher/UpdateDocument.h"
#include "launcher/WaitCursor.h"
#include "platform/crypto/Sha256.h"
#include "platform/fs/TempFile.h"
#include "platform/http/HttpAddress.h"
#include "platform/http/HttpClient.h"

namespace {

// Each list line carries its FILE element.
constexpr int FileRole = Qt::UserRole;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// SIZE as a byte count; 0 when it is not a plain decimal number.
long long ParseSize(const std::string& text) {
    // At most eighteen digits, because 999999999999999999 still fits a long long and the sum below
    // cannot overflow. "4096" gives 4096; "4 KB", "-1" and an empty text give 0, which the
    // transfer takes as an unknown size.
    if (text.empty() || text.size() > 18) return 0;
    long long size = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        size = size * 10 + (c - '0');
    }
    return size;
}

}  // namespace

CDownloadDlg::CDownloadDlg(LauncherServices services, GameConfig* config, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_config(config) {
    setWindowTitle(QStringLiteral("Korvane Updates"));
    setModal(true);

    auto* intro = new QLabel(
        QStringLiteral("The following updates are available for Korvane. You may select an "
                       "item to download, and can return to this list when the launcher "
                       "restarts if more than one item is available."),
        this);
    intro->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1065"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(true);
    auto* download = new QPushButton(QStringLiteral("Download"), this);
    download->setObjectName(QStringLiteral("1042"));
    m_fileLabel = new QLabel(QStringLiteral("File: <file name here>"), this);
    m_fileLabel->setObjectName(QStringLiteral("1069"));
    m_fileLabel->setTextFormat(Qt::PlainText);
    m_fileLabel->setAlignment(Qt::AlignCenter);
    m_bytesLabel = new QLabel(QStringLiteral("Bytes Downloaded: 00000000"), this);
    m_bytesLabel->setObjectName(QStringLiteral("1068"));
    m_bytesLabel->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("1067"));
    m_progress->setTextVisible(false);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("1064"));
    m_description->setReadOnly(true);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("1"));
    done->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addWidget(download, 0, Qt::AlignTop);
    layout->addLayout(row);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_bytesLabel);
    layout->addWidget(m_progress);
    layout->addWidget(m_description);
    layout->addWidget(done, 0, Qt::AlignRight);
    setMinimumWidth(460);

    connect(download, &QPushButton::clicked, this, &CDownloadDlg::OnDownload);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDownloadDlg::OnSelChange);

    m_fileLabel->hide();
    m_bytesLabel->hide();
    m_progress->hide();
}

void CDownloadDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CDownloadDlg::OnInitDialog() {
    // The file label is hidden before the list is filled, because FillUpdateList shows it again
    // when there is nothing to offer.
    m_progress->hide();
    m_bytesLabel->hide();
    m_fileLabel->hide();
    FillUpdateList();
    m_list->setFocus();
}

std::string CDownloadDlg::FolderPath(const std::string& name) const {
    const std::string folder = m_services.gameDirectory.toStdString();
    return folder.empty() ? name : folder + "/" + name;
}

// On a failed transfer this returns before CommitAs, so a file already under the final name is not
// replaced. Download shows its own box for transfer errors; a failed rename happens after it and
// needs one here.
bool CDownloadDlg::DownloadHttpFile(const QString& address, const QString& localName,
                                    long long expectedSize, std::uint64_t ceiling,
                                    int totalTimeoutMs) {
    const std::string name = localName.toStdString();
    platform::TempFile temp;
    if (!Download(address.toStdString(), name, expectedSize, ceiling, totalTimeoutMs, temp, nullptr,
                  nullptr))
        return false;
    if (!temp.CommitAs(FolderPath(name))) {
        ShowMessageBox(this, QStringLiteral("Download"), QString::fromLatin1(TransferFailedText));
        return false;
    }
    return true;
}

// On success the temporary file is filled but not committed; committing or discarding it is then
// the caller's task. A transfer that fails is discarded and reported here. The digest is set on
// success only, the byte count after a failed transfer too.
bool CDownloadDlg::Download(const std::string& address, const std::string& localName,
                            long long expectedSize, std::uint64_t ceiling, int totalTimeoutMs,
                            platform::TempFile& temp, std::string* digest, std::uint64_t* bytes) {
    const WaitCursor wait;
    const bool hasWindow = isVisible();
    if (hasWindow) {
        m_fileLabel->setText(FromUtf8(localName));
        m_fileLabel->show();
        m_bytesLabel->setText(QString());
        m_bytesLabel->show();
        m_progress->show();
    }

    bool ok = false;
    const std::optional<platform::HttpAddress> parsed = platform::ParseHttpAddress(address);
    // An address that is not http or https is never requested, and not a transfer error.
    if (parsed) {
        platform::HttpLimits limits = m_services.httpLimits;
        // A known size can lower the limit but not raise it above the ceiling: with a ceiling of
        // 1048576, SIZE 5000 allows 5000 bytes and SIZE 0 the full 1048576.
        limits.maxBytes = expectedSize > 0
                              ? std::min<std::uint64_t>(ceiling, std::uint64_t(expectedSize))
                              : ceiling;
        if (totalTimeoutMs > 0) limits.totalTimeoutMs = totalTimeoutMs;

        platform::Sha256 hash;
        bool written = temp.Create(m_services.gameDirectory.toStdString(), localName);
        std::uint64_t count = 0;
        // A piece is hashed and counted only after it was written, so digest and count cover what
        // the file received. A failed write clears the flag, which makes the final verdict false
        // whatever HttpGet reports.
        auto store = [&](std::string_view piece) {
            if (!temp.Write(piece)) {
                written = false;
                return false;
            }
            hash.Add(piece);
            count += piece.size();
            if (hasWindow) ShowProgress(count, expectedSize);
            return true;
        };
        // The first KiB is held back until it is known not to be a server's error page
        // sent as a normal answer.
        std::string first;
        bool firstChecked = false;
        bool notFound = false;
        // The flag is set first, so later pieces go straight to store. The collected text may be
        // longer than HttpPieceSize; only that much is searched, but all of it is stored.
        auto checkFirst = [&] {
            firstChecked = true;
            const std::string_view head =
                std::string_view(first).substr(0, platform::HttpPieceSize);
            if (head.find("404 Not Found") != std::string_view::npos) {
                notFound = true;
                return false;
            }
            return store(first);
        };
        platform::HttpResult result;
        if (written) {
            result = platform::HttpGet(parsed->Text(), limits, [&](std::string_view piece) {
                // Pieces collect until HttpPieceSize bytes are there. With 1024 as that size and
                // pieces of 600 bytes, the first is only kept, the second makes 1200 and starts
                // the check, and the third is stored directly.
                if (firstChecked) return store(piece);
                first.append(piece);
                return first.size() < platform::HttpPieceSize || checkFirst();
            });
            // A body shorter than the threshold has not been checked yet, so it is examined and
            // stored here; without this a small file would stay empty. The return value can be
            // dropped, since the two flags keep the outcome.
            if (result.ok() && !firstChecked) checkFirst();
        }
        ok = written && !notFound && result.ok();
        if (ok && digest) *digest = hash.FinishHex();
        if (bytes) *bytes = count;
        if (!ok) {
            temp.Discard();
            ShowMessageBox(this, QStringLiteral("Download"),
                           QString::fromLatin1(TransferFailedText));
        }
    }

    if (hasWindow) {
        m_progress->setRange(0, 10);
        m_progress->setValue(0);
        m_progress->hide();
        m_bytesLabel->hide();
        m_fileLabel->hide();
    }
    return ok;
}

void CDownloadDlg::ShowProgress(std::uint64_t count, long long expectedSize) {
    m_bytesLabel->setText(QStringLiteral("Bytes Downloaded: %1").arg(count));
    if (expectedSize > 0) {
        // Scaled to about 1000 steps, because QProgressBar works with int and a large byte count
        // would not fit. With 4000 bytes expected and 1000 stored, the scale is 0.25, the range
        // 1000 and the value 250.
        const double scale = 1000.0 / double(expectedSize);
        const int range = int(double(expectedSize) * scale);
        m_progress->setRange(0, range);
        m_progress->setValue(std::min(range, int(double(count) * scale)));
    } else {
        m_progress->setRange(0, 10);
        m_progress->setValue(0);
    }
    // The transfer is still running further up the call chain, so painting cannot wait for a
    // return to the event loop; repaint draws at once.
    m_bytesLabel->repaint();
    m_progress->repaint();
}

void CDownloadDlg::FillUpdateList() {
    m_list->clear();
    const TiXmlElement* autoUpdate = m_document ? UpdateDocument::AutoUpdate(*m_document) : nullptr;
    for (const TiXmlElement* file = autoUpdate ? autoUpdate->FirstChildElement("FILE") : nullptr;
         file; file = file->NextSiblingElement("FILE")) {
        const std::string name = UpdateDocument::ChildText(file, "NAME");
        const std::string size = UpdateDocument::ChildText(file, "SIZE");
        // Only a plain name is looked up; any other is listed and refused on download.
        if (UpdateDocument::IsPlainFileName(name) && platform::EntryExists(FolderPath(name)))
            continue;
        // The arg call with three texts replaces the markers in one pass, so a "%2" inside a name
        // is not taken for a marker. A file "a.run" with SIZE 1200 reads "a.run 1200 bytes".
        const QString line = QStringLiteral("%1 %2 %3")
                                 .arg(FromUtf8(name), FromUtf8(size),
                                      size.empty() ? QString() : QStringLiteral("bytes"));
        auto* item = new QListWidgetItem(line);
        item->setData(FileRole, QVariant::fromValue(reinterpret_cast<quintptr>(file)));
        m_list->addItem(item);
    }
    if (m_list->count() == 0) {
        m_fileLabel->setText(QStringLiteral("No more updates"));
        m_fileLabel->show();
    }
}

void CDownloadDlg::OnSelChange() {
    const QListWidgetItem* item = m_list->currentItem();
    const auto* file =
        item ? reinterpret_cast<const TiXmlElement*>(item->data(FileRole).value<quintptr>())
             : nullptr;
    m_description->setPlainText(FromUtf8(UpdateDocument::ChildText(file, "DESC")));
}

void CDownloadDlg::OnDownload() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Download Error"),
                       QStringLiteral("Nothing selected for download."));
    } else {
        DownloadEntry(reinterpret_cast<const TiXmlElement*>(
            selected.front()->data(FileRole).value<quintptr>()));
    }
    // Rebuilding drops a file that is now in the folder. It has to come last, because clearing the
    // list deletes the selected items.
    FillUpdateList();
}

void CDownloadDlg::ReportFailure(const std::string& name) {
    ShowMessageBox(this, QStringLiteral("Download Error"),
                   QStringLiteral("%1 was not downloaded successfully.").arg(FromUtf8(name)));
}

// The order is the rule here: check the entry, transfer, compare the digest, ask, rename, start.
// The exits between the transfer and the rename discard the temporary file.
void CDownloadDlg::DownloadEntry(const TiXmlElement* file) {
    const std::string name = UpdateDocument::ChildText(file, "NAME");
    const std::string checksum = UpdateDocument::ChildText(file, "CHECKSUM");
    const long long size = ParseSize(UpdateDocument::ChildText(file, "SIZE"));
    const std::optional<platform::HttpAddress> address =
        platform::ParseHttpAddress(UpdateDocument::ChildText(file, "ACCESS"));
    // Without a plain name, an http or https address and a well-formed digest nothing is
    // transferred.
    if (!UpdateDocument::IsPlainFileName(name) || !address || !platform::IsDigestText(checksum)) {
        ReportFailure(name);
        return;
    }

    platform::TempFile temp;
    std::string digest;
    std::uint64_t bytes = 0;
    // A SIZE of 0 leaves FileCeiling as the limit, and a timeout of 0 keeps the one from the
    // services. The digests are compared only after Download succeeded, since only then is the
    // text filled in.
    if (!Download(address->Text(), name, size, FileCeiling, 0, temp, &digest, &bytes) ||
        !platform::DigestMatches(checksum, digest)) {
        temp.Discard();
        ReportFailure(name);
        return;
    }

    const QString question =
        QStringLiteral(
            "The update %1 was downloaded and matches its checksum.\n\nFile: %1\nSize: %2 "
            "bytes\nSHA-256: %3\nFrom: %4\n\nDo you want to run it now?")
            .arg(FromUtf8(name))
            .arg(bytes)
            .arg(QString::fromStdString(digest), QString::fromStdString(address->HostAndPort()));
    if (ShowMessageBox(this, QStringLiteral("Run Update"), question, MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        temp.Discard();
        return;
    }
    const std::string path = FolderPath(name);
    // The permission is set before the rename, so the final name does not appear on a file that
    // cannot be started yet.
    if (!temp.MakeOwnerExecutable() || !temp.CommitAs(path)) {
        temp.Discard();
        ReportFailure(name);
        return;
    }
    // Saved only at this point, so a declined or failed update does not cause a save.
    if (m_config) m_config->Save();
    std::string error;
    // A missing start function counts as a failed start; the box then has no error text to add.
    if (!m_services.startProgram ||
        !m_services.startProgram({"./" + name}, m_services.gameDirectory.toStdString(), &error)) {
        ShowMessageBox(this, QStringLiteral("Download Error"),
                       QStringLiteral("The update %1 could not be started.\n%2")
                           .arg(FromUtf8(name), QString::fromStdString(error)));
        return;
    }
    if (m_services.endLauncher) m_services.endLauncher(0);
}
