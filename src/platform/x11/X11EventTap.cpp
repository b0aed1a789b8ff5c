#include "X11EventTap.h"

#include "GrabWatchdog.h"
#include "Keymap.h"
#include "XConnection.h"
#include "base/Log.h"
#include "platform/KeyCodes.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace quorvel::x11 {

namespace {
std::vector<uint32_t> keysymsFor(int64_t keyCode)
{
    switch (keyCode) {
    case keys::Return:
        return { XKB_KEY_Return, XKB_KEY_KP_Enter };
    case keys::Tab:
        return { XKB_KEY_Tab };
    case keys::Escape:
        return { XKB_KEY_Escape };
    case keys::Left:
        return { XKB_KEY_Left, XKB_KEY_KP_Left };
    case keys::Right:
        return { XKB_KEY_Right, XKB_KEY_KP_Right };
    case keys::Up:
        return { XKB_KEY_Up, XKB_KEY_KP_Up };
    case keys::Down:
        return { XKB_KEY_Down, XKB_KEY_KP_Down };
    default:
        return {};
    }
}

struct PressMatch {
    unsigned keycode;
    Time time;
};

Bool isMatchingPress(Display*, XEvent* event, XPointer arg)
{
    const auto* match = reinterpret_cast<const PressMatch*>(arg);
    return event->type == KeyPress && event->xkey.keycode == match->keycode && event->xkey.time == match->time;
}
} // namespace

// A key press that froze the keyboard and that the watchdog holds for the callback. Whatever
// happens in the callback, leaving the scope releases the keyboard, passing the key on unless
// the callback decided to withhold it.
class X11EventTap::FrozenKey {
public:
    FrozenKey(X11EventTap& tap, bool frozen, unsigned long time)
        : m_tap(tap)
        , m_frozen(frozen)
        , m_time(time)
    {
        if (m_frozen)
            m_tap.m_frozen = true;
    }
    ~FrozenKey()
    {
        if (m_frozen)
            m_tap.release(m_swallow, m_time);
    }
    FrozenKey(const FrozenKey&) = delete;
    FrozenKey& operator=(const FrozenKey&) = delete;
    void decide(bool swallow) { m_swallow = swallow; }

private:
    X11EventTap& m_tap;
    bool m_frozen;
    unsigned long m_time;
    bool m_swallow = false;
};

X11EventTap::X11EventTap(XConnection& connection, Keymap& keymap)
    : m_connection(connection)
    , m_keymap(keymap)
    , m_watchdog(std::make_unique<GrabWatchdog>(connection.display(), FreezeLimit))
{
    m_handler = m_connection.addEventHandler([this](XEvent& event) { handleEvent(event); });
    // A new layout may put the popup's keys on other keycodes.
    m_keymap.onChanged = [this] { applyGrabs(); };
}

X11EventTap::~X11EventTap()
{
    destroy();
    m_keymap.onChanged = {};
    m_connection.removeEventHandler(m_handler);
}

bool X11EventTap::create(Callback callback)
{
    if (m_exists)
        return true;
    if (!m_connection.hasXInput22() || m_connection.isLost() || !m_keymap.isValid())
        return false;
    m_callback = std::move(callback);
    m_exists = true;
    m_enabled = true;
    selectRawEvents(true);
    applyGrabs();
    return true;
}

void X11EventTap::destroy()
{
    if (!m_exists)
        return;
    releaseGrabs();
    selectRawEvents(false);
    m_exists = false;
    m_enabled = false;
    m_callback = {};
}

bool X11EventTap::isEnabled() const
{
    return m_exists && m_enabled && !m_connection.isLost();
}

void X11EventTap::setEnabled(bool enabled)
{
    if (!m_exists || m_enabled == enabled)
        return;
    m_enabled = enabled;
    selectRawEvents(enabled);
    applyGrabs();
}

void X11EventTap::setWithholdableKeys(const std::vector<int64_t>& keyCodes)
{
    if (keyCodes == m_withholdable)
        return;
    m_withholdable = keyCodes;
    applyGrabs();
}

bool X11EventTap::isSecureInputActive() const
{
    return m_secureProbe && m_secureProbe();
}

