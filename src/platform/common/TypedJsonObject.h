#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// The typing rules of the preference store over a JSON object: a value of another type
// reads as absent, and so does a list holding anything but texts. Shared by every
// UserDefaults implementation so that they agree.
class TypedJsonObject final {
public:
    TypedJsonObject() = default;
    explicit TypedJsonObject(QJsonObject object)
        : m_object(std::move(object))
    {
    }

    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QStringList> stringList(const QString& key) const;

    void setString(const QString& key, const QString& value) { m_object.insert(key, value); }
    void setBoolean(const QString& key, bool value) { m_object.insert(key, value); }
    void setStringList(const QString& key, const QStringList& value);
    // Any JSON value, of any type; for tests and for values read from a file.
    void setRaw(const QString& key, const QJsonValue& value) { m_object.insert(key, value); }
    // True when the key was there.
    bool remove(const QString& key);

    const QJsonObject& object() const { return m_object; }

private:
    QJsonObject m_object;
};

} // namespace quorvel
