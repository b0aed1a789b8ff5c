#include "TypedJsonObject.h"

#include <QJsonArray>

namespace quorvel {

std::optional<QString> TypedJsonObject::string(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> TypedJsonObject::boolean(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QStringList> TypedJsonObject::stringList(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList result;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        result.append(element.toString());
    }
    return result;
}

void TypedJsonObject::setStringList(const QString& key, const QStringList& value)
{
    m_object.insert(key, QJsonArray::fromStringList(value));
}

bool TypedJsonObject::remove(const QString& key)
{
    if (!m_object.contains(key))
        return false;
    m_object.remove(key);
    return true;
}

} // namespace quorvel
