/*
 * Checks that one launcher runs per runtime folder and that LauncherApp ends early when it may not
 * go on. The first SingleInstance started in a folder gets the role First; a later one gets Second
 * and makes the first emit raiseRequested. That signal needs a running event loop, so the tests
 * pump events before they look at the flag. The tests with LauncherApp replace the OpenGL check
 * and look for traces of a start that went too far.
 */
#include <QCoreApplication>
#include <QElapsedTimer>

#include "LauncherTestSupport.h"
#include "launcher/LauncherApp.h"
#include "launcher/SingleInstance.h"

namespace {

using SingleInstanceTest = LauncherTest;

// The condition is a reference so that the loop sees a change made by a slot during processEvents;
// a copy would keep its first value. On a timeout the result is the unchanged false.
bool ProcessEventsUntil(const bool& condition, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition;
}

}  // namespace

TEST_F(SingleInstanceTest, ALaterLauncherAsksTheFirstToComeForward) {
    const QString runtime = QString::fromStdString(Folder().string());
    SingleInstance first(runtime);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    bool raised = false;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&raised] { raised = true; });

    SingleInstance second(runtime);
    EXPECT_EQ(second.Start(), SingleInstance::Role::Second);
    EXPECT_TRUE(ProcessEventsUntil(raised));
}

// The role depends on the folder alone: both instances live in one process, yet each is First in
// its own folder.
TEST_F(SingleInstanceTest, ALauncherInAnotherRuntimeFolderRunsAsWell) {
    std::filesystem::create_directories(Folder() / "a");
    std::filesystem::create_directories(Folder() / "b");
    SingleInstance first(QString::fromStdString((Folder() / "a").string()));
    SingleInstance other(QString::fromStdString((Folder() / "b").string()));
    EXPECT_EQ(first.Start(), SingleInstance::Role::First);
    EXPECT_EQ(other.Start(), SingleInstance::Role::First);
}

TEST_F(SingleInstanceTest, TheSecondLauncherEndsWithoutItsWindowOrChecks) {
    const QString runtime = QString::fromStdString(Folder().string());
    SingleInstance first(runtime);
    ASSERT_EQ(first.Start(), SingleInstance::Role::First);
    bool raised = false;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&raised] { raised = true; });

    LauncherServices services = TestServices();
    bool checked = false;
    // This check would pass with version 4.5, so it cannot be what ends InitInstance. The flag
    // shows whether it was reached at all.
    services.checkOpenGL = [&checked] {
        checked = true;
        return platform::OpenGLCheckResult{true, 4, 5, {}};
    };
    LauncherApp second(services, runtime);
    EXPECT_EQ(second.InitInstance(), 0);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(std::filesystem::exists("KRConfig.xml"));
    EXPECT_TRUE(ProcessEventsUntil(raised));
}

TEST_F(SingleInstanceTest, WithoutOpenGL21TheUserIsOfferedHelpAndTheLauncherEnds) {
    const QString runtime = QString::fromStdString(Folder().string());
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // Both answers share one fixture, so the records are emptied to make the counts below hold
        // for this round alone.
        m_messages.clear();
        m_openedUrls.clear();
        m_answer = answer;
        LauncherServices services = TestServices();
        // 1.4 is below the needed 2.1, and the same two numbers must appear in the message.
        services.checkOpenGL = [] { return platform::OpenGLCheckResult{false, 1, 4, "too old"}; };
        LauncherApp app(services, runtime);
        EXPECT_EQ(app.InitInstance(), 0);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].title, "DirectX Version Check Failure");
        // Compares only the beginning, which leaves the address at the end of the question open.
        EXPECT_TRUE(
            m_messages[0].text.startsWith("DirectX version 1.4 was detected, but version 8.1 is "
                                          "required.\nWould you like to be directed to "));
        EXPECT_EQ(m_messages[0].buttons, MessageButtons::YesNo);
        // Yes opens one page and No opens none; InitInstance gives 0 in both cases.
        EXPECT_EQ(m_openedUrls.size(), answer == MessageAnswer::Yes ? 1u : 0u);
        // The main window never opened, so nothing was written.
        EXPECT_FALSE(std::filesystem::exists("KRConfig.xml"));
    }
}