void X11EventTap::whenKeyboardFree(std::function<void()> work)
{
    if (m_frozen)
        m_afterRelease.push_back(std::move(work));
    else
        work();
}

void X11EventTap::selectRawEvents(bool on)
{
    if (m_connection.isLost())
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on)
        XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask { XIAllDevices, sizeof bits, bits };
    XISelectEvents(m_connection.display(), m_connection.rootWindow(), &mask, 1);
    XFlush(m_connection.display());
}

void X11EventTap::handleEvent(XEvent& event)
{
    if (!m_exists)
        return;
    if (event.type == GenericEvent && event.xcookie.extension == m_connection.xinputOpcode()
        && event.xcookie.evtype == XI_RawKeyPress && event.xcookie.data) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        // Each key comes twice, from its own device and from the master; keep the first.
        if (raw->deviceid == raw->sourceid)
            handleRawPress(static_cast<unsigned>(raw->detail), raw->time);
    } else if (event.type == KeyPress) {
        handleGrabbedPress(event.xkey.keycode, event.xkey.time);
    }
}

void X11EventTap::handleRawPress(unsigned keycode, unsigned long time)
{
    // The grab's own press has the same keycode and time; take it now so the callback runs
    // once and the freeze it caused is released right after.
    const bool grabbed = m_grabbedKeycodes.contains(keycode);
    const bool frozen = grabbed && takeGrabbedPress(keycode, time);
    // The watchdog times every grabbed press from its own connection; a press that did not
    // freeze has nothing for it to release.
    if (grabbed && !(frozen ? m_watchdog->hold(time) : m_watchdog->answer(time))) {
        skipPassedOn(keycode);
        return;
    }
    FrozenKey key(*this, frozen, time);
    const bool swallow = deliver(keycode);
    key.decide(swallow);
    if (!frozen && grabbed)
        remember(keycode, time, swallow);
}

void X11EventTap::handleGrabbedPress(unsigned keycode, unsigned long time)
{
    if (const Seen* earlier = seen(keycode, time)) {
        release(earlier->swallow, time);
        return;
    }
    // Autorepeat of a grabbed key comes without a raw event.
    if (!m_watchdog->hold(time)) {
        skipPassedOn(keycode);
        return;
    }
    FrozenKey key(*this, true, time);
    key.decide(deliver(keycode));
}

bool X11EventTap::takeGrabbedPress(unsigned keycode, unsigned long time)
{
    XSync(m_connection.display(), False);
    PressMatch match { keycode, time };
    XEvent event;
    return XCheckIfEvent(m_connection.display(), &event, isMatchingPress, reinterpret_cast<XPointer>(&match));
}

void X11EventTap::noticeSecureInput()
{
    if (m_secureInputNoticed)
        return;
    m_secureInputNoticed = true;
    TapEvent event;
    event.type = TapEvent::Type::SecureInputBegan;
    try {
        m_callback(event);
    } catch (...) { // the key still goes on to the field
    }
}

bool X11EventTap::deliver(unsigned keycode)
{
    const Keymap::Key key = m_keymap.press(keycode);
    if (!m_callback || !isEnabled())
        return false;
    if (isSecureInputActive()) {
        noticeSecureInput();
        return false;
    }
    m_secureInputNoticed = false;
    TapEvent event;
    event.type = key.isModifier ? TapEvent::Type::FlagsChanged : TapEvent::Type::KeyDown;
    event.keyCode = key.keyCode;
    event.flags = key.flags;
    event.characters = key.characters;
    // A callback must not leave the keyboard frozen by escaping with an exception.
    try {
        return m_callback(event) && !key.isModifier;
    } catch (...) {
        return false;
    }
}

void X11EventTap::skipPassedOn(unsigned keycode)
{
    // The keymap still follows the key, for compose sequences.
    m_keymap.press(keycode);
    logLine(QStringLiteral("[X11] A key was passed on unhandled while the program did not answer"));
    applyGrabs();
}

