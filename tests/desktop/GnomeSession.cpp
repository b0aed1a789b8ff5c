#include "GnomeSession.h"

#include "support/Wait.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QUuid>

namespace quorvel::test {

namespace {

const QString ShellService = QStringLiteral("org.gnome.Shell");

QVariantList call(QDBusInterface& interface, const QString& method, const QVariantList& arguments = {})
{
    interface.setTimeout(10000);
    const QDBusMessage reply = interface.callWithArgumentList(QDBus::Block, method, arguments);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QVariantList();
}

// Eval gives a JSON value as text; a string comes back quoted.
QString evalString(const QString& script)
{
    const std::optional<QString> json = GnomeShell::eval(script);
    if (!json)
        return {};
    const QJsonArray wrapped
        = QJsonDocument::fromJson((QStringLiteral("[") + *json + QStringLiteral("]")).toUtf8()).array();
    return wrapped.isEmpty() ? QString() : wrapped.first().toString();
}

} // namespace

std::optional<QString> GnomeShell::eval(const QString& script)
{
    QDBusInterface shell(ShellService, QStringLiteral("/org/gnome/Shell"), ShellService, QDBusConnection::sessionBus());
    const QVariantList reply = call(shell, QStringLiteral("Eval"), { script });
    if (reply.size() != 2 || !reply[0].toBool())
        return std::nullopt;
    return reply[1].toString();
}

QString GnomeShell::focusedWindowTitle()
{
    return evalString(QStringLiteral("global.display.focus_window ? global.display.focus_window.get_title() : ''"));
}

bool GnomeShell::waitForFocusedWindow(const QString& title, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return focusedWindowTitle() == title; }, timeout);
}

QString GnomeShell::currentInputSource()
{
    return evalString(QStringLiteral("imports.ui.status.keyboard.getInputSourceManager().currentSource?.id ?? ''"));
}

bool GnomeShell::activateInputSource(const QString& id)
{
    // The id is ours (a test's constant), so quoting it as JSON is enough.
    const QString quoted
        = QString::fromUtf8(QJsonDocument(QJsonArray { id }).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    const std::optional<QString> found
        = eval(QStringLiteral("(() => { const m = imports.ui.status.keyboard.getInputSourceManager();"
                              " const s = Object.values(m.inputSources).find(s => s.id === %1);"
                              " if (!s) return false; s.activate(true); return true; })()")
                   .arg(quoted));
    return found == QStringLiteral("true") && waitUntil([&] { return currentInputSource() == id; }, 5s);
}

bool GnomeShell::candidatesShown()
{
    return eval(QStringLiteral("imports.misc.ibusManager.getIBusManager()._candidatePopup.visible"))
        == QStringLiteral("true");
}

bool GnomeShell::screenshot(const QString& path)
{
    QDBusInterface screenshot(QStringLiteral("org.gnome.Shell.Screenshot"),
        QStringLiteral("/org/gnome/Shell/Screenshot"), QStringLiteral("org.gnome.Shell.Screenshot"),
        QDBusConnection::sessionBus());
    const QVariantList reply = call(screenshot, QStringLiteral("Screenshot"), { false, false, path });
    return reply.size() == 2 && reply[0].toBool();
}

namespace {

const QString RemoteDesktopService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString SessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
constexpr quint32 ShiftKeysym = 0xffe1;

// The virtual keyboard presses the key that carries the keysym, but not always the Shift its
// level needs (zenity then gets ';' for ':'): for the US layout's shifted characters the
// Shift is held here. The shell hands each key to the input method and on to the client
// later, yet sends the client the modifiers of the moment: Shift is held well past its key,
// or a busy machine delivers a ':' as ';'.
bool needsShift(char32_t codePoint)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    return (codePoint >= 'A' && codePoint <= 'Z') || (codePoint < 0x80 && shifted.contains(QChar(codePoint)));
}

std::optional<quint32> keysymNamed(const QString& name)
{
    static const QHash<QString, quint32> named { { QStringLiteral("Return"), 0xff0d },
        { QStringLiteral("Tab"), 0xff09 }, { QStringLiteral("Escape"), 0xff1b },
        { QStringLiteral("BackSpace"), 0xff08 }, { QStringLiteral("Left"), 0xff51 }, { QStringLiteral("Up"), 0xff52 },
        { QStringLiteral("Right"), 0xff53 }, { QStringLiteral("Down"), 0xff54 },
        { QStringLiteral("shift"), ShiftKeysym }, { QStringLiteral("ctrl"), 0xffe3 }, { QStringLiteral("alt"), 0xffe9 },
        { QStringLiteral("space"), 0x20 }, { QStringLiteral("super"), 0xffeb }, { QStringLiteral("period"), 0x2e } };
    if (const auto found = named.constFind(name); found != named.constEnd())
        return *found;
    if (name.size() == 1)
        return keysymForCharacter(name.at(0).unicode());
    return std::nullopt;
}

void pause(std::chrono::milliseconds duration)
{
    waitUntil([] { return false; }, duration);
}

} // namespace

