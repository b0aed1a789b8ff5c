#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace quorvel {

// One Quorvel per user and display: the first holds a lock file in the user's runtime
// folder while it runs; a second finds it taken. A lock left by a process that died is
// taken over. Every spelling of one display ("unix:1", ":1.0", ":1") shares one lock.
class SingleInstance final {
public:
    // The lock for this session, or null when another live process holds it.
    static std::unique_ptr<SingleInstance> acquire(const QString& lockPath = defaultLockPath());
    // "<runtime folder>/quorvel-<display>.lock", the display from DISPLAY (or "default").
    static QString defaultLockPath();
    static QString lockNameFor(const QString& display);
    // "host:number" for an X display name: a local connection has no host, and the screen
    // is left out, since all screens of a server share its keyboard. A name that does not
    // parse is kept as it is.
    static QString canonicalDisplay(const QString& display);

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

private:
    explicit SingleInstance(const QString& lockPath);

    QLockFile m_lock;
};

} // namespace quorvel
