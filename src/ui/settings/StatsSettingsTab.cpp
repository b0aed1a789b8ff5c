#include "StatsSettingsTab.h"

#include "TriggerCharacterSetting.h"
#include "data/UsageTracker.h"

#include <QLocale>

#include <algorithm>

namespace quorvel {

StatsSettingsTab::StatsSettingsTab(UsageTracker& tracker, TriggerCharacterSetting& trigger, QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_trigger(trigger)
{
    connect(&m_tracker, &UsageTracker::usageCountsChanged, this, &StatsSettingsTab::changed);
    connect(&m_tracker, &UsageTracker::usageEventsChanged, this, &StatsSettingsTab::changed);
    connect(&m_trigger, &TriggerCharacterSetting::changed, this, &StatsSettingsTab::changed);
}

QList<qint64> StatsSettingsTab::axisMarks(qint64 maximum)
{
    if (maximum <= 0)
        return { 0 };
    // Aim at about four steps.
    qint64 power = 1;
    qint64 step = 1;
    while (true) {
        const qint64 candidates[] = { power, 2 * power, 5 * power };
        const auto fits = std::find_if(
            std::begin(candidates), std::end(candidates), [&](qint64 candidate) { return maximum <= 4 * candidate; });
        if (fits != std::end(candidates)) {
            step = *fits;
            break;
        }
        power *= 10;
    }
    QList<qint64> marks;
    for (qint64 mark = 0; mark < maximum + step; mark += step)
        marks.append(mark);
    return marks;
}

QString StatsSettingsTab::totalText() const
{
    return QString::number(m_tracker.totalUsageCount());
}

QString StatsSettingsTab::todayText() const
{
    return QString::number(m_tracker.todayUsageCount());
}

bool StatsSettingsTab::hasChartData() const
{
    const QList<DailyCount> days = m_tracker.dailyUsage(ChartDays);
    return std::any_of(days.begin(), days.end(), [](const DailyCount& day) { return day.count != 0; });
}

QList<ChartBar> StatsSettingsTab::chartBars() const
{
    QList<DailyCount> days = m_tracker.dailyUsage(ChartDays);
    std::reverse(days.begin(), days.end());
    qint64 highest = 0;
    for (const DailyCount& day : days)
        highest = std::max(highest, day.count);
    const qint64 axisMaximum = axisMarks(highest).constLast();
    const QLocale locale;
    QList<ChartBar> bars;
    for (const DailyCount& day : days) {
        const double fraction = axisMaximum > 0 ? static_cast<double>(day.count) / static_cast<double>(axisMaximum) : 0;
        bars.append({ locale.dayName(day.dayStart.date().dayOfWeek(), QLocale::ShortFormat), day.count, fraction });
    }
    return bars;
}

QVariantList StatsSettingsTab::chartBarsData() const
{
    QVariantList data;
    for (const ChartBar& bar : chartBars()) {
        data.append(QVariantMap { { QStringLiteral("weekday"), bar.weekday }, { QStringLiteral("count"), bar.count },
            { QStringLiteral("fraction"), bar.fraction } });
    }
    return data;
}

QVariantList StatsSettingsTab::axisMarksData() const
{
    qint64 highest = 0;
    for (const DailyCount& day : m_tracker.dailyUsage(ChartDays))
        highest = std::max(highest, day.count);
    QVariantList data;
    for (qint64 mark : axisMarks(highest))
        data.append(mark);
    return data;
}

QVariantList StatsSettingsTab::topTriggersData() const
{
    QVariantList rows;
    const QList<TriggerCount> top = m_tracker.topTriggers(TopTriggerLimit);
    for (qsizetype offset = 0; offset < top.size(); ++offset) {
        rows.append(QVariantMap {
            { QStringLiteral("rank"), QStringLiteral("%1.").arg(offset + 1) },
            { QStringLiteral("trigger"), m_trigger.wrap(top[offset].trigger) },
            { QStringLiteral("count"), QString::number(top[offset].count) },
        });
    }
    return rows;
}

bool StatsSettingsTab::hasTopTriggers() const
{
    return !m_tracker.topTriggers(TopTriggerLimit).isEmpty();
}

} // namespace quorvel
