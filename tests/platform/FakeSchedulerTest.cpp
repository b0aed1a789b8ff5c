#include "platform/fake/FakeScheduler.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::fake;
using namespace std::chrono_literals;

namespace {

class FakeSchedulerTest : public testing::Test {
protected:
    // Logs the name with the virtual milliseconds since the start.
    std::function<void()> note(const QString& name)
    {
        return [this, name] { m_log.append(QStringLiteral("%1@%2").arg(name).arg(elapsedMs())); };
    }
    qint64 elapsedMs() const { return m_start.msecsTo(m_clock.now()); }

    FakeClock m_clock;
    FakeScheduler m_scheduler { m_clock };
    QDateTime m_start = m_clock.now();
    QStringList m_log;
};

TEST_F(FakeSchedulerTest, CallsRunInTimeOrderThenSchedulingOrderAtTheirMoment)
{
    m_scheduler.callAfter(20ms, note(QStringLiteral("c")));
    m_scheduler.callAfter(10ms, note(QStringLiteral("a")));
    m_scheduler.callAfter(10ms, note(QStringLiteral("b")));
    m_scheduler.callAfter(-3ms, note(QStringLiteral("now")));
    EXPECT_EQ(m_scheduler.pendingCount(), 4);

    m_scheduler.advance(15ms);
    EXPECT_EQ(m_log, QStringList({ "now@0", "a@10", "b@10" }));
    EXPECT_EQ(elapsedMs(), 15);
    m_scheduler.advance(5ms);
    EXPECT_EQ(m_log.last(), QStringLiteral("c@20"));
    EXPECT_EQ(m_scheduler.pendingCount(), 0);
}

TEST_F(FakeSchedulerTest, WorkScheduledByWorkRunsInTheSameAdvanceWhenDue)
{
    m_scheduler.callAfter(10ms, [this] {
        m_scheduler.callAfter(5ms, note(QStringLiteral("inner")));
        m_scheduler.callAfter(50ms, note(QStringLiteral("later")));
    });
    m_scheduler.advance(20ms);
    EXPECT_EQ(m_log, QStringList({ "inner@15" }));
    EXPECT_EQ(m_scheduler.pendingCount(), 1);
}

TEST_F(FakeSchedulerTest, TimerTicksInterleaveWithCalls)
{
    auto timer = m_scheduler.repeat(10ms, note(QStringLiteral("tick")));
    m_scheduler.callAfter(15ms, note(QStringLiteral("call")));
    m_scheduler.callAfter(20ms, note(QStringLiteral("tie"))); // scheduled before the tick at 20 was
    m_scheduler.advance(30ms);
    EXPECT_EQ(m_log, QStringList({ "tick@10", "call@15", "tie@20", "tick@20", "tick@30" }));
}

TEST_F(FakeSchedulerTest, InvalidatedOrDestroyedTimersStop)
{
    int ticks = 0;
    std::unique_ptr<RepeatingTimer> selfStopping;
    selfStopping = m_scheduler.repeat(5ms, [&] {
        if (++ticks == 2)
            selfStopping->invalidate();
    });
    auto destroyed = m_scheduler.repeat(5ms, note(QStringLiteral("destroyed")));
    EXPECT_EQ(m_scheduler.activeTimerCount(), 2);
    destroyed.reset();

    m_scheduler.advance(100ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(selfStopping->isValid());
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_EQ(m_scheduler.activeTimerCount(), 0);
}

// A retry timer is often dropped by its own tick once the retry succeeded.
TEST_F(FakeSchedulerTest, TimerMayBeDestroyedByItsOwnTick)
{
    int ticks = 0;
    std::unique_ptr<RepeatingTimer> timer = m_scheduler.repeat(3000ms, [&] {
        if (++ticks == 2)
            timer.reset();
    });
    m_scheduler.advance(20s);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(m_scheduler.activeTimerCount(), 0);
}

TEST_F(FakeSchedulerTest, RunUntilIdleFollowsChainsButNotTimers)
{
    auto timer = m_scheduler.repeat(1000ms, note(QStringLiteral("tick")));
    m_scheduler.callAfter(700ms, [this] { m_scheduler.callAfter(700ms, note(QStringLiteral("second"))); });
    EXPECT_TRUE(m_scheduler.runUntilIdle());
    EXPECT_EQ(m_log, QStringList({ "tick@1000", "second@1400" }));
    EXPECT_TRUE(timer->isValid());
}

TEST_F(FakeSchedulerTest, RunUntilIdleGivesUpOnEndlessWork)
{
    std::function<void()> again = [&] { m_scheduler.callAfter(1ms, again); };
    m_scheduler.callAfter(1ms, again);
    EXPECT_FALSE(m_scheduler.runUntilIdle(50));
}

} // namespace
