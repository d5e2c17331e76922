#pragma once

#include <cstdint>
#include <string>

#include <QDialog>
#include <QString>

#include "launcher/LauncherServices.h"

class GameConfig;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class TiXmlDocument;
class TiXmlElement;

namespace platform {
class TempFile;
}

// The "Korvane Updates" list of the files that the update document offers and that are
// missing from the game folder, and the launcher's HTTP download. A downloaded update runs
// only when its SHA-256 digest equals the document's CHECKSUM and the player agrees; it is
// written to a temporary file (owner-only) and renamed into place only then.
class CDownloadDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* TransferFailedText =
        "The file cannot be downloaded. Please try again later.";
    // The most that a small document (the update document, the game list) may hold.
    static constexpr std::uint64_t DocumentCeiling = 1u << 20;
    // The most that an update without a SIZE may hold.
    static constexpr std::uint64_t FileCeiling = std::uint64_t(1) << 30;

    // `config` (may be null) is saved before an update starts.
    CDownloadDlg(LauncherServices services, GameConfig* config, QWidget* parent = nullptr);

    // The update document to list; read only, it must outlive the dialog.
    void SetDocument(const TiXmlDocument* document) { m_document = document; }

    // GETs the address into `localName` in the game folder (through a temporary file,
    // renamed over it only when the whole answer arrived). The expected size (0 or less:
    // unknown) scales the progress bar; the body may hold at most `ceiling` bytes and, when
    // the size is known, no more than it; `totalTimeoutMs` (0: none) bounds the request.
    // Failures of the transfer show the "cannot be downloaded" box.
    bool DownloadHttpFile(const QString& address, const QString& localName, long long expectedSize,
                          std::uint64_t ceiling = DocumentCeiling, int totalTimeoutMs = 0);

    // Rebuilds the list from the update document.
    void FillUpdateList();

    // Downloads, checks and (after the player agrees) starts the update of that FILE
    // element; the launcher then ends. Returns when it failed or was declined.
    void DownloadEntry(const TiXmlElement* file);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnSelChange();
    void OnDownload();
    // The transfer into `temp`; the digest and the count of the bytes stored go to
    // `digest` and `bytes` (when given).
    bool Download(const std::string& address, const std::string& localName, long long expectedSize,
                  std::uint64_t ceiling, int totalTimeoutMs, platform::TempFile& temp,
                  std::string* digest, std::uint64_t* bytes);
    void ShowProgress(std::uint64_t count, long long expectedSize);
    std::string FolderPath(const std::string& name) const;
    void ReportFailure(const std::string& name);

    LauncherServices m_services;
    GameConfig* m_config;
    const TiXmlDocument* m_document = nullptr;
    bool m_initialised = false;

    QListWidget* m_list;
    QLabel* m_fileLabel;
    QLabel* m_bytesLabel;
    QProgressBar* m_progress;
    QPlainTextEdit* m_description;
};
