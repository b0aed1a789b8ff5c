#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace quorvel {

// Tells when a file may have been changed from outside the program: an editor, a sync
// tool, another machine. It watches the file and its folder, since editors and sync tools
// replace a file by renaming another over it, which ends a watch on the file itself, and
// reports once the changes have been quiet for a moment, so that a file written in several
// steps is looked at when it is whole. Whether anything really changed is the caller's to
// find out: our own saves and the other files in the folder are reported too.
class UserFileWatcher final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds QuietPeriod { 200 };

    explicit UserFileWatcher(const QString& path, QObject* parent = nullptr);

    // Watches another file instead.
    void setPath(const QString& path);
    // Takes up what can be watched now: the folder, or the file, may have been made since.
    void rewatch();
    // Reports once more after the delay, unless a change comes first and restarts the wait.
    void checkAgainAfter(std::chrono::milliseconds delay);

signals:
    void settled();

private:
    void changed();

    QFileSystemWatcher m_watcher;
    QString m_path;
    quint64 m_watchedInode = 0;
    QTimer m_quiet;
};

} // namespace quorvel
