#pragma once

#include "platform/UserDefaults.h"
#include "platform/common/TypedJsonObject.h"

namespace quorvel::fake {

// The preference store in memory, with the same typing rules as the file-backed one. Every
// set and every removal of a present key calls the change observer.
class FakeUserDefaults final : public UserDefaults {
public:
    // Stores any JSON value, a wrongly typed one included, without calling the observer.
    void setRawValue(const QString& key, const QJsonValue& value) { m_values.setRaw(key, value); }
    QJsonValue rawValue(const QString& key) const { return m_values.object().value(key); }
    bool contains(const QString& key) const { return m_values.object().contains(key); }
    // Writes and removals made by the program.
    int writeCount() const { return m_writeCount; }

    std::optional<QString> string(const QString& key) const override { return m_values.string(key); }
    std::optional<bool> boolean(const QString& key) const override { return m_values.boolean(key); }
    std::optional<QStringList> stringList(const QString& key) const override { return m_values.stringList(key); }
    void setString(const QString& key, const QString& value) override;
    void setBoolean(const QString& key, bool value) override;
    void setStringList(const QString& key, const QStringList& value) override;
    void remove(const QString& key) override;
    void setChangeObserver(std::function<void(const QString& key)> observer) override;

private:
    void changed(const QString& key);

    TypedJsonObject m_values;
    std::function<void(const QString&)> m_observer;
    int m_writeCount = 0;
};

} // namespace quorvel::fake