void X11EventTap::release(bool swallow, unsigned long time)
{
    // A key the watchdog released is not ours to release again: by now the keyboard may be
    // frozen on a newer key.
    const bool late = !m_watchdog->answer(time);
    Display* display = m_connection.display();
    if (!late && !m_connection.isLost()) {
        // Ungrabbing withholds the key and lets keys typed meanwhile reach the focused window;
        // a plain AsyncKeyboard would hand them to us.
        if (swallow)
            XUngrabKeyboard(display, time);
        XAllowEvents(display, swallow ? AsyncKeyboard : ReplayKeyboard, time);
        XFlush(display);
    }
    m_frozen = false;
    if (late) {
        logLine(QStringLiteral("[X11] A key took too long to handle; the keyboard was released without waiting"));
        applyGrabs();
    }
    while (!m_afterRelease.empty() && !m_frozen) {
        std::function<void()> work = std::move(m_afterRelease.front());
        m_afterRelease.pop_front();
        work();
    }
}

void X11EventTap::remember(unsigned keycode, unsigned long time, bool swallow)
{
    m_seen[m_nextSeen] = { keycode, time, swallow };
    m_nextSeen = (m_nextSeen + 1) % m_seen.size();
}

const X11EventTap::Seen* X11EventTap::seen(unsigned keycode, unsigned long time) const
{
    for (const Seen& entry : m_seen) {
        if (entry.keycode == keycode && entry.time == time && time != 0)
            return &entry;
    }
    return nullptr;
}

std::vector<unsigned> X11EventTap::lockCombinations() const
{
    const unsigned numLock = m_keymap.modifierMaskFor(XKB_KEY_Num_Lock);
    const unsigned scrollLock = m_keymap.modifierMaskFor(XKB_KEY_Scroll_Lock);
    std::set<unsigned> masks;
    for (unsigned caps : { 0u, unsigned(LockMask) })
        for (unsigned num : { 0u, numLock })
            for (unsigned scroll : { 0u, scrollLock })
                masks.insert(caps | num | scroll);
    return { masks.begin(), masks.end() };
}

void X11EventTap::applyGrabs()
{
    releaseGrabs();
    if (!isEnabled() || m_withholdable.empty())
        return;
    std::set<unsigned> keycodes;
    for (int64_t keyCode : m_withholdable)
        for (uint32_t keysym : keysymsFor(keyCode))
            for (unsigned keycode : m_keymap.keycodesFor(keysym))
                keycodes.insert(keycode);
    // Every combination of the four modifiers the flags report: the popup owns its keys
    // whatever the user holds, as long as no one else has taken that combination.
    const unsigned held[] = { ShiftMask, ControlMask, Mod1Mask, Mod4Mask };
    const std::vector<unsigned> locks = lockCombinations();
    Display* display = m_connection.display();
    XConnection::ErrorTrap trap(m_connection);
    for (unsigned keycode : keycodes) {
        for (unsigned combination = 0; combination < 16; ++combination) {
            unsigned modifiers = 0;
            for (unsigned bit = 0; bit < 4; ++bit)
                if (combination & (1u << bit))
                    modifiers |= held[bit];
            for (unsigned lock : locks) {
                XGrabKey(display, static_cast<int>(keycode), modifiers | lock, m_connection.rootWindow(), False,
                    GrabModeAsync, GrabModeSync);
                m_grabs.emplace_back(keycode, modifiers | lock);
            }
        }
    }
    m_grabbedKeycodes = keycodes;
    m_watchdog->setGrabbedKeycodes(keycodes);
    if (trap.errors().contains(BadAccess) && !m_reportedRefusal) {
        m_reportedRefusal = true;
        logLine(
            QStringLiteral("[X11] Another client holds some of the popup's key combinations; they are not withheld"));
    }
}

void X11EventTap::releaseGrabs()
{
    if (!m_connection.isLost()) {
        for (const auto& [keycode, modifiers] : m_grabs)
            XUngrabKey(m_connection.display(), static_cast<int>(keycode), modifiers, m_connection.rootWindow());
        if (!m_grabs.empty())
            XFlush(m_connection.display());
    }
    m_grabs.clear();
    m_grabbedKeycodes.clear();
    m_watchdog->setGrabbedKeycodes({});
}

} // namespace quorvel::x11