RemoteKeyboard::RemoteKeyboard()
    : m_connection(QStringLiteral("remote-keyboard-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connection);
    QDBusInterface remoteDesktop(
        RemoteDesktopService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), RemoteDesktopService, bus);
    const QVariantList created = call(remoteDesktop, QStringLiteral("CreateSession"));
    if (created.isEmpty())
        return;
    const QString session = created[0].value<QDBusObjectPath>().path();
    QDBusInterface start(RemoteDesktopService, session, SessionInterface, bus);
    if (call(start, QStringLiteral("Start")).isEmpty() && start.lastError().isValid())
        return;
    m_session = session;
    // The first event through a new virtual keyboard can be lost: a Shift tap goes first.
    sendKeysym(ShiftKeysym, true);
    sendKeysym(ShiftKeysym, false);
    pause(300ms);
}

RemoteKeyboard::~RemoteKeyboard()
{
    if (!m_session.isEmpty()) {
        QDBusInterface session(RemoteDesktopService, m_session, SessionInterface, QDBusConnection(m_connection));
        call(session, QStringLiteral("Stop"));
    }
    QDBusConnection::disconnectFromBus(m_connection);
}

bool RemoteKeyboard::sendKeysym(quint32 keysym, bool pressed)
{
    QDBusInterface session(RemoteDesktopService, m_session, SessionInterface, QDBusConnection(m_connection));
    session.setTimeout(5000);
    const QDBusMessage reply = session.call(QDBus::Block, QStringLiteral("NotifyKeyboardKeysym"), keysym, pressed);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool RemoteKeyboard::send(const std::vector<KeyStep>& steps)
{
    if (!isReady())
        return false;
    for (const KeyStep& step : steps) {
        if (!(step.kind == KeyStep::Kind::Text ? typeText(step.what) : pressKeys(step.what)))
            return false;
    }
    return true;
}

bool RemoteKeyboard::typeText(const QString& text)
{
    for (const char32_t codePoint : text.toUcs4()) {
        const std::vector<quint32> modifiers
            = needsShift(codePoint) ? std::vector<quint32> { ShiftKeysym } : std::vector<quint32> {};
        if (!strike(modifiers, keysymForCharacter(codePoint)))
            return false;
    }
    return true;
}

bool RemoteKeyboard::pressKeys(const QString& keys)
{
    for (const QString& combination : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        std::vector<quint32> keysyms;
        for (const QString& name : combination.split(QLatin1Char('+'))) {
            const std::optional<quint32> keysym = keysymNamed(name);
            if (!keysym)
                return false;
            keysyms.push_back(*keysym);
        }
        const quint32 key = keysyms.back();
        keysyms.pop_back();
        if (!strike(keysyms, key))
            return false;
    }
    return true;
}

bool RemoteKeyboard::strike(const std::vector<quint32>& modifiers, quint32 key)
{
    bool sent = true;
    for (const quint32 modifier : modifiers)
        sent = sendKeysym(modifier, true) && sent;
    if (!modifiers.empty())
        pause(30ms);
    sent = sendKeysym(key, true) && sendKeysym(key, false) && sent;
    if (!modifiers.empty())
        pause(200ms);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        sent = sendKeysym(*it, false) && sent;
    pause(30ms);
    return sent;
}

} // namespace quorvel::test
