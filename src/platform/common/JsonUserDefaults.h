#pragma once

#include "JsonObjectDefaults.h"

namespace quorvel {

// The preference store kept in one JSON object file, read once when made and rewritten whole
// and atomically on every change. Its folder is created when writing, never when reading. A
// file that cannot be read as a JSON object is renamed aside, keeping its contents, and the
// store starts empty; a write that fails is logged and the value stays in memory.
class JsonUserDefaults final : public JsonObjectDefaults {
public:
    // $XDG_CONFIG_HOME/Quorvel/preferences.json
    static QString defaultFilePath();

    JsonUserDefaults();
    explicit JsonUserDefaults(QString filePath);

    const QString& filePath() const { return m_filePath; }

private:
    void stored(const QString& key) override;
    void load();
    void keepAside(const QString& problem);
    void save();

    QString m_filePath;
    // Set when a broken file could not be moved away: it is never overwritten then.
    bool m_fileProtected = false;
};

} // namespace quorvel
