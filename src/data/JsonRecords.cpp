#include "JsonRecords.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>

namespace quorvel::json {

namespace {
Result<QJsonDocument> parse(const QByteArray& json)
{
    if (json.trimmed().isEmpty())
        return Result<QJsonDocument>::failure(QCoreApplication::translate("JsonRecords", "the file is empty"));
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Result<QJsonDocument>::failure(
            QCoreApplication::translate("JsonRecords", "the text is not valid JSON (%1 at byte %2)")
                .arg(error.errorString())
                .arg(error.offset));
    return document;
}
} // namespace

Result<QJsonArray> parseArray(const QByteArray& json)
{
    const Result<QJsonDocument> document = parse(json);
    if (!document)
        return Result<QJsonArray>::failureOf(document);
    if (!document.value().isArray())
        return Result<QJsonArray>::failure(
            QCoreApplication::translate("JsonRecords", "the top level is not a JSON array"));
    return document.value().array();
}

Result<QJsonObject> parseObject(const QByteArray& json)
{
    const Result<QJsonDocument> document = parse(json);
    if (!document)
        return Result<QJsonObject>::failureOf(document);
    if (!document.value().isObject())
        return Result<QJsonObject>::failure(
            QCoreApplication::translate("JsonRecords", "the top level is not a JSON object"));
    return document.value().object();
}

QString recordError(qsizetype index, const QString& reason)
{
    return QCoreApplication::translate("JsonRecords", "record %1: %2").arg(index + 1).arg(reason);
}

RecordReader::RecordReader(const QJsonValue& element, qsizetype index)
    : m_object(element.toObject())
    , m_index(index)
{
    if (!element.isObject())
        m_error = QCoreApplication::translate("JsonRecords", "record %1 is not a JSON object").arg(index + 1);
}

QString RecordReader::string(QLatin1StringView key)
{
    return member(key, &QJsonValue::isString, "a string").toString();
}

QStringList RecordReader::strings(QLatin1StringView key)
{
    const QJsonArray array = member(key, &QJsonValue::isArray, "an array of strings").toArray();
    QStringList result;
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString()) {
            fail(QCoreApplication::translate("JsonRecords", "member \"%1\" is not an array of strings").arg(key));
            return {};
        }
        result.append(element.toString());
    }
    return result;
}

bool RecordReader::boolean(QLatin1StringView key)
{
    return member(key, &QJsonValue::isBool, "true or false").toBool();
}

double RecordReader::number(QLatin1StringView key)
{
    return member(key, &QJsonValue::isDouble, "a number").toDouble();
}

qsizetype RecordReader::optionalCount(QLatin1StringView key, qsizetype fallback, qsizetype max)
{
    if (failed() || !m_object.contains(key))
        return fallback;
    const double value = number(key);
    if (failed())
        return fallback;
    if (value < 0 || value > static_cast<double>(max) || value != static_cast<double>(static_cast<qsizetype>(value))) {
        fail(QCoreApplication::translate("JsonRecords", "member \"%1\" is not a whole number from 0 to %2")
                 .arg(key)
                 .arg(max));
        return fallback;
    }
    return static_cast<qsizetype>(value);
}

QJsonValue RecordReader::member(QLatin1StringView key, bool (QJsonValue::*isType)() const, const char* typeName)
{
    if (failed())
        return {};
    const auto found = m_object.constFind(key);
    if (found == m_object.constEnd()) {
        fail(QCoreApplication::translate("JsonRecords", "member \"%1\" is missing").arg(key));
        return {};
    }
    const QJsonValue value = found.value();
    if (!(value.*isType)()) {
        fail(QCoreApplication::translate("JsonRecords", "member \"%1\" is not %2").arg(key, QLatin1String(typeName)));
        return {};
    }
    return value;
}

void RecordReader::fail(const QString& reason)
{
    if (!failed())
        m_error = recordError(m_index, reason);
}

} // namespace quorvel::json
