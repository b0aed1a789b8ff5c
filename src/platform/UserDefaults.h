#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvel {

// The program's typed preference store. A value stored under another type reads as absent;
// a list holding anything but texts reads as absent too. Writes persist at once.
class UserDefaults {
public:
    UserDefaults() = default;
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    virtual ~UserDefaults() = default;

    virtual std::optional<QString> string(const QString& key) const = 0;
    virtual std::optional<bool> boolean(const QString& key) const = 0;
    virtual std::optional<QStringList> stringList(const QString& key) const = 0;

    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBoolean(const QString& key, bool value) = 0;
    virtual void setStringList(const QString& key, const QStringList& value) = 0;
    virtual void remove(const QString& key) = 0;

    using ObserverId = int;
    // Called after any key changed, with the key, until removed; views use it to redraw.
    virtual ObserverId addChangeObserver(std::function<void(const QString& key)> observer) = 0;
    virtual void removeChangeObserver(ObserverId id) = 0;
};

} // namespace quorvel
