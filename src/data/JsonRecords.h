#pragma once

#include "data/Result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Strict reading of JSON documents made of records, shared by every data file's reader.
namespace quorvel::json {

// The document as a top-level array; an error for malformed text or another top level.
Result<QJsonArray> parseArray(const QByteArray& json);
// The document as a top-level object.
Result<QJsonObject> parseObject(const QByteArray& json);

// Reads the members of one record. The first missing or ill-typed member is kept as the
// error; later reads then give empty values, so a caller reads every member and checks once.
class RecordReader final {
public:
    // index counts from 0; messages count from 1, as a person reading the file does.
    RecordReader(const QJsonValue& element, qsizetype index);

    QString string(QLatin1StringView key);
    QStringList strings(QLatin1StringView key);
    bool boolean(QLatin1StringView key);
    double number(QLatin1StringView key);
    // A member that may be left out: a whole number from 0 to max, else the fallback.
    qsizetype optionalCount(QLatin1StringView key, qsizetype fallback, qsizetype max);

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    // The member, or undefined after recording why it is missing or not of the type.
    QJsonValue member(QLatin1StringView key, bool (QJsonValue::*isType)() const, const char* typeName);
    void fail(const QString& reason);

    QJsonObject m_object;
    qsizetype m_index;
    QString m_error;
};

// "record 3: <reason>", with the index counted from 0.
QString recordError(qsizetype index, const QString& reason);

} // namespace quorvel::json
