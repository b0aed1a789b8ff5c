#include "GrabWatchdog.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quorvel::x11 {

namespace {
// Enough to recognise a key when the main thread comes to it seconds late, or when our own
// connection shows its press after the main thread has answered it.
constexpr size_t RememberedKeys = 32;

void onOwnConnectionLost(Display*, void* lost)
{
    // Returning keeps the process alive; the main thread's own arming still protects it.
    static_cast<std::atomic<bool>*>(lost)->store(true);
}
} // namespace

GrabWatchdog::GrabWatchdog(Display* tapDisplay, std::chrono::milliseconds limit)
    : m_tapDisplay(tapDisplay)
    , m_limit(limit)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = pipeEnds[0];
        m_wakeWrite = pipeEnds[1];
    }
    openOwnConnection();
    m_thread = std::thread([this] { run(); });
}

GrabWatchdog::~GrabWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    wake();
    m_thread.join();
    if (m_display && !m_lost)
        XCloseDisplay(m_display);
    for (int end : { m_wakeRead, m_wakeWrite })
        if (end >= 0)
            close(end);
}

void GrabWatchdog::openOwnConnection()
{
    m_display = XOpenDisplay(DisplayString(m_tapDisplay));
    if (!m_display)
        return;
    XSetIOErrorExitHandler(m_display, onOwnConnectionLost, &m_lost);
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(m_display, "XInputExtension", &m_xinputOpcode, &event, &error)
        || XIQueryVersion(m_display, &major, &minor) != Success) {
        m_xinputOpcode = 0;
        return;
    }
    // Raw presses reach every client that asks for them, even while our grab has the keyboard
    // frozen, and the grabbed press's raw event comes with the grab's own time.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask { XIAllDevices, sizeof bits, bits };
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    XFlush(m_display);
}

void GrabWatchdog::setGrabbedKeycodes(const std::set<unsigned>& keycodes)
{
    std::lock_guard lock(m_mutex);
    m_keycodes = keycodes;
}

bool GrabWatchdog::hold(unsigned long time)
{
    {
        std::lock_guard lock(m_mutex);
        if (const Done* key = done(time))
            return !key->byWatchdog;
        for (Pending& key : m_pending) {
            if (key.time == time) {
                key.held = true;
                return true;
            }
        }
        // An autorepeat, which has no raw event: timed from now.
        m_pending.push_back({ time, std::chrono::steady_clock::now() + m_limit, true });
    }
    wake();
    return true;
}

bool GrabWatchdog::answer(unsigned long time)
{
    std::lock_guard lock(m_mutex);
    if (const Done* key = done(time))
        return !key->byWatchdog;
    std::erase_if(m_pending, [&](const Pending& key) { return key.time == time; });
    finish(time, false);
    return true;
}

void GrabWatchdog::finish(unsigned long time, bool byWatchdog)
{
    m_done.push_back({ time, byWatchdog });
    if (m_done.size() > RememberedKeys)
        m_done.pop_front();
}

const GrabWatchdog::Done* GrabWatchdog::done(unsigned long time) const
{
    auto it = std::find_if(m_done.begin(), m_done.end(), [&](const Done& key) { return key.time == time; });
    return it == m_done.end() ? nullptr : &*it;
}

bool GrabWatchdog::isPending(unsigned long time) const
{
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& key) { return key.time == time; });
}

void GrabWatchdog::wake()
{
    const char byte = 0;
    // A full pipe already holds a wake-up.
    if (m_wakeWrite >= 0 && write(m_wakeWrite, &byte, 1) < 0)
        return;
}

void GrabWatchdog::run()
{
    while (true) {
        const int timeout = millisecondsToDeadline();
        if (timeout == -2)
            return;
        const bool watching = m_display && m_xinputOpcode != 0 && !m_lost;
        pollfd fds[2] = { { m_wakeRead, POLLIN, 0 }, { watching ? ConnectionNumber(m_display) : -1, POLLIN, 0 } };
        poll(fds, 2, timeout);
        char drained[64];
        while (m_wakeRead >= 0 && read(m_wakeRead, drained, sizeof drained) > 0) { }
        if (watching)
            readPresses();
        releaseExpired();
    }
}

// -1 when no key is pending, -2 when stopping.
int GrabWatchdog::millisecondsToDeadline()
{
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return -2;
    if (m_pending.empty())
        return -1;
    auto earliest = m_pending.front().deadline;
    for (const Pending& key : m_pending)
        earliest = std::min(earliest, key.deadline);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(earliest - std::chrono::steady_clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void GrabWatchdog::readPresses()
{
    while (!m_lost && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != GenericEvent || event.xcookie.extension != m_xinputOpcode
            || !XGetEventData(m_display, &event.xcookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        if (event.xcookie.evtype == XI_RawKeyPress && raw->deviceid == raw->sourceid) {
            std::lock_guard lock(m_mutex);
            const unsigned long time = raw->time;
            if (m_keycodes.contains(unsigned(raw->detail)) && !done(time) && !isPending(time))
                m_pending.push_back({ time, std::chrono::steady_clock::now() + m_limit, false });
        }
        XFreeEventData(m_display, &event.xcookie);
    }
}

void GrabWatchdog::releaseExpired()
{
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    for (const Pending& key : m_pending) {
        if (key.deadline > now)
            continue;
        release(key);
        finish(key.time, true);
    }
    std::erase_if(m_pending, [&](const Pending& key) { return key.deadline <= now; });
}

void GrabWatchdog::release(const Pending& key)
{
    // Locked so that the main thread's requests do not fall between ours.
    XLockDisplay(m_tapDisplay);
    // The grabs come off until the main thread answers again and takes them back: held keys
    // repeat without raw events, and each repeat would freeze the keyboard again unseen.
    const Window root = DefaultRootWindow(m_tapDisplay);
    for (unsigned keycode : m_keycodes)
        XUngrabKey(m_tapDisplay, int(keycode), AnyModifier, root);
    if (key.held) {
        // The handler has the key and will act on it; it is most likely the popup's own
        // (the confirming Return), so it is withheld. The ungrab lets keys typed meanwhile go
        // to the focused window; a plain AsyncKeyboard would hand them to us.
        XUngrabKeyboard(m_tapDisplay, key.time);
        XAllowEvents(m_tapDisplay, AsyncKeyboard, key.time);
    } else {
        // No one has decided about the key: it goes to the application, as if never grabbed.
        XAllowEvents(m_tapDisplay, ReplayKeyboard, key.time);
    }
    XFlush(m_tapDisplay);
    XUnlockDisplay(m_tapDisplay);
}

} // namespace quorvel::x11
