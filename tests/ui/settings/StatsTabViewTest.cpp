#include "SettingsViewTest.h"
#include "data/UsageTracker.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The Stats tab of the settings window offscreen.

TEST_F(SettingsViewTest, StatsTabShowsTotalsBarsAndRanking)
{
    open(SettingsView::Stats);
    EXPECT_TRUE(shows("No usage data yet"));
    EXPECT_TRUE(shows("No snippets used yet"));
    EXPECT_EQ(named("usageChart"), nullptr);

    UsageTracker& tracker = *store->usageTracker();
    const QDateTime now = desktop.clock().now();
    for (int day = 6; day >= 0; --day) { // ending today, as time runs
        desktop.clock().setNow(now.addDays(-day));
        for (int i = 0; i <= day; ++i)
            tracker.recordUsage(day % 2 ? QStringLiteral("wave") : QStringLiteral("smile"));
    }
    EXPECT_FALSE(shows("No usage data yet"));
    EXPECT_EQ(textOf(test::itemNamed(named("totalCard"), "statValue")), u"28");
    EXPECT_EQ(textOf(test::itemNamed(named("todayCard"), "statValue")), u"1");
    EXPECT_EQ(allNamed("bar").size(), 7);
    QStringList weekdays;
    for (QQuickItem* label : allNamed("weekdayLabel"))
        weekdays << textOf(label);
    EXPECT_EQ(weekdays.size(), 7);
    EXPECT_EQ(weekdays.last(), QLocale().dayName(5, QLocale::ShortFormat)); // today, a Friday
    // The oldest day, on the left, has the tallest bar.
    EXPECT_GT(allNamed("barFill").first()->height(), allNamed("barFill").last()->height());
    ASSERT_EQ(allNamed("rankedRow").size(), 2);
    EXPECT_EQ(textOf(allNamed("rankedTrigger").first()), u":smile:");
    EXPECT_EQ(textOf(allNamed("rankedCount").first()), u"16");
    screenshot("stats");

    // The next day, coming back to the tab shows the new day's figures.
    desktop.clock().setNow(now.addDays(1));
    settings().setCurrentIndex(SettingsView::General);
    settings().setCurrentIndex(SettingsView::Stats);
    EXPECT_EQ(textOf(test::itemNamed(named("todayCard"), "statValue")), u"0");
    EXPECT_EQ(textOf(allNamed("weekdayLabel").last()), QLocale().dayName(6, QLocale::ShortFormat));
}

// At the default 640 x 480 the ten most used triggers do not fit: the page scrolls, with its
// bar shown, down to the tenth, by keys too.
TEST_F(SettingsViewTest, StatsScrollToTheTenthTriggerAtTheDefaultSize)
{
    for (int i = 0; i < 11; ++i)
        for (int uses = 0; uses <= i; ++uses)
            store->usageTracker()->recordUsage(QStringLiteral("trigger%1").arg(i));
    open(SettingsView::Stats);
    const QList<QQuickItem*> rows = allNamed("rankedRow");
    ASSERT_EQ(rows.size(), 10);
    QQuickItem* page = named("statsTab");
    const auto bottomOfLastRow = [&] { return rows.last()->mapToItem(page, QPointF(0, rows.last()->height())).y(); };
    EXPECT_GT(bottomOfLastRow(), page->height()) << "it does not fit";
    page->forceActiveFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&m_window->view(), Qt::Key_PageDown);
    settle();
    screenshot("stats-scrolled");
    EXPECT_LE(bottomOfLastRow(), page->height() + 1) << "scrolled into view";
}

} // namespace
} // namespace quorvel
