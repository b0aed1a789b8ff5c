#include "SingleInstance.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvel {

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(lockPath)
{
    // A held lock never goes stale by age; only a dead holder frees it.
    m_lock.setStaleLockTime(0);
}

std::unique_ptr<SingleInstance> SingleInstance::acquire(const QString& lockPath)
{
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    std::unique_ptr<SingleInstance> instance(new SingleInstance(lockPath));
    if (!instance->m_lock.tryLock(0))
        return nullptr;
    return instance;
}

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(lockNameFor(qEnvironmentVariable("DISPLAY")));
}

QString SingleInstance::lockNameFor(const QString& display)
{
    // ":0", ":1.0" and "host:10" become file-name-safe parts.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString part = display;
    part.replace(unsafe, QStringLiteral("_"));
    return QStringLiteral("quorvel-%1.lock").arg(part.isEmpty() ? QStringLiteral("default") : part);
}

} // namespace quorvel
