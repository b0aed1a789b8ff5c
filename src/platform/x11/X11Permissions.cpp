#include "X11Permissions.h"

#include "XConnection.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace quorvel::x11 {

namespace {
const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int BusTimeoutMs = 1000;

// The desktops' own accessibility settings, tried in order; the help page otherwise.
struct SettingsProgram {
    const char* program;
    QStringList arguments;
};
const SettingsProgram AccessibilitySettings[] = {
    { "gnome-control-center", { QStringLiteral("universal-access") } },
    { "systemsettings", { QStringLiteral("kcm_access") } },
    { "xfce4-accessibility-settings", {} },
    { "mate-at-properties", {} },
};
const QUrl AccessibilityHelp(QStringLiteral("https://help.gnome.org/users/gnome-help/stable/a11y.html"));

void openFirstSettings(const QUrl& fallback)
{
    for (const SettingsProgram& settings : AccessibilitySettings) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(settings.program));
        if (!path.isEmpty() && QProcess::startDetached(path, settings.arguments))
            return;
    }
    QDesktopServices::openUrl(fallback);
}
} // namespace

X11Permissions::X11Permissions(XConnection& connection)
    : m_connection(connection)
{
}

bool X11Permissions::offersKeyboardHook()
{
    return !m_connection.isLost() && m_connection.hasXInput22() && m_connection.hasXTest();
}

bool X11Permissions::hasAccessibility()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(BusService, BusPath, PropertiesInterface, QStringLiteral("Get"));
    call << StatusInterface << QStringLiteral("IsEnabled");
    const QDBusReply<QDBusVariant> reply = bus.call(call, QDBus::Block, BusTimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
}

void X11Permissions::requestAccessibility()
{
    setAccessibilityEnabled(true);
}

bool X11Permissions::setAccessibilityEnabled(bool enabled)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Asking for the address starts the accessibility bus when it does not run yet.
    QDBusMessage address
        = QDBusMessage::createMethodCall(BusService, BusPath, BusService, QStringLiteral("GetAddress"));
    bus.call(address, QDBus::Block, BusTimeoutMs);
    QDBusMessage call = QDBusMessage::createMethodCall(BusService, BusPath, PropertiesInterface, QStringLiteral("Set"));
    call << StatusInterface << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(enabled));
    const QDBusMessage reply = bus.call(call, QDBus::Block, BusTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void X11Permissions::openAccessibilitySettings()
{
    openFirstSettings(AccessibilityHelp);
}

} // namespace quorvel::x11
