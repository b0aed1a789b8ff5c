#include "UsageFormats.h"

#include "data/JsonRecords.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quorvel::formats {

namespace {
const QLatin1StringView kTrigger("trigger");
const QLatin1StringView kTimestamp("timestamp");

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 kReferenceMSecs = 978307200000;
// Timestamps beyond some ten thousand years either way are not moments a use was recorded.
constexpr double kLargestSeconds = 3.2e11;

void appendInteger(std::string& out, qint64 value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
}

// Seconds with exactly three decimals, from whole milliseconds, with no floating point.
void appendSeconds(std::string& out, qint64 msecs)
{
    if (msecs < 0) {
        out += '-';
        msecs = -msecs;
    }
    appendInteger(out, msecs / 1000);
    const auto fraction = static_cast<int>(msecs % 1000);
    out += '.';
    out += static_cast<char>('0' + fraction / 100);
    out += static_cast<char>('0' + fraction / 10 % 10);
    out += static_cast<char>('0' + fraction % 10);
}

void appendEscaped(std::string& out, char c)
{
    static const char hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (byte < 0x20) {
        out += "\\u00";
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    } else {
        out += c;
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// UTF-8, except that a lone surrogate is written as its escape, as QJsonDocument does, so
// that every text, even a broken one, reads back as it was.
void appendJsonString(std::string& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            appendEscaped(out, static_cast<char>(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        } else {
            appendUtf8(out, c);
        }
    }
    out += '"';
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
    return QDateTime::fromMSecsSinceEpoch(kReferenceMSecs, Qt::UTC);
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
            return Result<UsageCounts>::failure(
                QCoreApplication::translate("UsageFormats", "a count is not a whole number"));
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
            return Result<QList<UsageEvent>>::failure(json::recordError(
                i, QCoreApplication::translate("UsageFormats", "member \"timestamp\" is out of range")));
        const qint64 msecs = kReferenceMSecs + std::llround(seconds * 1000.0);
        // Qt::UTC rather than the UTC zone: it converts without consulting time-zone data.
        events.append(UsageEvent { std::move(trigger), QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC) });
    }
    return events;
}

QByteArray encodeUsageEvents(const QList<UsageEvent>& events)
{
    EncodedEvents encoded;
    encoded.assign(events);
    return encoded.document();
}

void EncodedEvents::assign(const QList<UsageEvent>& events)
{
    m_body.clear();
    m_sizes.clear();
    m_body.reserve(static_cast<size_t>(events.size()) * 48);
    for (const UsageEvent& event : events)
        append(event);
}

void EncodedEvents::append(const UsageEvent& event)
{
    const size_t start = m_body.size();
    m_body += "{\"timestamp\":";
    appendSeconds(m_body, event.timestamp.toMSecsSinceEpoch() - kReferenceMSecs);
    m_body += ",\"trigger\":";
    appendJsonString(m_body, event.trigger);
    m_body += "},";
    m_sizes.push_back(m_body.size() - start);
}

void EncodedEvents::dropFirst(qsizetype count)
{
    size_t bytes = 0;
    for (; count > 0 && !m_sizes.empty(); --count) {
        bytes += m_sizes.front();
        m_sizes.pop_front();
    }
    m_body.erase(0, bytes);
}

QByteArray EncodedEvents::document() const
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(m_body.size()) + 2);
    out.append('[');
    // Every object but the last is followed by its comma.
    out.append(m_body.data(), static_cast<qsizetype>(m_body.empty() ? 0 : m_body.size() - 1));
    out.append(']');
    return out;
}

} // namespace quorvel::formats
