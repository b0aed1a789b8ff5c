#include "UsageTracker.h"

#include "base/Log.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace quorvel {

namespace {
const QString kComponent = QStringLiteral("[UsageTracker]");
} // namespace

UsageTracker::UsageTracker(const Clock& clock, const QString& dataFolder, Load load, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    // Both are rewritten inside the key handler on every expansion: no waiting on the disk.
    , m_countsFile(QDir(dataFolder).filePath(QStringLiteral("usage-counts.json")), kComponent, clock, files::Sync::Fast)
    , m_eventsFile(QDir(dataFolder).filePath(QStringLiteral("usage-stats.json")), kComponent, clock, files::Sync::Fast)
{
    loadUsageCounts();
    if (load == Load::CountsAndLog)
        loadUsageEvents();
}

void UsageTracker::recordUsage(const QString& trigger)
{
    UsageCounts counts = std::move(m_usageCounts);
    ++counts[trigger];
    setUsageCounts(std::move(counts));
    saveUsageCounts();

    QList<UsageEvent> events = std::move(m_usageEvents);
    // In UTC, so that comparing and writing timestamps needs no time-zone conversion.
    events.append(UsageEvent { trigger, m_clock.now().toUTC() });
    m_encodedEvents.append(events.last());
    if (events.size() > maxEvents) {
        const qsizetype dropped = events.size() - maxEvents;
        events.remove(0, dropped);
        m_encodedEvents.dropFirst(dropped);
    }
    m_usageEvents = std::move(events);
    emit usageEventsChanged();
    saveUsageEvents();
}

void UsageTracker::moveRenamedCounts(
    std::span<const std::pair<QString, QString>> renames, const QSet<QString>& triggersInUse)
{
    UsageCounts counts = m_usageCounts;
    bool moved = false;
    for (const auto& [from, to] : renames) {
        const auto found = counts.constFind(from);
        if (found == counts.constEnd() || triggersInUse.contains(from))
            continue;
        counts[to] += found.value();
        counts.remove(from);
        moved = true;
    }
    if (!moved)
        return;
    setUsageCounts(std::move(counts));
    saveUsageCounts();
}

void UsageTracker::loadUsageCounts()
{
    if (std::optional<UsageCounts> counts
        = m_countsFile.load(formats::decodeUsageCounts, QStringLiteral("usage counts")))
        setUsageCounts(std::move(*counts));
}

void UsageTracker::loadUsageEvents()
{
    if (std::optional<QList<UsageEvent>> events
        = m_eventsFile.load(formats::decodeUsageEvents, QStringLiteral("usage events")))
        setUsageEvents(std::move(*events));
}

void UsageTracker::saveUsageCounts()
{
    const Result<> written = m_countsFile.write(formats::encodeUsageCounts(m_usageCounts));
    if (!written)
        logLine(QStringLiteral("[UsageTracker] Failed to save usage counts: ") + written.error());
}

void UsageTracker::saveUsageEvents()
{
    const Result<> written = m_eventsFile.write(m_encodedEvents.document());
    if (!written)
        logLine(QStringLiteral("[UsageTracker] Failed to save usage events: ") + written.error());
}

qint64 UsageTracker::totalUsageCount() const
{
    return std::accumulate(m_usageCounts.cbegin(), m_usageCounts.cend(), qint64 { 0 });
}

qint64 UsageTracker::todayUsageCount() const
{
    const qint64 start = startOfToday().toMSecsSinceEpoch();
    return std::count_if(m_usageEvents.cbegin(), m_usageEvents.cend(),
        [start](const UsageEvent& event) { return event.timestamp.toMSecsSinceEpoch() >= start; });
}

QList<TriggerCount> UsageTracker::topTriggers(qsizetype limit) const
{
    QList<TriggerCount> all;
    all.reserve(m_usageCounts.size());
    for (auto it = m_usageCounts.cbegin(); it != m_usageCounts.cend(); ++it)
        all.append(TriggerCount { it.key(), it.value() });
    std::sort(all.begin(), all.end(), [](const TriggerCount& a, const TriggerCount& b) {
        return a.count != b.count ? a.count > b.count : a.trigger < b.trigger;
    });
    all.resize(std::clamp<qsizetype>(limit, 0, all.size()));
    return all;
}

QList<DailyCount> UsageTracker::dailyUsage(int days) const
{
    const QTimeZone zone = m_clock.timeZone();
    const QDate today = m_clock.now().toTimeZone(zone).date();
    QList<DailyCount> result;
    result.reserve(std::max(days, 0));
    for (int offset = 0; offset < days; ++offset) {
        // Calendar days, so that a day of 23 or 25 hours around a clock change is one day.
        const QDate day = today.addDays(-offset);
        const QDateTime start = day.startOfDay(zone);
        const QDateTime end = day.addDays(1).startOfDay(zone);
        if (!start.isValid() || !end.isValid()) {
            result.append(DailyCount { startOfToday(), 0 });
            continue;
        }
        result.append(DailyCount { start, countBetween(start, end) });
    }
    return result;
}

QDateTime UsageTracker::startOfToday() const
{
    const QTimeZone zone = m_clock.timeZone();
    return m_clock.now().toTimeZone(zone).date().startOfDay(zone);
}

qint64 UsageTracker::countBetween(const QDateTime& from, const QDateTime& until) const
{
    const qint64 start = from.toMSecsSinceEpoch();
    const qint64 end = until.toMSecsSinceEpoch();
    return std::count_if(m_usageEvents.cbegin(), m_usageEvents.cend(), [start, end](const UsageEvent& event) {
        const qint64 at = event.timestamp.toMSecsSinceEpoch();
        return at >= start && at < end;
    });
}

void UsageTracker::setUsageCounts(UsageCounts counts)
{
    m_usageCounts = std::move(counts);
    ++m_countsRevision;
    emit usageCountsChanged();
}

void UsageTracker::setUsageEvents(QList<UsageEvent> events)
{
    m_usageEvents = std::move(events);
    m_encodedEvents.assign(m_usageEvents);
    emit usageEventsChanged();
}

} // namespace quorvel
