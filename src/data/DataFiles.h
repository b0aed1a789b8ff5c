#pragma once

#include "data/Result.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// File work shared by the store and the usage tracker.
namespace quorvel::files {

// The whole file, or the platform's description of why it could not be read.
Result<QByteArray> readAll(const QString& path);

enum class Folder { Create, MustExist };

enum class Sync {
    // Flushed to the disk before it replaces the old file: survives a power cut.
    Durable,
    // Replaces the old file in one step without waiting for the disk, for files rewritten
    // on every keystroke-driven event, where a wait on the disk would hold the keyboard.
    Fast,
};

// Creates the file's folder with its parents, then replaces the file in one step, so that
// no reader ever sees half of it.
Result<> writeAtomically(
    const QString& path, const QByteArray& bytes, Folder folder = Folder::Create, Sync sync = Sync::Durable);

// Renames a file that could not be read to "<name>.unreadable-<yyyyMMdd-HHmmss>" beside
// it, with a number added if that name is taken, so that replacing it loses nothing.
// Gives the new file name (without its folder).
Result<QString> keepAside(const QString& path, const QDateTime& localNow);

// One of the program's own data files. Once it has been found unreadable it is kept aside
// before the next write replaces it, with one log line that names the kept file.
class DataFile final {
public:
    DataFile(QString path, QString component, const Clock& clock, Sync sync = Sync::Durable);

    const QString& path() const { return m_path; }
    bool exists() const;
    Result<QByteArray> read() const { return readAll(m_path); }
    void setUnreadable() { m_unreadable = true; }
    Result<> write(const QByteArray& bytes);

private:
    QString m_path;
    QString m_component; // the log prefix, "[SnippetStore]"
    const Clock& m_clock;
    Sync m_sync;
    bool m_unreadable = false;
};

} // namespace quorvel::files
