#include "app/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString lockPath() const { return dir.filePath("run/quorvel-_0.lock"); }
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    auto first = SingleInstance::acquire(lockPath());
    ASSERT_NE(first, nullptr) << "the folder is made when missing";
    EXPECT_EQ(SingleInstance::acquire(lockPath()), nullptr);
    EXPECT_EQ(SingleInstance::acquire(lockPath()), nullptr) << "a refused attempt leaves the first's lock alone";
    first.reset();
    EXPECT_NE(SingleInstance::acquire(lockPath()), nullptr);
}

TEST_F(SingleInstanceTest, LockOfAProcessThatDiedIsTakenOver)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath()).absolutePath()));
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Process ids are below 2^22 on Linux: this one cannot be running.
    stale.write("99999999\nquorvel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_NE(SingleInstance::acquire(lockPath()), nullptr);
}

TEST(SingleInstanceNameTest, OneLockPerDisplay)
{
    const std::pair<const char*, const char*> cases[] = {
        { ":0", "quorvel-_0.lock" },
        // Every local spelling of display 1, whichever screen.
        { ":1", "quorvel-_1.lock" },
        { ":1.0", "quorvel-_1.lock" },
        { ":1.1", "quorvel-_1.lock" },
        { ":01", "quorvel-_1.lock" },
        { "unix:1", "quorvel-_1.lock" },
        { "unix:1.0", "quorvel-_1.lock" },
        { "unix/:1", "quorvel-_1.lock" },
        { "local/:1.0", "quorvel-_1.lock" },
        // Over TCP: another server as far as we can tell (ssh forwarding listens there).
        { "localhost:1", "quorvel-localhost_1.lock" },
        { "tcp/localhost:1.0", "quorvel-localhost_1.lock" },
        { "host:10", "quorvel-host_10.lock" },
        { "host:10.0", "quorvel-host_10.lock" },
        { "[::1]:2", "quorvel-___1__2.lock" },
        // Not a display name: kept, made safe.
        { "../../x", "quorvel-.._.._x.lock" },
        { ":x", "quorvel-_x.lock" },
        { "", "quorvel-default.lock" },
    };
    for (const auto& [display, name] : cases)
        EXPECT_EQ(SingleInstance::lockNameFor(display), name) << display;
}

// Sets an environment variable for its lifetime, then puts back what was there.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_saved(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

TEST(SingleInstanceDisplayTest, AScreenSuffixDoesNotStartASecondInstance)
{
    QTemporaryDir runtime;
    const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    std::unique_ptr<SingleInstance> first;
    {
        const ScopedEnvironment display("DISPLAY", ":1");
        first = SingleInstance::acquire();
    }
    ASSERT_NE(first, nullptr);
    const ScopedEnvironment display("DISPLAY", ":1.0");
    EXPECT_EQ(SingleInstance::acquire(), nullptr);
}

} // namespace
} // namespace quorvel
