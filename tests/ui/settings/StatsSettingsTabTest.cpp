#include "ui/settings/StatsSettingsTab.h"

#include "SettingsFixture.h"
#include "data/UsageTracker.h"
#include "ui/settings/TriggerCharacterSetting.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class StatsSettingsTabTest : public testing::Test, protected test::SettingsFixture {
protected:
    StatsSettingsTabTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~StatsSettingsTabTest() override { QLocale::setDefault(QLocale::system()); }

    UsageTracker& tracker() { return *store->usageTracker(); }
    // Records uses `daysAgo` days before now, then sets the clock back.
    void recordAt(int daysAgo, const QString& triggerText, int times = 1)
    {
        const QDateTime now = desktop.clock().now();
        desktop.clock().setNow(now.addDays(-daysAgo));
        for (int i = 0; i < times; ++i)
            tracker().recordUsage(triggerText);
        desktop.clock().setNow(now);
    }
    QList<qint64> counts() const
    {
        QList<qint64> list;
        for (const ChartBar& bar : tab.chartBars())
            list << bar.count;
        return list;
    }

    TriggerCharacterSetting trigger { desktop.userDefaults() };
    StatsSettingsTab tab { *store->usageTracker(), trigger };
};

TEST_F(StatsSettingsTabTest, NothingRecordedShowsZerosAndBothEmptyStates)
{
    EXPECT_EQ(tab.totalText(), u"0");
    EXPECT_EQ(tab.todayText(), u"0");
    EXPECT_FALSE(tab.hasChartData());
    EXPECT_FALSE(tab.hasTopTriggers());
    EXPECT_TRUE(tab.topTriggersData().isEmpty());
}

TEST_F(StatsSettingsTabTest, OnlyOldEventsCountInTheTotalButNotInTheChart)
{
    recordAt(7, QStringLiteral("smile"), 3);
    recordAt(30, QStringLiteral("wave"));
    EXPECT_EQ(tab.totalText(), u"4");
    EXPECT_EQ(tab.todayText(), u"0");
    EXPECT_FALSE(tab.hasChartData());
    EXPECT_TRUE(tab.hasTopTriggers());
}

TEST_F(StatsSettingsTabTest, OneUseTodayIsOneBarOnTodaysWeekdayAndOneRankedRow)
{
    // The fake clock's day is Friday 15 March 2024.
    tracker().recordUsage(QStringLiteral("smile"));
    EXPECT_EQ(tab.todayText(), u"1");
    ASSERT_TRUE(tab.hasChartData());
    const QList<ChartBar> bars = tab.chartBars();
    ASSERT_EQ(bars.size(), 7);
    EXPECT_EQ(counts(), (QList<qint64> { 0, 0, 0, 0, 0, 0, 1 })); // oldest left, today right
    QStringList weekdays;
    for (const ChartBar& bar : bars)
        weekdays << bar.weekday;
    EXPECT_EQ(weekdays, (QStringList { "Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri" }));
    EXPECT_DOUBLE_EQ(bars.last().fraction, 1.0);

    const QVariantList rows = tab.topTriggersData();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap()["rank"], "1.");
    EXPECT_EQ(rows[0].toMap()["trigger"], ":smile:");
    EXPECT_EQ(rows[0].toMap()["count"], "1");
}

TEST_F(StatsSettingsTabTest, WeekdaysFollowTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tracker().recordUsage(QStringLiteral("smile"));
    EXPECT_EQ(tab.chartBars().last().weekday, QLocale().dayName(5, QLocale::ShortFormat));
    EXPECT_NE(tab.chartBars().last().weekday, u"Fri");
}

TEST_F(StatsSettingsTabTest, BarsSpanTheSevenDaysAcrossMidnight)
{
    // A day boundary in the user's time zone, not UTC's.
    desktop.clock().setTimeZone(QTimeZone("Europe/Berlin"));
    desktop.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(0, 30), QTimeZone("Europe/Berlin")));
    recordAt(0, QStringLiteral("a"), 2);
    recordAt(1, QStringLiteral("b"), 5);
    recordAt(6, QStringLiteral("c"), 1);
    recordAt(7, QStringLiteral("d"), 9);
    desktop.clock().setNow(desktop.clock().now().addSecs(-3600)); // 23:30 the day before
    EXPECT_EQ(counts(), (QList<qint64> { 9, 1, 0, 0, 0, 0, 5 })); // 8 to 14 March
    desktop.clock().setNow(desktop.clock().now().addSecs(3600));
    EXPECT_EQ(counts(), (QList<qint64> { 1, 0, 0, 0, 0, 5, 2 })); // 9 to 15 March
    EXPECT_EQ(tab.todayText(), u"2");
    EXPECT_EQ(tab.totalText(), u"17");
}

TEST_F(StatsSettingsTabTest, TheListStopsAtTenMostUsedFirst)
{
    for (int i = 0; i < 11; ++i)
        recordAt(0, QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), i + 1);
    const QVariantList rows = tab.topTriggersData();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first().toMap()["trigger"], ":t10:");
    EXPECT_EQ(rows.first().toMap()["count"], "11");
    EXPECT_EQ(rows.last().toMap()["rank"], "10.");
    EXPECT_EQ(rows.last().toMap()["trigger"], ":t01:");
}

TEST_F(StatsSettingsTabTest, ChangesOfTheTrackerAndTheTriggerCharacterAreAnnounced)
{
    int notices = 0;
    QObject::connect(&tab, &StatsSettingsTab::changed, [&] { ++notices; });
    tracker().recordUsage(QStringLiteral("smile"));
    EXPECT_GE(notices, 1);
    notices = 0;
    trigger.store(QStringLiteral(";"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tab.topTriggersData().first().toMap()["trigger"], ";smile;");
}

TEST(StatsAxis, MarksAreRoundStepsUpToTheHighestCount)
{
    const struct {
        qint64 maximum;
        QList<qint64> marks;
    } cases[] = {
        { 0, { 0 } },
        { 1, { 0, 1 } },
        { 4, { 0, 1, 2, 3, 4 } },
        { 5, { 0, 2, 4, 6 } },
        { 7, { 0, 2, 4, 6, 8 } },
        { 13, { 0, 5, 10, 15 } },
        { 40, { 0, 10, 20, 30, 40 } },
        { 41, { 0, 20, 40, 60 } },
        { 10000, { 0, 5000, 10000 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatsSettingsTab::axisMarks(c.maximum), c.marks) << c.maximum;
}

} // namespace
} // namespace quorvel
