#include "DesktopSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

namespace quorvel::test {

void spin(std::chrono::milliseconds duration)
{
    waitUntil([] { return false; }, duration);
}

ToolResult runTool(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return {};
    const bool done = waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeout);
    if (!done) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput() };
}

Application::Application(const QString& program, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, arguments);
    m_process.waitForStarted(5000);
}

Application::~Application()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    const qint64 id = m_process.processId();
    if (id > 0)
        ::kill(static_cast<pid_t>(id), SIGCONT); // a stopped one cannot end otherwise
    // Asked first, so that an application with helper processes (a browser) ends them too.
    m_process.terminate();
    if (m_process.waitForFinished(3000))
        return;
    m_process.kill();
    m_process.waitForFinished(3000);
}

std::optional<QByteArray> Application::finish(std::chrono::milliseconds timeout)
{
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, timeout))
        return std::nullopt;
    return m_process.readAllStandardOutput();
}

// Looked up through a connection of our own rather than with xdotool's search, which ends on
// the first window that goes away while it walks the tree (as a starting browser's do).
QString Application::waitForWindow(const QString& title, std::chrono::milliseconds timeout)
{
    const XView view;
    unsigned long window = 0;
    waitUntil(
        [&] {
            window = view.windowNamed(title);
            return window != 0;
        },
        timeout);
    return window ? QString::number(window) : QString();
}

bool Application::activate(const QString& window)
{
    return runTool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window })
               .exitCode
        == 0;
}

std::optional<QString> printedLine(Application& application)
{
    const std::optional<QByteArray> output = application.finish();
    if (!output)
        return std::nullopt;
    return QString::fromUtf8(output->endsWith('\n') ? output->chopped(1) : *output);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray clipboardData(const QString& type)
{
    return runTool(QStringLiteral("xclip"),
        { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type })
        .output;
}

quint32 keysymForCharacter(char32_t codePoint)
{
    // Latin-1 keysyms are the code points themselves; the rest sit in the Unicode range.
    const bool latin1 = (codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff);
    return latin1 ? quint32(codePoint) : 0x01000000u | quint32(codePoint);
}

namespace {

// Where the symbol already sits, or else a key with no symbol at any level, from the top of
// the range, so that the low spare key xdotool picks for its own binding stays free. The
// mapping is read afresh each time: Xlib's copy does not see our own changes.
struct KeyFor {
    bool present = false;
    std::optional<KeyCode> spare;
};
KeyFor keyFor(Display* display, KeySym symbol)
{
    int low = 0, high = 0, perKey = 0;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(low), high - low + 1, &perKey);
    KeyFor found;
    if (!map)
        return found;
    for (int code = high; code >= low && !found.present; --code) {
        const KeySym* symbols = map + (code - low) * perKey;
        found.present = std::find(symbols, symbols + perKey, symbol) != symbols + perKey;
        if (!found.spare && std::all_of(symbols, symbols + perKey, [](KeySym s) { return s == NoSymbol; }))
            found.spare = KeyCode(code);
    }
    XFree(map);
    return found;
}
} // namespace

bool bindCharacters(const QString& characters)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool bound = true;
    for (const char32_t codePoint : characters.toUcs4()) {
        const KeySym symbol = keysymForCharacter(codePoint);
        const KeyFor key = keyFor(display, symbol);
        if (key.present)
            continue;
        if (!key.spare) {
            bound = false;
            break;
        }
        // Both levels, so that a held Shift types the same character.
        KeySym levels[] = { symbol, symbol };
        XChangeKeyboardMapping(display, *key.spare, 2, levels, 1);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return bound;
}

bool setKeyboardLayout(const QString& layout, const QString& boundCharacters)
{
    return runTool(QStringLiteral("setxkbmap"), { layout }).exitCode == 0 && bindCharacters(boundCharacters);
}

bool typeText(const QString& text)
{
    return runTool(QStringLiteral("xdotool"),
               { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text })
               .exitCode
        == 0;
}

