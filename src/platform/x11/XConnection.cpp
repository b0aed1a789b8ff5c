#include "XConnection.h"

#include "base/Log.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <mutex>

namespace quorvel::x11 {

void recordXError(Display* display, int errorCode, unsigned long serial);
void markXConnectionLost(Display* display);

namespace {
// Xlib's error handlers are process-wide; they find the connection by its display.
std::mutex registryMutex;
std::map<Display*, XConnection*>& registry()
{
    static std::map<Display*, XConnection*> connections;
    return connections;
}

XConnection* connectionOf(Display* display)
{
    std::lock_guard lock(registryMutex);
    auto it = registry().find(display);
    return it == registry().end() ? nullptr : it->second;
}

int onXError(Display* display, XErrorEvent* event)
{
    recordXError(display, event->error_code, event->serial);
    return 0;
}

int onXIOError(Display* display)
{
    markXConnectionLost(display);
    return 0;
}

void onXIOErrorExit(Display* display, void*)
{
    // Returning keeps the process alive; the connection is unusable from now on.
    markXConnectionLost(display);
}
} // namespace

void recordXError(Display* display, int errorCode, unsigned long serial)
{
    XConnection* connection = connectionOf(display);
    if (!connection)
        return;
    // A request made before a trap was set belongs to the trap around it, if any.
    XConnection::ErrorTrap* trap = connection->m_trap;
    while (trap && serial < trap->m_firstSerial)
        trap = trap->m_outer;
    if (!trap)
        return;
    ++trap->m_errors[errorCode];
    trap->m_failedSerials.insert(serial);
}

void markXConnectionLost(Display* display)
{
    XConnection* connection = connectionOf(display);
    if (!connection || connection->m_lost)
        return;
    connection->m_lost = true;
    logLine(QStringLiteral("[X11] Lost the connection to the X server"));
}

std::unique_ptr<XConnection> XConnection::open(QString* error)
{
    // The grab watchdog calls into the same display from its own thread.
    XInitThreads();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (error) {
            const QString name = qEnvironmentVariable("DISPLAY");
            *error = name.isEmpty() ? QStringLiteral("No X display: DISPLAY is not set")
                                    : QStringLiteral("Cannot open the X display \"%1\"").arg(name);
        }
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::XConnection(Display* display)
    : m_display(display)
    , m_root(DefaultRootWindow(display))
{
    {
        std::lock_guard lock(registryMutex);
        registry()[display] = this;
    }
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
    XSetIOErrorExitHandler(display, onXIOErrorExit, nullptr);
    queryExtensions();

    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatchPending(); });
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!m_lost && XEventsQueued(m_display, QueuedAlready) > 0)
                dispatchPending();
        });
}

XConnection::~XConnection()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (!m_lost)
        XCloseDisplay(m_display);
    std::lock_guard lock(registryMutex);
    registry().erase(m_display);
}

void XConnection::queryExtensions()
{
    int event = 0;
    int error = 0;
    int opcode = 0;
    if (XQueryExtension(m_display, "XInputExtension", &opcode, &event, &error)) {
        int major = 2;
        int minor = 2;
        if (XIQueryVersion(m_display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 2)))
            m_xinputOpcode = opcode;
    }
    int major = 0;
    int minor = 0;
    m_hasXTest = XTestQueryExtension(m_display, &event, &error, &major, &minor);
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (XkbQueryExtension(m_display, &opcode, &event, &error, &xkbMajor, &xkbMinor))
        m_xkbEventBase = event;
}

XConnection::HandlerId XConnection::addEventHandler(EventHandler handler)
{
    const HandlerId id = m_nextHandler++;
    m_handlers.emplace(id, std::move(handler));
    return id;
}

void XConnection::removeEventHandler(HandlerId id)
{
    m_handlers.erase(id);
}

void XConnection::dispatchPending()
{
    // A handler that makes a round trip may come back here through the main loop; the outer
    // call goes on reading the queue.
    if (m_dispatching || m_lost)
        return;
    m_dispatching = true;
    while (!m_lost && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        const bool cookie = event.type == GenericEvent && XGetEventData(m_display, &event.xcookie);
        // Copied: a handler may add or remove handlers.
        const auto handlers = m_handlers;
        for (const auto& [id, handler] : handlers)
            handler(event);
        if (cookie)
            XFreeEventData(m_display, &event.xcookie);
    }
    m_dispatching = false;
}

unsigned long XConnection::atom(const char* name)
{
    auto it = m_atoms.find(QByteArray(name));
    if (it != m_atoms.end())
        return it->second;
    const Atom value = XInternAtom(m_display, name, False);
    m_atoms.emplace(QByteArray(name), value);
    return value;
}

XConnection::ErrorTrap::ErrorTrap(XConnection& connection)
    : m_connection(connection)
    , m_outer(connection.m_trap)
    , m_firstSerial(NextRequest(connection.display()))
{
    // The errors of earlier requests are told apart by their serials: no need to wait for them here.
    connection.m_trap = this;
}

XConnection::ErrorTrap::~ErrorTrap()
{
    m_connection.syncIfAnythingSent();
    m_connection.m_trap = m_outer;
}

const std::map<int, int>& XConnection::ErrorTrap::errors()
{
    m_connection.syncIfAnythingSent();
    return m_errors;
}

// A round trip answers for every request sent before it; with none sent since the last
// answer there is nothing to wait for, and a trap's second sync costs nothing.
void XConnection::syncIfAnythingSent()
{
    if (m_lost || LastKnownRequestProcessed(m_display) + 1 == NextRequest(m_display))
        return;
    XSync(m_display, False);
}

const std::set<unsigned long>& XConnection::ErrorTrap::failedSerials()
{
    errors();
    return m_failedSerials;
}

} // namespace quorvel::x11
