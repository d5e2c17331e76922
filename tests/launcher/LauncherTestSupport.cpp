#include "LauncherTestSupport.h"

#include <fstream>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <tinyxml.h>

#include "config/GameConfig.h"

void LauncherTest::SetUp() {
    m_workDir.emplace("launcher");
    m_folder = m_workDir->Path();
    // The answer is read at each call, so a test may change m_answer between boxes.
    m_previousHandler = SetMessageBoxHandler(
        [this](const QString& title, const QString& text, MessageButtons buttons) {
            m_messages.push_back({title, text, buttons});
            return m_answer;
        });
}

void LauncherTest::TearDown() {
    // The recorder points at this fixture, so the earlier handler goes back before the fixture is
    // destroyed.
    SetMessageBoxHandler(m_previousHandler);
    m_workDir.reset();
}

void LauncherTest::WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string, not as a failure.
std::string LauncherTest::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// ASSERT_NE needs a void function, which is why the text is handed back through a pointer.
// Replacements run in order on the text already changed, so a later one can match what an earlier
// one put in.
void LauncherTest::WriteDefaultConfigWith(
    const std::vector<std::pair<std::string, std::string>>& replacements, std::string* written) {
    std::string text(GameConfig::DefaultDocument());
    for (const auto& [from, to] : replacements) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    WriteText("KRConfig.xml", text);
    if (written) *written = text;
}

// Each way to fail returns its own marker, so a failed comparison shows how far the search got.
// The root has its own branch because the loop visits only its direct children.
std::string LauncherTest::SavedAttribute(const char* element, const char* attribute) {
    TiXmlDocument document;
    if (!document.LoadFile("KRConfig.xml")) return "<no file>";
    TiXmlElement* root = document.FirstChildElement("KRConfig");
    if (!root) return "<no root>";
    if (std::string(element) == "KRConfig")
        return root->Attribute(attribute) ? root->Attribute(attribute) : "<none>";
    for (TiXmlElement* section = root->FirstChildElement(); section;
         section = section->NextSiblingElement()) {
        if (section->ValueStr() == element) {
            const char* value = section->Attribute(attribute);
            return value ? value : "<none>";
        }
    }
    return "<no element>";
}

LauncherServices LauncherTest::TestServices() {
    LauncherServices services;
    services.checkOpenGL = [] { return platform::OpenGLCheckResult{true, 4, 5, {}}; };
    services.displayModes = [] {
        platform::DisplayModeList list;
        list.modes = {{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}};
        list.hasDesktop = true;
        list.desktop = {1280, 1024, 32};
        return list;
    };
    services.startProgram = [this](const std::vector<std::string>& argv, const std::string&,
                                   std::string*) {
        m_started.push_back(argv);
        return true;
    };
    services.openUrl = [this](const std::string& url) {
        m_openedUrls.push_back(url);
        return true;
    };
    // The game is looked for where WriteGameScript puts its script.
    services.gameDirectory = QString::fromStdString(m_folder.string());
    services.endLauncher = [this](int exitCode) { m_exitCodes.push_back(exitCode); };
    services.httpLimits.connectTimeoutMs = 2000;
    services.httpLimits.lowSpeedBytes = 100;
    services.httpLimits.lowSpeedSeconds = 1;
    return services;
}

// The script needs the execute permission to be started as a program.
void LauncherTest::WriteGameScript(const std::string& body) {
    WriteText("korvane", "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions("korvane", std::filesystem::perms::owner_all);
}

void LauncherTest::WriteVersionGame(const std::string& version) {
    // The version becomes part of a quoted printf format, so it must not contain quotes,
    // backslashes or percent signs.
    WriteGameScript("printf 'version=" + version + "'");
}

// The timer and clock live on the heap because they outlast this call. The action is copied, but
// what it captures by reference must live until it has run.
void WhenDialogShown(const QString& title, std::function<void(QDialog&)> action) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, title, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->windowTitle() == title) {
                // Stopped before the action, which may run a nested event loop where this timer
                // would fire again. The timer is still emitting its signal, so its deletion is
                // deferred.
                timer->stop();
                timer->deleteLater();
                delete clock;
                action(*dialog);
                return;
            }
        }
        if (clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no dialog titled " << title.toStdString() << " appeared";
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
            }
        }
    });
    timer->start();
}

// Keeps polling until destroyed and has no time limit, since seeing no dialog is the expected
// result.
DialogWatch::DialogWatch(const QString& title) : m_seen(std::make_shared<bool>(false)) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [title, seen = m_seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->windowTitle() == title) {
                *seen = true;
                dialog->reject();
            }
        }
    });
    timer->start();
    m_timer = timer;
}

DialogWatch::~DialogWatch() {
    delete m_timer;
}

// Searches all levels below the dialog. Clicking a disabled button does nothing and reports
// nothing.
void ClickControl(QWidget& dialog, const char* id) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->click();
}
