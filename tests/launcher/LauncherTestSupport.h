#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "launcher/LauncherMessageBox.h"
#include "launcher/LauncherServices.h"
#include "tests/support/ScopedWorkDir.h"

class QDialog;
class QObject;
class QWidget;

// Each test runs in a fresh temporary folder as its working directory, with message boxes
// answered and recorded instead of shown.
class LauncherTest : public ::testing::Test {
public:
    static void WriteText(const std::filesystem::path& path, const std::string& text);
    static std::string ReadText(const std::filesystem::path& path);
    // The value of an attribute of the first element of that name in the saved file.
    static std::string SavedAttribute(const char* element, const char* attribute);
    // Writes KRConfig.xml as the default document with the first occurrence of each `from`
    // text replaced by its `to` text, and hands what it wrote to `written` (when given). A
    // `from` the document does not hold is a fatal failure (ASSERT_NO_FATAL_FAILURE stops
    // the caller too) and nothing is written.
    static void WriteDefaultConfigWith(
        const std::vector<std::pair<std::string, std::string>>& replacements,
        std::string* written = nullptr);

protected:
    struct ShownMessage {
        QString title;
        QString text;
        MessageButtons buttons;
    };

    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Folder() const { return m_folder; }

    // Services with a fixed display-mode list, a working graphics check, recording program
    // starts and launcher ends, and short network time-outs; tests replace what they need.
    LauncherServices TestServices();

    // Writes "korvane" into the folder as an executable shell script with that body.
    static void WriteGameScript(const std::string& body);
    // A game that answers the version probe with "version=<version>".
    static void WriteVersionGame(const std::string& version = "1.00.30");

    std::vector<ShownMessage> m_messages;
    MessageAnswer m_answer = MessageAnswer::Ok;
    std::vector<std::vector<std::string>> m_started;
    std::vector<std::string> m_openedUrls;
    std::vector<int> m_exitCodes;

private:
    std::optional<ScopedWorkDir> m_workDir;
    std::filesystem::path m_folder;
    MessageBoxHandler m_previousHandler;
};

// Runs `action` on the first visible dialog titled `title`, from the event loop (so from
// inside the exec() that shows it). A dialog that never shows fails the test and closes
// every open dialog so the test does not hang.
void WhenDialogShown(const QString& title, std::function<void(QDialog&)> action);

// While it lives, closes (rejects) every dialog titled `title` that shows and remembers
// that one did: for dialogs that must not appear.
class DialogWatch {
public:
    explicit DialogWatch(const QString& title);
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;
    bool Seen() const { return *m_seen; }

private:
    std::shared_ptr<bool> m_seen;
    QObject* m_timer;
};

// Clicks the push button, check box or radio button with that object name in the dialog.
void ClickControl(QWidget& dialog, const char* id);

// The object of type T named `id` in the dialog; fails the test when there is none.
template <typename T>
T* Control(QWidget& dialog, const char* id);

#include "LauncherTestSupport.inl"