bool pressKeys(const QString& keys)
{
    QStringList arguments { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30") };
    arguments << keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}

// xdotool runs a script line by line; on the command line, "type" would take every later
// argument as more text.
bool sendKeys(const std::vector<KeyStep>& steps, std::chrono::milliseconds perKey)
{
    QTemporaryFile script;
    if (!script.open())
        return false;
    for (const KeyStep& step : steps) {
        QString what = step.what;
        // Single-quoted, as the script's words are read the shell's way.
        what.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        const char* command = step.kind == KeyStep::Kind::Text ? "type" : "key";
        const QString quoted = step.kind == KeyStep::Kind::Text ? QLatin1Char('\'') + what + QLatin1Char('\'') : what;
        script.write(
            QStringLiteral("%1 --delay %2 %3\n").arg(QLatin1String(command)).arg(perKey.count()).arg(quoted).toUtf8());
    }
    script.flush();
    return runTool(QStringLiteral("xdotool"), { script.fileName() }).exitCode == 0;
}

struct XView::State {
    Display* display = nullptr;

    QString className(Window window) const
    {
        XClassHint hint {};
        if (!XGetClassHint(display, window, &hint))
            return {};
        const QString name = QString::fromLatin1(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }
};

XView::XView()
    : m_state(std::make_unique<State>())
{
    m_state->display = XOpenDisplay(nullptr);
}

XView::~XView()
{
    if (m_state->display)
        XCloseDisplay(m_state->display);
}

std::vector<ShownWindow> XView::popups() const
{
    std::vector<ShownWindow> found;
    Display* display = m_state->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!display || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        // A window that goes away meanwhile fails the call (the backend's handler keeps the error quiet).
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (attributes.width != 320 || m_state->className(children[i]) != QStringLiteral("Quorvel"))
            continue;
        found.push_back({ children[i], QRect(attributes.x, attributes.y, attributes.width, attributes.height),
            attributes.override_redirect != 0 });
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<ShownWindow> XView::waitForPopup(bool shown, std::chrono::milliseconds timeout) const
{
    std::optional<ShownWindow> popup;
    waitUntil(
        [&] {
            const std::vector<ShownWindow> all = popups();
            popup = all.empty() ? std::nullopt : std::optional<ShownWindow>(all.front());
            return popup.has_value() == shown;
        },
        timeout);
    return popup;
}

unsigned long XView::focus() const
{
    Window window = 0;
    int revert = 0;
    if (m_state->display)
        XGetInputFocus(m_state->display, &window, &revert);
    return window;
}

std::optional<QRect> XView::geometry(unsigned long window) const
{
    Display* display = m_state->display;
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0;
    int y = 0;
    if (!display || !XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

unsigned long XView::windowNamed(const QString& title) const
{
    Display* display = m_state->display;
    if (!display)
        return 0;
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto property = [&](Window window, Atom atom, Atom type) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QByteArray bytes;
        if (XGetWindowProperty(
                display, window, atom, 0, 65536, False, type, &actualType, &format, &count, &after, &data)
                == Success
            && data) {
            // Xlib hands a 32-bit property over as longs.
            const size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
            bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count * unit));
            XFree(data);
        }
        return bytes;
    };
    const QByteArray clients = property(DefaultRootWindow(display), clientList, XA_WINDOW);
    // Format 32 properties come as longs.
    const auto* windows = reinterpret_cast<const unsigned long*>(clients.constData());
    for (qsizetype i = 0; i < clients.size() / qsizetype(sizeof(unsigned long)); ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, windows[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // xterm names its window only the old way.
        QByteArray shown = property(windows[i], name, utf8);
        if (shown.isEmpty())
            shown = property(windows[i], XA_WM_NAME, XA_STRING);
        if (QString::fromUtf8(shown) == title)
            return windows[i];
    }
    return 0;
}

struct FreezeProbe::State {
    std::atomic<bool> stop { false };
    std::atomic<bool> sawFreeze { false };
    std::atomic<long long> longestMicroseconds { 0 };
    std::thread thread;
};

FreezeProbe::FreezeProbe()
    : m_state(std::make_unique<State>())
{
    State* state = m_state.get();
    m_state->thread = std::thread([state] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        std::optional<std::chrono::steady_clock::time_point> frozenSince;
        // A time in the future never takes the grab: the server answers AlreadyGrabbed while
        // another client holds the keyboard, and refuses the time otherwise.
        const Time future = 0xfffffff0;
        while (!state->stop) {
            const int status = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, future);
            const auto now = std::chrono::steady_clock::now();
            if (status == GrabSuccess)
                XUngrabKeyboard(display, CurrentTime);
            if (status == AlreadyGrabbed || status == GrabFrozen) {
                state->sawFreeze = true;
                if (!frozenSince)
                    frozenSince = now;
            } else if (frozenSince) {
                const auto length = std::chrono::duration_cast<std::chrono::microseconds>(now - *frozenSince);
                if (length.count() > state->longestMicroseconds)
                    state->longestMicroseconds = length.count();
                frozenSince.reset();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        XCloseDisplay(display);
    });
}

FreezeProbe::~FreezeProbe()
{
    m_state->stop = true;
    m_state->thread.join();
}

std::chrono::microseconds FreezeProbe::longestFreeze() const
{
    return std::chrono::microseconds(m_state->longestMicroseconds.load());
}

bool FreezeProbe::sawFreeze() const
{
    return m_state->sawFreeze;
}

struct KeyboardGrab::State {
    Display* display = nullptr;
};

KeyboardGrab::KeyboardGrab()
    : m_state(std::make_unique<State>())
{
    m_state->display = XOpenDisplay(nullptr);
    if (!m_state->display)
        return;
    m_taken = XGrabKeyboard(m_state->display, DefaultRootWindow(m_state->display), False, GrabModeAsync, GrabModeAsync,
                  CurrentTime)
        == GrabSuccess;
    XSync(m_state->display, False);
}

KeyboardGrab::~KeyboardGrab()
{
    if (!m_state->display)
        return;
    XUngrabKeyboard(m_state->display, CurrentTime);
    XCloseDisplay(m_state->display);
}

} // namespace quorvel::test
