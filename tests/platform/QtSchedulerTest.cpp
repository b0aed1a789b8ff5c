#include "platform/common/QtScheduler.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvel;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until done() holds, or a generous limit passes.
template <typename Done> bool runUntil(Done done)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

TEST(QtSchedulerTest, DelayedCallsRunOnTheLoopInTheOrderTheyFallDue)
{
    QtScheduler scheduler;
    QStringList order;
    scheduler.callAfter(40ms, [&] { order.append(QStringLiteral("late")); });
    scheduler.callAfter(0ms, [&] { order.append(QStringLiteral("first")); });
    scheduler.callAfter(10ms, [&] { order.append(QStringLiteral("soon")); });
    scheduler.callAfter(-5ms, [&] { order.append(QStringLiteral("negative")); });
    EXPECT_TRUE(order.isEmpty()); // nothing runs inside callAfter

    ASSERT_TRUE(runUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order,
        QStringList(
            { QStringLiteral("first"), QStringLiteral("negative"), QStringLiteral("soon"), QStringLiteral("late") }));
}

TEST(QtSchedulerTest, RepeatingTimerTicksUntilInvalidated)
{
    QtScheduler scheduler;
    int ticks = 0;
    auto timer = scheduler.repeat(5ms, [&] { ++ticks; });
    EXPECT_TRUE(timer->isValid());
    ASSERT_TRUE(runUntil([&] { return ticks >= 3; }));

    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    const int stoppedAt = ticks;
    bool waited = false;
    scheduler.callAfter(30ms, [&] { waited = true; });
    ASSERT_TRUE(runUntil([&] { return waited; }));
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtSchedulerTest, DestroyedTimerNeverTicksAgain)
{
    QtScheduler scheduler;
    int ticks = 0;
    auto timer = scheduler.repeat(5ms, [&] { ++ticks; });
    ASSERT_TRUE(runUntil([&] { return ticks >= 1; }));
    timer.reset();
    const int stoppedAt = ticks;
    bool waited = false;
    scheduler.callAfter(30ms, [&] { waited = true; });
    ASSERT_TRUE(runUntil([&] { return waited; }));
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtSchedulerTest, TimerMayBeDestroyedByItsOwnTick)
{
    QtScheduler scheduler;
    int ticks = 0;
    std::unique_ptr<RepeatingTimer> timer = scheduler.repeat(2ms, [&] {
        if (++ticks == 2)
            timer.reset();
    });
    ASSERT_TRUE(runUntil([&] { return timer == nullptr; }));
    bool waited = false;
    scheduler.callAfter(20ms, [&] { waited = true; });
    ASSERT_TRUE(runUntil([&] { return waited; }));
    EXPECT_EQ(ticks, 2);
}

} // namespace
