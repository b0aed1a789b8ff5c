#include "app/InstanceChannel.h"
#include "app/SingleInstance.h"
#include "support/Wait.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

struct ProgramRun {
    bool exitedNormally = false;
    int exitCode = -1;
    QString err;
};

// The built program started where no display can be reached: it must say so and end,
// never abort; and a start for IBus must leave a running Quorvel alone.
class StartupTest : public testing::Test {
protected:
    ProgramRun start(const QStringList& arguments, const std::map<QString, QString>& variables)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
            { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUORVEL_EXECUTABLE), arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
        return { process.exitStatus() == QProcess::NormalExit, process.exitCode(),
            QString::fromUtf8(process.readAllStandardError()) };
    }
    // The lock a running Quorvel holds when DISPLAY is not set.
    std::unique_ptr<SingleInstance> holdTheLock()
    {
        return SingleInstance::acquire(runtime.filePath(SingleInstance::lockNameFor({})));
    }

    QTemporaryDir runtime;
};

TEST_F(StartupTest, WithoutADisplayItSaysWhichOneAndExitsWithOne)
{
    const struct {
        std::map<QString, QString> variables;
        const char* message;
    } cases[] = {
        { {}, "Quorvel needs an X11 or Wayland session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n" },
        { { { "QT_QPA_PLATFORM", "wayland" }, { "WAYLAND_DISPLAY", "quorvel-none" } },
            "Quorvel cannot reach the Wayland display quorvel-none.\n" },
        { { { "WAYLAND_DISPLAY", "quorvel-none" } }, "Quorvel cannot reach the Wayland display quorvel-none.\n" },
        { { { "QT_QPA_PLATFORM", "wayland" } }, "Quorvel cannot reach the Wayland display wayland-0.\n" },
        { { { "DISPLAY", ":987" } }, "Quorvel cannot reach the X11 display :987.\n" },
    };
    for (const auto& c : cases) {
        for (const QStringList& arguments : { QStringList {}, QStringList { "--ibus" } }) {
            const ProgramRun run = start(arguments, c.variables);
            EXPECT_TRUE(run.exitedNormally) << c.message;
            EXPECT_EQ(run.exitCode, 1) << c.message;
            EXPECT_TRUE(run.err.endsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
        }
    }
}

TEST_F(StartupTest, AStartForIBusLeavesTheRunningQuorvelToServeAndEndsQuietly)
{
    const std::unique_ptr<SingleInstance> running = holdTheLock();
    ASSERT_TRUE(running);
    const std::map<QString, QString> wayland { { "WAYLAND_DISPLAY", "quorvel-none" } };
    const ProgramRun forIBus = start({ "--ibus" }, wayland);
    EXPECT_EQ(forIBus.exitCode, 0);
    EXPECT_EQ(forIBus.err, "");

    const ProgramRun byHand = start({}, wayland);
    EXPECT_EQ(byHand.exitCode, 1);
    EXPECT_EQ(byHand.err, "Quorvel is already running in this session, but it did not answer within 3 seconds.\n");
}

// Quorvel's own messages and Qt's (here the system's file error) in the user's language.
TEST_F(StartupTest, MessagesFollowTheUsersLanguage)
{
    const struct {
        std::map<QString, QString> variables;
        const char* bogus;
    } cases[] = {
        { { { "LC_ALL", "de_DE.UTF-8" } },
            "quorvel: unbekannte Option „--bogus“\n„quorvel --help“ zeigt, was es versteht.\n" },
        { { { "LANG", "de_AT.UTF-8" } },
            "quorvel: unbekannte Option „--bogus“\n„quorvel --help“ zeigt, was es versteht.\n" },
        { { { "LANG", "en_US.UTF-8" } },
            "quorvel: unknown option \"--bogus\"\nRun \"quorvel --help\" to see what it understands.\n" },
        { { { "LANG", "fr_FR.UTF-8" } },
            "quorvel: unknown option \"--bogus\"\nRun \"quorvel --help\" to see what it understands.\n" },
    };
    for (const auto& c : cases) {
        const ProgramRun run = start({ "--bogus" }, c.variables);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, QString::fromUtf8(c.bogus));
    }
    const ProgramRun missing = start({ "import", runtime.filePath("missing.json") }, { { "LC_ALL", "de_DE.UTF-8" } });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
        "Import fehlgeschlagen: die Datei konnte nicht gelesen werden (Die Datei oder das Verzeichnis konnte nicht "
        "gefunden werden)\n");
}

TEST_F(StartupTest, ASecondLaunchOpensTheRunningInstancesSettingsAndEndsWithZero)
{
    const std::unique_ptr<SingleInstance> running = holdTheLock();
    ASSERT_TRUE(running);
    QStringList tokens;
    QString error;
    const auto channel = InstanceChannel::listen(
        runtime.filePath(SingleInstance::lockNameFor({})), [&tokens](const QString& token) { tokens.append(token); },
        &error);
    ASSERT_TRUE(channel) << error.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("quorvel-none"));
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-1"));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUORVEL_EXECUTABLE), QStringList {});
    // The running instance's event loop must turn while the second launch waits for it.
    ASSERT_TRUE(test::waitUntil([&second] { return second.state() == QProcess::NotRunning; }, 30s));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.readAllStandardError(), "");
    EXPECT_EQ(tokens, QStringList { QStringLiteral("token-1") });
}

} // namespace
} // namespace quorvel
