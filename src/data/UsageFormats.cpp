#include "UsageFormats.h"

#include "data/JsonRecords.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <charconv>
#include <cmath>

namespace quorvel::formats {

namespace {
const QLatin1StringView kTrigger("trigger");
const QLatin1StringView kTimestamp("timestamp");

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 kReferenceMSecs = 978307200000;
// Timestamps beyond some ten thousand years either way are not moments a use was recorded.
constexpr double kLargestSeconds = 3.2e11;

void appendInteger(QByteArray& out, qint64 value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// Seconds with exactly three decimals, from whole milliseconds, with no floating point.
void appendSeconds(QByteArray& out, qint64 msecs)
{
    if (msecs < 0) {
        out.append('-');
        msecs = -msecs;
    }
    appendInteger(out, msecs / 1000);
    const auto fraction = static_cast<int>(msecs % 1000);
    const char digits[4] = { '.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
        static_cast<char>('0' + fraction % 10) };
    out.append(digits, 4);
}

void appendJsonString(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(c);
        } else if (byte < 0x20) {
            const char escaped[6] = { '\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF] };
            out.append(escaped, 6);
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

// A whole number that fits in 64 bits, as the JSON value holds it.
bool wholeNumber(const QJsonValue& value, qint64& number)
{
    number = value.toInteger(0);
    return value.isDouble() && (number != 0 || value.toInteger(1) == 0);
}
} // namespace

QDateTime referenceDate()
{
    return QDateTime::fromMSecsSinceEpoch(kReferenceMSecs, QTimeZone::utc());
}

Result<UsageCounts> decodeUsageCounts(const QByteArray& json)
{
    const Result<QJsonObject> object = json::parseObject(json);
    if (!object)
        return Result<UsageCounts>::failureOf(object);
    UsageCounts counts;
    counts.reserve(object.value().size());
    for (auto it = object.value().constBegin(); it != object.value().constEnd(); ++it) {
        qint64 count = 0;
        // The member's name is a trigger, which a message must not repeat.
        if (!wholeNumber(it.value(), count))
            return Result<UsageCounts>::failure(QStringLiteral("a count is not a whole number"));
        counts.insert(it.key(), count);
    }
    return counts;
}

QByteArray encodeUsageCounts(const UsageCounts& counts)
{
    QJsonObject object;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<QList<UsageEvent>> decodeUsageEvents(const QByteArray& json)
{
    const Result<QJsonArray> array = json::parseArray(json);
    if (!array)
        return Result<QList<UsageEvent>>::failureOf(array);
    QList<UsageEvent> events;
    events.reserve(array.value().size());
    for (qsizetype i = 0; i < array.value().size(); ++i) {
        json::RecordReader reader(array.value().at(i), i);
        QString trigger = reader.string(kTrigger);
        const double seconds = reader.number(kTimestamp);
        if (reader.failed())
            return Result<QList<UsageEvent>>::failure(reader.error());
        if (!std::isfinite(seconds) || std::abs(seconds) > kLargestSeconds)
            return Result<QList<UsageEvent>>::failure(
                json::recordError(i, QStringLiteral("member \"timestamp\" is out of range")));
        const qint64 msecs = kReferenceMSecs + std::llround(seconds * 1000.0);
        events.append(UsageEvent { std::move(trigger), QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()) });
    }
    return events;
}

QByteArray encodeUsageEvents(const QList<UsageEvent>& events)
{
    QByteArray out;
    out.reserve(events.size() * 48 + 2);
    out.append('[');
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append("{\"timestamp\":");
        appendSeconds(out, events[i].timestamp.toMSecsSinceEpoch() - kReferenceMSecs);
        out.append(",\"trigger\":");
        appendJsonString(out, events[i].trigger);
        out.append('}');
    }
    out.append(']');
    return out;
}

} // namespace quorvel::formats
