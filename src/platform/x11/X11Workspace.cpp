#include "X11Workspace.h"

#include "XConnection.h"
#include "platform/common/QtScreens.h"

#include <QDesktopServices>
#include <QMetaObject>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace quorvel::x11 {

namespace {
// Terminal emulators that ship no .desktop file saying so, by identifier or window class.
const QStringList KnownTerminals { QStringLiteral("lxterminal"), QStringLiteral("xterm"), QStringLiteral("uxterm"),
    QStringLiteral("org.gnome.Terminal"), QStringLiteral("gnome-terminal"), QStringLiteral("org.kde.konsole"),
    QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"),
    QStringLiteral("com.gexperts.Tilix"), QStringLiteral("terminator"), QStringLiteral("Alacritty"),
    QStringLiteral("kitty"), QStringLiteral("org.wezfurlong.wezterm"), QStringLiteral("com.mitchellh.ghostty"),
    QStringLiteral("foot"), QStringLiteral("URxvt"), QStringLiteral("st-256color"), QStringLiteral("sakura"),
    QStringLiteral("qterminal"), QStringLiteral("terminology"), QStringLiteral("Tilda"), QStringLiteral("Guake") };
} // namespace

X11Workspace::X11Workspace(XConnection& connection)
    : m_connection(connection)
{
    Display* display = connection.display();
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, connection.rootWindow(), &attributes);
    XSelectInput(display, connection.rootWindow(), attributes.your_event_mask | PropertyChangeMask);
    XFlush(display);
    m_handler = connection.addEventHandler([this](XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == m_connection.rootWindow())
            handlePropertyChange(event.xproperty.atom);
        // A window manager may leave the active window naming a window that is gone.
        else if ((event.type == DestroyNotify || event.type == UnmapNotify) && m_active
            && event.xany.window == m_active->window)
            handlePropertyChange(m_connection.atom("_NET_ACTIVE_WINDOW"));
    });
}

X11Workspace::~X11Workspace()
{
    m_connection.removeEventHandler(m_handler);
}

void X11Workspace::handlePropertyChange(unsigned long atom)
{
    if (atom != m_connection.atom("_NET_ACTIVE_WINDOW"))
        return;
    const std::optional<QString> before = m_activeIdentifier;
    const int64_t pidBefore = m_active ? m_active->application.processId : 0;
    refreshActiveWindow();
    const int64_t pidNow = m_active ? m_active->application.processId : 0;
    if (before != m_activeIdentifier || pidBefore != pidNow)
        notifyActivation();
}

void X11Workspace::notifyActivation()
{
    // Later, from the main loop: observers may call back into X while we read its events.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const auto observers = m_observers;
            for (const auto& [id, observer] : observers)
                if (m_observers.contains(id))
                    observer();
        },
        Qt::QueuedConnection);
}

