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

QString SingleInstance::canonicalDisplay(const QString& display)
{
    // [protocol/][host]:number[.screen], as Xlib reads it.
    static const QRegularExpression syntax(QStringLiteral("^(?:([A-Za-z0-9]+)/)?(.*):([0-9]+)(?:\\.[0-9]+)?$"));
    const QRegularExpressionMatch match = syntax.match(display);
    if (!match.hasMatch())
        return display;
    const QString protocol = match.captured(1);
    QString host = match.captured(2);
    // "localhost:1" stays apart: it goes over TCP, and an ssh-forwarded display sits there.
    if (protocol == u"unix" || protocol == u"local" || host == u"unix")
        host.clear();
    bool ok = false;
    const uint number = match.captured(3).toUInt(&ok);
    if (!ok)
        return display;
    return QStringLiteral("%1:%2").arg(host).arg(number);
}

QString SingleInstance::lockNameFor(const QString& display)
{
    // ":0" and "host:10" become file-name-safe parts.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString part = canonicalDisplay(display);
    part.replace(unsafe, QStringLiteral("_"));
    return QStringLiteral("quorvel-%1.lock").arg(part.isEmpty() ? QStringLiteral("default") : part);
}

} // namespace quorvel
