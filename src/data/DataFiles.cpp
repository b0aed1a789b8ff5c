#include "DataFiles.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::files {

namespace {
constexpr qint64 kChunk = 1024 * 1024;
// As many links as the system itself follows before it gives up (Linux: 40).
constexpr int kMaxLinkSteps = 40;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString isAFile(const QString& path)
{
    return QCoreApplication::translate("DataFiles", "%1 is a file, not a folder").arg(native(path));
}

// The path's own parent folder, without following links or cleaning "..".
QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Where the links at `path` lead: the path itself when it is no link or is missing.
Result<QByteArray> followLinks(const QByteArray& path)
{
    QByteArray current = path;
    for (int step = 0; step <= kMaxLinkSteps; ++step) {
        struct stat info { };
        if (::lstat(current.constData(), &info) != 0) {
            if (errno == ENOENT)
                return current; // a link to a file not made yet, or no file: written there
            return Result<QByteArray>::failure(QCoreApplication::translate("DataFiles", "cannot reach %1: %2")
                                                   .arg(native(QFile::decodeName(current)), systemError(errno)));
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0)
            return Result<QByteArray>::failure(QCoreApplication::translate("DataFiles", "cannot read the link %1: %2")
                                                   .arg(native(QFile::decodeName(current)), systemError(errno)));
        target.truncate(static_cast<qsizetype>(length));
        // A relative target counts from the link's folder; ".." is left for the system to resolve.
        current = target.startsWith('/') ? target : parentOf(current) + '/' + target;
    }
    return Result<QByteArray>::failure(QCoreApplication::translate("DataFiles", "cannot follow the link %1: %2")
                                           .arg(native(QFile::decodeName(path)), systemError(ELOOP)));
}

Result<> failureOf(int errorNumber)
{
    return Result<>::failure(systemError(errorNumber));
}

bool writeWhole(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Written to a new file beside the target, then renamed over it: rename replaces a file in
// one step. QSaveFile is not used: on a full disk it has been seen to report success for a
// short write and leave an empty file behind (Qt 6.4).
Result<> replaceFile(const QByteArray& target, const QByteArray& bytes, Sync sync)
{
    // New files get the permissions they had before this writer: QSaveFile's for durable
    // files, QTemporaryFile's for fast ones. A file that exists keeps its own.
    const mode_t newMode = sync == Sync::Durable ? 0666 : 0600;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 0xFFFFFF, 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Result<>::failure(QCoreApplication::translate("DataFiles", "cannot write in the folder %1: %2")
                                     .arg(native(QFile::decodeName(parentOf(target))), systemError(errno)));
    const auto abandon = [&temporary](int errorNumber, int openFd) {
        if (openFd >= 0)
            ::close(openFd);
        ::unlink(temporary.constData());
        return failureOf(errorNumber);
    };
    struct stat old { };
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    if (!writeWhole(fd, bytes))
        return abandon(errno, fd);
    if (sync == Sync::Durable && ::fsync(fd) != 0)
        return abandon(errno, fd);
    if (::close(fd) != 0)
        return abandon(errno, -1);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary.constData());
        return Result<>::failure(QCoreApplication::translate("DataFiles", "cannot replace %1: %2")
                                     .arg(native(QFile::decodeName(target)), systemError(errorNumber)));
    }
    if (sync == Sync::Durable) {
        // The rename itself reaches the disk with the folder; a folder that cannot be
        // flushed still holds the new file, so this is not an error.
        const int folder = ::open(parentOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return Done {};
}

// The first part of the path (counted from the root) that exists and is not a folder.
QString firstFileIn(const QString& absolutePath)
{
    QString prefix;
    for (const QString& part : absolutePath.split(u'/', Qt::SkipEmptyParts)) {
        prefix += u'/' + part;
        struct stat info { };
        if (::stat(QFile::encodeName(prefix).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            return prefix;
    }
    return absolutePath;
}

bool canAccess(const QByteArray& path, int mode)
{
    // The effective user's rights, as the system checks them when a file is opened.
    return ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}
} // namespace

QString lowerFirst(QString text)
{
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

QString systemError(int errorNumber)
{
    return lowerFirst(QString::fromLocal8Bit(std::strerror(errorNumber)));
}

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

Result<QByteArray> readAtMost(const QString& path, qint64 maxBytes)
{
    const auto tooLarge = [maxBytes] {
        return Result<QByteArray>::failure(
            QCoreApplication::translate("DataFiles", "the file is larger than %1").arg(sizeText(maxBytes)));
    };
    const auto unreadable = [](const QFile& file) {
        return Result<QByteArray>::failure(
            QCoreApplication::translate("DataFiles", "could not read the file (%1)").arg(file.errorString()));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file);
    QByteArray bytes;
    if (!file.isSequential()) {
        if (file.size() > maxBytes)
            return tooLarge();
        bytes.reserve(file.size());
    }
    while (true) {
        const QByteArray chunk = file.read(std::min<qint64>(kChunk, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return unreadable(file);
        if (chunk.isEmpty())
            return bytes;
        bytes += chunk;
        if (bytes.size() > maxBytes)
            return tooLarge();
    }
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kMB = 1024 * 1024;
    if (bytes >= kMB && bytes % kMB == 0)
        return QCoreApplication::translate("DataFiles", "%1 MB").arg(bytes / kMB);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QCoreApplication::translate("DataFiles", "%1 KB").arg(bytes / 1024);
    return bytes == 1 ? QCoreApplication::translate("DataFiles", "1 byte")
                      : QCoreApplication::translate("DataFiles", "%1 bytes").arg(bytes);
}

Result<QString> linkTarget(const QString& path)
{
    const Result<QByteArray> target = followLinks(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    if (!target)
        return Result<QString>::failureOf(target);
    return QFile::decodeName(target.value());
}

Result<> makeFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    struct stat info { };
    if (::stat(QFile::encodeName(absolute).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return Done {};
    const auto cannot = [&absolute](const QString& reason) {
        return Result<>::failure(QCoreApplication::translate("DataFiles", "the folder %1 cannot be created: %2")
                                     .arg(native(absolute), reason));
    };
    QString prefix;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        prefix += u'/' + part;
        const QByteArray name = QFile::encodeName(prefix);
        if (::mkdir(name.constData(), 0777) == 0)
            continue;
        const int errorNumber = errno;
        if (errorNumber == ENOTDIR)
            return cannot(isAFile(firstFileIn(prefix)));
        if (errorNumber != EEXIST)
            return cannot(systemError(errorNumber));
        if (::stat(name.constData(), &info) != 0)
            return cannot(systemError(errno)); // a link that leads nowhere, or in a loop
        if (!S_ISDIR(info.st_mode))
            return cannot(isAFile(prefix));
    }
    return Done {};
}

Result<> writeAtomically(const QString& path, const QByteArray& bytes, Folder folder, Sync sync)
{
    const QString folderPath = QFileInfo(path).absolutePath();
    if (folder == Folder::MustExist && !QFileInfo(folderPath).isDir())
        return Result<>::failure(
            QCoreApplication::translate("DataFiles", "the folder %1 does not exist").arg(native(folderPath)));
    if (folder == Folder::Create) {
        const Result<> made = makeFolder(folderPath);
        if (!made)
            return made;
    }
    const Result<QByteArray> target = followLinks(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    if (!target)
        return Result<>::failureOf(target);
    return replaceFile(target.value(), bytes, sync);
}

namespace {
QString freeAsideName(const QFileInfo& info, const QDateTime& localNow)
{
    const QString base
        = info.fileName() + QStringLiteral(".unreadable-") + localNow.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int attempt = 2;
         QFileInfo::exists(info.dir().filePath(name)) || QFileInfo(info.dir().filePath(name)).isSymLink(); ++attempt)
        name = base + QLatin1Char('-') + QString::number(attempt);
    return name;
}
} // namespace

Result<QString> keepAside(const QString& path, const QDateTime& localNow)
{
    const QFileInfo info(path);
    const QString name = freeAsideName(info, localNow);
    QFile file(path);
    if (!file.rename(info.dir().filePath(name)))
        return Result<QString>::failure(file.errorString());
    return name;
}

Result<QString> keepCopy(const QString& path, const QByteArray& bytes, const QDateTime& localNow)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QStringList earlier = folder.entryList({ info.fileName() + QStringLiteral(".unreadable-*") },
        QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : earlier) {
        const QString copy = folder.filePath(name);
        if (QFileInfo(copy).size() != bytes.size())
            continue;
        const Result<QByteArray> held = readAll(copy);
        if (held && held.value() == bytes)
            return name;
    }
    const QString name = freeAsideName(info, localNow);
    const Result<> written = writeAtomically(folder.filePath(name), bytes, Folder::MustExist, Sync::Durable);
    if (!written)
        return Result<QString>::failureOf(written);
    return name;
}

FileStamp stampOf(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    const auto nanoseconds = [](const timespec& time) { return qint64 { time.tv_sec } * 1'000'000'000 + time.tv_nsec; };
    return { true, quint64 { info.st_ino }, qint64 { info.st_size }, nanoseconds(info.st_mtim),
        nanoseconds(info.st_ctim) };
}

FolderAccess folderAccess(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray name = QFile::encodeName(absolute);
    struct stat info { };
    if (::stat(name.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            return { FolderAccess::CannotCreate, isAFile(absolute) };
        if (!canAccess(name, R_OK | X_OK))
            return { FolderAccess::Unreadable, systemError(errno) };
        if (!canAccess(name, W_OK))
            return { FolderAccess::ReadOnly, systemError(errno) };
        return {};
    }
    switch (const int errorNumber = errno) {
    case ENOENT:
        break;
    case ENOTDIR:
        return { FolderAccess::CannotCreate, isAFile(firstFileIn(absolute)) };
    case ELOOP:
        return { FolderAccess::CannotCreate, systemError(errorNumber) };
    default: // a folder on the way that may not be searched: what it holds is unknown
        return { FolderAccess::Unreadable, systemError(errorNumber) };
    }
    // Absent: the nearest folder that exists must let it be made.
    QString ancestor = absolute;
    while (true) {
        const QString parent = QFileInfo(ancestor).absolutePath();
        if (parent == ancestor)
            return {};
        ancestor = parent;
        const QByteArray parentName = QFile::encodeName(ancestor);
        if (::stat(parentName.constData(), &info) != 0) {
            if (errno == ENOENT)
                continue;
            return { FolderAccess::CannotCreate, systemError(errno) };
        }
        if (!S_ISDIR(info.st_mode))
            return { FolderAccess::CannotCreate, isAFile(ancestor) };
        if (!canAccess(parentName, W_OK | X_OK))
            return { FolderAccess::CannotCreate, systemError(errno) };
        return {};
    }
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

void DataFile::reportUnreadable(const QString& what, const QString& error)
{
    logLine(QStringLiteral("%1 Failed to load %2: %3").arg(m_component, what, error));
    m_unreadable = true;
}

Result<> DataFile::write(const QByteArray& bytes)
{
    if (m_unreadable && QFileInfo(m_path).exists()) {
        const Result<QString> kept = keepAside(m_path, m_clock.now().toTimeZone(m_clock.timeZone()));
        if (!kept)
            return Result<>::failure(
                QCoreApplication::translate("DataFiles", "could not move the unreadable file aside (%1)")
                    .arg(kept.error()));
        logLine(QStringLiteral("%1 Moved unreadable %2 aside to %3")
                    .arg(m_component, QFileInfo(m_path).fileName(), kept.value()));
    }
    m_unreadable = false;
    return writeAtomically(m_path, bytes, Folder::Create, m_sync);
}

} // namespace quorvel::files
