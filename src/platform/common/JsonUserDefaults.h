#pragma once

#include "BackgroundFileWriter.h"
#include "JsonObjectDefaults.h"

namespace quorvel {

// The preference store kept in one JSON object file, read once when made and rewritten whole
// and atomically after every change. The values are read from memory, so a change reads back
// at once; the file is written on a thread of its own, as a wait on the disk would hold the
// keyboard, and every write asked is finished before the store goes. Its folder is created
// when writing, never when reading. A file that cannot be read as a JSON object is renamed
// aside, keeping its contents, and the store starts empty; a write that fails is logged and
// the value stays in memory.
class JsonUserDefaults final : public JsonObjectDefaults {
public:
    // $XDG_CONFIG_HOME/Quorvel/preferences.json
    static QString defaultFilePath();

    JsonUserDefaults();
    explicit JsonUserDefaults(QString filePath);

    const QString& filePath() const { return m_filePath; }
    // Returns once every change so far is in the file (or its failure logged).
    void flush() { m_writer.flush(); }

private:
    void stored(const QString& key) override;
    void load();
    void keepAside(const QString& problem);
    void save();

    QString m_filePath;
    BackgroundFileWriter m_writer;
    // Set when a broken file could not be moved away: it is never overwritten then.
    bool m_fileProtected = false;
};

} // namespace quorvel
