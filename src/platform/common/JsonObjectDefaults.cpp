#include "JsonObjectDefaults.h"

namespace quorvel {

void JsonObjectDefaults::setString(const QString& key, const QString& value)
{
    m_values.setString(key, value);
    changed(key);
}

void JsonObjectDefaults::setBoolean(const QString& key, bool value)
{
    m_values.setBoolean(key, value);
    changed(key);
}

void JsonObjectDefaults::setStringList(const QString& key, const QStringList& value)
{
    m_values.setStringList(key, value);
    changed(key);
}

void JsonObjectDefaults::remove(const QString& key)
{
    if (m_values.remove(key))
        changed(key);
}

void JsonObjectDefaults::setChangeObserver(std::function<void(const QString& key)> observer)
{
    m_observer = std::move(observer);
}

void JsonObjectDefaults::changed(const QString& key)
{
    stored(key);
    if (m_observer)
        m_observer(key);
}

} // namespace quorvel
