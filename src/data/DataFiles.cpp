#include "DataFiles.h"

#include "base/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel::files {

Result<QByteArray> readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString());
    return bytes;
}

namespace {
// Written beside the target, then renamed over it: rename replaces a file in one step.
Result<> writeByRename(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return Result<>::failure(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Result<>::failure(file.errorString());
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Result<>::failure(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return Done {};
}

Result<> writeDurably(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result<>::failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return Result<>::failure(error);
    }
    if (!file.commit())
        return Result<>::failure(file.errorString());
    return Done {};
}
} // namespace

Result<> writeAtomically(const QString& path, const QByteArray& bytes, Folder folder, Sync sync)
{
    const QString folderPath = QFileInfo(path).absolutePath();
    if (folder == Folder::MustExist && !QFileInfo(folderPath).isDir())
        return Result<>::failure(
            QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folderPath)));
    if (!QDir().mkpath(folderPath))
        return Result<>::failure(
            QStringLiteral("could not create the folder %1").arg(QDir::toNativeSeparators(folderPath)));
    return sync == Sync::Durable ? writeDurably(path, bytes) : writeByRename(path, bytes);
}

Result<QString> keepAside(const QString& path, const QDateTime& localNow)
{
    const QFileInfo info(path);
    const QString base
        = info.fileName() + QStringLiteral(".unreadable-") + localNow.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int attempt = 2; QFileInfo::exists(info.dir().filePath(name)); ++attempt)
        name = base + QLatin1Char('-') + QString::number(attempt);
    QFile file(path);
    if (!file.rename(info.dir().filePath(name)))
        return Result<QString>::failure(file.errorString());
    return name;
}

DataFile::DataFile(QString path, QString component, const Clock& clock, Sync sync)
    : m_path(std::move(path))
    , m_component(std::move(component))
    , m_clock(clock)
    , m_sync(sync)
{
}

bool DataFile::exists() const
{
    return QFileInfo::exists(m_path);
}

Result<> DataFile::write(const QByteArray& bytes)
{
    if (m_unreadable && QFileInfo(m_path).exists()) {
        const Result<QString> kept = keepAside(m_path, m_clock.now().toTimeZone(m_clock.timeZone()));
        if (!kept)
            return Result<>::failure(QStringLiteral("could not move the unreadable file aside (%1)").arg(kept.error()));
        logLine(QStringLiteral("%1 Moved unreadable %2 aside to %3")
                    .arg(m_component, QFileInfo(m_path).fileName(), kept.value()));
    }
    m_unreadable = false;
    return writeAtomically(m_path, bytes, Folder::Create, m_sync);
}

} // namespace quorvel::files
