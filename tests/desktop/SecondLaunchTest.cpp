#include "DesktopSupport.h"
#include "QuorvelProgram.h"
#include "support/TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

const QString kSettingsTitle = QStringLiteral("Quorvel Settings");
const QString kWelcomeTitle = QStringLiteral("Welcome to Quorvel");

// The real program on a desktop without a tray (headless-desktop --no-tray): the settings are
// reached by starting it again, and the walkthrough ends in them.
class SecondLaunchTest : public testing::Test {
protected:
    SecondLaunchTest()
        : m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        // The lock and the socket of this test's programs only.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    ~SecondLaunchTest() override
    {
        if (first) {
            first->terminate();
            first->waitForFinished(5000);
        }
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    void startFirst()
    {
        first = std::make_unique<QProcess>();
        first->setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(first.get(), &QProcess::readyRead, [this] { log += first->readAll(); });
        first->start(qEnvironmentVariable("QUORVEL_BINARY"), {});
        ASSERT_TRUE(waitUntil([this] { return log.contains("[Quorvel] App launched and ready"); }, 15s)) << log.data();
    }
    // A second start, run to its end while this loop turns.
    ToolResult startAgain() { return runTool(qEnvironmentVariable("QUORVEL_BINARY"), {}, 15s); }
    // The shown windows with this title that belong to the first program.
    QStringList windowsOfFirst(const QString& title)
    {
        const ToolResult found = runTool(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^%1$").arg(title) });
        QStringList owned;
        for (const QByteArray& id : found.output.split('\n')) {
            if (id.isEmpty())
                continue;
            const ToolResult pid = runTool(QStringLiteral("xdotool"), { QStringLiteral("getwindowpid"), id });
            if (pid.output.trimmed().toLongLong() == first->processId())
                owned.append(QString::fromLatin1(id));
        }
        return owned;
    }

    TempHome home;
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> first;
    QByteArray log;

private:
    QByteArray m_oldRuntime;
};

TEST_F(SecondLaunchTest, StartingAgainShowsTheRunningProgramsSettingsAndEndsWithZero)
{
    QuorvelProgram::completeOnboarding(home.configHome());
    startFirst();
    EXPECT_TRUE(windowsOfFirst(kSettingsTitle).isEmpty()) << "no window at a start after the walkthrough";
    for (int launch = 1; launch <= 2; ++launch) {
        const ToolResult again = startAgain();
        EXPECT_EQ(again.exitCode, 0) << again.output.data();
        EXPECT_TRUE(waitUntil([this] { return windowsOfFirst(kSettingsTitle).size() == 1; }, 10s))
            << "launch " << launch << ": " << windowsOfFirst(kSettingsTitle).join(' ').toStdString();
    }
    EXPECT_EQ(first->state(), QProcess::Running) << "the first program runs on";
}

TEST_F(SecondLaunchTest, WithoutATrayTheWalkthroughEndsInTheSettings)
{
    startFirst();
    const QString welcome = Application::waitForWindow(kWelcomeTitle);
    ASSERT_FALSE(welcome.isEmpty()) << log.data();
    ASSERT_TRUE(Application::activate(welcome));
    // Continue, Continue, Continue, Get Started.
    ASSERT_TRUE(pressKeys(QStringLiteral("Return Return Return Return")));
    EXPECT_TRUE(waitUntil([this] { return windowsOfFirst(kSettingsTitle).size() == 1; }, 10s)) << log.data();
    EXPECT_TRUE(windowsOfFirst(kWelcomeTitle).isEmpty()) << "the walkthrough has closed";
}

} // namespace
} // namespace quorvel::test
