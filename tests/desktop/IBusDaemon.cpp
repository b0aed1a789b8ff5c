#include "IBusDaemon.h"

#include "DesktopSupport.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace quorvel::test {

namespace {

const QString ConnectionName = QStringLiteral("ibus-daemon");

QDBusConnection ibusBus()
{
    QDBusConnection bus(ConnectionName);
    if (!bus.isConnected())
        bus = QDBusConnection::connectToBus(qEnvironmentVariable("IBUS_ADDRESS"), ConnectionName);
    return bus;
}

} // namespace

QString IBusDaemon::currentInputContext()
{
    QDBusInterface ibus(QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
        QStringLiteral("org.freedesktop.IBus"), ibusBus());
    const QDBusReply<QDBusObjectPath> reply = ibus.call(QStringLiteral("CurrentInputContext"));
    return reply.isValid() ? reply.value().path() : QString();
}

bool IBusDaemon::waitForNewInputContext(const QString& previous, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            const QString current = currentInputContext();
            return !current.isEmpty() && current != QStringLiteral("/") && current != previous;
        },
        timeout);
}

QStringList IBusDaemon::busNames()
{
    QDBusInterface bus(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), ibusBus());
    const QDBusReply<QStringList> reply = bus.call(QStringLiteral("ListNames"));
    return reply.isValid() ? reply.value() : QStringList();
}

bool IBusDaemon::selectEngine(const QString& name)
{
    // Its exit code is not the answer: after switching, the tool hands the engine's layout to
    // setxkbmap, which fails for "default" (keep the user's layout), and it exits with 1.
    runTool(QStringLiteral("ibus"), { QStringLiteral("engine"), name });
    const ToolResult current = runTool(QStringLiteral("ibus"), { QStringLiteral("engine") });
    return QString::fromUtf8(current.output).trimmed() == name;
}

} // namespace quorvel::test
