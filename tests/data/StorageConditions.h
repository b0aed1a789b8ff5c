#pragma once

// Real conditions a save must survive, made on the test's own folders: a full disk (a small
// file system of the test's own, in a mount namespace of the test's thread) and folders an
// ordinary user may not read or write (root passes every permission check, so while the
// check runs the process acts as an ordinary user). Each says why it cannot be made here,
// so that a test can skip instead of failing on a machine that does not allow it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvel::test {

inline QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A folder that is a tmpfs of 64 KB of its own, filled by fill(). The mount is seen by this
// thread only, and goes when the object does.
class FullDisk {
public:
    explicit FullDisk(QString folder)
        : m_folder(std::move(folder))
    {
        QDir().mkpath(m_folder);
        static const std::optional<QString> namespaceError = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::optional(QStringLiteral("cannot make a mount namespace: ") + systemText(errno));
            // Nothing mounted here reaches the rest of the machine.
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::optional(QStringLiteral("cannot make mounts private: ") + systemText(errno));
            return std::optional<QString>();
        }();
        if (namespaceError) {
            m_unavailable = namespaceError;
            return;
        }
        if (::mount(
                "tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777")
            != 0) {
            m_unavailable = QStringLiteral("cannot mount a tmpfs: ") + systemText(errno);
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::optional<QString>& unavailable() const { return m_unavailable; }

    // Writes a file of zeros until the file system has no byte left.
    void fill() const
    {
        const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".filler")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const QByteArray block(512, '\0');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) { }
        char byte = 0;
        while (::write(fd, &byte, 1) > 0) { }
        ::close(fd);
    }

private:
    QString m_folder;
    bool m_mounted = false;
    std::optional<QString> m_unavailable;
};

// While it lives, files are opened with an ordinary user's rights. Run as root, the process
// becomes (in its effective ids) the user 65534, who is made the owner of `tree`; run as an
// ordinary user, it already is one. setMode changes a mode for the object's lifetime.
class OrdinaryUser {
public:
    static constexpr uid_t kUser = 65534;
    static constexpr gid_t kGroup = 65534;

    explicit OrdinaryUser(const QString& tree)
    {
        if (::geteuid() != 0)
            return;
        s_failed = false;
        ::nftw(QFile::encodeName(tree).constData(), &OrdinaryUser::chownEntry, 32, FTW_PHYS);
        if (s_failed || ::setegid(kGroup) != 0) {
            m_unavailable = QStringLiteral("cannot hand the test's folder to an ordinary user");
            return;
        }
        if (::seteuid(kUser) != 0) {
            ::setegid(0);
            m_unavailable = QStringLiteral("cannot act as an ordinary user: ") + systemText(errno);
            return;
        }
        m_switched = true;
    }
    ~OrdinaryUser()
    {
        for (auto it = m_modes.crbegin(); it != m_modes.crend(); ++it)
            ::chmod(QFile::encodeName(it->first).constData(), it->second);
        if (m_switched) {
            ::seteuid(0);
            ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    const std::optional<QString>& unavailable() const { return m_unavailable; }

    void setMode(const QString& path, mode_t mode)
    {
        struct stat info { };
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            m_modes.append({ path, info.st_mode & 07777 });
        ::chmod(QFile::encodeName(path).constData(), mode);
    }

private:
    static int chownEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        if (::lchown(path, kUser, kGroup) != 0)
            s_failed = true;
        return 0;
    }

    static inline bool s_failed = false;
    bool m_switched = false;
    std::optional<QString> m_unavailable;
    QList<std::pair<QString, mode_t>> m_modes;
};

} // namespace quorvel::test
