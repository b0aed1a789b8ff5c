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

UserDefaults::ObserverId JsonObjectDefaults::addChangeObserver(std::function<void(const QString& key)> observer)
{
    const ObserverId id = m_nextObserver++;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void JsonObjectDefaults::removeChangeObserver(ObserverId id)
{
    m_observers.erase(id);
}

void JsonObjectDefaults::changed(const QString& key)
{
    stored(key);
    // A copy: an observer may add or remove observers.
    const auto observers = m_observers;
    for (const auto& [id, observer] : observers) {
        if (observer && m_observers.contains(id))
            observer(key);
    }
}

} // namespace quorvel
