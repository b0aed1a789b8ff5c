#include "UserFileWatcher.h"

#include "data/DataFiles.h"

#include <QFileInfo>

namespace quorvel {

UserFileWatcher::UserFileWatcher(const QString& path, QObject* parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &UserFileWatcher::settled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &UserFileWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &UserFileWatcher::changed);
    setPath(path);
}

void UserFileWatcher::setPath(const QString& path)
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
    m_quiet.stop();
    rewatch();
}

void UserFileWatcher::rewatch()
{
    const QFileInfo file(m_path);
    const QString folder = file.absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    // A watch stays with the file it was put on: one renamed over it is a new file to watch.
    const files::FileStamp stamp = files::stampOf(m_path);
    const bool watched = m_watcher.files().contains(m_path);
    if (watched && (!stamp.exists || stamp.inode != m_watchedInode))
        m_watcher.removePath(m_path);
    if (stamp.exists && (!watched || stamp.inode != m_watchedInode)) {
        m_watcher.addPath(m_path);
        m_watchedInode = stamp.inode;
    }
}

void UserFileWatcher::changed()
{
    rewatch();
    m_quiet.start(QuietPeriod);
}

void UserFileWatcher::checkAgainAfter(std::chrono::milliseconds delay)
{
    m_quiet.start(delay);
}

} // namespace quorvel
