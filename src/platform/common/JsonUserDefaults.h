#pragma once

#include "TypedJsonObject.h"
#include "platform/UserDefaults.h"

namespace quorvel {

// The preference store kept in one JSON object file, read once when made and rewritten whole
// and atomically on every change. Its folder is created when writing, never when reading. A
// file that cannot be read as a JSON object is renamed aside, keeping its contents, and the
// store starts empty; a write that fails is logged and the value stays in memory.
class JsonUserDefaults final : public UserDefaults {
public:
    // $XDG_CONFIG_HOME/Quorvel/preferences.json
    static QString defaultFilePath();

    JsonUserDefaults();
    explicit JsonUserDefaults(QString filePath);

    const QString& filePath() const { return m_filePath; }

    std::optional<QString> string(const QString& key) const override { return m_values.string(key); }
    std::optional<bool> boolean(const QString& key) const override { return m_values.boolean(key); }
    std::optional<QStringList> stringList(const QString& key) const override { return m_values.stringList(key); }
    void setString(const QString& key, const QString& value) override;
    void setBoolean(const QString& key, bool value) override;
    void setStringList(const QString& key, const QStringList& value) override;
    void remove(const QString& key) override;
    void setChangeObserver(std::function<void(const QString& key)> observer) override;

private:
    void load();
    void keepAside(const QString& problem);
    void changed(const QString& key);
    void save();

    QString m_filePath;
    TypedJsonObject m_values;
    std::function<void(const QString&)> m_observer;
    // Set when a broken file could not be moved away: it is never overwritten then.
    bool m_fileProtected = false;
};

} // namespace quorvel
