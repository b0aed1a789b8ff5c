#include "PrivateIBus.h"

#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <ibus.h>

namespace quorvel::test {

namespace {
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}
} // namespace

PrivateIBus::PrivateIBus()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QDir dir(m_dir.path());
    for (const char* folder : { "home", "config", "cache", "components", "runtime" })
        dir.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray addressFile = dir.filePath(QStringLiteral("ibus-address")).toUtf8();
    // Ours and the daemon's: the daemon writes its address there, libibus reads it there.
    qputenv("IBUS_ADDRESS_FILE", addressFile);
    qunsetenv("IBUS_ADDRESS");

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    m_environment.insert(QStringLiteral("IBUS_COMPONENT_PATH"), dir.filePath(QStringLiteral("components")));
    m_environment.insert(QStringLiteral("IBUS_ADDRESS_FILE"), QString::fromUtf8(addressFile));
    m_environment.remove(QStringLiteral("IBUS_ADDRESS"));
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    startSessionBus();
}

PrivateIBus::~PrivateIBus()
{
    endProcess(m_daemon);
    endProcess(m_sessionBus);
}

bool PrivateIBus::startSessionBus()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        m_error = QStringLiteral("dbus-daemon is missing (run scripts/setup)");
        return false;
    }
    // A session bus that starts no service by activation (ibus-daemon asks for its portal),
    // so that every process of the test's session is one it started and ends itself.
    const QString config = QDir(m_dir.path()).filePath(QStringLiteral("session-bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
            < 0) {
        m_error = QStringLiteral("could not write the session bus's configuration");
        return false;
    }
    file.close();
    m_sessionBus.setProcessEnvironment(m_environment);
    m_sessionBus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--nosyslog"),
            QStringLiteral("--print-address=1") });
    QByteArray address;
    waitUntil([&] {
        address += m_sessionBus.readAllStandardOutput();
        return address.contains('\n') || m_sessionBus.state() == QProcess::NotRunning;
    });
    address = address.trimmed();
    if (address.isEmpty()) {
        m_error = QStringLiteral("the private session bus did not start");
        return false;
    }
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));
    return true;
}

bool PrivateIBus::startDaemon()
{
    if (!m_error.isEmpty())
        return false;
    if (isDaemonRunning())
        return true;
    m_daemon.setProcessEnvironment(m_environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    m_daemon.start(QStringLiteral("ibus-daemon"),
        { QStringLiteral("--panel=disable"), QStringLiteral("--config=disable"),
            QStringLiteral("--emoji-extension=disable"), QStringLiteral("--cache=none") });
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("ibus-daemon did not start (run scripts/setup)");
        return false;
    }
    return waitUntil([this] { return !daemonAddress().isEmpty() || !isDaemonRunning(); }) && isDaemonRunning();
}

void PrivateIBus::stopDaemon()
{
    endProcess(m_daemon);
}

QByteArray PrivateIBus::daemonAddress() const
{
    // libibus checks the process id written beside the address, so a dead daemon's is empty.
    const gchar* address = ibus_get_address();
    return address ? QByteArray(address) : QByteArray();
}

} // namespace quorvel::test
