#pragma once

#include "data/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <string>

namespace quorvel {

using UsageCounts = QHash<QString, qint64>;

// One recorded expansion.
struct UsageEvent {
    QString trigger;
    QDateTime timestamp;

    friend bool operator==(const UsageEvent&, const UsageEvent&) = default;
};

// The two usage files: counts as one JSON object of whole numbers keyed by trigger, and the
// event log as an array of {"trigger", "timestamp"} objects, the timestamp in seconds
// since 2001-01-01 00:00:00 UTC with a fractional part. Readers fail the whole document.
namespace formats {

Result<UsageCounts> decodeUsageCounts(const QByteArray& json);
QByteArray encodeUsageCounts(const UsageCounts& counts);

Result<QList<UsageEvent>> decodeUsageEvents(const QByteArray& json);
QByteArray encodeUsageEvents(const QList<UsageEvent>& events);

// The event log's file contents kept up to date one event at a time. The log is rewritten
// after every expansion and holds up to ten thousand events, so each write should cost a
// copy of the bytes, not the encoding of every event again.
class EncodedEvents final {
public:
    void assign(const QList<UsageEvent>& events);
    void append(const UsageEvent& event);
    void dropFirst(qsizetype count);
    QByteArray document() const;

private:
    std::string m_body; // every event's object followed by ","
    std::deque<size_t> m_sizes; // of each object with its comma
};

// The reference date of the timestamps, 2001-01-01 00:00:00 UTC.
QDateTime referenceDate();

} // namespace formats
} // namespace quorvel
