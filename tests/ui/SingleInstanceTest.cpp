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
        { ":1.0", "quorvel-_1.0.lock" },
        { "host:10", "quorvel-host_10.lock" },
        { "../../x", "quorvel-.._.._x.lock" },
        { "", "quorvel-default.lock" },
    };
    for (const auto& [display, name] : cases)
        EXPECT_EQ(SingleInstance::lockNameFor(display), name) << display;
}

} // namespace
} // namespace quorvel
