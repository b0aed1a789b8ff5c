#pragma once

#include "data/DataFiles.h"
#include "data/UsageFormats.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <span>
#include <utility>

namespace quorvel {

struct TriggerCount {
    QString trigger;
    qint64 count = 0;
    friend bool operator==(const TriggerCount&, const TriggerCount&) = default;
};

struct DailyCount {
    QDateTime dayStart;
    qint64 count = 0;
    friend bool operator==(const DailyCount&, const DailyCount&) = default;
};

// Counts the expansions of each trigger and keeps a log of the latest ones, both written to
// the data folder after every recorded use.
class UsageTracker final : public QObject {
    Q_OBJECT
    Q_PROPERTY(UsageCounts usageCounts READ usageCounts NOTIFY usageCountsChanged)
    Q_PROPERTY(QList<UsageEvent> usageEvents READ usageEvents NOTIFY usageEventsChanged)

public:
    static constexpr qsizetype maxEvents = 10000;

    // What a tracker loads: a search needs the counts only, the statistics the log too.
    enum class Load { CountsAndLog, Counts };

    // Loads the files from the data folder.
    UsageTracker(
        const Clock& clock, const QString& dataFolder, Load load = Load::CountsAndLog, QObject* parent = nullptr);

    const UsageCounts& usageCounts() const { return m_usageCounts; }
    const QList<UsageEvent>& usageEvents() const { return m_usageEvents; }
    // Grows whenever the counts change, so that a cache of them knows when to refresh.
    quint64 countsRevision() const { return m_countsRevision; }

    void recordUsage(const QString& trigger);
    // Moves the count of each renamed trigger (old, new) that no snippet has any more to its
    // new trigger, added to what that one has, and saves when anything moved. A trigger that
    // is in use again (a user snippet given the old name) keeps its own count.
    void moveRenamedCounts(std::span<const std::pair<QString, QString>> renames, const QSet<QString>& triggersInUse);
    void loadUsageCounts();
    void loadUsageEvents();
    void saveUsageCounts();
    void saveUsageEvents();

    qint64 totalUsageCount() const;
    // Events since the start of today in the clock's time zone; later ones count as today.
    qint64 todayUsageCount() const;
    // Most used first; equal counts by trigger text, so the order is always the same.
    QList<TriggerCount> topTriggers(qsizetype limit) const;
    // One entry per calendar day, today first.
    QList<DailyCount> dailyUsage(int days) const;

    QString countsPath() const { return m_countsFile.path(); }
    QString eventsPath() const { return m_eventsFile.path(); }

signals:
    void usageCountsChanged();
    void usageEventsChanged();

private:
    void setUsageCounts(UsageCounts counts);
    void setUsageEvents(QList<UsageEvent> events);
    QDateTime startOfToday() const;
    qint64 countBetween(const QDateTime& from, const QDateTime& until) const;

    const Clock& m_clock;
    files::DataFile m_countsFile;
    files::DataFile m_eventsFile;
    UsageCounts m_usageCounts;
    QList<UsageEvent> m_usageEvents;
    formats::EncodedEvents m_encodedEvents; // always the encoding of m_usageEvents
    quint64 m_countsRevision = 0;
};

} // namespace quorvel
