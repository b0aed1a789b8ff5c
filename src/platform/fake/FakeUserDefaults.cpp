#include "FakeUserDefaults.h"

namespace quorvel::fake {

void FakeUserDefaults::setString(const QString& key, const QString& value)
{
    m_values.setString(key, value);
    changed(key);
}

void FakeUserDefaults::setBoolean(const QString& key, bool value)
{
    m_values.setBoolean(key, value);
    changed(key);
}

void FakeUserDefaults::setStringList(const QString& key, const QStringList& value)
{
    m_values.setStringList(key, value);
    changed(key);
}

void FakeUserDefaults::remove(const QString& key)
{
    if (m_values.remove(key))
        changed(key);
}

void FakeUserDefaults::setChangeObserver(std::function<void(const QString& key)> observer)
{
    m_observer = std::move(observer);
}

void FakeUserDefaults::changed(const QString& key)
{
    ++m_writeCount;
    if (m_observer)
        m_observer(key);
}

} // namespace quorvel::fake
