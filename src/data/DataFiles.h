#pragma once

#include "data/Result.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// File work shared by the store and the usage tracker. Errors are phrases fit to follow
// "Could not save: " or "Export failed: ", and name the real cause the system gave.
namespace quorvel::files {

// The whole file, or the platform's description of why it could not be read.
Result<QByteArray> readAll(const QString& path);

// The whole file when it holds at most maxBytes, else an error ("the file is larger than
// 50 MB"): a regular file's size is checked before anything is read, and a file whose size
// the system does not know (a pipe, a device) is read no further than one byte past the
// limit. Other errors read "could not read the file (No such file or directory)".
Result<QByteArray> readAtMost(const QString& path, qint64 maxBytes);

// "50 MB", "1 MB", "512 bytes": a size for a message.
QString sizeText(qint64 bytes);

enum class Folder { Create, MustExist };

enum class Sync {
    // Flushed to the disk before it replaces the old file: survives a power cut.
    Durable,
    // Replaces the old file in one step without waiting for the disk, for files rewritten
    // on every keystroke-driven event, where a wait on the disk would hold the keyboard.
    Fast,
};

// Creates the file's folder with its parents, then replaces the file in one step, so that
// no reader ever sees half of it. Every write, flush and close is checked: a full disk or a
// failing device is an error, never a file left empty. A path that is a symbolic link is
// written through to the file the link leads to, and the link stays; a link that leads
// nowhere in 40 steps (a loop) is an error.
Result<> writeAtomically(
    const QString& path, const QByteArray& bytes, Folder folder = Folder::Create, Sync sync = Sync::Durable);

// Where the links at the path lead (the path itself when it is no link, or is missing);
// an error for a link that leads nowhere in 40 steps.
Result<QString> linkTarget(const QString& path);

// Creates the folder with its parents; the error names the part that stood in the way.
Result<> makeFolder(const QString& folder);

// Renames a file that could not be read to "<name>.unreadable-<yyyyMMdd-HHmmss>" beside
// it, with a number added if that name is taken, so that replacing it loses nothing.
// Gives the new file name (without its folder).
Result<QString> keepAside(const QString& path, const QDateTime& localNow);

// Writes the bytes of a file that could not be decoded to a new file beside it, named as
// keepAside names it, leaving the file itself as it is. When an earlier copy holds the
// same bytes, gives that one's name and writes nothing.
Result<QString> keepCopy(const QString& path, const QByteArray& bytes, const QDateTime& localNow);

// What tells one version of a file from another without reading it: a file replaced by a
// rename is another inode, one written in place has another size or change time.
struct FileStamp {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file the path leads to (through links); exists is false when there is none.
FileStamp stampOf(const QString& path);

// What the program may do with its data folder.
struct FolderAccess {
    enum Kind {
        Usable, // there and readable and writable, or absent and can be created
        ReadOnly, // its files can be read, but nothing can be written there
        Unreadable, // whether it holds any file cannot be known
        CannotCreate, // absent, and it cannot be made
    };
    Kind kind = Usable;
    QString reason; // the cause, for any kind but Usable: "permission denied"
};
FolderAccess folderAccess(const QString& folder);

// One of the program's own data files. Once it has been found unreadable it is kept aside
// before the next write replaces it, with one log line that names the kept file.
class DataFile final {
public:
    DataFile(QString path, QString component, const Clock& clock, Sync sync = Sync::Durable);

    const QString& path() const { return m_path; }
    bool exists() const;
    Result<QByteArray> read() const { return readAll(m_path); }
    Result<> write(const QByteArray& bytes);

    // Reads and decodes the file; nothing when there is none. One that cannot be read or
    // decoded gives nothing either: it is logged ("Failed to load <what>: ...") and kept
    // aside before the next write.
    template <typename T> std::optional<T> load(Result<T> (*decode)(const QByteArray&), const QString& what)
    {
        if (!exists())
            return std::nullopt;
        Result<T> decoded = read().andThen(decode);
        if (!decoded) {
            reportUnreadable(what, decoded.error());
            return std::nullopt;
        }
        return std::move(decoded.value());
    }

private:
    void reportUnreadable(const QString& what, const QString& error);

    QString m_path;
    QString m_component; // the log prefix, "[SnippetStore]"
    const Clock& m_clock;
    Sync m_sync;
    bool m_unreadable = false;
};

// The system's text for an error number, starting lower-case: "no space left on device".
QString systemError(int errorNumber);
// The text with its first letter lower-case, so that it reads on after a colon, unless the
// second is a capital too ("I/O error").
QString lowerFirst(QString text);

} // namespace quorvel::files
