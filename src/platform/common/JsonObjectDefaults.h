#pragma once

#include "TypedJsonObject.h"
#include "platform/UserDefaults.h"

#include <map>

namespace quorvel {

// A preference store over one JSON object in memory, with its typing rules. Every set and
// every removal of a present key is handed to stored() and then to the change observers, so
// every store built on it tells of changes alike.
class JsonObjectDefaults : public UserDefaults {
public:
    std::optional<QString> string(const QString& key) const final { return m_values.string(key); }
    std::optional<bool> boolean(const QString& key) const final { return m_values.boolean(key); }
    std::optional<QStringList> stringList(const QString& key) const final { return m_values.stringList(key); }
    void setString(const QString& key, const QString& value) final;
    void setBoolean(const QString& key, bool value) final;
    void setStringList(const QString& key, const QStringList& value) final;
    void remove(const QString& key) final;
    ObserverId addChangeObserver(std::function<void(const QString& key)> observer) final;
    void removeChangeObserver(ObserverId id) final;

protected:
    // After the change is made in memory, before the observer hears of it.
    virtual void stored(const QString& key) = 0;

    TypedJsonObject& values() { return m_values; }
    const TypedJsonObject& values() const { return m_values; }

private:
    void changed(const QString& key);

    TypedJsonObject m_values;
    std::map<ObserverId, std::function<void(const QString&)>> m_observers;
    ObserverId m_nextObserver = 1;
};

} // namespace quorvel