void X11Workspace::refreshActiveWindow()
{
    m_activeKnown = true;
    const std::optional<WindowInfo> previous = m_active;
    const std::vector<unsigned long> active = windowList(m_connection.rootWindow(), "_NET_ACTIVE_WINDOW");
    m_active = active.empty() || active.front() == 0 ? std::nullopt : describe(active.front());
    if (m_active && (!previous || previous->window != m_active->window)) {
        XSelectInput(m_connection.display(), m_active->window, StructureNotifyMask);
        XFlush(m_connection.display());
    }
    m_activeIdentifier = m_active ? m_active->application.bundleIdentifier : std::nullopt;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication()
{
    if (!m_activeKnown)
        refreshActiveWindow();
    if (!m_active)
        return std::nullopt;
    return m_active->application;
}

int64_t X11Workspace::activeProcessId()
{
    if (!m_activeKnown)
        refreshActiveWindow();
    return m_active ? m_active->application.processId : 0;
}

bool X11Workspace::isTerminalInFront()
{
    const std::optional<RunningApplication> application = frontmostApplication();
    return application && application->isTerminal;
}

std::optional<Rect> X11Workspace::frontmostWindowFrame()
{
    const std::optional<Rect> pixels = activeWindowPixels();
    return pixels ? std::optional(QtScreens::fromDevicePixels(*pixels)) : std::nullopt;
}

std::optional<Rect> X11Workspace::activeWindowPixels()
{
    if (!m_activeKnown)
        refreshActiveWindow();
    if (!m_active)
        return std::nullopt;
    Display* display = m_connection.display();
    XConnection::ErrorTrap trap(m_connection);
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // The window may be gone by now: its requests then fail, and the trap keeps the error.
    const bool known = XGetGeometry(display, m_active->window, &root, &x, &y, &width, &height, &border, &depth)
        && XTranslateCoordinates(display, m_active->window, root, 0, 0, &x, &y, &child);
    if (!known || !trap.errors().empty() || width == 0 || height == 0)
        return std::nullopt;
    return Rect { double(x), double(y), double(width), double(height) };
}

bool X11Workspace::isTerminal(const WindowInfo& info)
{
    const QString identifier = info.application.bundleIdentifier.value_or(QString());
    if (const DesktopEntry* entry = m_entries.byId(identifier))
        if (entry->categories.contains(QStringLiteral("TerminalEmulator")))
            return true;
    return KnownTerminals.contains(identifier) || KnownTerminals.contains(info.wmClass)
        || KnownTerminals.contains(info.wmInstance);
}

std::optional<X11Workspace::WindowInfo> X11Workspace::describe(unsigned long window)
{
    const QByteArray wmClass = property(window, "WM_CLASS", XA_STRING);
    if (wmClass.isNull() && property(window, "_NET_WM_PID", XA_CARDINAL).isNull())
        return std::nullopt; // gone, or not a client window
    const QList<QByteArray> parts = wmClass.split('\0');
    WindowInfo info;
    info.window = window;
    info.wmInstance = parts.size() > 0 ? QString::fromLocal8Bit(parts.at(0)) : QString();
    info.wmClass = parts.size() > 1 ? QString::fromLocal8Bit(parts.at(1)) : QString();
    const QString gtkId = QString::fromUtf8(property(window, "_GTK_APPLICATION_ID", m_connection.atom("UTF8_STRING")));
    const QString identifier = m_entries.identifierFor(gtkId, info.wmInstance, info.wmClass);
    RunningApplication& application = info.application;
    if (!identifier.isEmpty())
        application.bundleIdentifier = identifier;
    const DesktopEntry* entry = m_entries.byId(identifier);
    if (entry && !entry->name.isEmpty())
        application.localizedName = entry->name;
    else if (!info.wmClass.isEmpty())
        application.localizedName = info.wmClass;
    application.icon = entry ? entry->icon : QString();
    const QByteArray pid = property(window, "_NET_WM_PID", XA_CARDINAL);
    if (pid.size() >= qsizetype(sizeof(long)))
        application.processId = *reinterpret_cast<const long*>(pid.constData());
    application.isRegular = isRegularWindow(window);
    application.isTerminal = isTerminal(info);
    application.isWebBrowser = entry && entry->isWebBrowser();
    return info;
}

bool X11Workspace::isRegularWindow(unsigned long window)
{
    const std::vector<unsigned long> types = windowList(window, "_NET_WM_WINDOW_TYPE");
    if (types.empty())
        return true;
    const unsigned long normal = m_connection.atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const unsigned long dialog = m_connection.atom("_NET_WM_WINDOW_TYPE_DIALOG");
    return std::any_of(
        types.begin(), types.end(), [&](unsigned long type) { return type == normal || type == dialog; });
}

QByteArray X11Workspace::property(unsigned long window, const char* name, unsigned long type, int* formatOut)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_connection.display(), window, m_connection.atom(name), 0, 1024, False, type,
        &actualType, &format, &count, &remaining, &data);
    QByteArray result;
    if (status == Success && data && actualType == type) {
        // Xlib hands 32-bit items back as longs.
        const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        result = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count) * itemSize);
    }
    if (data)
        XFree(data);
    if (formatOut)
        *formatOut = format;
    return result;
}

std::vector<unsigned long> X11Workspace::windowList(unsigned long window, const char* name)
{
    const bool isAtomList = qstrcmp(name, "_NET_WM_WINDOW_TYPE") == 0;
    const QByteArray data = property(window, name, isAtomList ? XA_ATOM : XA_WINDOW);
    std::vector<unsigned long> result(size_t(data.size()) / sizeof(long));
    std::copy_n(reinterpret_cast<const unsigned long*>(data.constData()), result.size(), result.begin());
    return result;
}

std::vector<RunningApplication> X11Workspace::runningApplications()
{
    std::vector<RunningApplication> result;
    for (unsigned long window : windowList(m_connection.rootWindow(), "_NET_CLIENT_LIST")) {
        std::optional<WindowInfo> info = describe(window);
        if (!info || !info->application.bundleIdentifier)
            continue;
        auto same = std::find_if(result.begin(), result.end(), [&](const RunningApplication& application) {
            return application.bundleIdentifier == info->application.bundleIdentifier;
        });
        if (same == result.end())
            result.push_back(info->application);
        else
            same->isRegular = same->isRegular || info->application.isRegular;
    }
    return result;
}

std::optional<InstalledApplication> X11Workspace::applicationForIdentifier(const QString& bundleIdentifier)
{
    return m_entries.application(bundleIdentifier);
}

bool X11Workspace::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

Workspace::ObserverId X11Workspace::addActivationObserver(std::function<void()> observer)
{
    const ObserverId id = m_nextObserver++;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void X11Workspace::removeActivationObserver(ObserverId id)
{
    m_observers.erase(id);
}

} // namespace quorvel::x11
