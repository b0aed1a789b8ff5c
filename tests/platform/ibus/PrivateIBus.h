#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace quorvel::test {

// An ibus-daemon of the test's own on a session bus of its own, with a private home, so that
// neither the user's input method nor another test run is touched. The daemon knows no
// component but the ones registered at run time. Both processes are ended by their process
// ids. Made once per test program: libibus reads where the daemon's address is kept once
// per process, so this points it there before anything asks.
class PrivateIBus {
public:
    PrivateIBus();
    ~PrivateIBus();
    PrivateIBus(const PrivateIBus&) = delete;
    PrivateIBus& operator=(const PrivateIBus&) = delete;

    // Why the session could not be set up; empty when it is ready.
    const QString& error() const { return m_error; }

    // Starts the daemon and waits until it takes clients; true once it does.
    bool startDaemon();
    void stopDaemon();
    bool isDaemonRunning() const { return m_daemon.state() == QProcess::Running; }
    // The running daemon's address, read from its address file; empty when none runs.
    QByteArray daemonAddress() const;

private:
    bool startSessionBus();

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QProcess m_sessionBus;
    QProcess m_daemon;
    QString m_error;
};

} // namespace quorvel::test
