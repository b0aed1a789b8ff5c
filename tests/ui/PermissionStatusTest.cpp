#include "ui/PermissionStatus.h"

#include "platform/fake/FakeDesktop.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <memory>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class PermissionStatusTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;
};

TEST_F(PermissionStatusTest, EveryTickReadsBothAndTellsOnlyOfADifference)
{
    desktop.permissions().setInputMonitoring(false);
    PermissionStatus status(desktop.platform());
    QSignalSpy changed(&status, &PermissionStatus::changed);
    QSignalSpy refreshed(&status, &PermissionStatus::refreshed);

    desktop.advance(2000ms);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(refreshed.count(), 1);

    desktop.permissions().setInputMonitoring(true);
    desktop.permissions().setAccessibility(false);
    desktop.advance(1999ms);
    EXPECT_FALSE(status.hasInputMonitoring());
    desktop.advance(1ms);
    EXPECT_TRUE(status.hasInputMonitoring());
    EXPECT_FALSE(status.hasAccessibility());
    EXPECT_EQ(changed.count(), 1) << "both at once are one change";
    EXPECT_EQ(refreshed.count(), 2);
}

TEST_F(PermissionStatusTest, TheTimerEndsWithIt)
{
    auto status = std::make_unique<PermissionStatus>(desktop.platform());
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);
    status.reset();
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(10s);
}

} // namespace
} // namespace quorvel
