#include "DesktopSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

namespace quorvel::test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    if (condition())
        return true;
    // A real event loop, which sleeps in poll() and wakes at once for X and D-Bus traffic.
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    bool held = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        held = condition();
        if (held || elapsed.elapsed() > timeout.count())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return held;
}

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

QString Application::waitForWindow(const QString& title, std::chrono::milliseconds timeout)
{
    QString window;
    waitUntil(
        [&] {
            const ToolResult found = runTool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$') },
                2s);
            window = QString::fromUtf8(found.output).section(QLatin1Char('\n'), 0, 0).trimmed();
            return found.exitCode == 0 && !window.isEmpty();
        },
        timeout);
    return window;
}

bool Application::activate(const QString& window)
{
    return runTool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window })
               .exitCode
        == 0;
}

namespace {
KeySym keysymFor(char32_t codePoint)
{
    // Latin-1 keysyms are the code points themselves; the rest sit in the Unicode range.
    const bool latin1 = (codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff);
    return latin1 ? KeySym(codePoint) : KeySym(0x01000000 | codePoint);
}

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
        const KeySym symbol = keysymFor(codePoint);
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

} // namespace quorvel::test
